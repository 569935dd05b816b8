// Zip archives with zlib's raw deflate and CRC-32.
#include "webexport/ZipWriter.h"

#include <zlib.h>

#include <cstdint>

namespace {

// Builds a zip archive in memory. For each file WriteZip appends a local header, the name and the
// deflated data to the output, and collects a matching central directory entry on the side. The
// directory and the closing end record follow after the last file, since they need offsets known
// only by then. Put16 and Put32 write the low byte first, as zip requires, whatever the machine's
// byte order.
void Put16(std::string& out, uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

std::string Deflate(const std::string& bytes) {
  z_stream z{};
  // Negative window bits give raw deflate without zlib's header and checksum, which is what a zip
  // entry holds.
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
  // deflateBound is the worst-case size, so one deflate call with Z_FINISH has enough room; the
  // string is cut to the real length afterwards.
  std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

}  // namespace

std::string WriteZip(const std::vector<std::pair<std::string, std::string>>& files) {
  std::string out, directory;
  // 1 January 2000, 00:00: the same bytes on every export of the same game.
  const uint32_t dosTime = 0, dosDate = (20u << 9) | (1u << 5) | 1u;
  for (const auto& [name, bytes] : files) {
    const uint32_t crc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
    const std::string packed = Deflate(bytes);
    // Taken before the local header is appended, because the directory entry must point at that
    // header's first byte.
    const uint32_t offset = static_cast<uint32_t>(out.size());
    Put32(out, 0x04034b50);
    // 0x0800 marks the name as UTF-8, and 8 is the deflate method. The directory entry below must
    // repeat both.
    Put16(out, 20); Put16(out, 0x0800); Put16(out, 8);
    Put16(out, dosTime); Put16(out, dosDate);
    Put32(out, crc); Put32(out, static_cast<uint32_t>(packed.size()));
    Put32(out, static_cast<uint32_t>(bytes.size()));
    Put16(out, static_cast<uint32_t>(name.size())); Put16(out, 0);
    out += name;
    out += packed;
    Put32(directory, 0x02014b50);
    Put16(directory, 20); Put16(directory, 20); Put16(directory, 0x0800); Put16(directory, 8);
    Put16(directory, dosTime); Put16(directory, dosDate);
    Put32(directory, crc); Put32(directory, static_cast<uint32_t>(packed.size()));
    Put32(directory, static_cast<uint32_t>(bytes.size()));
    Put16(directory, static_cast<uint32_t>(name.size()));
    Put16(directory, 0); Put16(directory, 0); Put16(directory, 0); Put16(directory, 0);
    // The upper half carries the Unix file mode.
    Put32(directory, 0644u << 16);
    Put32(directory, offset);
    directory += name;
  }
  // One file with a 10-byte name and 100 packed bytes puts the directory at 30 + 10 + 100 = 140.
  const uint32_t start = static_cast<uint32_t>(out.size());
  out += directory;
  Put32(out, 0x06054b50);
  Put16(out, 0); Put16(out, 0);
  Put16(out, static_cast<uint32_t>(files.size())); Put16(out, static_cast<uint32_t>(files.size()));
  Put32(out, static_cast<uint32_t>(directory.size())); Put32(out, start);
  Put16(out, 0);
  return out;
}
