// The property rows of the character and item editor: captions, help texts, choice lists, and
// what a text typed into a row makes of the entry. Free of Qt; texts are UTF-8 for the window,
// values are the game's Windows-1252 bytes.
#pragma once
#include <string>
#include <string_view>

#include "gamedata/GameData.h"

// Which choice list a row offers (the window's ShittMode).
enum ChoiceList : int {
  kNoChoice = 0,
  kWeaponChoice = 1,
  kArmourChoice = 2,
  kItemTypeChoice = 3,
  kScriptChoice = 4,
  kFightScriptChoice = 5
};

struct PropertyRow {
  const char* caption;  // UTF-8
  const char* help;     // UTF-8
  ChoiceList choice;
};

inline constexpr int kCharacterRows = 13;
inline constexpr int kItemRows = 7;
// The row of a character or item; nullptr beyond the last.
const PropertyRow* CharacterRow(int row);
const PropertyRow* ItemRow(int row);

// The row whose value a choice list sets.
int RowOfChoice(ChoiceList list);

// The value a row shows (Windows-1252).
std::string CharacterRowText(const Character& c, int row);
std::string ItemRowText(const Item& it, int row);

// The range of a row that holds a number; numeric is false for the rows of text.
struct NumberRange {
  bool numeric = false;
  long long least = 0, most = 0;
};
NumberRange CharacterRowRange(int row);
NumberRange ItemRowRange(int row);

// The entry after text was typed into a row. Numbers take the leading numeric part, rounded
// half to even and clamped into their range (never wrapped); an empty name becomes "Namenlos".
// A character's current points never exceed their maximum: a raised current value raises the
// maximum, a lowered maximum lowers the current value.
Character CharacterWithRow(Character c, int row, std::string_view text);
Item ItemWithRow(Item it, int row, std::string_view text);
