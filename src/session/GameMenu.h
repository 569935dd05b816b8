// The menu "Spiel" that all three editor windows carry: "Spielen" (F12) plays the game from its
// start; a window adds its own entries after it, before "Als Webspiel exportieren…", which comes
// last.
#pragma once

struct Editor;
class QAction;
class QString;
class QMenu;
class QMenuBar;
class QWidget;

struct GameMenu {
  QMenu* menu = nullptr;        // object name "SpielMnu"
  QAction* playmnu = nullptr;   // "Spielen" (F12)
  QAction* webexportmnu = nullptr;  // "Als Webspiel exportieren…"
  // Adds a window's own entry after "Spielen" and the entries added before it.
  QAction* AddEntry(const QString& text);
};

// Adds "Spiel" to the window's menu bar. F12 belongs to the window, so that each of the three
// windows plays when it is the one in front.
GameMenu BuildGameMenu(Editor& e, QMenuBar* bar, QWidget* window);
