// A temporary game folder shared by the loader fuzz targets: each input is written as one
// asset file there and loaded by the editor's own loader.
#pragma once
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "gamedata/AssetFiles.h"
#include "gamedata/SafeFile.h"

namespace fuzzgame {

// A folder of this process's own, "zv-fuzz-PID-what", in memory where there is such a folder
// (every input is saved with a flush to disk). Parallel runs each get their own; libFuzzer
// ends without running exit handlers, so each run first removes the folders of runs that are
// gone.
inline std::filesystem::path ProcessFolder(const char* what) {
  std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(base, ec)) {
    std::string n = e.path().filename().string();
    if (n.rfind("zv-fuzz-", 0) != 0) continue;
    long pid = std::strtol(n.c_str() + 8, nullptr, 10);
    if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
      std::filesystem::remove_all(e.path(), ec);
  }
  std::filesystem::path p = base / ("zv-fuzz-" + std::to_string(::getpid()) + "-" + what);
  std::filesystem::remove_all(p, ec);
  std::filesystem::create_directory(p);
  return p;
}

// The folder, made once per process, holding a small valid tileset and doodad set that fuzzed
// maps and event maps may name.
inline const std::filesystem::path& Root() {
  static const std::filesystem::path root = [] {
    std::filesystem::path p = ProcessFolder("assets");
    std::string tle = std::string("\x01\x05t.bmp\x08\x00\x08\x00\x00\x00\x00\x00\x01\x00", 18);
    std::string doo = std::string("\x01\x05" "d.bmp", 7) + std::string("\x00\x00\x00\x00\x00\x00\x00\x00\x08\x00\x08\x00\x01\x00", 14) +
                      std::string(14, '\0');
    WriteFileAtomic(p / "t.tle", tle);
    WriteFileAtomic(p / "d.doo", doo);
    WriteFileAtomic(p / "m.map", std::string("\x01\x05t.tle\x05" "d.doo\x01\x00\x01\x00\x01\x00\x00\x00\x00\x00\x00\x00", 25));
    WriteFileAtomic(p / "autoexec.skr", "BEGIN\r\nEND");
    return p;
  }();
  return root;
}

// Writes the input under the given file name in the folder.
inline void Put(const char* fileName, const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (!WriteFileAtomic(Root() / fileName, bytes)) std::abort();
}

inline GameData Game() {
  GameData g;
  g.GameRoot = Root();
  return g;
}

// Whatever a loader accepted, the saver's bytes must read back to the same bytes.
template <typename Encode, typename Decode>
void CheckStable(const GameData& g, Encode encode, Decode decode) {
  bool ok = false;
  std::string once = encode(g, &ok);
  if (!ok) return;
  GameData again;
  if (!decode(again, once)) std::abort();
  std::string twice = encode(again, &ok);
  if (!ok || twice != once) std::abort();
}

}  // namespace fuzzgame
