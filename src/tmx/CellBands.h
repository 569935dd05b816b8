// A map's cells made from data as large as they are (a layer's gids, the merged stacks'
// numbers): a round of bands at a time on all cores, so that each band's source can be given
// back as its cells are made and the two never lie in memory side by side whole.
#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "gamedata/GameData.h"

// Makes grid w x h; fill(cells, begin, end) sets the cells [begin, end), which hold
// MapCell{} before it, and may give back what they were made from. A grid without cells gets
// its one cell without fill.
void MakeCellsInBands(Grid<MapCell>& grid, int w, int h,
                      const std::function<void(std::vector<MapCell>& cells, size_t begin, size_t end)>& fill);
