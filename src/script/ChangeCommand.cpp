// Assignment command CHANGE: one field of a map cell, character, item, NPC, party member or enemy.
#include "script/ChangeCommand.h"

#include <cmath>
#include <string>
#include <string_view>

#include "gamedata/Text.h"
#include "gamedata/UpperWord.h"
#include "script/CommandSupport.h"
#include "script/Commands.h"
#include "script/Expression.h"
#include "script/Game.h"

namespace {

// The 22 number fields of a character, by their script names.
struct CharField {
  std::string_view name;
  // A pointer to member lets one row serve any Character object: a stored character, a party
  // member's Char or an enemy's Char.
  Integer Character::*member;
};
// Names are matched exactly against an already upper-cased word, so a lower-case letter in a row
// would make that field unreachable.
constexpr CharField kCharFields[] = {
    {"HP", &Character::HP},           {"MAXHP", &Character::MaxHP},
    {"MP", &Character::MP},           {"MAXMP", &Character::MaxMP},
    {"EP", &Character::EP},           {"DEX", &Character::Dex},
    {"INI", &Character::Ini},         {"WIS", &Character::Wis},
    {"STR", &Character::Str},         {"CON", &Character::Con},
    {"WEP", &Character::Wep},         {"ARM", &Character::Arm},
    {"STDWEP", &Character::StdWep},   {"STDARM", &Character::StdArm},
    {"DOODOWN", &Character::DooDown}, {"DOOUP", &Character::DooUp},
    {"DOOLEFT", &Character::DooLeft}, {"DOORIGHT", &Character::DooRight},
    {"DOODOWNANI", &Character::DooDownAni}, {"DOOUPANI", &Character::DooUpAni},
    {"DOOLEFTANI", &Character::DooLeftAni}, {"DOORIGHTANI", &Character::DooRightAni},
};

// Returns nullptr for an unknown name. FieldKnown uses the result as a yes or no; ApplyChange
// later dereferences it unchecked, which holds only because FieldKnown has passed the same word
// first.
const CharField* FindCharField(std::string_view field) {
  for (const CharField& f : kCharFields)
    if (field == f.name) return &f;
  return nullptr;
}

bool IsOneOf(std::string_view s, std::initializer_list<std::string_view> words) {
  for (std::string_view w : words)
    if (s == w) return true;
  return false;
}

// Takes kind by value, so callers can pass a constant and nothing done to it comes back to them.
ScriptValue Eval(Game& g, std::string_view text, int kind) {
  return EvalExpression(g, text, kind);
}
Single EvalNumber(Game& g, std::string_view text) {
  Single v = Eval(g, text, KindNumber).AsSingle();
  // An infinite or NaN result becomes 0 here, before the Integer, Long and Byte conversions see
  // it.
  return std::isfinite(v) ? v : 0;
}
Integer EvalInteger(Game& g, std::string_view text) { return ToInteger(EvalNumber(g, text)); }
Long EvalLong(Game& g, std::string_view text) { return ToLong(EvalNumber(g, text)); }
std::string EvalText(Game& g, std::string_view text) { return Eval(g, text, KindText).AsText(); }
// Tests the raw result instead of going through EvalNumber, so 0.4 counts as set, and so does NaN
// or infinity, which EvalNumber would turn into 0.
bool EvalNonZero(Game& g, std::string_view text) {
  return Eval(g, text, KindNumber).AsSingle() != 0;
}

// An entry number evaluated as a number and rounded; -1 when it is no usable number.
long long EvalIndex(Game& g, std::string_view text) {
  double v = RoundHalfEven(Eval(g, text, KindNumber).AsSingle());
  // Has to come before the cast, since converting NaN or a double too large for the target type is
  // undefined. The -1 fails the lower bound of 1 that ApplyChange tests.
  if (!std::isfinite(v) || v < -1e9 || v > 1e9) return -1;
  return static_cast<long long>(v);
}

// HP never above MaxHP, MP never above MaxMP, after either side was set.
void ClampPoints(Character& ch, std::string_view field) {
  // With HP 50 of 80, setting MAXHP to 30 pulls HP down to 30, and setting HP to 100 leaves 80.
  // Raising MAXHP leaves HP alone, and negative values get no lower limit here.
  if ((field == "HP" || field == "MAXHP") && ch.HP > ch.MaxHP) ch.HP = ch.MaxHP;
  if ((field == "MP" || field == "MAXMP") && ch.MP > ch.MaxMP) ch.MP = ch.MaxMP;
}

void SetCharField(Game& g, Character& ch, const CharField& f, std::string_view value,
                  std::string_view field) {
  ch.*(f.member) = EvalInteger(g, value);
  ClampPoints(ch, field);
}

// Puts the position and value texts in as they were passed, unevaluated, so an expression appears
// in its written form. b matters for MAP only, and the last return stands for ENEMY because
// ApplyChange has already refused other kinds.
std::string Sentence(std::string_view kind, std::string_view a, std::string_view b,
                     std::string_view field, std::string_view value) {
  const std::string tail =
      " wird der Wert " + std::string(field) + " auf " + std::string(value) + " gesetzt.";
  if (kind == "MAP")
    return "Vom Feld auf der koordinate " + std::string(a) + " / " + std::string(b) + tail;
  if (kind == "CHARACTER") return "Vom Character mit der Nummer " + std::string(a) + tail;
  if (kind == "ITEM") return "Vom ITEM  mit der Nummer" + std::string(a) + tail;
  if (kind == "NPC") return "Vom NPC  mit der Nummer" + std::string(a) + tail;
  if (kind == "PARTY") return "Vom Party Mitglied mit der Nummer " + std::string(a) + tail;
  return "Vom Feind mit der Nummer " + std::string(a) + tail;
}

// These word lists must stay in step with the if chains in ApplyChange. The closing else of the
// MAP, ITEM and NPC chains takes whatever is left (PUSHSCRIPT, VISIBLE, CHAR), so a word added
// here without its own branch would overwrite that last field.
bool FieldKnown(std::string_view kind, std::string_view field) {
  if (kind == "MAP")
    return IsOneOf(field, {"TILE", "DOODAD", "OBSTACLE", "BOX", "USESCRIPT", "ENTERSCRIPT",
                           "LEAVESCRIPT", "PUSHSCRIPT"});
  if (kind == "CHARACTER") return field == "NAME" || FindCharField(field);
  if (kind == "ITEM")
    return IsOneOf(field,
                   {"NUMBER", "DOODAD", "VALUE", "NAME", "SCRIPT", "FIGHTSCRIPT", "TYPE", "VISIBLE"});
  if (kind == "NPC")
    return IsOneOf(field, {"DIRECTION", "SCRIPT", "POS_X", "POS_Y", "SPEED", "CHAR"});
  if (kind == "PARTY")
    return field == "NAME" || field == "STATE" || field == "NPC" || FindCharField(field);
  // ENEMY: a name of its own it has not; it is its character copy's.
  return field == "STATE" || field == "NPC" || FindCharField(field);
}

}  // namespace

