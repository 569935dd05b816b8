// The property rows of the character and item editor: what a typed text makes of an entry.
#include <gtest/gtest.h>

#include <string>

#include "editing/PropertyRows.h"

namespace {

// Checks how text typed into a property row is turned into a changed character or item.
// CharacterWithRow and ItemWithRow take an entry, a row number and the text, and return the
// changed entry, which the tests compare with the expected one. Row 0 is the name and the rows
// after it are numbers, scripts or a yes/no value. The tables cover number parsing, clamping to
// the field's range and the coupling of points with their maximum.
struct CharacterRowCase {
  int row;
  const char* text;
  Character before, after;
};

Character Points(int hp, int maxHp, int mp, int maxMp) {
  Character c;
  c.HP = static_cast<Integer>(hp);
  c.MaxHP = static_cast<Integer>(maxHp);
  c.MP = static_cast<Integer>(mp);
  c.MaxMP = static_cast<Integer>(maxMp);
  return c;
}

// Current points never exceed their maximum, and the row just typed wins: HP 12 over a maximum of
// 10 raises the maximum to 12, while a maximum of 3 pulls HP 5 down to 3. Text is read up to where
// the number ends, giving 0 if there is none. Halves round to the even neighbour, so "2.5" gives 2
// and "3.5" gives 4. Results are clamped to 16 bits.
TEST(PropertyRows, CharacterRowRules) {
  Character named;
  named.Name = "Namenlos";
  Character ep = Points(5, 10, 0, 0);
  const CharacterRowCase cases[] = {
      {1, "12", Points(5, 10, 0, 0), Points(12, 12, 0, 0)},
      {1, "7", Points(5, 10, 0, 0), Points(7, 10, 0, 0)},
      {2, "3", Points(5, 10, 0, 0), Points(3, 3, 0, 0)},
      {3, "9", Points(0, 0, 2, 4), Points(0, 0, 9, 9)},
      {4, "1", Points(0, 0, 2, 4), Points(0, 0, 1, 1)},
      {1, "99999", Points(0, 0, 0, 0), Points(32767, 32767, 0, 0)},
      {2, "-40000", Points(0, 0, 0, 0), Points(-32768, -32768, 0, 0)},
      {1, "abc", Points(5, 10, 0, 0), Points(0, 10, 0, 0)},
      {1, "", Points(5, 10, 0, 0), Points(0, 10, 0, 0)},
      {1, " 6 Punkte", Points(5, 10, 0, 0), Points(6, 10, 0, 0)},
      {1, "2.5", Points(0, 10, 0, 0), Points(2, 10, 0, 0)},
      {1, "3.5", Points(0, 10, 0, 0), Points(4, 10, 0, 0)},
      {0, "", Character{}, named},
  };
  for (const CharacterRowCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + " '" + c.text + "'");
    EXPECT_EQ(CharacterWithRow(c.before, c.row, c.text), c.after);
  }
  // Every number row reaches its own field.
  Integer Character::* const fields[] = {
      &Character::HP,  &Character::MaxHP, &Character::MP,  &Character::MaxMP,
      &Character::EP,  &Character::Str,   &Character::Wis, &Character::Con,
      &Character::Dex, &Character::Ini,   &Character::StdWep, &Character::StdArm};
  for (int r = 1; r <= 12; ++r) {
    // Maximums of 500 leave room for 321, so the coupling does not alter the field under test.
    const Character c = CharacterWithRow(Points(0, 500, 0, 500), r, "321");
    // Row 0 is the name, so number row r belongs to entry r - 1 of the table.
    EXPECT_EQ(c.*fields[r - 1], 321) << r;
    EXPECT_EQ(CharacterRowText(c, r), "321") << r;
  }
  EXPECT_EQ(CharacterWithRow(ep, 13, "1"), ep) << "no row 13";
  EXPECT_STREQ(CharacterRow(12)->caption, "Standartrüstung");
  EXPECT_EQ(CharacterRow(13), nullptr);
}

// The first character that is not a blank decides visibility: n or N means no, anything else, even
// empty text, means yes. " x n" therefore stays visible. The type is clamped to 0 to 255, so "256"
// gives 255 and "-1" gives 0.
TEST(PropertyRows, ItemRowRules) {
  struct Case {
    int row;
    const char* text;
    bool visible;
    int type;
  };
  const Case cases[] = {
      {3, "Nein", false, 0}, {3, "  n", false, 0}, {3, "N", false, 0},  {3, "ja", true, 0},
      {3, "", true, 0},      {3, " x n", true, 0}, {1, "2", true, 2},   {1, "256", true, 255},
      {1, "-1", true, 0},    {1, "2.5", true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + " '" + c.text + "'");
    Item it;
    // Starting from visible, a false result can only come from the typed text.
    it.Visible = true;
    const Item r = ItemWithRow(it, c.row, c.text);
    EXPECT_EQ(r.Visible, c.visible);
    EXPECT_EQ(r.ItemType, c.type);
  }
  Item it;
  // These edits build on one another in a single item, whose value has the 16-bit limit while its
  // number may be negative.
  it = ItemWithRow(it, 2, "40000");
  EXPECT_EQ(it.Value, 32767);
  it = ItemWithRow(it, 4, "-3");
  EXPECT_EQ(it.Number, -3);
  it = ItemWithRow(it, 0, "");
  EXPECT_EQ(it.Name, "Namenlos");
  it = ItemWithRow(it, 6, "kampf.skr");
  EXPECT_EQ(it.FightScript, "kampf.skr");
  // No row above touched the visibility, so this shows the default of a new item.
  EXPECT_EQ(ItemRowText(it, 3), "Nein");
  EXPECT_EQ(ItemRow(7), nullptr);
}

}  // namespace
