// Loading a picture named by an asset name of the game (kept apart from the raster code so
// that drawing does not depend on the game folder).
#include <filesystem>
#include <system_error>

#include "gamedata/GameFolder.h"
#include "render/Surface.h"

bool LoadPictureAsset(Surface& s, const std::filesystem::path& root, std::string_view name) {
  if (name.empty()) {
    s.Empty();
    return true;
  }
  auto path = ResolveExisting(root, name);
  std::error_code ec;  // a file that cannot even be looked at is one that cannot be loaded
  if (!path || !std::filesystem::is_regular_file(*path, ec)) {
    s.Empty();
    return false;
  }
  return LoadPicture(s, *path);
}
