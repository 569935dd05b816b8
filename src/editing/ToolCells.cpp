// The cells of the line, the flood fill and the stamp.
#include "editing/ToolCells.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// The part of the grid that is the map.
int MapW(const GameData& g) { return std::clamp<int>(g.MapWidth, 0, g.MapCells.W); }
int MapH(const GameData& g) { return std::clamp<int>(g.MapHeight, 0, g.MapCells.H); }

bool OnMap(const GameData& g, int x, int y) {
  return x >= 1 && y >= 1 && x <= MapW(g) && y <= MapH(g);
}

}  // namespace

std::vector<CellPos> MarkLine(int x0, int y0, int x1, int y1) {
  const long long dx = std::llabs(static_cast<long long>(x1) - x0);
  const long long dy = std::llabs(static_cast<long long>(y1) - y0);
  const int sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
  // The error starts at one half; it is kept doubled, which is exact and gives the same steps.
  long long e = 1;
  int x = x0, y = y0;
  std::vector<CellPos> cells;
  if (dx > dy) {
    cells.reserve(static_cast<size_t>(dx) + 1);
    for (long long n = 0; n <= dx; ++n) {
      cells.push_back({x, y});
      e += 2 * dy;
      if (e > 2 * dx) {
        e -= 2 * dx;
        y += sy;
      }
      x += sx;
    }
  } else {
    cells.reserve(static_cast<size_t>(dy) + 1);
    for (long long n = 0; n <= dy; ++n) {
      cells.push_back({x, y});
      e += 2 * dx;
      if (e > 2 * dy) {
        e -= 2 * dy;
        x += sx;
      }
      y += sy;
    }
  }
  return cells;
}

std::vector<CellPos> FloodFill(const GameData& g, int x, int y) {
  std::vector<CellPos> area;
  if (!OnMap(g, x, y)) return area;
  const int w = MapW(g), h = MapH(g);
  const size_t stride = static_cast<size_t>(g.MapCells.W);
  const MapCell* cells = g.MapCells.cells.data();
  const Integer t = g.MapCells(x, y).Tile;
  std::vector<uint8_t> seen(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  auto fits = [&](int cx, int cy) {  // 0-based
    return !seen[static_cast<size_t>(cy) * w + cx] && cells[static_cast<size_t>(cy) * stride + cx].Tile == t;
  };

  // Seeds are cells of the area whose run of the row is not yet painted.
  std::vector<CellPos> seeds{{x - 1, y - 1}};
  while (!seeds.empty()) {
    const CellPos s = seeds.back();
    seeds.pop_back();
    if (seen[static_cast<size_t>(s.Y) * w + s.X]) continue;
    int l = s.X, r = s.X;
    while (l > 0 && fits(l - 1, s.Y)) --l;
    while (r + 1 < w && fits(r + 1, s.Y)) ++r;
    uint8_t* mark = &seen[static_cast<size_t>(s.Y) * w];
    for (int cx = l; cx <= r; ++cx) {
      mark[cx] = 1;
      area.push_back({cx + 1, s.Y + 1});
    }
    // One seed per run of matching cells in the rows above and below the run just painted.
    for (int ny : {s.Y - 1, s.Y + 1}) {
      if (ny < 0 || ny >= h) continue;
      bool inRun = false;
      for (int cx = l; cx <= r; ++cx) {
        const bool f = fits(cx, ny);
        if (f && !inRun) seeds.push_back({cx, ny});
        inRun = f;
      }
    }
  }
  return area;
}

std::vector<StampCell> PlaceStamp(const GameData& g, const Grid<Integer>& stamp, int x, int y) {
  std::vector<StampCell> out;
  const int tiles = g.TileCount();
  for (int i = 1; i <= stamp.H; ++i)
    for (int j = 1; j <= stamp.W; ++j) {
      const long long cx = static_cast<long long>(x) + j - 1, cy = static_cast<long long>(y) + i - 1;
      if (cx < 1 || cy < 1 || cx > MapW(g) || cy > MapH(g)) continue;
      const Integer t = stamp(j, i);
      if (t < 1 || t > tiles) continue;
      out.push_back({static_cast<int>(cx), static_cast<int>(cy), t});
    }
  return out;
}

CellPos CaptureSize(int startX, int startY, int x, int y) {
  const long long w = static_cast<long long>(x) - startX + 1, h = static_cast<long long>(y) - startY + 1;
  return {w < 1 ? 1 : static_cast<int>(w), h < 1 ? 1 : static_cast<int>(h)};
}

bool CaptureStamp(const GameData& g, int startX, int startY, int x, int y, Grid<Integer>& stamp) {
  if (!OnMap(g, startX, startY) || !OnMap(g, x, y)) return false;
  const CellPos size = CaptureSize(startX, startY, x, y);
  stamp.Reset(size.X, size.Y);
  for (int j = 1; j <= size.Y; ++j)
    for (int i = 1; i <= size.X; ++i) stamp(i, j) = g.MapCells(startX + i - 1, startY + j - 1).Tile;
  return true;
}
