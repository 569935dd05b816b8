// The layer data of a TMX tile layer: the cells' global tile ids in each encoding Tiled writes.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tmx/UnwrittenVector.h"

enum class LayerEncoding { Csv, Base64, Zlib, Gzip, Zstd };

// The encoding named by an export option or by a data element's attributes ("csv", "base64",
// "zlib", "gzip", "zstd"); nullopt for anything else.
std::optional<LayerEncoding> LayerEncodingByName(std::string_view name);
// The data element's "encoding" and "compression" attribute values of an encoding ("" = none).
const char* EncodingAttribute(LayerEncoding e);
const char* CompressionAttribute(LayerEncoding e);

// The element text of a data element holding gids, row by row.
std::string EncodeLayerData(std::span<const uint32_t> gids, int width, LayerEncoding e);
// The same text in pieces that follow each other, as a large layer's text is made on all cores.
std::vector<std::string> EncodeLayerPieces(std::span<const uint32_t> gids, int width, LayerEncoding e);
inline std::string EncodeLayerData(const std::vector<uint32_t>& gids, int width, LayerEncoding e) {
  return EncodeLayerData(std::span<const uint32_t>(gids), width, e);
}

// The same text handed to sink in pieces, made band by band as it is written, so that a large
// layer's text and gids never lie in memory whole: gidsOf fills the gids of the cells from first
// on, as many as out holds. A compressed layer is made whole first. False when sink is.
using LayerGids = std::function<void(size_t first, std::span<uint32_t> out)>;
using LayerSink = std::function<bool(std::string_view piece)>;
bool WriteLayerData(size_t cells, int width, LayerEncoding e, const LayerGids& gidsOf, const LayerSink& sink);

// Reads the element text of a data element back into exactly count gids. encoding and
// compression are the element's attribute values. False with a German reason in error, the
// same either way of spendText: the text lies in the caller's own buffer and is not read
// again, so the pages of a large CSV text are given back as it is read (they read as zeros
// afterwards), and the text and the gids never lie in memory whole side by side.
bool DecodeLayerData(std::string_view text, std::string_view encoding, std::string_view compression,
                     size_t count, GidList& gids, std::string& error, bool spendText = false);
