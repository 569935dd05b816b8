// The playtest's live edit: assets and scripts saved in the editor while the game runs are read
// again into the running game.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

struct Game;

class LiveAssets {
 public:
  // Takes note of the files of what g has loaded now.
  explicit LiveAssets(const Game& g);
  // Reads again every loaded map, event map, tileset, doodad set and script whose file changed
  // since the last look (the runtime world stays; a run keeps the text it started with); a
  // changed bitmap counts too, for its pictures. True when anything changed.
  bool Check(Game& g);
  // What the last Check read again ("karten\eichenau.map").
  const std::vector<std::string>& Reloaded() const { return reloaded_; }

 private:
  enum class Kind { Tileset, Map, MapDoodads, CharDoodads, ItemDoodads, EventMap, Bitmap, Script };
  struct Watched {
    Kind kind;
    std::string name;
    int script = 0;  // the library entry of a script
  };
  static std::vector<Watched> WatchList(const Game& g);
  static std::string Key(const Watched& w);

  std::map<std::string, std::filesystem::file_time_type> times_;
  std::vector<std::string> reloaded_;
};
