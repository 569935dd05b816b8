// The editor session: the shared state, the dialog seam, the hidden picture surfaces, the
// tool settings, the notices to the windows, and the windows of a run.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "editing/EditHistory.h"
#include "gamedata/GameData.h"
#include "render/Surface.h"
#include "session/CellSelection.h"
#include "session/EditorEvents.h"
#include "session/EditorState.h"
#include "session/ToolState.h"
#include "session/ViewOptions.h"

struct Game;
class Dialogs;
class QWidget;
class QSettings;
class GameChooser;
class Mainedit;
class ModeWindow;

struct Editor : EditorState {
  // Every change of the history goes through the after-edit path (Repaint.h), then to the
  // watchers.
  Editor(Game& g, Dialogs& d);
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;
  Game& game;
  Dialogs& dialogs;
  // The steps of the asset being edited; emptied whenever that asset is replaced.
  EditHistory History;
  // Called after every change of the history: each window's "Bearbeiten" menu follows it.
  std::vector<std::function<void()>> historyWatchers;
  // Hidden surfaces of Mainedit: the tileset bitmap, the doodad bitmap, the event marker strip
  // as the program carries it and the copy scaled to the tile size.
  Surface Picture2, Picture4, Picture7a, Picture7;
  // The windows of a run; each enters itself when it is made and leaves when it goes, so a
  // window not made (tests make only some of them) is null.
  GameChooser* form1 = nullptr;
  Mainedit* mainedit = nullptr;
  ModeWindow* scriptedit = nullptr;
  ModeWindow* blaedit = nullptr;
  // The chosen tools and the panels' settings the painting tools go by.
  ToolState tools;
  // The view's own settings: marker opacity, grid, snapping.
  ViewOptions viewOptions;
  // The cells the "Auswahl" tool selected, and what was copied.
  CellSelection selection;
  // What the windows follow: the view's picture, the panels and the palettes.
  EditorEvents events;
  // RefreshPanels and DrawPalettes over all windows, for the panels, the map editor and the
  // procedures of the session, which do not see the windows. Without windows they do nothing.
  void refreshPanels(bool keepLists) { emit events.panelsChanged(keepLists); }
  void drawPalettes(bool relayout) { emit events.palettesChanged(relayout); }
  // Ends the program ("Beenden", closing a window, "Abbrechen" in the game chooser). main()
  // makes it leave the event loop; tests record the call. Never null after construction.
  std::function<void()> EndProgram = [] {};
  // Where the editor keeps what it remembers between runs (the games opened last); null keeps
  // nothing (tests that do not ask for it).
  QSettings* settings = nullptr;
  // Playing the game, entered by the program's composition (null until then): "Spielen" from
  // the start, "Hier spielen" on a cell of the map shown, "Kampf testen" on a map against
  // characters (numbers in chars.dat).
  std::function<void()> playGame;
  std::function<void(int x, int y)> playHere;
  std::function<void(const std::string& map, const std::vector<int>& enemies)> testFight;
  // Set once the program is ending, so that no further close asks again.
  bool Ending = false;
  // Held by a handler that repaints the view itself after its edit (HandlerRepaints in
  // Repaint.h); the after-edit path then leaves the view to it.
  bool handlerRepaints = false;
};
