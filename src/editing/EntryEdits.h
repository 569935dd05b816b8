// Adding and deleting entries of the tileset, the doodad sets, the characters and the items.
#pragma once
#include <memory>

#include "editing/EditCommand.h"

// Insert puts the record at number `at` (1..count + 1) and moves the entries from there up by
// one; Delete removes entry `index` (1..count) and moves the later ones down. A number outside
// those ranges, or a list already holding 32767 entries, changes nothing.
//
// Tiles and doodads keep their animation chains: inserting raises every Anim >= at by one (the
// inserted record keeps its own Anim), deleting lowers every Anim >= index by one, so links follow
// their entries and a link to the deleted entry names the one before it. A link that would become
// 0 that way (its successor was entry 1) names its own entry instead: 0 would end the list of a
// tileset file, and for doodads it means the same as naming itself, no animation. The frame
// arrays restart as after loading. Map cells, the stamp and the numbers characters keep (StdWep,
// doodad pictures) are not renumbered.
std::unique_ptr<EditCommand> InsertTile(int at, const Tile& tile);
std::unique_ptr<EditCommand> DeleteTile(int index);
std::unique_ptr<EditCommand> InsertDoodad(DoodadSetKind kind, int at, const Doodad& doodad);
std::unique_ptr<EditCommand> DeleteDoodad(DoodadSetKind kind, int index);
std::unique_ptr<EditCommand> InsertCharacter(int at, const Character& character);
std::unique_ptr<EditCommand> DeleteCharacter(int index);
std::unique_ptr<EditCommand> InsertItem(int at, const Item& item);
std::unique_ptr<EditCommand> DeleteItem(int index);

// A new entry and the number it gets, which the caller selects once the command is pushed.
struct EntryAddition {
  std::unique_ptr<EditCommand> command;  // null when nothing is to be added
  int index = 0;
};

// The tileset's AddTile: the tile (x, y, anim) goes directly after the selected tile `selected`,
// or at the end when no tile is selected. Nothing when no tileset is loaded.
EntryAddition AddTile(const GameData& g, int selected, Integer x, Integer y, Integer anim);
// The doodad panel's add: a copy of the selected doodad `selected` directly after it, its successor
// renumbered like the others and its own number when the selected doodad names itself; with no
// doodad selected an 8 x 8 doodad at (0, 0) that names itself, at the end. Nothing when the set of
// that kind is not loaded.
EntryAddition AddDoodad(const GameData& g, int selected, DoodadSetKind kind = MapDoodads);
