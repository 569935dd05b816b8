// The property rows of the character and item editor.
#include "editing/PropertyRows.h"

#include "gamedata/Text.h"

namespace {

// Describes the editor's rows for characters and items and converts between a row's text and the
// field behind it. The row number ties everything together: it indexes the description tables,
// picks the field to show, gives the allowed number range and selects what an edit changes. Edits
// take the record by value and return the changed copy, so the caller decides what to do with it.
// A new or moved row therefore has to be carried through the tables, the field list and each
// switch alike.
const PropertyRow kCharacter[kCharacterRows] = {
    {"Name", "Der Name des Charakters im Spiel.", kNoChoice},
    {"Lebenspunkte",
     "Die Anzahl der Lebenspunkte des Charakters zu Spielanfang. Sinkt diese Zahl im laufe des "
     "Spiels auf 0, stirbt der Charakter. Sind alle Charaktere tot, ist das Spiel zu ende.",
     kNoChoice},
    {"Max Lebenspunkte",
     "Die Maximale Anzahl der Lebenspunkte des Charakters zu Spielanfang. Steigt der Charakter "
     "Stufen auf, erhöht sich diese Zahl automatisch.",
     kNoChoice},
    {"Magiepunkte",
     "Die Anzahl der Magiepunkte des Charakters zu Spielanfang.  Durch beschwören von "
     "Zaubersprüchen sinkt diese Zahl. Sinkt diese Zahl im laufe des Spiels auf 0, kann der "
     "Charakter keine Zaubersprüche mehr beschwören.",
     kNoChoice},
    {"Max Magiepunkte",
     "Die Maximale Anzahl der Magiepunkte des Charakters zu Spielanfang. Steigt der Charakter "
     "Stufen auf, erhöht sich diese Zahl automatisch (außer der Charakter hat MaxMP = 0 was "
     "bedeutet daß er nicht Zaubern kann und es auch nie tun wird)",
     kNoChoice},
    {"Erfahrungspunkte",
     "Die Anzahl der Erfahrungspunkten des Charakters zu Spielanfang. Wenn ein Charakter einen "
     "Gegner besiegt kriegt er seine EP's. Besitzt ein Charakter genug EP's, steigt er eine "
     "Stufe auf. Je höher die Stufe eines Charakters desto mehr zusätzliche EP's braucht er für "
     "die nächste Stufe",
     kNoChoice},
    {"Stärke", "Je Stärker der Charakter desto mehr schaden verursacht er im Kampf.", kNoChoice},
    {"Intelligenz",
     "Je Intelligenter der Charakter desto wirkunsgvoller sind seine Zaubersprüche.", kNoChoice},
    {"Vitalität",
     "Je Vitaler der Charakter desto schwerer es ist, ihn zu verletzten. Die Vitalität sagt "
     "zudem um wieviel sich die anzahl der MaxHP's pro Stufe erhöht.",
     kNoChoice},
    {"Geschicklichkeit",
     "Je Geschickter der Charakter desto höher ist die Wahrscheinlichkeit daß er den Gegner im "
     "Kampf trifft.",
     kNoChoice},
    {"Initiative",
     "Charaktere mit einer höheren Initiative können als erste in einen Kampf handeln.",
     kNoChoice},
    {"Standartwaffe",
     "Die Waffe, die der Charakter benutzen kann, wenn er keine andere Waffe im Inventar hat "
     "(Faust).",
     kWeaponChoice},
    {"Standartrüstung",
     "Die Rüstung, die der Charakter trägt, wenn er keine Rüstung an hat (Haut).",
     kArmourChoice},
};

// The order is fixed by the item functions below, which name these rows by number from 0 to 6.
const PropertyRow kItem[kItemRows] = {
    {"Name", "Der Name des Items.", kNoChoice},
    {"Typ",
     "Waffen und Rüstungen können von Charakteren getragen werden. Zaubersprüche sind "
     "Gegenstände, die nur von Magiern verwendet werden können.",
     kItemTypeChoice},
    {"Stärke",
     "Die Stärke des Items. Bei Waffen ist es die stärke der Waffe. Bei Rüstungen ist es die "
     "Schutzwirkung der Rüstung.",
     kNoChoice},
    {"Sichtbar",
     "Unsichtbare Items tauchen nicht in der Inventarliste auf obwohl man sie besitzt.",
     kNoChoice},
    {"Anzahl bei Spielstart",
     "Die Anzahl der Gegenstände dieses typs im Besitz des Spielers zu Spielanfang.", kNoChoice},
    {"Benutzen-Skirpt",
     "Das Script das augefüht wird, wenn der Gegenstand außerhalb des Kampfes benutzt wird. Bei "
     "Waffen und Rüstungen hat dieser Eintrag keine Wirkung.",
     kScriptChoice},
    {"Kampf-Benutzen-Skirpt",
     "Das Script das augefüht wird, wenn der Gegenstand im Kampf benutzt wird. Bei Rüstungen hat "
     "dieser Eintrag keine Wirkung.",
     kFightScriptChoice},
};

// Rows 1 to 12 of a character, in row order.
Integer Character::* const kNumbers[kCharacterRows - 1] = {
    &Character::HP,  &Character::MaxHP, &Character::MP,  &Character::MaxMP,
    &Character::EP,  &Character::Str,   &Character::Wis, &Character::Con,
    &Character::Dex, &Character::Ini,   &Character::StdWep, &Character::StdArm};

// Only a truly empty text is replaced; a name made of spaces is kept, as nothing is trimmed here.
std::string NameOrNamenlos(std::string_view text) {
  return text.empty() ? std::string("Namenlos") : std::string(text);
}

}  // namespace

