// The layer data of a TMX tile layer: the cells' global tile ids in each encoding Tiled writes.
#pragma once
#include <cstdint>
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

// Reads the element text of a data element back into exactly count gids. encoding and
// compression are the element's attribute values. False with a German reason in error.
bool DecodeLayerData(std::string_view text, std::string_view encoding, std::string_view compression,
                     size_t count, GidList& gids, std::string& error);
