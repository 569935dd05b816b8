// The entry lists the replace, insert and delete edits work on: tiles, the three doodad sets,
// characters and items, with the repaint each list asks for.
#pragma once
#include "editing/EditCommand.h"

// Finds the list in the game data; a command keeps this, not a pointer into the data.
template <typename T>
using EntryList = OneBasedList<T>& (*)(GameData&);

inline OneBasedList<Tile>& TileList(GameData& g) { return g.Tiles; }
inline OneBasedList<Character>& CharacterList(GameData& g) { return g.Characters; }
inline OneBasedList<Item>& ItemList(GameData& g) { return g.Items; }
inline OneBasedList<Doodad>& MapDoodadList(GameData& g) { return g.Doodads; }
inline OneBasedList<Doodad>& CharDoodadList(GameData& g) { return g.CharDoodads; }
inline OneBasedList<Doodad>& ItemDoodadList(GameData& g) { return g.ItemDoodads; }

// Null for a kind that names no set.
inline EntryList<Doodad> DoodadList(DoodadSetKind kind) {
  switch (kind) {
    case MapDoodads: return MapDoodadList;
    case CharDoodadSet: return CharDoodadList;
    case ItemDoodadSet: return ItemDoodadList;
  }
  return nullptr;
}

inline unsigned EntryEffect(const Tile*) { return kEditTiles; }
inline unsigned EntryEffect(const Doodad*) { return kEditDoodads; }
inline unsigned EntryEffect(const Character*) { return kEditCharacters; }
inline unsigned EntryEffect(const Item*) { return kEditItems; }

// Entry numbers are Integers: a list never grows beyond this.
inline constexpr int kMostEntries = 32767;