// Checks run in a fixed order: kind, position, field, and only then is the value evaluated and
// written. A refused line therefore changes no field, and a line with both a bad number and a bad
// field reports the number.
int ApplyChange(Game& g, std::string_view kindText, std::string_view a, std::string_view b,
                std::string_view c, std::string_view d, int mode) {
  const bool describe = mode != 0;
  // The words compared as views of one upper-cased copy each.
  const UpperWord kindWord(TrimmedSpaces(kindText));
  const std::string_view kind = kindWord;
  if (!IsOneOf(kind, {"MAP", "CHARACTER", "ITEM", "PARTY", "ENEMY", "NPC"})) return cmd::UnknownWord;
  const bool isMap = kind == "MAP";
  const UpperWord fieldWord(TrimmedSpaces(isMap ? c : b));
  const std::string_view field = fieldWord;
  const std::string_view value = isMap ? d : c;

  long long n = 0, x = 0, y = 0;
  // Describing evaluates nothing, so a position outside the game's data is described without an
  // error.
  if (!describe) {
    if (isMap) {
      x = EvalIndex(g, a);
      y = EvalIndex(g, b);
      if (x < 1 || x > g.MapWidth || y < 1 || y > g.MapHeight) return cmd::OutsideMap;
    } else {
      n = EvalIndex(g, a);
      // 12 serves characters, NPCs and party members alike; items and enemies replace it with
      // their own code. 24 has no name in cmd::Code.
      int count = 0, code = 12;
      if (kind == "CHARACTER") count = g.CharacterCount();
      else if (kind == "ITEM") { count = g.ItemCount(); code = 24; }
      else if (kind == "NPC") count = g.NpcCount();
      else if (kind == "PARTY") count = g.PartyCount();
      else { count = g.EnemyCount(); code = 23; }
      // Entries count from 1, so an empty list refuses every number.
      if (n < 1 || n > count) return code;
    }
  }

  if (!FieldKnown(kind, field)) return cmd::UnknownWord;

  if (describe) {
    // AddItem may be unset; describing then still succeeds, without output.
    if (g.AddItem) g.AddItem(Sentence(kind, a, b, field, value));
    return 0;
  }

  // The cast loses nothing, as EvalIndex limits numbers to a billion and the range check has
  // passed. For MAP n is still 0 and i goes unused.
  const int i = static_cast<int>(n);
  if (isMap) {
    const int cx = static_cast<int>(x), cy = static_cast<int>(y);
    // These two live in the map's own grid, so they can be changed even when no event map is
    // there.
    if (field == "TILE" || field == "DOODAD") {
      // The map's size and its grid agree once a map is loaded; refuse a cell the grid lacks.
      if (!g.MapCells.Inside(cx, cy)) return cmd::OutsideMap;
      MapCell& cell = g.MapCells(cx, cy);
      (field == "TILE" ? cell.Tile : cell.Doodad) = EvalInteger(g, value);
      return 0;
    }
    // Without an event map of the map's size there is no event cell to write.
    if (!g.EventCells.Inside(cx, cy)) return cmd::OutsideMap;
    EventCell& ev = g.EventCells(cx, cy);
    // The sense is reversed: OBSTACLE 1 makes the cell not walkable, OBSTACLE 0 makes it walkable.
    if (field == "OBSTACLE") ev.Walkable = !EvalNonZero(g, value);
    else if (field == "BOX") ev.Box = EvalNonZero(g, value);
    else if (field == "USESCRIPT") ev.UseScript = EvalText(g, value);
    else if (field == "ENTERSCRIPT") ev.EnterScript = EvalText(g, value);
    else if (field == "LEAVESCRIPT") ev.LeaveScript = EvalText(g, value);
    else ev.PushScript = EvalText(g, value);
    return 0;
  }

  if (kind == "CHARACTER") {
    Character& ch = g.Characters[i];
    if (field == "NAME") ch.Name = EvalText(g, value);
    else SetCharField(g, ch, *FindCharField(field), value, field);
    return 0;
  }
  if (kind == "ITEM") {
    Item& it = g.Items[i];
    // The item was found by its place in the list, so a new NUMBER does not change which entry
    // later lines reach.
    if (field == "NUMBER") it.Number = EvalInteger(g, value);
    else if (field == "DOODAD") it.Doodad = EvalInteger(g, value);
    else if (field == "VALUE") it.Value = EvalInteger(g, value);
    else if (field == "NAME") it.Name = EvalText(g, value);
    else if (field == "SCRIPT") it.Script = EvalText(g, value);
    else if (field == "FIGHTSCRIPT") it.FightScript = EvalText(g, value);
    else if (field == "TYPE") it.ItemType = ToByte(EvalNumber(g, value));
    else it.Visible = EvalNonZero(g, value);
    return 0;
  }
  if (kind == "NPC") {
    Npc& npc = g.Npcs[i];
    // POS_X and POS_Y are passed on as Single without the Integer conversion that SPEED and CHAR
    // get, and are not compared with the map's size.
    if (field == "DIRECTION") npc.Direction = EvalLong(g, value);
    else if (field == "SCRIPT") npc.Script = EvalText(g, value);
    else if (field == "POS_X") npc.X = EvalNumber(g, value);
    else if (field == "POS_Y") npc.Y = EvalNumber(g, value);
    else if (field == "SPEED") npc.Speed = EvalInteger(g, value);
    else npc.CharNo = EvalInteger(g, value);
    return 0;
  }
  if (kind == "PARTY") {
    PartyMember& m = g.Party[i];
    // The name goes to the member itself, while the number fields, with their HP and MP limits, go
    // to its Char.
    if (field == "NAME") m.Name = EvalText(g, value);
    else if (field == "STATE") m.State = EvalLong(g, value);
    else if (field == "NPC") m.FighterSlot = EvalInteger(g, value);
    else SetCharField(g, m.Char, *FindCharField(field), value, field);
    return 0;
  }
  Enemy& e = g.Enemies[i];
  if (field == "STATE") e.State = EvalLong(g, value);
  else if (field == "NPC") e.FighterSlot = EvalInteger(g, value);
  else SetCharField(g, e.Char, *FindCharField(field), value, field);
  return 0;
}

