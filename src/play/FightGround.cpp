// Which cells of the fight's map are free to stand on.
#include "play/FightGround.h"

#include <algorithm>
#include <string>

#include "gamedata/AssetFiles.h"
#include "gamedata/GameFolder.h"
#include "gamedata/Text.h"
#include "play/PlayerWalk.h"
#include "script/Game.h"

// Turns the visible part of the fight's map into a grid of open and blocked cells, which
// LayOutFighters then queries through Open. FightGroundOf sizes the grid, settles on one source of
// walls, and passes the finished cells to the constructor. Coordinates count from 1, while the
// stored cells count from 0, row after row.
FightGround::FightGround(int w, int h, std::vector<bool> open)
    : w_(std::max(0, w)), h_(std::max(0, h)), open_(std::move(open)) {
  // A list shorter than the field is filled up with blocked cells, so Open stays within the vector
  // for every cell it accepts.
  open_.resize(static_cast<size_t>(w_) * static_cast<size_t>(h_), false);
}

bool FightGround::Open(int x, int y) const {
  if (x < 1 || y < 1 || x > w_ || y > h_) return false;
  return open_[static_cast<size_t>(y - 1) * static_cast<size_t>(w_) + static_cast<size_t>(x - 1)];
}

namespace {

bool Belongs(const GameData& events, const Game& g) {
  return EqualsNoCase(events.EventMapMapName, g.MapName) && events.EventCells.W == g.MapWidth &&
         events.EventCells.H == g.MapHeight;
}

// The event map file beside the map, of its name: "karten\lichtung.evn" for "karten\lichtung.map".
bool ReadOwnEventMap(const Game& g, GameData& events) {
  if (!EndsWithNoCase(g.MapName, ".map")) return false;
  const std::string name = g.MapName.substr(0, g.MapName.size() - 4) + ".evn";
  std::string bytes;
  if (!ReadAssetFile(g.GameRoot, name, bytes) || !DecodeEventMap(events, bytes)) return false;
  return Belongs(events, g);
}

}  // namespace

FightGround FightGroundOf(const Game& g) {
  if (g.TileWidth <= 0 || g.TileHeight <= 0) return {};
  // Only whole cells count: a view 100 wide with tiles 32 wide shows 3 columns, or fewer on a
  // narrower map.
  const int w = std::min<int>(g.MapWidth, g.ViewWidth / g.TileWidth);
  const int h = std::min<int>(g.MapHeight, g.ViewHeight / g.TileHeight);
  if (w <= 0 || h <= 0) return {};
  // events may point into own, so own has to outlive the loop that reads the cells.
  GameData own;
  const Grid<EventCell>* events = nullptr;
  if (HasEvents(g) && Belongs(g, g))
    events = &g.EventCells;
  else if (ReadOwnEventMap(g, own))
    events = &own.EventCells;
  std::vector<bool> open(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 1; y <= h; ++y)
    for (int x = 1; x <= w; ++x) {
      const bool free = events ? CellPassable((*events)(x, y))
                               : !g.MapCells.Inside(x, y) || g.MapCells(x, y).Doodad == 0;
      open[static_cast<size_t>(y - 1) * static_cast<size_t>(w) + static_cast<size_t>(x - 1)] = free;
    }
  return FightGround(w, h, std::move(open));
}
