// The tile grid of the current mode.
#include "session/GridStep.h"

#include <cmath>

#include "script/Game.h"
#include "session/Editor.h"

namespace {
// Picks the grid size for the current mode and rounds coordinates to multiples of a step.
constexpr int kDefaultDoodadGrid = 16;
}

GridStep CurrentGridStep(const Editor& e) {
  const Game& g = e.game;
  if (e.EditMode == kDoodadMode) {
    if (g.Doodads.Valid(e.SelIndex) && g.Doodads[e.SelIndex].Width >= 1 &&
        g.Doodads[e.SelIndex].Height >= 1)
      return {g.Doodads[e.SelIndex].Width, g.Doodads[e.SelIndex].Height};
    return {kDefaultDoodadGrid, kDefaultDoodadGrid};
  }
  if (g.TileWidth < 1 || g.TileHeight < 1) return {};
  return {g.TileWidth, g.TileHeight};
}

int SnapDown(int v, int step) {
  if (step < 1) return v;
  // floor keeps negative positions going down: -5 at step 16 gives -16, where integer division
  // would give 0.
  return static_cast<int>(std::floor(static_cast<double>(v) / step)) * step;
}

int SnapNearest(int v, int step) {
  if (step < 1) return v;
  // A tie goes up: 24 at step 16 gives 32, while 23 gives 16.
  return static_cast<int>(std::floor(static_cast<double>(v) / step + 0.5)) * step;
}
