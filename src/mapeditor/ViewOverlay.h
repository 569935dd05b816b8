// What the map view draws over the picture of the mode: the grid and the selection's frame.
#pragma once

struct Editor;
class Surface;

// hs, vs: the view's scroll offsets (cells in map and event mode, bitmap pixels otherwise).
void DrawViewOverlay(const Editor& e, Surface& view, int hs, int vs);
