// How the map view shows what it shows, beside the game data: the event markers' opacity, the
// cell grid and the snapping of mouse-set positions to the tile grid.
#pragma once

struct ViewOptions {
  // Percent: 100 draws the event markers as they are, less lets the map show through.
  int markerOpacity = 100;
  // "Ansicht" > "Raster": the grid of cells over the map view and the tileset sheet.
  bool grid = false;
  // "Ansicht" > "Einrasten": tile and doodad positions set with the mouse snap to the tile grid.
  bool snap = false;
};
