// The editor session: the shared state, the dialog seam, the hidden picture surfaces and the
// three editor windows. Every window, panel and drawing routine works through it.
#pragma once
#include "mapeditor/Surface.h"

struct Game;
class Dialogs;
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
  Mainedit* mainedit = nullptr;
  Scriptedit* scriptedit = nullptr;
  Blaedit* blaedit = nullptr;
};
