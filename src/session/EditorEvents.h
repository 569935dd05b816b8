// The notices the session sends up to the windows: the map view's picture, the panels and the
// palettes follow the data, and a press still held must end. Whoever shows them connects.
#pragma once
#include <QObject>

class EditorEvents : public QObject {
  Q_OBJECT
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
};
