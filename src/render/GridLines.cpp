// The grid drawn over a picture.
#include "render/GridLines.h"

#include <algorithm>
#include <cmath>

// Each axis starts at the smallest k whose line is not before pixel 0, so a far scrolled origin
// costs no extra turns: origin -40 with step 16 starts at k = 3, pixel 8.
void DrawGridLines(Surface& s, double stepX, double stepY, double originX, double originY,
                   int endX, int endY, Colour c) {
  const int w = std::min(s.Width(), endX), h = std::min(s.Height(), endY);
  if (stepX >= 2)
    for (double k = std::ceil(-originX / stepX);; ++k) {
      const int x = static_cast<int>(std::floor(originX + k * stepX));
      if (x >= w) break;
      // Rounding in the division can still leave the first line below 0.
      if (x < 0) continue;
      for (int y = 0; y < h; y += 2) s.SetPixel(x, y, c);
    }
  if (stepY >= 2)
    for (double k = std::ceil(-originY / stepY);; ++k) {
      const int y = static_cast<int>(std::floor(originY + k * stepY));
      if (y >= h) break;
      if (y < 0) continue;
      for (int x = 0; x < w; x += 2) s.SetPixel(x, y, c);
    }
}
