// MemoryRoom: read from /proc and the resource limits.
#include "tmx/MemoryRoom.h"

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

// A "Key: N kB" line of /proc/meminfo, in bytes; 0 when missing.
size_t MemInfo(const char* key) {
  std::FILE* f = std::fopen("/proc/meminfo", "re");
  if (!f) return 0;
  char line[256];
  size_t value = 0;
  const size_t n = std::strlen(key);
  // The colon must follow the key directly, so a longer key that merely begins with the same
  // letters does not match; value stays 0 if no line does.
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, key, n) == 0 && line[n] == ':') {
      unsigned long long kb = 0;
      if (std::sscanf(line + n + 1, "%llu", &kb) == 1) value = static_cast<size_t>(kb) * 1024;
      break;
    }
  std::fclose(f);
  return value;
}

// The process's own size and its resident data, from /proc/self/statm, in bytes.
void OwnSize(size_t& virtualBytes, size_t& dataBytes) {
  virtualBytes = dataBytes = 0;
  std::FILE* f = std::fopen("/proc/self/statm", "re");
  if (!f) return;
  unsigned long long size = 0, resident = 0, shared = 0, text = 0, lib = 0, data = 0;
  // The data size is the sixth field, so all six must parse; otherwise both sizes stay 0 and the
  // limits count as unused.
  if (std::fscanf(f, "%llu %llu %llu %llu %llu %llu", &size, &resident, &shared, &text, &lib, &data) == 6) {
    const size_t page = 4096;
    virtualBytes = static_cast<size_t>(size) * page;
    dataBytes = static_cast<size_t>(data) * page;
  }
  std::fclose(f);
}

}  // namespace

size_t MemoryRoom() {
  size_t room = std::numeric_limits<size_t>::max();
  const size_t available = MemInfo("MemAvailable");
  // A result of 0 means unknown here, so room then stays at its maximum and only the limits below
  // can lower it.
  if (available) room = available + MemInfo("SwapFree");
  size_t virtualBytes = 0, dataBytes = 0;
  OwnSize(virtualBytes, dataBytes);
  for (const auto& [limit, used] : {std::pair{RLIMIT_AS, virtualBytes}, std::pair{RLIMIT_DATA, dataBytes}}) {
    rlimit r{};
    if (::getrlimit(limit, &r) == 0 && r.rlim_cur != RLIM_INFINITY) {
      const size_t cap = static_cast<size_t>(r.rlim_cur);
      // A process already past its limit gets 0, since the unsigned subtraction would wrap to a
      // huge room.
      room = std::min(room, cap > used ? cap - used : 0);
    }
  }
  return room;
}

std::string ShownBytes(size_t bytes) {
  char text[64];
  const double b = static_cast<double>(bytes);
  if (bytes >= (size_t{1} << 30)) std::snprintf(text, sizeof text, "%.1f GB", b / (1 << 30));
  else if (bytes >= (size_t{1} << 20)) std::snprintf(text, sizeof text, "%.0f MB", b / (1 << 20));
  else std::snprintf(text, sizeof text, "%.0f KB", b / (1 << 10));
  std::string s = text;
  // Only the GB form has a decimal: 3758096384 bytes print as "3.5 GB" and become "3,5 GB".
  std::replace(s.begin(), s.end(), '.', ',');
  return s;
}

void GiveBackPages(void* p, size_t bytes) {
  static const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  // The start rounds up and the end down, so bytes of neighbours sharing an edge page survive.
  // With 4096-byte pages, p = 5000 and bytes = 10000 give 8192 to 12288, one page.
  const uintptr_t from = (reinterpret_cast<uintptr_t>(p) + page - 1) / page * page;
  const uintptr_t to = (reinterpret_cast<uintptr_t>(p) + bytes) / page * page;
  // A block holding no whole page can end with to at or below from, where the length would be zero
  // or wrap.
  if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}
