// The editor session: the shared state, the dialog seam, the hidden picture surfaces, the
// tool settings, and the notices to the windows and the program.
#pragma once

#include "editing/EditHistory.h"
#include "gamedata/GameData.h"
#include "render/Surface.h"
#include "session/CellSelection.h"
#include "session/EditorEvents.h"
#include "session/EditorState.h"
#include "session/RepaintTurn.h"
#include "session/ToolState.h"
#include "session/ViewOptions.h"

struct Game;
class Dialogs;
class QSettings;
class FileDialogs;

struct Editor : EditorState {
  // Every change of the history goes through the after-edit path (Repaint.h), then out as
  // events.historyChanged.
  Editor(Game& g, Dialogs& d);
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;
  Game& game;
  Dialogs& dialogs;
  // The steps of the asset being edited; emptied whenever that asset is replaced.
  EditHistory History;
  // Hidden surfaces of Mainedit.
  Surface tilesetPicture;  // Picture2: the tileset bitmap
  Surface doodadPicture;   // Picture4: the doodad bitmap
  Surface markerStrip;     // Picture7a: the event marker strip as the program carries it
  Surface fittedMarkers;   // Picture7: the strip fitted to the tile size
  // The chosen tools and the panels' settings the painting tools go by.
  ToolState tools;
  // The view's own settings: marker opacity, grid, snapping.
  ViewOptions viewOptions;
  // The cells the "Auswahl" tool selected, and what was copied.
  CellSelection selection;
  // What the windows follow (the view's picture, the panels, the palettes, the windows of the
  // modes) and what the program's composition takes (ending, playing). A window not made (tests
  // make only some of them) does not hear them.
  EditorEvents events;
  // RefreshPanels and DrawPalettes over all windows, for the panels, the map editor and the
  // procedures of the session, which do not see the windows. Without windows they do nothing.
  void refreshPanels(bool keepLists) { emit events.panelsChanged(keepLists); }
  void drawPalettes(bool relayout) { emit events.palettesChanged(relayout); }
  // Ends the program: main() makes events.endRequested leave the event loop; tests count it.
  void endProgram() { emit events.endRequested(); }
  // Where the editor keeps what it remembers between runs (the games opened last); null keeps
  // nothing (tests that do not ask for it).
  QSettings* settings = nullptr;
  // The file and folder choosers of the "Datei" menus; null: the platform's (tests set a fake).
  FileDialogs* fileDialogs = nullptr;
  // Set once the program is ending, so that no further close asks again.
  bool Ending = false;
  // The view's repaints gathered while a RepaintTurn is held.
  ViewDamage viewDamage;
};
