// DrawMap through the session.
#include "session/Repaint.h"

#include "gamedata/EditorState.h"
#include "script/Game.h"
#include "session/Editor.h"

void DrawMap(Editor& e) {
  if (e.game.EditMode > kEventMode) return;
  if (e.mapView) e.mapView->Paint();
}
