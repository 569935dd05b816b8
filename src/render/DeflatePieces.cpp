// Deflating in pieces: each piece with a fresh dictionary and a sync flush, so that the pieces
// need nothing of each other and can be made at once; the stream's checksum is combined from
// the pieces' own (adler32_combine, crc32_combine).
#include "render/DeflatePieces.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Large enough that a fresh dictionary per piece costs next to nothing in size, small enough
// that a layer of a few megabytes keeps every core busy.
constexpr size_t kPiece = 1u << 20;

void PutBigEndian(std::string& s, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>(v >> shift);
}
void PutLittleEndian(std::string& s, uint32_t v) {
  for (int shift = 0; shift <= 24; shift += 8) s += static_cast<char>(v >> shift);
}

struct Piece {
  std::unique_ptr<unsigned char[]> bytes;
  size_t size = 0;
  uLong check = 0;  // Adler-32 or CRC-32 of what the piece holds
};

}  // namespace

size_t DeflatePieceRoom(z_stream& z, size_t size) { return deflateBound(&z, static_cast<uLong>(size)) + 64; }

size_t DeflatePiece(z_stream& z, const unsigned char* in, size_t size, bool last, unsigned char* out, size_t room) {
  if (deflateReset(&z) != Z_OK) return 0;
  z.next_in = const_cast<unsigned char*>(in);
  z.avail_in = static_cast<uInt>(size);
  z.next_out = out;
  z.avail_out = static_cast<uInt>(room);
  const int r = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
  if (r != (last ? Z_STREAM_END : Z_OK) || z.avail_in != 0) return 0;
  return room - z.avail_out;
}

std::string DeflateInPieces(std::string_view data, DeflateWrapper wrapper) {
  const bool gzip = wrapper == DeflateWrapper::Gzip;
  const size_t count = std::max<size_t>(1, (data.size() + kPiece - 1) / kPiece);
  std::vector<Piece> pieces(count);
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
  const auto work = [&] {
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
      failed = true;
      return;
    }
    for (size_t i; (i = next++) < count;) {
      const size_t at = i * kPiece, size = std::min(kPiece, data.size() - at);
      Piece& p = pieces[i];
      const size_t room = DeflatePieceRoom(z, size);
      p.bytes = std::make_unique_for_overwrite<unsigned char[]>(room);
      p.size = DeflatePiece(z, bytes + at, size, i + 1 == count, p.bytes.get(), room);
      p.check = gzip ? crc32_z(0, bytes + at, size) : adler32_z(1, bytes + at, size);
      if (!p.size) failed = true;
    }
    deflateEnd(&z);
  };
  const size_t threads = std::min<size_t>(count, std::max(1u, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (size_t t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  if (failed) return {};

  size_t total = 18;
  for (const Piece& p : pieces) total += p.size;
  std::string out;
  out.reserve(total);
  // The headers zlib itself writes at the fastest level (gzip: no name or time, Unix).
  if (gzip) out.append("\x1f\x8b\x08\x00\x00\x00\x00\x00\x04\x03", 10);
  else out.append("\x78\x01", 2);
  uLong check = gzip ? crc32_z(0, nullptr, 0) : adler32_z(0, nullptr, 0);
  for (size_t i = 0; i < count; ++i) {
    const Piece& p = pieces[i];
    out.append(reinterpret_cast<const char*>(p.bytes.get()), p.size);
    const size_t size = std::min(kPiece, data.size() - i * kPiece);
    check = gzip ? crc32_combine(check, p.check, static_cast<z_off_t>(size))
                 : adler32_combine(check, p.check, static_cast<z_off_t>(size));
  }
  if (gzip) {
    PutLittleEndian(out, static_cast<uint32_t>(check));
    PutLittleEndian(out, static_cast<uint32_t>(data.size()));
  } else {
    PutBigEndian(out, static_cast<uint32_t>(check));
  }
  return out;
}

namespace {

// Inflated output grows by this much at a time.
constexpr size_t kInflateChunk = 1u << 18;

struct Inflated {
  std::string bytes;
  uLong check = 0;      // Adler-32 or CRC-32 of the bytes
  size_t after = 0;     // the last piece: how much of the stream follows its deflate data
  bool sound = false;
};

// Inflates in[0, size) with z, which is set up for the piece; the whole piece must be taken.
// last: the piece must end the deflate data, leaving at least trailer bytes after it; else
// it must end at a block boundary. budget counts the bytes all pieces made or are making, and
// none may take it beyond limit.
void InflatePiece(z_stream& z, const unsigned char* in, size_t size, bool last, size_t trailer,
                  std::atomic<size_t>& budget, size_t limit, Inflated& piece) {
  z.next_in = const_cast<unsigned char*>(in);
  z.avail_in = static_cast<uInt>(size);
  int rc = Z_OK;
  for (;;) {
    const size_t old = piece.bytes.size();
    if ((budget += kInflateChunk) > limit) return;
    piece.bytes.resize(old + kInflateChunk);
    z.next_out = reinterpret_cast<Bytef*>(piece.bytes.data() + old);
    z.avail_out = static_cast<uInt>(kInflateChunk);
    rc = inflate(&z, Z_NO_FLUSH);
    piece.bytes.resize(old + kInflateChunk - z.avail_out);
    budget -= z.avail_out;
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
  // Where pieces may begin: right after a sync flush's empty stored block. Spread over the
  // stream, as many as there are cores.
  const size_t cores = std::max(1u, std::thread::hardware_concurrency());
  std::vector<size_t> starts{0};
  const std::string_view flush("\0\0\xFF\xFF", 4);
  for (size_t k = 1; k < cores; ++k) {
    const size_t from = std::max(starts.back() + 1, begin + (stream.size() - begin) * k / cores);
    const size_t at = stream.find(flush, from > 4 ? from - 4 : 0);
    if (at == std::string_view::npos) break;
    if (at + 4 > starts.back() && at + 4 < stream.size()) starts.push_back(at + 4);
  }
  if (starts.size() < 2) return false;
  starts.push_back(stream.size());
  const size_t pieces = starts.size() - 1;
  const size_t trailer = gzip ? 8 : 4;
  std::vector<Inflated> done(pieces);
  std::atomic<size_t> budget{0};
  // Room for the layer and for the chunk each piece may be filling.
  const size_t limit = size + pieces * kInflateChunk;
  const auto work = [&](size_t t) {
    z_stream z{};
    // The first piece with the stream's header, the others as raw deflate data with nothing
    // before them, so that any reach back into an earlier piece is refused by zlib.
    if (inflateInit2(&z, t == 0 ? (gzip ? 15 + 16 : 15) : -15) != Z_OK) return;
    Inflated& piece = done[t];
    InflatePiece(z, in + starts[t], starts[t + 1] - starts[t], t + 1 == pieces, trailer, budget, limit, piece);
    const auto* bytes = reinterpret_cast<const Bytef*>(piece.bytes.data());
    piece.check = gzip ? crc32_z(0, bytes, piece.bytes.size()) : adler32_z(1, bytes, piece.bytes.size());
    inflateEnd(&z);
  };
  std::vector<std::thread> pool;
  for (size_t t = 1; t < pieces; ++t) pool.emplace_back(work, t);
  work(0);
  for (std::thread& t : pool) t.join();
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
  pool.clear();
  const auto copy = [&](size_t t) { std::memcpy(out + at[t], done[t].bytes.data(), done[t].bytes.size()); };
  for (size_t t = 1; t < pieces; ++t) pool.emplace_back(copy, t);
  copy(0);
  for (std::thread& t : pool) t.join();
  return true;
}
