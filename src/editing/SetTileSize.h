// Changing the tileset's tile size.
#pragma once
#include <memory>

#include "editing/EditCommand.h"

// TileWidth and TileHeight become w and h, as typed. Consecutive changes merge into one step.
std::unique_ptr<EditCommand> SetTileSize(Integer w, Integer h);
