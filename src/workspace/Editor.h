// The editor session: the shared state, the dialog seam, the hidden picture surfaces and the
// editor windows. Every window, panel and drawing routine works through it.
#pragma once
#include <functional>

#include "editing/EditHistory.h"
#include "mapeditor/Surface.h"

struct Game;
class Dialogs;
class QWidget;
class Splash;
class GameChooser;
class Mainedit;
class Scriptedit;
class Blaedit;
class MapPanel;
class TilesetPanel;
class DoodadPanel;
class EventPanel;

struct Editor {
  Editor(Game& g, Dialogs& d) : game(g), dialogs(d) {}
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;
  Game& game;
  Dialogs& dialogs;
  // The steps of the asset being edited; emptied whenever that asset is replaced.
  EditHistory History;
  // Hidden surfaces of Mainedit: the tileset bitmap, the doodad bitmap, the event marker strip
  // as the program carries it and the copy scaled to the tile size.
  Surface Picture2, Picture4, Picture7a, Picture7;
  // The windows of a run; null until created (tests may create only some of them).
  Splash* splash = nullptr;
  GameChooser* form1 = nullptr;
  Mainedit* mainedit = nullptr;
  Scriptedit* scriptedit = nullptr;
  Blaedit* blaedit = nullptr;
  // The same windows as plain widgets, for the code that finds their controls by object name
  // (RefreshPanels, DrawPalettes): whoever builds a window sets both of its pointers. The stamp
  // window's visibility stops several panel handlers and the animation tick.
  QWidget* scripteditWindow = nullptr;
  QWidget* blaeditWindow = nullptr;
  QWidget* stampForm = nullptr;
  QWidget*& StampForm = stampForm;  // the same pointer under the window's own name
  // The four side panels of Mainedit; each panel enters itself here when it is built.
  MapPanel* mapPanel = nullptr;
  TilesetPanel* tilesetPanel = nullptr;
  DoodadPanel* doodadPanel = nullptr;
  EventPanel* eventPanel = nullptr;
  // Ends the program ("Beenden", closing a window, "Abbrechen" in the game chooser). main()
  // makes it leave the event loop; tests record the call. Never null after construction.
  std::function<void()> EndProgram = [] {};
  // Set once the program is ending, so that no further close asks again.
  bool Ending = false;
};
