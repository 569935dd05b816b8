// The rows of the picture column.
#include "characters/PictureSlots.h"

#include "script/Game.h"
#include "session/Editor.h"
#include "session/QtText.h"

namespace {
// Works out what a row of the picture column shows: whether it exists, its doodad frame and its
// caption, for the entry list, the slots of one entry or the doodad list. The position in this
// table is the slot row that SlotField also switches on, so both have to change together. Row 0
// has no field and therefore gives frame 0.
const char* const kSlotCaptions[9] = {
    "OK (Zurrück)",         "Nach Unten schauend", "Nach Links schauend",
    "Nach Rechts schauend", "Nach Oben schauend",  "Nach Unten laufend",
    "Nach Links laufend",   "Nach Rechts laufend", "Nach Oben laufend"};

int SlotFrame(const Character& c, int row) {
  const Integer* field = SlotField(c, row);
  return field ? *field : 0;
}
}  // namespace

const char* SlotCaption(int r) { return r >= 0 && r < 9 ? kSlotCaptions[r] : ""; }

ColumnRow RowOfColumn(const Editor& e, bool characters, int v, int i) {
  const Game& g = e.game;
  ColumnRow row;
  // Entries and doodads count from 1, slot rows from 0. Scrolled to 3, screen row 2 is entry 6, or
  // slot row 5, "Nach Unten laufend".
  const int n = v + i + 1;  // entry or doodad number
  const int r = v + i;      // slot row
  switch (e.CharEditState) {
    case 0:
      if (characters && n <= g.CharacterCount()) {
        row = {true, g.Characters[n].DooDown, ToQString(g.Characters[n].Name)};
      } else if (!characters && n <= g.ItemCount()) {
        row = {true, g.Items[n].Doodad, ToQString(g.Items[n].Name)};
      }
      break;
    case 1:
      if (characters && r <= 8) {
        // Without a valid selection the slot rows still appear, with frame 0, so the way back in
        // row 0 stays reachable.
        const int d = g.Characters.Valid(e.SelIndex) ? SlotFrame(g.Characters[e.SelIndex], r) : 0;
        row = {true, d, QString::fromUtf8(kSlotCaptions[r])};
      } else if (!characters && r <= 1) {
        const int d = r == 1 && g.Items.Valid(e.SelIndex) ? g.Items[e.SelIndex].Doodad : 0;
        row = {true, d, r == 0 ? QString("OK (Zurrück)") : QString("Item Doodad")};
      }
      break;
    case 2:
      if (n <= (characters ? g.CharDoodadCount() : g.ItemDoodadCount()))
        row = {true, n, QString::number(n)};
      break;
    default: break;
  }
  return row;
}
