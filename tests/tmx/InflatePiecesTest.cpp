// Compressed layers unpacked on all cores: streams in independent pieces come out as zlib
// would inflate them, and every other stream is left to the whole reading, which still reads
// what is sound and refuses what is not.
#include <gtest/gtest.h>

#include <QByteArray>
#include <zlib.h>
#include <zstd.h>

#include <string>
#include <vector>

#include "parallel/DeflatePieces.h"
#include "tmx/InflatePieces.h"
#include "tmx/LayerData.h"

namespace {

constexpr size_t kPiece = 1u << 18;

// Gids that compress, but not trivially, as little-endian bytes.
std::string Cells(size_t count) {
  std::string s(count * 4, '\0');
  for (size_t i = 0; i < count; ++i) {
    const uint32_t v = static_cast<uint32_t>(1 + (i / 3) % 97 + ((i * 2654435761u) >> 30));
    for (int k = 0; k < 4; ++k) s[4 * i + k] = static_cast<char>(v >> (8 * k));
  }
  return s;
}

// data deflated by zlib itself: level, and a sync flush (which keeps the dictionary) after
// every flushEvery bytes, or none.
std::string Deflated(const std::string& data, bool gzip, int level, size_t flushEvery = 0) {
  z_stream z{};
  deflateInit2(&z, level, Z_DEFLATED, gzip ? 15 + 16 : 15, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&z, data.size()) + 6 * (data.size() / (flushEvery ? flushEvery : data.size() + 1) + 1), '\0');
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  size_t at = 0;
  do {
    const size_t n = flushEvery ? std::min(flushEvery, data.size() - at) : data.size() - at;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + at));
    z.avail_in = static_cast<uInt>(n);
    at += n;
    deflate(&z, at < data.size() ? Z_SYNC_FLUSH : Z_FINISH);
  } while (at < data.size());
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

bool InPieces(const std::string& stream, bool gzip, const std::string& data, std::string& out) {
  out.assign(data.size(), '\0');
  return InflateInPieces(stream, gzip ? DeflateWrapper::Gzip : DeflateWrapper::Zlib,
                         reinterpret_cast<unsigned char*>(out.data()), out.size());
}

// The layer reading of a stream for count cells: its gids as bytes, or its refusal.
std::string Layer(const std::string& stream, const char* compression, size_t count, std::string& error) {
  const std::string text = QByteArray(stream.data(), static_cast<qsizetype>(stream.size())).toBase64().toStdString();
  GidList gids;
  error.clear();
  if (!DecodeLayerData(text, "base64", compression, count, gids, error)) return {};
  std::string bytes(gids.size() * 4, '\0');
  for (size_t i = 0; i < gids.size(); ++i)
    for (int k = 0; k < 4; ++k) bytes[4 * i + k] = static_cast<char>(gids[i] >> (8 * k));
  return bytes;
}

TEST(InflatePieces, StreamsInPiecesInflateToTheirBytes) {
  for (const size_t size : {kPiece + 4, 5 * kPiece + 12344, 40 * kPiece}) {
    const std::string data = Cells(size / 4);
    for (const bool gzip : {false, true}) {
      SCOPED_TRACE(std::to_string(size) + (gzip ? " gzip" : " zlib"));
      const std::string stream = DeflateInPieces(data, gzip ? DeflateWrapper::Gzip : DeflateWrapper::Zlib);
      std::string out;
      ASSERT_TRUE(InPieces(stream, gzip, data, out));
      EXPECT_TRUE(out == data);
      std::string error;
      EXPECT_TRUE(Layer(stream, gzip ? "gzip" : "zlib", data.size() / 4, error) == data) << error;
    }
  }
}

