// RefreshPanels and DrawPalettes over every editor window.
#include "workspace/RefreshPanels.h"


#include "session/EditorState.h"
#include "script/Game.h"
#include "session/Editor.h"
#include "session/ModeWindow.h"
#include "workspace/Mainedit.h"

void RefreshPanels(Editor& e, bool keepLists) {
  {
    RefreshingGuard guard(e, RefreshingGuard::Afterwards::Clear);
    switch (e.EditMode) {
      case kMapMode:
      case kTilesetMode:
      case kDoodadMode:
      case kEventMode:
        if (e.mainedit) e.mainedit->Panel[e.EditMode]->Refresh(keepLists);
        break;
      case kScriptMode:
        if (e.scriptedit) e.scriptedit->Refresh(keepLists);
        break;
      case kCharacterMode:
      case kItemMode:
        if (e.blaedit) e.blaedit->Refresh(keepLists);
        break;
      default: break;
    }
  }
  // The map palette with doodads was laid out and drawn by the map mode itself.
  const bool mapDoodads = e.EditMode == kMapMode && e.mainedit && e.tools.paintingDoodads;
  if (!mapDoodads) DrawPalettes(e, !keepLists);
}

void DrawPalettes(Editor& e, bool relayout) {
  switch (e.EditMode) {
    case kMapMode:
    case kTilesetMode:
    case kDoodadMode:
      if (e.mainedit) e.mainedit->Panel[e.EditMode]->DrawPalette(relayout);
      break;
    case kCharacterMode:
    case kItemMode:
      if (e.blaedit) e.blaedit->DrawPalettes(relayout);
      break;
    default: break;  // the event map and the scripts have no pictures to list
  }
}
