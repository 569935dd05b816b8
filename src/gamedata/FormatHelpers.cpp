// Helpers shared by the asset savers.
#include "gamedata/FormatHelpers.h"

#include "gamedata/GameFolder.h"

namespace formats {

// Clears the last error, then refuses a blank name or a failed encoding before the disk is
// touched, so only complete bytes ever replace a file.
bool SaveAsset(GameData& g, std::string_view name, const std::string& bytes, bool ok) {
  g.SaveError.clear();
  if (TrimSpaces(name).empty()) {
    g.SaveError = "the asset has no file name";
    return false;
  }
  if (!ok) {
    g.SaveError = "a name or value does not fit the file format (names hold at most 255 characters)";
    return false;
  }
  return WriteAssetFile(g.GameRoot, name, bytes, &g.SaveError);
}

}  // namespace formats
