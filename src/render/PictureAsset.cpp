// Loading a picture named by an asset name of the game (kept apart from the raster code so
// that drawing does not depend on the game folder).
#include <filesystem>
#include <string>

#include "gamedata/GameFolder.h"
#include "render/Surface.h"

bool LoadPictureAsset(Surface& s, const std::filesystem::path& root, std::string_view name) {
  if (name.empty()) {
    s.Empty();
    return true;
  }
  // Through the game folder's own reader, which reaches files at any depth.
  std::string bytes;
  if (!ReadAssetFile(root, name, bytes)) {
    s.Empty();
    return false;
  }
  return LoadPictureBytes(s, bytes);
}
