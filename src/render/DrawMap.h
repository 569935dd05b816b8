// The map view's drawing routine: the picture DrawMap shows, made from plain inputs, so that
// the editor, the tool and the tests draw exactly the same without windows.
#pragma once
#include <QImage>

#include "gamedata/GameData.h"
#include "render/Surface.h"

// Everything the view's picture follows from.
struct MapViewInput {
  const GameData& game;     // EditMode, Zoom, the map, tileset, doodad set and event map
  const Surface& Picture2;  // tileset bitmap
  const Surface& Picture4;  // doodad bitmap
  const Surface& Picture7;  // event marker strip fitted to the tile size (EventMarkers.h)
  // Cells chosen by the line tool; highlighted while SelectionActive is true. May be null.
  bool SelectionActive = false;
  const Grid<uint8_t>* SelectionMask = nullptr;
  // Scroll offsets: whole cells in map and event mode, bitmap pixels in tileset and doodad mode.
  int hs = 0, vs = 0;
  // Draw the doodad of every map cell instead of only those that can reach the view. The
  // picture is the same; this exists to check exactly that.
  bool allDoodadCells = false;
  // The view's top-left pixel within the picture the scroll offsets give (map and event
  // mode): a whole picture is drawn band by band with the same pixels as in one go.
  int originX = 0, originY = 0;
};

// Draws the picture of the mode (EditMode 0 to 3) into view, which keeps its size (the size
// of the view). Other modes leave view untouched. view is not refreshed.
void RenderMapView(const MapViewInput& in, Surface& view);
// The same into a new image of viewW by viewH pixels.
QImage RenderMapView(const MapViewInput& in, int viewW, int viewH);
