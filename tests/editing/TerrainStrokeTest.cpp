// Random terrain strokes over many seeds: the full set's tiles always meet with matching
// corners, and undo and redo give back the exact bytes of the map.
#include <gtest/gtest.h>

#include <random>

#include "editing/EditHistory.h"
#include "editing/MapCellsEdit.h"
#include "editing/TerrainBrush.h"
#include "editing/TerrainFixture.h"
#include "gamedata/AssetFiles.h"

namespace {

using namespace terrainfixture;

// A stroke as the brush makes it: one piece of cells per mouse move, each painted on the map
// as the pieces before left it, all in one edit.
std::unique_ptr<MapCellsEdit> Stroke(GameData& g, int terrain, const std::vector<CellPos>& points) {
  auto edit = std::make_unique<MapCellsEdit>(MapLayer::Tiles, "Gel\xC3\xA4nde");
  CellPos last = points.front();
  for (const CellPos& p : points) {
    for (const StampCell& c : PaintTerrain(g, terrain, MarkLine(last.X, last.Y, p.X, p.Y)))
      edit->Set(g, c.X, c.Y, c.Tile);
    last = p;
  }
  return edit;
}

// Whether a tile lies in the full set: grass and path corners only.
bool FullSet(const GameData& g, Integer tile) {
  auto it = g.TilesetTerrains.Tiles.find(tile);
  if (it == g.TilesetTerrains.Tiles.end()) return false;
  for (uint8_t c : it->second.Corners)
    if (c != kGras && c != kWeg) return false;
  return true;
}

// The first place two neighbouring full-set tiles disagree about a corner they share; "" for none.
std::string Disagreement(const GameData& g) {
  const auto& tiles = g.TilesetTerrains.Tiles;
  for (int y = 1; y <= g.MapHeight; ++y)
    for (int x = 1; x <= g.MapWidth; ++x) {
      const Integer a = g.MapCells(x, y).Tile;
      if (!FullSet(g, a)) continue;
      const auto& ca = tiles.at(a).Corners;
      if (x < g.MapWidth && FullSet(g, g.MapCells(x + 1, y).Tile)) {
        const auto& cb = tiles.at(g.MapCells(x + 1, y).Tile).Corners;
        if (ca[TopRight] != cb[TopLeft] || ca[BottomRight] != cb[BottomLeft])
          return "cells " + std::to_string(x) + "," + std::to_string(y) + " and the one right of it";
      }
      if (y < g.MapHeight && FullSet(g, g.MapCells(x, y + 1).Tile)) {
        const auto& cb = tiles.at(g.MapCells(x, y + 1).Tile).Corners;
        if (ca[BottomLeft] != cb[TopLeft] || ca[BottomRight] != cb[TopRight])
          return "cells " + std::to_string(x) + "," + std::to_string(y) + " and the one below it";
      }
    }
  return "";
}

TEST(TerrainStroke, RandomStrokesKeepCornersAgreeingAndUndoExactly) {
  for (unsigned seed = 1; seed <= 300; ++seed) {
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    GameData g = GrassMap(pick(3, 14), pick(3, 12));
    // Some stones, which no stroke around them may change.
    std::vector<CellPos> stones;
    for (int i = pick(0, 3); i > 0; --i) {
      const CellPos s{pick(1, g.MapWidth), pick(1, g.MapHeight)};
      g.MapCells(s.X, s.Y).Tile = kStone;
      stones.push_back(s);
    }
    EditHistory history;
    std::vector<std::string> bytes{EncodeMap(g)};
    for (int stroke = 0; stroke < 8; ++stroke) {
      // Path more often than the others; points may lie off the map.
      const int terrain = std::array{kWeg, kWeg, kGras, kWasser}[static_cast<size_t>(pick(0, 3))];
      std::vector<CellPos> points;
      for (int i = pick(1, 5); i > 0; --i) points.push_back({pick(-1, g.MapWidth + 2), pick(-1, g.MapHeight + 2)});
      auto edit = Stroke(g, terrain, points);
      // A stone stays unless the stroke went over it; then it is no stone any more.
      std::vector<CellPos> kept;
      for (const CellPos& s : stones) {
        bool painted = false;
        CellPos last = points.front();
        for (const CellPos& p : points) {
          for (const CellPos& c : MarkLine(last.X, last.Y, p.X, p.Y)) painted |= c == s;
          last = p;
        }
        if (painted) continue;
        ASSERT_EQ(g.MapCells(s.X, s.Y).Tile, kStone) << "seed " << seed;
        kept.push_back(s);
      }
      stones = kept;
      if (!edit->Empty()) {
        history.Record(std::move(edit));
        bytes.push_back(EncodeMap(g));
      }
      ASSERT_EQ(Disagreement(g), "") << "seed " << seed << " stroke " << stroke;
    }
    ASSERT_EQ(bytes.size(), history.Steps() + 1);
    for (size_t done = history.Steps(); history.CanUndo();) {
      history.Undo(g);
      ASSERT_EQ(EncodeMap(g), bytes[--done]) << "seed " << seed << " undo to step " << done;
    }
    for (size_t i = 1; history.CanRedo(); ++i) {
      history.Redo(g);
      ASSERT_EQ(EncodeMap(g), bytes[i]) << "seed " << seed << " redo " << i;
    }
  }
}

}  // namespace
