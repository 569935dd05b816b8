// Choosing the bitmap a tileset or the map's doodad set is cut from.
#pragma once
#include <memory>
#include <string>

#include "editing/EditCommand.h"

// Which asset's bitmap name an edit sets.
enum class BitmapOwner { Tileset, DoodadSet };

// TilesetBitmap or DoodadBitmap becomes `name`; the entries keep their rectangles. The GUI
// reloads its hidden picture from the name after every apply and revert (kEditBitmap).
std::unique_ptr<EditCommand> SetBitmap(BitmapOwner owner, std::string name);