// Null for a row outside the table, so a caller can pass any number but must check the result.
const PropertyRow* CharacterRow(int row) {
  return row >= 0 && row < kCharacterRows ? &kCharacter[row] : nullptr;
}

const PropertyRow* ItemRow(int row) { return row >= 0 && row < kItemRows ? &kItem[row] : nullptr; }

// The inverse of the choice column in the two tables, written out by hand. Rows 11 and 12 belong
// to the character table, 1, 5 and 6 to the item table, so the caller must know which table the
// list goes with. -1 means no row offers it.
int RowOfChoice(ChoiceList list) {
  switch (list) {
    case kWeaponChoice: return 11;
    case kArmourChoice: return 12;
    case kItemTypeChoice: return 1;
    case kScriptChoice: return 5;
    case kFightScriptChoice: return 6;
    case kNoChoice: break;
  }
  return -1;
}

std::string CharacterRowText(const Character& c, int row) {
  if (row == 0) return c.Name;
  // The field list leaves out the name, hence the shift by one: row 11 reads kNumbers[10], which
  // is StdWep. The weapon and armour rows give the stored number, not an entry's name.
  if (row >= 1 && row < kCharacterRows) return std::to_string(c.*kNumbers[row - 1]);
  return {};
}

std::string ItemRowText(const Item& it, int row) {
  switch (row) {
    case 0: return it.Name;
    case 1: return std::to_string(it.ItemType);
    case 2: return std::to_string(it.Value);
    // ItemWithRow reads this back by its first letter, so a changed wording for the hidden state
    // must still begin with n or N.
    case 3: return it.Visible ? "Ja" : "Nein";
    case 4: return std::to_string(it.Number);
    case 5: return it.Script;
    case 6: return it.FightScript;
    default: return {};
  }
}

// The name row and rows outside the table get a default NumberRange.
NumberRange CharacterRowRange(int row) {
  if (row >= 1 && row < kCharacterRows) return {true, -32768, 32767};
  return {};
}

// The type is limited to one byte, strength and count to 16 bits; name, visibility and the script
// rows have no number range.
NumberRange ItemRowRange(int row) {
  switch (row) {
    case 1: return {true, 0, 255};
    case 2:
    case 4: return {true, -32768, 32767};
    default: return {};
  }
}

// Changes one row and keeps current points from exceeding their maximum. A row outside the table
// returns the character as it came.
Character CharacterWithRow(Character c, int row, std::string_view text) {
  if (row == 0) {
    c.Name = NameOrNamenlos(text);
    return c;
  }
  // Must come before the lookup, which would otherwise index outside the field list.
  if (row < 1 || row >= kCharacterRows) return c;
  c.*kNumbers[row - 1] = ToInteger(LeadingNumber(text));
  // The value just entered wins and its partner follows. With HP 30 and MaxHP 40, entering HP 50
  // raises MaxHP to 50; entering MaxHP 20 instead lowers HP to 20. Entering MaxHP 60 leaves HP at
  // 30, since the limit is not broken.
  switch (row) {
    case 1: if (c.MaxHP < c.HP) c.MaxHP = c.HP; break;
    case 2: if (c.MaxHP < c.HP) c.HP = c.MaxHP; break;
    case 3: if (c.MaxMP < c.MP) c.MaxMP = c.MP; break;
    case 4: if (c.MaxMP < c.MP) c.MP = c.MaxMP; break;
    default: break;
  }
  return c;
}

// Text is converted, not refused: number rows take what LeadingNumber finds in it, and an unknown
// row leaves the item as it was.
Item ItemWithRow(Item it, int row, std::string_view text) {
  switch (row) {
    case 0: it.Name = NameOrNamenlos(text); break;
    case 1: it.ItemType = ToByte(LeadingNumber(text)); break;
    case 2: it.Value = ToInteger(LeadingNumber(text)); break;
    case 3: {
      const std::string t = TrimSpaces(text);
      // Only a first letter n or N hides the item: " nein" does, because spaces are trimmed first,
      // while "Ja", "0" and an empty text all make it visible.
      it.Visible = !(!t.empty() && (t[0] == 'n' || t[0] == 'N'));
      break;
    }
    case 4: it.Number = ToInteger(LeadingNumber(text)); break;
    // Script texts are stored exactly as given; unlike the name, an empty one stays empty.
    case 5: it.Script = std::string(text); break;
    case 6: it.FightScript = std::string(text); break;
    default: break;
  }
  return it;
}
