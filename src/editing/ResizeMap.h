// Changing the map's size.
#pragma once
#include <memory>

#include "editing/EditCommand.h"

// The map becomes w x h cells (each at least 1 and at most 32767): the cells inside both sizes
// keep their content, new cells get tile 1 and no doodad. The event map is left as it is.
//
// A size typed digit by digit is one gesture: consecutive ResizeMap commands merge, and the
// merged step rebuilds the map from the grid as it was before the first of them, so cells that an
// intermediate smaller size cut off come back with a later larger one. Reverting restores that
// grid and its size.
//
// A size of more than kMostMapCells cells changes nothing (the map panel refuses it before, with a
// beep); a grid that does not fit in memory makes Apply throw std::bad_alloc, the map unchanged.
std::unique_ptr<EditCommand> ResizeMap(int w, int h);

inline constexpr long long kMostMapCells = 4LL * 1024 * 1024;
