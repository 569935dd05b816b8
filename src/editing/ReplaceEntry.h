// Replacing one entry's whole record: a tile, a doodad, a character or an item.
#pragma once
#include <memory>
#include <string>

#include "editing/EditCommand.h"

// One step for any change of an entry's fields, also two fields at once (HP raising MaxHP).
// An index outside 1..count changes nothing. Consecutive replacements of the same entry with the
// same label merge, so typing into a box is one step. The frame arrays are left alone: an edited
// entry shows in the animation at its next restart.
std::unique_ptr<EditCommand> ReplaceTile(int index, const Tile& tile, std::string label);
std::unique_ptr<EditCommand> ReplaceDoodad(DoodadSetKind set, int index, const Doodad& doodad,
                                           std::string label);
std::unique_ptr<EditCommand> ReplaceCharacter(int index, const Character& character,
                                              std::string label);
std::unique_ptr<EditCommand> ReplaceItem(int index, const Item& item, std::string label);