TEST(InflatePieces, OtherStreamsAreLeftToTheWholeReading) {
  const std::string data = Cells(3 * kPiece / 4);
  // Raw cells as stored blocks: their bytes hold the flush's pattern again and again.
  std::string stored = data;
  for (size_t i = 0; i + 8 <= stored.size(); i += 4096) stored.replace(i, 8, std::string("\0\0\xFF\xFF\0\0\xFF\xFF", 8));
  struct Case {
    const char* label;
    std::string stream, bytes;
    bool gzip, inPieces;  // whether the pieces may be taken
  };
  const Case cases[] = {
      {"one stream as zlib writes it", Deflated(data, false, 6), data, false, false},
      {"one gzip stream", Deflated(data, true, 1), data, true, false},
      {"sync flushes whose pieces reach back", Deflated(data, false, 6, 65536), data, false, false},
      // Each flush ends a block that needs nothing before it, but the false ones inside the
      // blocks must not be taken for flushes.
      {"stored blocks holding the flush's bytes", Deflated(stored, false, 0, 100000), stored, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::string out;
    if (InPieces(c.stream, c.gzip, c.bytes, out)) {
      EXPECT_TRUE(c.inPieces);
      EXPECT_TRUE(out == c.bytes);
    }
    std::string error;
    EXPECT_TRUE(Layer(c.stream, c.gzip ? "gzip" : "zlib", c.bytes.size() / 4, error) == c.bytes) << error;
  }
}

TEST(InflatePieces, DamageAnywhereIsRefusedAsTheWholeReadingRefusesIt) {
  const std::string data = Cells(6 * kPiece / 4);
  const std::string good = DeflateInPieces(data, DeflateWrapper::Zlib);
  struct Case {
    const char* label;
    std::string stream;
    size_t cells;
  };
  std::string flipped = good, checksum = good, cut = good.substr(0, good.size() - 5);
  flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x10);
  checksum[good.size() - 1] = static_cast<char>(checksum[good.size() - 1] ^ 1);
  const Case cases[] = {
      {"a byte changed in a middle piece", flipped, data.size() / 4},
      {"a wrong checksum", checksum, data.size() / 4},
      {"the end cut off", cut, data.size() / 4},
      {"more cells than the layer has", good, data.size() / 4 - 1},
      {"fewer cells than the layer has", good, data.size() / 4 + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::string out(c.cells * 4, '\0');
    EXPECT_FALSE(InflateInPieces(c.stream, DeflateWrapper::Zlib, reinterpret_cast<unsigned char*>(out.data()), out.size()));
    std::string error;
    EXPECT_TRUE(Layer(c.stream, "zlib", c.cells, error).empty());
    EXPECT_FALSE(error.empty());
  }
}

// zstd data in frames of a known size is unpacked frame by frame; frames without their size,
// or sizes that do not add up to the layer, go the whole way, with its words for a refusal.
TEST(InflatePieces, ZstdFramesAreUnpackedWhereTheirSizesAddUp) {
  const std::string data = Cells(4 * kPiece / 4);
  const auto frame = [](const std::string& bytes, bool withSize) {
    ZSTD_CCtx* c = ZSTD_createCCtx();
    ZSTD_CCtx_setParameter(c, ZSTD_c_contentSizeFlag, withSize ? 1 : 0);
    std::string out(ZSTD_compressBound(bytes.size()), '\0');
    out.resize(ZSTD_compress2(c, out.data(), out.size(), bytes.data(), bytes.size()));
    ZSTD_freeCCtx(c);
    return out;
  };
  const std::string half1 = data.substr(0, data.size() / 2), half2 = data.substr(data.size() / 2);
  struct Case {
    const char* label;
    std::string stream;
    size_t cells;
    const char* refusal;  // nullptr: reads back as data
  };
  const Case cases[] = {
      {"two frames with their sizes", frame(half1, true) + frame(half2, true), data.size() / 4, nullptr},
      {"two frames without", frame(half1, false) + frame(half2, false), data.size() / 4, nullptr},
      {"one frame of each", frame(half1, true) + frame(half2, false), data.size() / 4, nullptr},
      {"frames for more cells", frame(half1, true) + frame(half2, true), data.size() / 4 + 1, "weniger Zellen"},
      {"frames for fewer cells", frame(half1, true) + frame(half2, true), data.size() / 4 - 1, "Zellen"},
      {"a frame cut short", frame(half1, true) + frame(half2, true).substr(0, 100), data.size() / 4, "weniger Zellen"},
      {"a damaged frame", frame(half1, true).substr(0, 20) + "xxxx" + frame(half1, true).substr(24) + frame(half2, true), data.size() / 4, "zstd-Daten"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::string error;
    const std::string read = Layer(c.stream, "zstd", c.cells, error);
    if (!c.refusal) {
      EXPECT_TRUE(read == data) << error;
    } else {
      EXPECT_TRUE(read.empty());
      EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
    }
  }
}

}  // namespace
