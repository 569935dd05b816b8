// MakeCellsInBands: the cells' vector grows by a round of bands, which the cores then fill.
#include "tmx/CellBands.h"

#include <algorithm>

#include "parallel/RunInParallel.h"

namespace {

// Cells of one band, made by one core.
constexpr size_t kCellsPerBand = 1 << 16;

}  // namespace

void MakeCellsInBands(Grid<MapCell>& grid, int w, int h,
                      const std::function<void(std::vector<MapCell>& cells, size_t begin, size_t end)>& fill) {
  if (w < 1 || h < 1) {
    grid.Reset(w, h);  // its one cell, made from nothing
    return;
  }
  const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
  std::vector<MapCell>& cells = grid.cells;
  // Taken whole but written only band by band: its pages are made as the bands are.
  cells.clear();
  cells.shrink_to_fit();
  cells.reserve(count);
  const size_t round = kCellsPerBand * Cores();
  for (size_t from = 0; from < count; from += round) {
    const size_t to = std::min(count, from + round);
    cells.resize(to);
    RunInParallel((to - from + kCellsPerBand - 1) / kCellsPerBand, [&](size_t t) {
      const size_t begin = from + t * kCellsPerBand;
      fill(cells, begin, std::min(to, begin + kCellsPerBand));
    });
  }
  grid.W = w;
  grid.H = h;
  grid.Renew();
}
