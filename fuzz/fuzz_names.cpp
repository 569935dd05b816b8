// Fuzzes the name resolver: whatever the name, what it resolves to lies inside the game folder.
#include "FuzzGame.h"
#include "gamedata/GameFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto& root = fuzzgame::Root();
  static const std::string rootText = std::filesystem::canonical(root).string() + "/";
  std::string name(reinterpret_cast<const char*>(data), size);
  for (auto p : {ResolveExisting(root, name), ResolveForWrite(root, name)}) {
    if (!p) continue;
    if (!IsConfinedName(name)) std::abort();
    std::error_code ec;
    std::string full = std::filesystem::weakly_canonical(*p, ec).string();
    if (ec) continue;  // e.g. a component too long for the file system
    if (full.compare(0, rootText.size(), rootText) != 0) std::abort();
  }
  std::string bytes;
  ReadAssetFile(root, name, bytes);
  return 0;
}
