// What the map editor keeps beside the game data: the line tool's marked cells, which the map
// view highlights, and the controls of Mainedit that the view's handlers work on.
#pragma once
#include <array>
#include <cstdint>

#include "gamedata/GameData.h"

class QAction;
class QScrollBar;
class QTimer;
class QWidget;
class MapView;

struct MapViewState {
  // Line tool: True from the press to the release of a line; while True the map view
  // highlights the cells marked in SelectionMask (1 = marked). StrX/StrY: start cell, 0 = none.
  bool SelectionActive = false;
  Grid<uint8_t> SelectionMask;
  Integer StrX = 0, StrY = 0;
  bool Marked(int x, int y) const { return SelectionMask.Inside(x, y) && SelectionMask(x, y) != 0; }

  // Controls of Mainedit. CreateViewControls and CreateViewMenu (ViewControl.h) fill most of
  // them; the window fills the rest. A control left null makes the steps that use it do nothing.
  QWidget* window = nullptr;  // Mainedit itself: narrowed or widened by ResizeMe
  QWidget* client = nullptr;  // the area the controls are placed in; its size is the client area
  MapView* Picture1 = nullptr;
  QScrollBar* HScroll1 = nullptr;
  QScrollBar* VScroll1 = nullptr;
  QWidget* Resizer = nullptr;
  QWidget* SizeBalk = nullptr;
  std::array<QWidget*, 4> Panel{};
  std::array<QAction*, 7> zoomnu{};
  QAction* AniMnu = nullptr;
  QTimer* Timer1 = nullptr;
  QWidget* StampForm = nullptr;  // the stamp window; the animation stands still while it is shown
};
