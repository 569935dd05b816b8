// RefreshPanels and DrawPalettes over every editor window.
#include "workspace/RefreshPanels.h"


#include "session/EditorState.h"
#include "script/Game.h"
#include "session/Editor.h"

void RefreshPanels(Editor& e, bool keepLists) {
  {
    RefreshingGuard guard(e, RefreshingGuard::Afterwards::Clear);
    emit e.events.refreshRequested(e.EditMode, keepLists);
  }
  // The map palette with doodads was laid out and drawn by the map mode itself.
  const bool mapDoodads = e.EditMode == kMapMode && e.tools.paintingDoodads;
  if (!mapDoodads) DrawPalettes(e, !keepLists);
}

void DrawPalettes(Editor& e, bool relayout) { emit e.events.palettesRequested(e.EditMode, relayout); }
