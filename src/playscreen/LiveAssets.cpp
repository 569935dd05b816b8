// Noticing saved assets by the times of their files.
#include "playscreen/LiveAssets.h"

#include <system_error>

#include "gamedata/GameFolder.h"
#include "gamedata/Text.h"
#include "script/Game.h"

namespace {

// A name that resolves to no file, or a time that cannot be read, gives the default time instead
// of an exception, so Changed reports a file that vanishes or turns up between two looks.
std::filesystem::file_time_type TimeOf(const Game& g, const std::string& name) {
  std::error_code ec;
  const auto path = ResolveExisting(g.GameRoot, name);
  if (!path) return {};
  const auto t = std::filesystem::last_write_time(*path, ec);
  return ec ? std::filesystem::file_time_type{} : t;
}

}  // namespace

std::vector<std::string> LiveAssets::Watched(const Game& g) {
  std::vector<std::string> names = {g.TilesetName,      g.MapName,           g.DoodadSetName,
                                    g.CharDoodadSetName, g.ItemDoodadSetName, g.EventMapName,
                                    g.TilesetBitmap,    g.DoodadBitmap,      g.CharDoodadBitmap,
                                    g.ItemDoodadBitmap};
  for (int i = 1; i <= g.ScriptCount(); ++i) names.push_back(g.Scripts[i].Name);
  std::vector<std::string> out;
  for (std::string& n : names)
    if (!n.empty()) out.push_back(std::move(n));
  return out;
}

LiveAssets::LiveAssets(const Game& g) {
  for (const std::string& n : Watched(g)) times_[LowerCase(n)] = TimeOf(g, n);
}

std::vector<std::string> LiveAssets::Changed(const Game& g) {
  std::vector<std::string> changed;
  std::map<std::string, std::filesystem::file_time_type> now;
  for (const std::string& n : Watched(g)) {
    const std::string key = LowerCase(n);
    // Names differing only in case share one key, so a file listed twice is reported once.
    if (now.count(key)) continue;
    const auto t = TimeOf(g, n);
    now[key] = t;
    auto it = times_.find(key);
    // Any difference counts, so a file replaced by an older copy is reported too.
    if (it != times_.end() && it->second != t) changed.push_back(n);
  }
  // Replacing the whole table drops names no longer loaded: a map that was left and is loaded
  // again later counts as new.
  times_ = std::move(now);
  return changed;
}
