// The editor session: the shared state, the dialog seam, the hidden picture surfaces and the
// editor windows. Every window, panel and drawing routine works through it.
#pragma once
#include <functional>

#include "mapeditor/Surface.h"

struct Game;
class Dialogs;
class QWidget;
class Splash;
class GameChooser;
class Mainedit;
class Scriptedit;
class Blaedit;

struct Editor {
  Editor(Game& g, Dialogs& d) : game(g), dialogs(d) {}
  Game& game;
  Dialogs& dialogs;
  // Hidden surfaces of Mainedit: the tileset bitmap, the doodad bitmap, the event marker strip
  // as the program carries it and the copy scaled to the tile size.
  Surface Picture2, Picture4, Picture7a, Picture7;
  // The windows of a run; null until created (tests may create only some of them).
  Splash* splash = nullptr;
  GameChooser* form1 = nullptr;
  Mainedit* mainedit = nullptr;
  Scriptedit* scriptedit = nullptr;
  Blaedit* blaedit = nullptr;
  // The stamp window, when it exists; the animation tick and the panels ask whether it is shown.
  QWidget* StampForm = nullptr;
  // Ends the program ("Beenden", closing a window, "Abbrechen" in the game chooser). main()
  // makes it leave the event loop; tests record the call. Never null after construction.
  std::function<void()> EndProgram = [] {};
  // Set once EndProgram has been called, so a second close does not ask again.
  bool Ending = false;
};
