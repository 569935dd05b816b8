// The editor session: the shared state, the dialog seam, the hidden picture surfaces, the
// editor windows and the routines through which code below the windows reaches them.
#pragma once
#include <functional>
#include <vector>

#include "editing/EditHistory.h"
#include "gamedata/GameData.h"
#include "render/Surface.h"
#include "session/EditorState.h"

struct Game;
class Dialogs;
class QWidget;
class QSettings;
class GameChooser;
class Mainedit;
class ModeWindow;

// The map view as the session sees it: the view widget enters itself in the session when it
// is made, and DrawMap and the new-asset procedure work on it through this.
class MapCanvas {
 public:
  // Paints the picture of the mode from the session and shows it (DrawMap in modes 0 to 3).
  virtual void Paint() = 0;
  // The view's persistent picture.
  virtual Surface& Picture() = 0;
  // Ends a press whose release has not come yet, its step recorded, so that an undo during a
  // drag takes back what the drag has done so far and not a step beneath it.
  virtual void EndGesture() = 0;

 protected:
  ~MapCanvas() = default;
};

struct Editor : EditorState {
  Editor(Game& g, Dialogs& d) : game(g), dialogs(d) {
    History.Changed = [this] {
      for (auto& watch : historyWatchers) watch();
    };
  }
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
  // The stamp window, while there is one: its visibility stops several panel handlers and the
  // animation tick.
  QWidget* stampForm = nullptr;
  // The map view DrawMap paints; the view enters itself when it is made and leaves when it goes.
  MapCanvas* mapView = nullptr;
  // RefreshPanels and DrawPalettes over all windows, entered by Mainedit, so that the panels,
  // the map editor and the procedures of the session call them without seeing the windows.
  // Until then they do nothing. Never null.
  std::function<void(bool keepLists)> refreshPanels = [](bool) {};
  std::function<void(bool relayout)> drawPalettes = [](bool) {};
  // What the painting tools of the map view read from the side panels, entered by the panels
  // (until then a cell without settings, and the picture rectangle): the event settings the
  // event tools paint, the way back for the event pipette, and whether the doodad panel edits
  // the mask rectangle (DooMode(1)) rather than the picture.
  std::function<EventCell()> eventSettings = [] { return EventCell{}; };
  std::function<void(const EventCell&)> takeEventSettings = [](const EventCell&) {};
  std::function<bool()> editingDoodadMask = [] { return false; };
  // The tool buttons the map view's mouse goes by, entered by the map and event panels: the
  // chosen Malbutt and Mal2butt (ToolButtons.h; -1 none), and whether the map panel paints the
  // doodad layer (Option2) rather than the tiles.
  std::function<int()> mapTool = [] { return -1; };
  std::function<int()> eventTool = [] { return -1; };
  std::function<bool()> paintingDoodads = [] { return false; };
  // Ends the program ("Beenden", closing a window, "Abbrechen" in the game chooser). main()
  // makes it leave the event loop; tests record the call. Never null after construction.
  std::function<void()> EndProgram = [] {};
  // Where the editor keeps what it remembers between runs (the games opened last); null keeps
  // nothing (tests that do not ask for it).
  QSettings* settings = nullptr;
  // Set once the program is ending, so that no further close asks again.
  bool Ending = false;
};
