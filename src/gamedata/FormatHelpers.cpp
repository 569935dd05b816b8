// Helpers shared by the asset savers.
#include "gamedata/FormatHelpers.h"

#include "gamedata/GameFolder.h"

namespace formats {

bool SaveAsset(const GameData& g, std::string_view name, const std::string& bytes, bool ok) {
  if (!ok || TrimSpaces(name).empty()) return false;
  return WriteAssetFile(g.GameRoot, name, bytes);
}

}  // namespace formats
