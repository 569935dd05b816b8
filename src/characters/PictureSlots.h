// What each row of the character and item editor's picture column shows in the editor's three
// steps: the entries to choose from, the picture slots of the chosen entry, or the doodads to
// put into a slot.
#pragma once
#include <QString>

#include "gamedata/GameData.h"

struct Editor;

// One row of the picture column.
struct ColumnRow {
  bool exists = false;
  int frame = 0;  // doodad frame drawn, 0 = none
  QString caption;
};

// Row i of the column scrolled to v, for characters or items, in the editor's step
// (CharEditState).
ColumnRow RowOfColumn(const Editor& e, bool characters, int v, int i);

// The caption of slot row r (0 "OK (Zurrück)", 1 to 8 the character's pictures), UTF-8.
const char* SlotCaption(int r);

// The character field picture slot row r (1 to 8) shows and sets; the rows follow the slot
// captions. (C is Character or const Character.)
template <typename C>
auto SlotField(C& c, int row) -> decltype(&c.DooDown) {
  switch (row) {
    case 1: return &c.DooDown;
    case 2: return &c.DooLeft;
    case 3: return &c.DooRight;
    case 4: return &c.DooUp;
    case 5: return &c.DooDownAni;
    case 6: return &c.DooLeftAni;
    case 7: return &c.DooRightAni;
    case 8: return &c.DooUpAni;
    default: return nullptr;
  }
}
