// What the map view draws over the picture of the mode.
#include "mapeditor/ViewOverlay.h"

#include <cmath>

#include "render/GridLines.h"
#include "script/Game.h"
#include "session/Editor.h"
#include "session/GridStep.h"

namespace {

// The selection's frame: dashes of black and white around the selected cells, shifted by the
// frame's phase so that they seem to move.
void DrawSelectionFrame(const Editor& e, Surface& view, int hs, int vs) {
  const Game& g = e.game;
  const CellSelection& s = e.selection;
  const double cw = g.TileWidth * static_cast<double>(e.Zoom), ch = g.TileHeight * static_cast<double>(e.Zoom);
  if (!(cw > 0) || !(ch > 0)) return;
  const int left = static_cast<int>(std::floor((s.Left() - 1 - hs) * cw));
  const int top = static_cast<int>(std::floor((s.Top() - 1 - vs) * ch));
  const int right = static_cast<int>(std::floor((s.Right() - hs) * cw)) - 1;
  const int bottom = static_cast<int>(std::floor((s.Bottom() - vs) * ch)) - 1;
  constexpr int kDash = 4;
  int i = 0;
  const auto dot = [&](int x, int y) {
    const bool white = ((i++ + s.phase) / kDash) % 2 == 0;
    view.SetPixel(x, y, white ? 0xFFFFFF : 0x000000);
  };
  for (int x = left; x <= right; ++x) dot(x, top);
  for (int y = top + 1; y <= bottom; ++y) dot(right, y);
  for (int x = right - 1; x >= left; --x) dot(x, bottom);
  for (int y = bottom - 1; y > top; --y) dot(left, y);
}

}  // namespace

void DrawViewOverlay(const Editor& e, Surface& view, int hs, int vs) {
  if (e.viewOptions.grid && e.EditMode <= kEventMode) {
    const GridStep step = CurrentGridStep(e);
    const double z = e.Zoom;
    if (step.w >= 1 && step.h >= 1) {
      const Game& g = e.game;
      // Over the map or the bitmap only, not over the black beside it.
      if (e.EditMode == kMapMode || e.EditMode == kEventMode) {
        DrawGridLines(view, step.w * z, step.h * z, 0, 0,  // the offsets are whole cells
                      static_cast<int>(std::ceil((g.MapWidth - hs) * step.w * z)) + 1,
                      static_cast<int>(std::ceil((g.MapHeight - vs) * step.h * z)) + 1);
      } else {
        const Surface& bmp = e.EditMode == kTilesetMode ? e.tilesetPicture : e.doodadPicture;
        DrawGridLines(view, step.w * z, step.h * z, -hs * z, -vs * z,
                      static_cast<int>(std::ceil((bmp.Width() - hs) * z)) + 1,
                      static_cast<int>(std::ceil((bmp.Height() - vs) * z)) + 1);
      }
    }
  }
  if (e.selection.On(e.game) && e.EditMode == kMapMode) DrawSelectionFrame(e, view, hs, vs);
}