int CmdChange(RunContext& c) {
  // Three is enough only for TARGET and USER, which need no number; the other forms raise the
  // minimum below. An unknown kind with three parameters thus reports too few parameters, not an
  // unknown word.
  if (c.Count() < 3) return cmd::TooFewParams;
  const int mode = c.Describe ? -1 : 0;
  const UpperWord kindWord(TrimmedSpaces(c.P(1)));
  const std::string_view kind = kindWord;
  // Both words are rewritten as an ordinary PARTY or ENEMY change: with UserIsParty set and
  // UserIndex 2, USER, HP, 50 becomes PARTY, 2, HP, 50. An index outside the list then gets the
  // usual code 12 or 23.
  if (kind == "TARGET" || kind == "USER") {
    const bool target = kind == "TARGET";
    const bool party = target ? c.g.TargetIsParty : c.g.UserIsParty;
    const int index = target ? c.g.TargetIndex : c.g.UserIndex;
    int code = ApplyChange(c.g, party ? "PARTY" : "ENEMY", std::to_string(index), c.P(2), c.P(3),
                           "0", mode);
    return code == 0 ? NextLine : code;
  }
  int code;
  if (kind == "MAP") {
    if (c.Count() < 5) return cmd::TooFewParams;
    code = ApplyChange(c.g, c.P(1), c.P(2), c.P(3), c.P(4), c.P(5), mode);
  } else {
    if (c.Count() < 4) return cmd::TooFewParams;
    // The "0" only fills the fifth place, which is not read for these kinds.
    code = ApplyChange(c.g, c.P(1), c.P(2), c.P(3), c.P(4), "0", mode);
  }
  return code == 0 ? NextLine : code;
}

// The table is static, so the returned span stays valid after the call.
std::span<const CommandEntry> ChangeCommands() {
  static constexpr CommandEntry kTable[] = {
      {"CHANGE", CmdChange},
  };
  return kTable;
}
