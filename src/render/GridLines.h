// The grid drawn over a picture: dotted lines one step apart.
#pragma once
#include "render/Surface.h"

inline constexpr Colour kGridColour = 0x808080;

// Dotted lines (every other pixel) at x = originX + k * stepX and y = originY + k * stepY for
// every whole k that falls inside the surface and left of endX, above endY (where the picture
// under the grid ends); nothing on an axis whose step is below 2 pixels (such a grid would
// cover the picture).
void DrawGridLines(Surface& s, double stepX, double stepY, double originX, double originY,
                   int endX, int endY, Colour c = kGridColour);
