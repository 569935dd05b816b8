// The notices the session sends up to the windows and the program: the map view's picture,
// the panels and the palettes follow the data, a press still held must end, a window of the
// modes is shown or hidden, and the program is asked to play or to end. Whoever shows or does
// them connects; a notice nobody takes does nothing.
#pragma once
#include <QMetaMethod>
#include <QObject>
#include <string>
#include <vector>

#include "session/FileMenu.h"

class EditorEvents : public QObject {
  Q_OBJECT
 public:
  // Whether anybody takes the notice `signal` (a menu entry that only asks for it is then
  // offered).
  template <typename Signal>
  bool Heard(Signal signal) const {
    return isSignalConnected(QMetaMethod::fromSignal(signal));
  }

 signals:
  // The map view draws its picture anew from the session (DrawMap in modes 0 to 3).
  void viewChanged();
  // Only the map cells x0..x1 by y0..y1 changed (map and event mode): the view draws anew what
  // they and the sprites over them cover.
  void cellsChanged(int x0, int y0, int x1, int y1);
  // The view's persistent picture is emptied (a new event map has no map yet).
  void viewCleared();
  // RefreshPanels and DrawPalettes over all windows.
  void panelsChanged(bool keepLists);
  void palettesChanged(bool relayout);
  // A press whose release has not come yet ends, its step recorded, so that an undo during a
  // drag takes back what the drag has done so far and not a step beneath it.
  void gestureInterrupted();
  // The history changed: each window's "Bearbeiten" menu follows it.
  void historyChanged();

  // What the window of a mode does for it (ModeWindowLink passes each to the window that
  // shows `mode`): copy the data model into its controls, draw its palettes, its own part of
  // a switch into the mode once the mode's files are loaded, and its part of the repaint after
  // an undo or redo (the step's EditEffect bits).
  void refreshRequested(int mode, bool keepLists);
  void palettesRequested(int mode, bool relayout);
  void modeOpened(int mode);
  void modeEdited(int mode, unsigned effect);
  // The mode menus tick mode m (sent before its window opens).
  void modeChecked(int mode);
  // The window is shown (centred if it was hidden) and raised, or hidden.
  void windowShown(EditorWindow window);
  void windowHidden(EditorWindow window);
  // A window of this kind was made; the one made before it stops answering for the kind.
  void windowMade(EditorWindow window);
  // The map view scrolls back to the origin of what the mode shows.
  void viewToOrigin();
  // The start-up found the games (Game::Games), then shows the game chooser; a game was opened.
  void gamesFound();
  void chooserShown();
  void gameOpened();

  // The program's composition: end the program ("Beenden", closing a window, "Abbrechen" in the
  // game chooser); play the game from the start, on cell (x, y) of the map shown, or a fight on
  // a map against characters (numbers in chars.dat).
  void endRequested();
  void playRequested();
  // The game from its start menu, as its players see it.
  void playWithStartMenuRequested();
  void playHereRequested(int x, int y);
  void fightRequested(const std::string& map, const std::vector<int>& enemies);
};
