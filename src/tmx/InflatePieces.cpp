#include "tmx/InflatePieces.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "parallel/RunInParallel.h"
#include "tmx/UnwrittenVector.h"

namespace {

// Inflated output grows by this much at a time.
constexpr size_t kInflateChunk = 1u << 16;
// At most so many pieces, and at least so much of a stream for each thread that looks for them.
constexpr size_t kMaxPieces = 1024;
constexpr size_t kScanPerThread = 1u << 18;

struct Inflated {
  UnwrittenVector<unsigned char> bytes;
  uLong check = 0;      // Adler-32 or CRC-32 of the bytes
  size_t after = 0;     // the last piece: how much of the stream follows its deflate data
  bool sound = false;
};

// Inflates in[0, size) with z, which is set up for the piece; the whole piece must be taken.
// last: the piece must end the deflate data, leaving at least trailer bytes after it; else
// it must end at a block boundary. made counts the bytes all pieces made: none goes on once
// they made more than limit.
void InflatePiece(z_stream& z, const unsigned char* in, size_t size, bool last, size_t trailer,
                  std::atomic<size_t>& made, size_t limit, Inflated& piece) {
  z.next_in = const_cast<unsigned char*>(in);
  z.avail_in = static_cast<uInt>(size);
  int rc = Z_OK;
  for (;;) {
    if (made > limit) return;
    const size_t old = piece.bytes.size();
    piece.bytes.resize(old + kInflateChunk);
    z.next_out = reinterpret_cast<Bytef*>(piece.bytes.data() + old);
    z.avail_out = static_cast<uInt>(kInflateChunk);
    rc = inflate(&z, Z_NO_FLUSH);
    piece.bytes.resize(old + kInflateChunk - z.avail_out);
    made += kInflateChunk - z.avail_out;
    if (rc == Z_STREAM_END) break;
    if (rc != Z_OK) return;
    // All taken, and all made of it: room left over, or a block just ended (zlib says no
    // more of that once it is asked again without input).
    if (z.avail_in == 0 && (z.avail_out > 0 || (z.data_type & 128))) break;
  }
  if (last) {
    if (rc != Z_STREAM_END || z.avail_in < trailer) return;
  } else if (rc != Z_OK || z.avail_in != 0 || z.data_type != 128) {
    // 128: at the start of the next block, with no bits of it taken.
    return;
  }
  piece.after = z.avail_in;
  piece.sound = true;
}

// Where pieces may begin in the deflate data from begin on: right after each sync flush's
// empty stored block, found on all cores.
std::vector<size_t> PieceStarts(std::string_view stream, size_t begin, size_t threads) {
  const std::string_view flush("\0\0\xFF\xFF", 4);
  std::vector<std::vector<size_t>> found(threads);
  RunInParallel(threads, [&](size_t t) {
    const size_t from = begin + (stream.size() - begin) * t / threads;
    const size_t to = begin + (stream.size() - begin) * (t + 1) / threads;
    // A flush that begins in this slice is this slice's, though it may end in the next.
    const std::string_view slice = stream.substr(0, std::min(stream.size(), to + flush.size() - 1));
    for (size_t at = slice.find(flush, from); at != std::string_view::npos && at < to; at = slice.find(flush, at + 1))
      if (at + flush.size() < stream.size()) found[t].push_back(at + flush.size());
  });
  std::vector<size_t> starts;
  for (const auto& f : found) starts.insert(starts.end(), f.begin(), f.end());
  return starts;
}

uint32_t BigEndianAt(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}
uint32_t LittleEndianAt(const unsigned char* p) {
  return static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
}

}  // namespace

bool InflateInPieces(std::string_view stream, DeflateWrapper wrapper, unsigned char* out, size_t size) {
  const bool gzip = wrapper == DeflateWrapper::Gzip;
  const auto* in = reinterpret_cast<const unsigned char*>(stream.data());
  if (stream.size() > 0xFFFFFFFFu) return false;
  // zlib reads the header and stops right before the first block.
  size_t begin = 0;
  {
    z_stream z{};
    if (inflateInit2(&z, gzip ? 15 + 16 : 15) != Z_OK) return false;
    unsigned char none = 0;
    z.next_in = const_cast<unsigned char*>(in);
    z.avail_in = static_cast<uInt>(stream.size());
    z.next_out = &none;
    z.avail_out = 1;
    const int rc = inflate(&z, Z_BLOCK);
    const bool header = rc == Z_OK && (z.data_type & 128) && z.total_out == 0;
    begin = stream.size() - z.avail_in;
    inflateEnd(&z);
    if (!header) return false;
  }
  std::vector<size_t> starts{0};
  const std::vector<size_t> found = PieceStarts(stream, begin, RunsFor(stream.size() - begin, kScanPerThread));
  if (found.empty()) return false;
  // Every flush a piece, unless there are very many.
  const size_t wanted = std::min(found.size(), kMaxPieces);
  for (size_t k = 0; k < wanted; ++k) starts.push_back(found[found.size() * k / wanted]);
  starts.push_back(stream.size());
  const size_t pieces = starts.size() - 1;
  const size_t trailer = gzip ? 8 : 4;
  std::vector<Inflated> done(pieces);
  std::atomic<size_t> made{0};
  const auto inflatePiece = [&](size_t t) {
    z_stream z{};
    // The first piece with the stream's header, the others as raw deflate data with nothing
    // before them, so that any reach back into an earlier piece is refused by zlib.
    if (inflateInit2(&z, t == 0 ? (gzip ? 15 + 16 : 15) : -15) != Z_OK) return;
    Inflated& piece = done[t];
    // Room at once for what layers of gids usually pack into their pieces.
    piece.bytes.reserve(std::min(size, 16 * (starts[t + 1] - starts[t])));
    InflatePiece(z, in + starts[t], starts[t + 1] - starts[t], t + 1 == pieces, trailer, made, size, piece);
    const auto* bytes = reinterpret_cast<const Bytef*>(piece.bytes.data());
    piece.check = gzip ? crc32_z(0, bytes, piece.bytes.size()) : adler32_z(1, bytes, piece.bytes.size());
    inflateEnd(&z);
  };
  RunInParallel(pieces, inflatePiece);
  size_t total = 0;
  uLong check = gzip ? crc32_z(0, nullptr, 0) : adler32_z(0, nullptr, 0);
  std::vector<size_t> at(pieces);
  for (size_t t = 0; t < pieces; ++t) {
    if (!done[t].sound) return false;
    at[t] = total;
    total += done[t].bytes.size();
    const auto length = static_cast<z_off_t>(done[t].bytes.size());
    check = gzip ? crc32_combine(check, done[t].check, length) : adler32_combine(check, done[t].check, length);
  }
  if (total != size) return false;
  // The trailer follows the last piece's deflate data: the checksum (and gzip's length).
  const unsigned char* tail = in + stream.size() - done.back().after;
  if (gzip ? LittleEndianAt(tail) != static_cast<uint32_t>(check) || LittleEndianAt(tail + 4) != static_cast<uint32_t>(size)
           : BigEndianAt(tail) != static_cast<uint32_t>(check))
    return false;
  RunInParallel(pieces, [&](size_t t) {
    if (!done[t].bytes.empty()) std::memcpy(out + at[t], done[t].bytes.data(), done[t].bytes.size());
  });
  return true;
}
