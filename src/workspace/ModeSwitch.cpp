// The mode switch, "Speichern" and ending the program.
#include "workspace/ModeSwitch.h"

#include "gamedata/AssetFiles.h"
#include "session/EditorState.h"
#include "gamedata/ScriptLibrary.h"
#include "render/Surface.h"
#include "script/Game.h"
#include "session/Dialogs.h"
#include "session/Editor.h"
#include "session/RepaintTurn.h"
#include "session/SavePrompt.h"
#include "session/ReplaceAsset.h"
#include "workspace/RefreshPanels.h"

namespace {

void Error(Editor& e, const char* text) {
  e.dialogs.Message(QString::fromUtf8(text), QStringLiteral("Fehler"), Dialogs::Icon::Exclamation);
}

void LoadItemsReporting(Editor& e) {
  if (!LoadItems(e.game)) Error(e, "Fehler beim laden der Itemdatei");
}
void LoadCharactersReporting(Editor& e) {
  if (!LoadCharacters(e.game)) Error(e, "Fehler beim laden der Charakterdatei");
}
void LoadScriptsReporting(Editor& e) {
  if (!LoadScripts(e.game)) Error(e, "Fehler beim laden der Skripts");
}

// Character or item mode: the window, the lists, and the window's own start (its check marks,
// the picture source and the help text of step 0).
void OpenBlaedit(Editor& e, int m, EditorWindow from) {
  ShowEditorWindow(e, EditorWindow::Blaedit, from);
  if (m == kCharacterMode) {
    if (from == EditorWindow::Blaedit) {
      LoadItemsReporting(e);
      LoadCharactersReporting(e);
    } else {
      LoadCharactersReporting(e);
      LoadItemsReporting(e);
    }
  } else {
    LoadItemsReporting(e);
    LoadScriptsReporting(e);
  }
}

}  // namespace

void ShowEditorWindow(Editor& e, EditorWindow to, EditorWindow from) {
  emit e.events.windowShown(to);
  if (from != to) emit e.events.windowHidden(from);
}

bool SwitchMode(Editor& e, int m, EditorWindow from) {
  if (m < 0 || m >= kModeCount) return false;
  Game& g = e.game;
  // 1. The mode being left may be saved; a failed save keeps it (and its window) as it is.
  if (!AskSaveChanges(e, false)) return false;
  // 2. Each mode starts with nothing loaded, and with nothing to undo.
  ForgetEdits(e);
  e.Modified = false;
  g.TilesetName.clear();
  g.MapName.clear();
  g.DoodadSetName.clear();
  g.TilesetBitmap.clear();
  g.DoodadBitmap.clear();
  g.Tiles.Clear();
  g.TileFrames.Clear();
  g.Doodads.Clear();
  g.DoodadFrames.Clear();
  // The pictures of the dropped bitmaps go with them, so that no mode shows a bitmap it has
  // not loaded.
  e.tilesetPicture.Empty();
  e.doodadPicture.Empty();
  // The map goes with its name: no size or cells of it may stay behind to be shown in the map
  // panel or written into a new event map.
  g.MapWidth = g.MapHeight = 0;
  g.MapCells.Reset(1, 1);
  e.CharEditState = 0;
  e.selection.active = false;  // the cells selected belong to the map that goes
  e.SelIndex = 0;
  if (from == EditorWindow::Mainedit) {
    g.EventMapName.clear();
    g.EventMapMapName.clear();
  }
  // 3. Mainedit's mode menu always shows the current mode (and the stamp is for tiles only).
  emit e.events.modeChecked(m);
  // 4. Open the mode; its window then does its own part (the side panel, Blaedit's start).
  switch (m) {
    case kMapMode:
    case kTilesetMode:
    case kDoodadMode:
      ShowEditorWindow(e, EditorWindow::Mainedit, from);
      break;
    case kEventMode:
      LoadScriptsReporting(e);
      ShowEditorWindow(e, EditorWindow::Mainedit, from);
      break;
    case kScriptMode:
      if (from != EditorWindow::Scriptedit) {
        LoadItemsReporting(e);
        LoadCharactersReporting(e);
        ShowEditorWindow(e, EditorWindow::Scriptedit, from);
      }
      break;
    case kCharacterMode:
    case kItemMode:
      OpenBlaedit(e, m, from);
      break;
  }
  emit e.events.modeOpened(m);
  // 5., 6. The view starts at the origin of what the new mode shows.
  e.EditMode = static_cast<Byte>(m);
  emit e.events.viewToOrigin();
  RefreshPanels(e, false);
  RepaintView(e);
  return true;
}

void SaveMenu(Editor& e) { AskSaveChanges(e, true); }

bool QuitProgram(Editor& e) {
  if (e.Ending) return true;
  if (!AskSaveChanges(e, true)) return false;
  e.Ending = true;
  e.endProgram();
  return true;
}
