// Data deflated in pieces on several threads is one zlib or gzip stream that zlib itself
// inflates to the same bytes, with its checksum and nothing after it.
#include <gtest/gtest.h>

#include <zlib.h>

#include <string>

#include "parallel/DeflatePieces.h"

namespace {

// Inflates a whole stream with zlib, which checks the header and the checksum; false when the
// stream is damaged, unfinished or followed by more bytes.
bool Inflate(const std::string& in, bool gzip, std::string& out) {
  z_stream z{};
  if (inflateInit2(&z, gzip ? 15 + 16 : 15) != Z_OK) return false;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = static_cast<uInt>(in.size());
  int rc = Z_OK;
  char buffer[1 << 16];
  while (rc == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    rc = inflate(&z, Z_NO_FLUSH);
    out.append(buffer, sizeof buffer - z.avail_out);
  }
  const bool whole = rc == Z_STREAM_END && z.avail_in == 0;
  inflateEnd(&z);
  return whole;
}

TEST(DeflatePieces, InflatesToTheSameBytesAtEverySize) {
  const size_t piece = 1u << 18;
  for (const size_t size : {size_t{0}, size_t{1}, size_t{1000}, piece - 1, piece, piece + 1, 5 * piece + 12345}) {
    std::string data(size, '\0');
    // Repeating runs with some noise: compressible, but not trivially.
    for (size_t i = 0; i < size; ++i) data[i] = static_cast<char>((i / 4) % 97 + ((i * 2654435761u) >> 29));
    for (const DeflateWrapper w : {DeflateWrapper::Zlib, DeflateWrapper::Gzip}) {
      const bool gzip = w == DeflateWrapper::Gzip;
      SCOPED_TRACE(std::to_string(size) + (gzip ? " gzip" : " zlib"));
      const std::string packed = DeflateInPieces(data, w);
      ASSERT_FALSE(packed.empty());
      std::string back;
      ASSERT_TRUE(Inflate(packed, gzip, back));
      EXPECT_TRUE(back == data);
    }
  }
}

}  // namespace
