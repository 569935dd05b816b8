// Plain shapes: blended fills, frames and polygons.
#include "render/Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>
#include <vector>

// Works with edges one past the last pixel. Where the rectangles don't meet, the size is held at 0
// instead of going negative: columns 0 to 9 against 20 to 24 give x0 = 20, x1 = 10 and so w = 0.
Rect Rect::Intersected(const Rect& o) const {
  const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  const int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void FillRect(Surface& s, const Rect& r, Colour c, Opacity a) {
  if (a <= 0) return;
  if (a >= 255) {
    s.Fill(r.x, r.y, r.w, r.h, c);
    return;
  }
  // Row() checks no bounds, so the blend must be clipped here first; the opaque path above leaves
  // that to Fill.
  const Rect k = r.Intersected({0, 0, s.Width(), s.Height()});
  for (int y = k.y; y < k.y + k.h; ++y) {
    uint32_t* row = s.Row(y);
    for (int x = k.x; x < k.x + k.w; ++x) row[x] = Blend(row[x], c, a);
  }
}

void FrameRect(Surface& s, const Rect& r, Colour c, int width) {
  if (r.IsEmpty() || width <= 0) return;
  // Capped so that no band leaves the rectangle: a 10 by 4 rectangle with width 6 gets t = 4 and
  // is simply filled.
  const int t = std::min({width, r.w, r.h});
  s.Fill(r.x, r.y, r.w, t, c);
  s.Fill(r.x, r.y + r.h - t, r.w, t, c);
  s.Fill(r.x, r.y, t, r.h, c);
  s.Fill(r.x + r.w - t, r.y, t, r.h, c);
}

void FillPolygon(Surface& s, std::initializer_list<Point> corners, Colour c) {
  const std::span<const Point> p(corners.begin(), corners.size());
  if (p.size() < 3) return;
  int top = p[0].y, bottom = p[0].y;
  for (const Point& q : p) {
    top = std::min(top, q.y);
    bottom = std::max(bottom, q.y);
  }
  top = std::max(top, 0);
  bottom = std::min(bottom, s.Height() - 1);
  std::vector<double> xs;
  for (int y = top; y <= bottom; ++y) {
    // Where the row's centre line crosses the edges; the pixels between pairs of crossings
    // have their centres inside.
    const double cy = y + 0.5;
    xs.clear();
    for (size_t i = 0; i < p.size(); ++i) {
      const Point a = p[i], b = p[(i + 1) % p.size()];
      // Corners are whole numbers and cy ends in .5, so no corner lies on the centre line. Level
      // edges are skipped here, which keeps the division below from being by zero, and the closed
      // outline gives an even number of crossings.
      if ((a.y <= cy) == (b.y <= cy)) continue;
      xs.push_back(a.x + (cy - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      // Pixel x is inside when x + 0.5 lies in [left, right).
      const int x0 = static_cast<int>(std::ceil(xs[i] - 0.5)), x1 = static_cast<int>(std::ceil(xs[i + 1] - 0.5));
      // Crossings at 2.0 and 5.0 give x0 = 2 and x1 = 5, filling pixels 2, 3 and 4. Polygons that
      // share an edge therefore neither overlap nor leave a gap.
      s.Fill(x0, y, x1 - x0, 1, c);
    }
  }
}

void OutlinePolygon(Surface& s, std::initializer_list<Point> corners, Colour c) {
  const std::span<const Point> p(corners.begin(), corners.size());
  for (size_t i = 0; i < p.size(); ++i) {
    Point a = p[i];
    const Point b = p[(i + 1) % p.size()];
    const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
    const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    // Bresenham's line in all directions, with dy kept negative. Both steps may be taken in one
    // round, which moves diagonally; e2 is fixed beforehand so that the first step doesn't sway
    // the second test. Two equal corners plot one pixel.
    for (int err = dx + dy;;) {
      s.SetPixel(a.x, a.y, c);
      if (a.x == b.x && a.y == b.y) break;
      const int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        a.x += sx;
      }
      if (e2 <= dx) {
        err += dx;
        a.y += sy;
      }
    }
  }
}
