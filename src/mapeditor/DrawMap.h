// DrawMap: the only routine that paints the map view. Its core works on plain inputs, so
// that the tool and the tests draw exactly what the editor shows, without windows.
#pragma once
#include <QImage>

#include "gamedata/GameData.h"
#include "mapeditor/Surface.h"

struct Editor;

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

// Repaints Picture1 of Mainedit from the game data, the editor's hidden surfaces and the
// values of HScroll1 and VScroll1, then refreshes it. Does nothing in modes 4 to 6.
void DrawMap(Editor& e);
