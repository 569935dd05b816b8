// The menu "Spiel" that all three editor windows carry: "Spielen" (F12) plays the game from its
// start, "Spielen mit Startmenü" from the start menu its players see; a window puts its own
// specified entries before the latter. "Als Webspiel exportieren…" comes last.
#pragma once

struct Editor;
class QAction;
class QMenu;
class QMenuBar;
class QWidget;

struct GameMenu {
  QMenu* menu = nullptr;              // SpielMnu: "Spiel"
  QAction* playEntry = nullptr;       // playmnu: "Spielen" (F12)
  QAction* playWithStartMenuEntry = nullptr;  // playstartmnu: "Spielen mit Startmenü"
  QAction* webExportEntry = nullptr;  // webexportmnu: "Als Webspiel exportieren…"
};

// Adds "Spiel" to the window's menu bar. F12 belongs to the window, so that each of the three
// windows plays when it is the one in front.
GameMenu BuildGameMenu(Editor& e, QMenuBar* bar, QWidget* window);
