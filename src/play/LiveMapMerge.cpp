// Merging a saved map into the live one, cell by cell against the map as it was loaded.
#include "play/LiveMapMerge.h"

#include <algorithm>

#include "gamedata/AssetFiles.h"

namespace {

// The cells of saved, except where live differs from base (a script's change) inside all
// three: those keep the live value.
template <typename Cell>
Grid<Cell> Merged(const Grid<Cell>& base, const Grid<Cell>& live, const Grid<Cell>& saved) {
  Grid<Cell> out = saved;
  const int w = std::min({base.W, live.W, saved.W}), h = std::min({base.H, live.H, saved.H});
  for (int y = 1; y <= h; ++y)
    for (int x = 1; x <= w; ++x)
      if (!(live(x, y) == base(x, y))) out(x, y) = live(x, y);
  return out;
}

}  // namespace

void LiveMapMerge::Track(const GameData& g) {
  if (g.MapCells.generation != mapGen_ || g.MapName != mapName_) {
    mapGen_ = g.MapCells.generation;
    mapName_ = g.MapName;
    GameData file;
    file.GameRoot = g.GameRoot;
    haveMap_ = !g.MapName.empty() && LoadMap(file, g.MapName, false);
    if (haveMap_) mapBase_ = file.MapCells;
  }
  if (g.EventCells.generation != eventGen_ || g.EventMapName != eventName_) {
    eventGen_ = g.EventCells.generation;
    eventName_ = g.EventMapName;
    GameData file;
    file.GameRoot = g.GameRoot;
    haveEvents_ = !g.EventMapName.empty() && LoadEventMap(file, g.EventMapName, false);
    if (haveEvents_) eventBase_ = file.EventCells;
  }
}

bool LiveMapMerge::MapSaved(GameData& g) {
  GameData file;
  file.GameRoot = g.GameRoot;
  if (!LoadMap(file, g.MapName, false)) return false;
  Grid<MapCell> cells = haveMap_ ? Merged(mapBase_, g.MapCells, file.MapCells) : file.MapCells;
  mapBase_ = std::move(file.MapCells);
  haveMap_ = true;
  // The file read once gives the size too; the tileset and doodad set stay those in use.
  g.MapWidth = file.MapWidth;
  g.MapHeight = file.MapHeight;
  g.MapCells = std::move(cells);
  mapGen_ = g.MapCells.generation;
  return true;
}

bool LiveMapMerge::EventMapSaved(GameData& g) {
  GameData file;
  file.GameRoot = g.GameRoot;
  if (!LoadEventMap(file, g.EventMapName, false)) return false;
  Grid<EventCell> cells = haveEvents_ ? Merged(eventBase_, g.EventCells, file.EventCells) : file.EventCells;
  eventBase_ = std::move(file.EventCells);
  haveEvents_ = true;
  // The event map belongs to the map in use, as after loading it on its own.
  g.EventMapMapName = g.MapName;
  g.EventCells = std::move(cells);
  eventGen_ = g.EventCells.generation;
  return true;
}
