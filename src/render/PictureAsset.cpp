// Loading a picture named by an asset name of the game (kept apart from the raster code so
// that drawing does not depend on the game folder).
#include <filesystem>

#include "gamedata/GameFolder.h"
#include "render/Surface.h"

bool LoadPictureAsset(Surface& s, const std::filesystem::path& root, std::string_view name) {
  if (name.empty()) {
    s.Empty();
    return true;
  }
  auto path = ResolveExisting(root, name);
  if (!path || !std::filesystem::is_regular_file(*path)) {
    s.Empty();
    return false;
  }
  return LoadPicture(s, *path);
}
