// The tile grid the view draws and mouse-set positions snap to, in the current mode.
#pragma once

struct Editor;

struct GridStep {
  int w = 0, h = 0;  // pixels of the bitmap (map mode: of one cell at zoom 1); 0 for no grid
};

// Map, event and tileset mode: the tileset's tile size. Doodad mode: the selected doodad's
// size (sprites of one sheet are usually laid out at their own size), 16 x 16 without one.
GridStep CurrentGridStep(const Editor& e);

// v snapped to the grid line at or before it, and to the nearest one; v itself for a step
// below 1.
int SnapDown(int v, int step);
int SnapNearest(int v, int step);
