// The playtest's live edit: which of the files a running game has loaded were saved since the
// last look (the editor saves them; the game reads them again).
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
  // The names of the loaded map, event map, tileset, doodad sets, their bitmaps and the
  // library's scripts whose files changed since the last look. A name the game has only just
  // loaded is noted, not reported.
  std::vector<std::string> Changed(const Game& g);

 private:
  static std::vector<std::string> Watched(const Game& g);
  std::map<std::string, std::filesystem::file_time_type> times_;
};
