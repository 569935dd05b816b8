// The event marker strip: the 64 by 160 picture Picture7a that the program carries (five
// rows of a picture and its mask, 32 by 32 each), its copy Picture7 fitted to the tile size,
// and the choice of a cell's marker.
#pragma once
#include "gamedata/GameData.h"
#include "render/Surface.h"

// Row colours, top to bottom: not walkable; box; walkable with a script; not walkable with a
// script; box with a script.
inline constexpr Colour kEventMarkerColours[5] = {0xFF0000, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FF00};

// The strip: in the left column each row's picture (the row colour where x + y is even, black
// elsewhere), in the right column its mask (black where x + y is even, white elsewhere).
Surface MakeEventMarkerStrip();

// Fits the strip to tiles of tw by th pixels: an axis on which the tile is larger than 32
// pixels is stretched to twice (across) or five times (down) the tile size, the other axis is
// copied one to one. So the mask column starts at x = width / 2 and row r at y = r * height / 5,
// which are tw or 32 and th or 32, exactly the pitch the map view reads with.
void FitEventMarkerStrip(const Surface& strip, Surface& out, int tw, int th);
// Puts the strip into strip when it is still empty; the surface keeps its refresh hook.
void EnsureEventMarkerStrip(Surface& strip);
// Builds copy (Picture7) from strip (Picture7a, made first if still empty) for tiles of tw by th
// pixels and refreshes it. The panel refresh calls this in event mode.
void BuildEventMarkerCopy(Surface& strip, Surface& copy, int tw, int th);

// The marker row of a cell, or -1 for none. The box decides before walkability.
int EventMarkerRow(const EventCell& c);
