// The map view's drawing routine: the picture DrawMap shows, made from plain inputs, so that
// the editor, the tool and the tests draw exactly the same without windows.
#pragma once
#include "gamedata/GameData.h"
#include "render/Surface.h"

// Which picture the view shows: the map, the tileset bitmap, the doodad bitmap, or the map with
// its event markers. The numbers are those of the editor's first four modes.
enum class ViewPicture : int { Map = 0, Tileset = 1, Doodads = 2, Events = 3, None = 4 };

// Everything the view's picture follows from.
struct MapViewInput {
  const GameData& game;     // the map, tileset, doodad set and event map
  const Surface& tilesetPicture;  // Picture2: the tileset bitmap
  const Surface& doodadPicture;   // Picture4: the doodad bitmap
  const Surface& fittedMarkers;   // Picture7: the event marker strip fitted to the tile size (EventMarkers.h)
  ViewPicture picture = ViewPicture::Map;
  float zoom = 1;
  // The tile (tileset picture) or doodad (doodad picture) outlined on its bitmap; 0 for none.
  int selected = 0;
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
  // How strongly the event markers cover the map, in percent: 100 draws them as they are, less
  // lets the cells show through them, 0 leaves the markers out.
  int markerOpacity = 100;
};

// A rectangle of view pixels.
struct ViewRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// The map cell under the view pixel (px, py) in map and event mode: column
// floor(px / (TileWidth * zoom)) + hs + 1 and row likewise, also beyond the map's edges. False
// when a cell has no size (no tileset, or a zoom of 0).
bool MapCellAt(const GameData& g, float zoom, int hs, int vs, double px, double py, int& column,
               int& row);
// Where the view draws map cell (x, y): the place and size every copy of the cell uses.
ViewRect MapCellRect(const GameData& g, float zoom, int hs, int vs, int x, int y);
// One cell drawn the way the whole view draws it, for the tools that change a single cell:
// the tile `tile` of the tileset bitmap (its base entry, not the animation frame) onto the cell;
// or the cell's event marker over what the view shows there. A tile outside 1..TileCount leaves
// the cell black, a cell without a marker is left alone. The marker is placed in a view that
// starts at the input's origin, as the play screen's camera places it. view is not refreshed.
void DrawCellTile(const MapViewInput& in, Surface& view, int x, int y, int tile);
void DrawCellMarker(const MapViewInput& in, Surface& view, int x, int y);

// Draws the chosen picture into view, which keeps its size (the size of the view).
// ViewPicture::None leaves view untouched. view is not refreshed.
void RenderMapView(const MapViewInput& in, Surface& view);
// The same into a new surface of viewW by viewH pixels.
Surface RenderMapView(const MapViewInput& in, int viewW, int viewH);
