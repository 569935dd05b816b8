// Deflating in pieces: each piece with a fresh dictionary and a sync flush, so that the pieces
// need nothing of each other and can be made at once; the stream's checksum is combined from
// the pieces' own (adler32_combine, crc32_combine).
#include "parallel/DeflatePieces.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include "parallel/RunInParallel.h"

namespace {

// Large enough that a fresh dictionary per piece costs next to nothing in size, small enough
// that a layer of a few megabytes keeps every core busy, evenly, when written and when read.
constexpr size_t kPiece = 1u << 18;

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
      p.bytes.reset(new unsigned char[room]);  // left uninitialised: deflate fills what counts
      p.size = DeflatePiece(z, bytes + at, size, i + 1 == count, p.bytes.get(), room);
      p.check = gzip ? crc32_z(0, bytes + at, size) : adler32_z(1, bytes + at, size);
      if (!p.size) failed = true;
    }
    deflateEnd(&z);
  };
  RunInParallel(std::min(count, Cores()), [&](size_t) { work(); });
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
