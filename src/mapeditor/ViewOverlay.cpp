// What the map view draws over the picture of the mode.
#include "mapeditor/ViewOverlay.h"

#include "render/GridLines.h"
#include "script/Game.h"
#include "session/Editor.h"
#include "session/GridStep.h"

void DrawViewOverlay(const Editor& e, Surface& view, int hs, int vs) {
  if (e.viewOptions.grid && e.EditMode <= kEventMode) {
    const GridStep step = CurrentGridStep(e);
    const double z = e.Zoom;
    if (step.w >= 1 && step.h >= 1) {
      if (e.EditMode == kMapMode || e.EditMode == kEventMode)
        DrawGridLines(view, step.w * z, step.h * z, 0, 0);  // the offsets are whole cells
      else
        DrawGridLines(view, step.w * z, step.h * z, -hs * z, -vs * z);
    }
  }
}
