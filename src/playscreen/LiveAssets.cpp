// Noticing saved assets by their files' times and reading them into the running game.
#include "playscreen/LiveAssets.h"

#include <system_error>

#include "gamedata/AssetFiles.h"
#include "gamedata/GameFolder.h"
#include "script/Game.h"

namespace {

std::filesystem::file_time_type TimeOf(const Game& g, const std::string& name) {
  std::error_code ec;
  const auto path = ResolveExisting(g.GameRoot, name);
  if (!path) return {};
  const auto t = std::filesystem::last_write_time(*path, ec);
  return ec ? std::filesystem::file_time_type{} : t;
}

}  // namespace

std::vector<LiveAssets::Watched> LiveAssets::WatchList(const Game& g) {
  std::vector<Watched> w;
  const auto add = [&](Kind k, const std::string& name, int script = 0) {
    if (!name.empty()) w.push_back({k, name, script});
  };
  add(Kind::Tileset, g.TilesetName);
  add(Kind::Map, g.MapName);
  add(Kind::MapDoodads, g.DoodadSetName);
  add(Kind::CharDoodads, g.CharDoodadSetName);
  add(Kind::ItemDoodads, g.ItemDoodadSetName);
  add(Kind::EventMap, g.EventMapName);
  for (const std::string* b : {&g.TilesetBitmap, &g.DoodadBitmap, &g.CharDoodadBitmap, &g.ItemDoodadBitmap})
    add(Kind::Bitmap, *b);
  for (int i = 1; i <= g.ScriptCount(); ++i) add(Kind::Script, g.Scripts[i].Name, i);
  return w;
}

std::string LiveAssets::Key(const Watched& w) {
  return std::to_string(static_cast<int>(w.kind)) + ":" + w.name;
}

LiveAssets::LiveAssets(const Game& g) {
  for (const Watched& w : WatchList(g)) times_[Key(w)] = TimeOf(g, w.name);
}

bool LiveAssets::Check(Game& g) {
  reloaded_.clear();
  std::map<std::string, std::filesystem::file_time_type> now;
  for (const Watched& w : WatchList(g)) {
    const std::string key = Key(w);
    const auto t = TimeOf(g, w.name);
    now[key] = t;
    auto it = times_.find(key);
    // An asset the game has just loaded itself is new here, not changed.
    if (it == times_.end() || it->second == t) continue;
    bool ok = true;
    switch (w.kind) {
      case Kind::Tileset: ok = LoadTileset(g, w.name); break;
      case Kind::Map: ok = LoadMap(g, w.name, false); break;
      case Kind::MapDoodads: ok = LoadDoodadSet(g, w.name, MapDoodads); break;
      case Kind::CharDoodads: ok = LoadDoodadSet(g, w.name, CharDoodadSet); break;
      case Kind::ItemDoodads: ok = LoadDoodadSet(g, w.name, ItemDoodadSet); break;
      case Kind::EventMap: ok = LoadEventMap(g, w.name, false); break;
      case Kind::Bitmap: break;
      case Kind::Script: {
        std::string text;
        ok = ReadAssetFile(g.GameRoot, w.name, text);
        if (ok) g.Scripts[w.script].Text = std::move(text);
        break;
      }
    }
    // A file caught half written is tried again at the next look.
    if (!ok) now[key] = it->second;
    else reloaded_.push_back(w.name);
  }
  times_ = std::move(now);
  return !reloaded_.empty();
}
