// The cells of the line, the flood fill and the stamp.
#include "editing/ToolCells.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "editing/LargeLists.h"

namespace {

// The part of the grid that is the map.
int MapW(const GameData& g) { return std::clamp<int>(g.MapWidth, 0, g.MapCells.W); }
int MapH(const GameData& g) { return std::clamp<int>(g.MapHeight, 0, g.MapCells.H); }

bool OnMap(const GameData& g, int x, int y) {
  return x >= 1 && y >= 1 && x <= MapW(g) && y <= MapH(g);
}

// 1 for each of n cells that holds tile t and is not yet marked, else 0. The pointers never
// overlap; saying so lets the compiler do the loop many cells at a time.
void MatchFlags(const MapCell* __restrict cells, const uint8_t* __restrict seen,
                uint8_t* __restrict flags, int n, Integer t) {
  for (int i = 0; i < n; ++i) flags[i] = static_cast<uint8_t>((cells[i].Tile == t) & (seen[i] == 0));
}

}  // namespace

std::vector<CellPos> MarkLine(int x0, int y0, int x1, int y1) {
  const long long dx = std::llabs(static_cast<long long>(x1) - x0);
  const long long dy = std::llabs(static_cast<long long>(y1) - y0);
  const int sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
  // The error starts at one half; it is kept doubled, which is exact and gives the same steps.
  long long e = 1;
  int x = x0, y = y0;
  // One cell per step along the longer axis (y when both are equal); the other axis steps when
  // the error passes the longer length.
  const bool alongX = dx > dy;
  const long long major = alongX ? dx : dy, minor = alongX ? dy : dx;
  int& a = alongX ? x : y;
  int& b = alongX ? y : x;
  const int sa = alongX ? sx : sy, sb = alongX ? sy : sx;
  std::vector<CellPos> cells;
  cells.reserve(static_cast<size_t>(major) + 1);
  for (long long n = 0; n <= major; ++n) {
    cells.push_back({x, y});
    e += 2 * minor;
    if (e > 2 * major) {
      e -= 2 * major;
      b += sb;
    }
    a += sa;
  }
  return cells;
}

std::vector<CellPos> DragTrail::MoveTo(int column, int row) {
  std::vector<CellPos> line = MarkLine(column_, row_, column, row);
  line.erase(line.begin());
  column_ = column;
  row_ = row;
  return line;
}

std::vector<CellPos> FloodFill(const GameData& g, int x, int y) {
  std::vector<CellPos> area;
  if (!OnMap(g, x, y)) return area;
  const int w = MapW(g), h = MapH(g);
  const size_t stride = static_cast<size_t>(g.MapCells.W);
  const Integer t = g.MapCells(x, y).Tile;
  std::vector<uint8_t> seenCells(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  // Plain pointers, so the loops below keep them in registers while seeds are pushed.
  uint8_t* const seen = seenCells.data();
  const MapCell* const cells = g.MapCells.cells.data();
  std::vector<uint8_t> rowFlags(static_cast<size_t>(w));
  uint8_t* const flags = rowFlags.data();
  auto fits = [seen, cells, stride, w, t](int cx, int cy) {  // 0-based
    return !seen[static_cast<size_t>(cy) * w + cx] && cells[static_cast<size_t>(cy) * stride + cx].Tile == t;
  };

  // First the area is marked run by run; seeds are cells of the area whose run is not yet marked.
  size_t count = 0;
  int top = y - 1, bottom = y - 1;
  std::vector<CellPos> seeds{{x - 1, y - 1}};
  while (!seeds.empty()) {
    const CellPos s = seeds.back();
    seeds.pop_back();
    uint8_t* mark = seen + static_cast<size_t>(s.Y) * w;
    if (mark[s.X]) continue;
    int l = s.X, r = s.X;
    while (l > 0 && fits(l - 1, s.Y)) --l;
    while (r + 1 < w && fits(r + 1, s.Y)) ++r;
    std::memset(mark + l, 1, static_cast<size_t>(r - l + 1));
    count += static_cast<size_t>(r - l + 1);
    top = std::min(top, s.Y);
    bottom = std::max(bottom, s.Y);
    // One seed per run of matching cells in the rows above and below the run just marked. The
    // row part is first turned into flags in one straight loop, which the compiler vectorizes.
    for (int ny : {s.Y - 1, s.Y + 1}) {
      if (ny < 0 || ny >= h) continue;
      const MapCell* const cellRow = cells + static_cast<size_t>(ny) * stride;
      const uint8_t* const seenRow = seen + static_cast<size_t>(ny) * w;
      MatchFlags(cellRow + l, seenRow + l, flags + l, r - l + 1, t);
      const uint8_t* const end = flags + r + 1;
      for (const uint8_t* p = flags + l; p < end;) {
        p = static_cast<const uint8_t*>(std::memchr(p, 1, static_cast<size_t>(end - p)));
        if (!p) break;
        seeds.push_back({static_cast<int>(p - flags), ny});
        p = static_cast<const uint8_t*>(std::memchr(p, 0, static_cast<size_t>(end - p)));
        if (!p) break;
      }
    }
  }

  // Then the marks are read out row by row, run by run, into a list of the exact size.
  area.reserve(count);
  for (int cy = top; cy <= bottom; ++cy) {
    const uint8_t* const row = seen + static_cast<size_t>(cy) * w;
    const uint8_t* const rowEnd = row + w;
    for (const uint8_t* p = row; p < rowEnd;) {
      p = static_cast<const uint8_t*>(std::memchr(p, 1, static_cast<size_t>(rowEnd - p)));
      if (!p) break;
      const uint8_t* q = static_cast<const uint8_t*>(std::memchr(p, 0, static_cast<size_t>(rowEnd - p)));
      if (!q) q = rowEnd;
      AppendMade(area, static_cast<size_t>(p - row), static_cast<size_t>(q - row),
                 [cy](size_t cx) { return CellPos{static_cast<int>(cx) + 1, cy + 1}; });
      p = q;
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
