// Value references: the bracketed reads of the game and runtime state ([data party,1,HP] ...).
#include <cmath>
#include <string>
#include <vector>

#include "gamedata/Text.h"
#include "gamedata/UpperWord.h"
#include "script/Expression.h"
#include "script/Game.h"
#include "script/World.h"

namespace {

// The arguments of a reference: all of them counted, the first four kept (no reference reads
// more), so that reading them allocates nothing.
struct Args {
  // The map read (map, x, y, field) is the widest reference and fills all four places. A reference
  // with more arguments needs this raised first, because later ones are dropped.
  static constexpr size_t Kept = 4;
  std::string_view kept[Kept];
  size_t count = 0;
  size_t size() const { return count; }
  // An argument that was not given, or lies beyond the kept ones, reads as an empty view. Callers
  // therefore test the count before they rely on an argument.
  std::string_view operator[](size_t i) const { return i < Kept ? kept[i] : std::string_view(); }
  // Arguments past the fourth still raise the count, so a caller that demands an exact number
  // rejects the surplus instead of ignoring it.
  void push_back(std::string_view a) {
    if (count < Kept) kept[count] = a;
    ++count;
  }
};

// Splits at commas outside double quotes and outside nested square brackets. Always at least
// one argument; arguments are not trimmed.
Args SplitArgs(std::string_view s) {
  // The pieces are views into s, so the text behind s must outlive the result. For example,
  // party,[a],"x,y" gives three arguments: the comma inside the quotes does not split, and the
  // quotes and brackets stay in the pieces.
  Args out;
  int nest = 0;
  bool quoted = false;
  size_t start = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    // Quotes are looked at first, so brackets and commas inside a quoted text count for nothing.
    // After an unclosed quote the remainder is one argument.
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted) {
      if (c == '[') ++nest;
      else if (c == ']') --nest;
      else if (c == ',' && nest == 0) {
        out.push_back(s.substr(start, i - start));
        start = i + 1;
      }
    }
  }
  // The piece after the last comma has no comma of its own to end it. With an empty s this adds
  // one empty argument, so a count of 1 does not prove that anything was written.
  out.push_back(s.substr(start));
  return out;
}

// A number result under the caller's kind: Empty when a text is asked for; an undecided kind
// becomes number. Values beyond a Single give 0.
ScriptValue Num(double v, int& kind) {
  if (kind == KindText) return ScriptValue();
  if (kind == KindUndecided) kind = KindNumber;
  // The range is tested before the cast because converting a double outside the float range is
  // undefined in C++. The limit is the largest finite float; infinities and NaN fail the isfinite
  // test.
  float f = std::isfinite(v) && std::fabs(v) <= 3.4028234663852886e38 ? static_cast<float>(v) : 0.0f;
  return ScriptValue::Number(f);
}

// The counterpart of Num: Empty when a number is asked for, and an undecided kind becomes text.
// Neither one converts, so a reference of the wrong kind yields Empty.
ScriptValue Txt(std::string t, int& kind) {
  if (kind == KindNumber) return ScriptValue();
  if (kind == KindUndecided) kind = KindText;
  return ScriptValue::Text(std::move(t));
}

// The text of a number as a text result under the caller's kind (Txt), written straight into
// the result.
ScriptValue NumberAsText(double v, int& kind) {
  if (kind == KindNumber) return ScriptValue();
  if (kind == KindUndecided) kind = KindText;
  char buf[NumberTextRoom];
  ScriptValue r;
  r.type = ScriptValue::Type::Text;
  r.text.assign(NumberChars(v, buf));
  return r;
}

// Sets an undecided kind the way a number (or text) result would, before a reference that may
// still fail.
void ClaimKind(int& kind, int as) {
  // A kind that is already decided stays as it is; a mismatch is then settled by Num or Txt. An
  // undecided kind remains claimed even if the reference goes on to return Empty.
  if (kind == KindUndecided) kind = as;
}

// The argument is evaluated under a kind of its own, so a nested expression cannot change the kind
// the outer reference reports to its caller.
Single EvalNumber(Game& g, std::string_view arg) {
  int k = KindNumber;
  return EvalExpression(g, arg, k).AsSingle();
}

Integer EvalInteger(Game& g, std::string_view arg) { return ToInteger(EvalNumber(g, arg)); }

std::string EvalText(Game& g, std::string_view arg) {
  int k = KindText;
  return EvalExpression(g, arg, k).AsText();
}

// The comparable form of a name: trimmed of spaces, lower case.
std::string NameKey(std::string_view s) { return LowerCase(TrimSpaces(s)); }

// Records count from 1, so 0 is free to mean that no character has the name. Of several equal
// names the lowest number wins.
int CharacterByName(const Game& g, std::string_view name) {
  const std::string key = NameKey(name);
  for (int i = 1; i <= g.CharacterCount(); ++i)
    if (NameKey(g.Characters[i].Name) == key) return i;
  return 0;
}

// The Integer fields of a character record by their script names.
const Integer* CharacterField(const Character& c, std::string_view f) {
  // A pointer lets the caller tell an unknown field (null) from a field that holds 0. The
  // comparisons are exact, so f must already be in upper case, and the pointer is good only as
  // long as the record c.
  if (f == "HP") return &c.HP;
  if (f == "MAXHP") return &c.MaxHP;
  if (f == "MP") return &c.MP;
  if (f == "MAXMP") return &c.MaxMP;
  if (f == "EP") return &c.EP;
  if (f == "DEX") return &c.Dex;
  if (f == "INI") return &c.Ini;
  if (f == "WIS") return &c.Wis;
  if (f == "STR") return &c.Str;
  if (f == "CON") return &c.Con;
  if (f == "WEP") return &c.Wep;
  if (f == "ARM") return &c.Arm;
  if (f == "STDWEP") return &c.StdWep;
  if (f == "STDARM") return &c.StdArm;
  if (f == "DOODOWN") return &c.DooDown;
  if (f == "DOOUP") return &c.DooUp;
  if (f == "DOOLEFT") return &c.DooLeft;
  if (f == "DOORIGHT") return &c.DooRight;
  if (f == "DOODOWNANI") return &c.DooDownAni;
  if (f == "DOOUPANI") return &c.DooUpAni;
  if (f == "DOOLEFTANI") return &c.DooLeftAni;
  if (f == "DOORIGHTANI") return &c.DooRightAni;
  return nullptr;
}

// Decides which fields FighterField offers beyond the name and the record: none for a plain
// character, CHAR, STATE and NPC for party members and enemies, and LEVEL for party members alone.
enum class Who { Character, Party, Enemy };

// A field of a character, party member or enemy. name is the NAME text of that kind.
ScriptValue FighterField(const Game& g, Who who, const Character& c, const std::string& name,
                         Long state, Integer slot, std::string_view f, int& kind) {
  // The name comes in separately because a party member has a name of its own beside the one in
  // its character record.
  if (f == "NAME") return Txt(name, kind);
  if (const Integer* p = CharacterField(c, f)) return Num(*p, kind);
  // A plain character has no state or slot. Stopping here keeps the zeros ReadData passes for them
  // from being returned as if they were real values.
  if (who == Who::Character) return ScriptValue();
  // The fighter's record is matched to the character list by name, so this gives the first
  // character of that name, or 0 if there is none.
  if (f == "CHAR") return Num(CharacterByName(g, c.Name), kind);
  if (f == "STATE") return Num(state, kind);
  if (f == "NPC") return Num(slot, kind);
  // The level is not stored but worked out from the experience points at each read.
  if (f == "LEVEL" && who == Who::Party) return Num(LevelForExperience(c.EP), kind);
  return ScriptValue();
}

ScriptValue ReadData(Game& g, const Args& a, int& kind) {
  const size_t count = a.size();
  if (count < 2 || count > 4) return ScriptValue();
  std::string sub = NameKey(a[0]);

  // "target" and "user" stand for the chosen party member or enemy.
  if ((sub == "target" || sub == "user") && count == 2) {
    // Each of the two words has its own pair of side flag and index. The index counts within the
    // party or the enemies, so it means nothing without the flag.
    const bool party = sub == "target" ? g.TargetIsParty : g.UserIsParty;
    const Integer index = sub == "target" ? g.TargetIndex : g.UserIndex;
    // f is only a view, so the upper-case word has to stay a named local for as long as f is used.
    const UpperWord fieldWord(TrimmedSpaces(a[1]));
    const std::string_view f = fieldWord;
    if (party) {
      if (!g.Party.Valid(index)) return ScriptValue();
      const PartyMember& m = g.Party[index];
      return FighterField(g, Who::Party, m.Char, m.Name, m.State, m.FighterSlot, f, kind);
    }
    if (!g.Enemies.Valid(index)) return ScriptValue();
    const Enemy& e = g.Enemies[index];
    return FighterField(g, Who::Enemy, e.Char, e.Char.Name, e.State, e.FighterSlot, f, kind);
  }

  if (sub == "player") {
    if (count != 2) return ScriptValue();
    const UpperWord fieldWord(TrimmedSpaces(a[1]));
    const std::string_view f = fieldWord;
    if (f == "DIRECTION") return Num(g.PlayerDirection, kind);
    if (f == "POS_X") return Num(g.PlayerX, kind);
    if (f == "POS_Y") return Num(g.PlayerY, kind);
    return ScriptValue();
  }

  if (sub == "map") {
    if (count != 4) return ScriptValue();
    // The coordinates are expressions and are evaluated before the field name is looked at, x
    // first. Whatever their evaluation does happens even if the field turns out to be unknown.
    const Integer x = EvalInteger(g, a[1]);
    const Integer y = EvalInteger(g, a[2]);
    if (x < 1 || x > g.MapWidth || y < 1 || y > g.MapHeight) return ScriptValue();
    const UpperWord fieldWord(TrimmedSpaces(a[3]));
    const std::string_view f = fieldWord;
    if (f == "TILE" || f == "DOODAD") {
      // The map size and the extent of the cell grid are held separately, so passing the size test
      // above does not prove that the grid has this cell.
      if (!g.MapCells.Inside(x, y)) return ScriptValue();
      const MapCell& m = g.MapCells(x, y);
      return Num(f == "TILE" ? m.Tile : m.Doodad, kind);
    }
    // The search needs no cell grid. It gives the lowest-numbered NPC standing on the cell, and 0,
    // not Empty, for a cell without one.
    if (f == "NPC") {
      for (int i = 1; i <= g.NpcCount(); ++i)
        if (g.Npcs[i].X == x && g.Npcs[i].Y == y) return Num(i, kind);
      return Num(0, kind);
    }
    const bool eventField = f == "OBSTACLE" || f == "BOX" || f == "USESCRIPT" ||
                            f == "ENTERSCRIPT" || f == "LEAVESCRIPT" || f == "PUSHSCRIPT";
    // Turning away all other names here is what allows the last return of this block to stand for
    // PUSHSCRIPT without a test.
    if (!eventField) return ScriptValue();
    // No event grid covering the cell (no event map loaded): nothing to read.
    if (!g.EventCells.Inside(x, y)) return ScriptValue();
    const EventCell& e = g.EventCells(x, y);
    // The cell stores whether it can be walked on and the script asks for the opposite, hence the
    // reversed values.
    if (f == "OBSTACLE") return Num(e.Walkable ? 0 : 1, kind);
    if (f == "BOX") return Num(e.Box ? 1 : 0, kind);
    if (f == "USESCRIPT") return Txt(e.UseScript, kind);
    if (f == "ENTERSCRIPT") return Txt(e.EnterScript, kind);
    if (f == "LEAVESCRIPT") return Txt(e.LeaveScript, kind);
    return Txt(e.PushScript, kind);
  }

  const bool indexed = sub == "character" || sub == "item" || sub == "party" ||
                       sub == "enemy" || sub == "npc";
  if (!indexed || count != 3) return ScriptValue();
  // The number may be any expression. It is evaluated once, and each branch below checks it
  // against its own list before using it as an index.
  const Integer n = EvalInteger(g, a[1]);
  const UpperWord fieldWord(TrimmedSpaces(a[2]));
  const std::string_view f = fieldWord;

  if (sub == "character") {
    if (!g.Characters.Valid(n)) return ScriptValue();
    const Character& c = g.Characters[n];
    return FighterField(g, Who::Character, c, c.Name, 0, 0, f, kind);
  }
  if (sub == "party") {
    if (!g.Party.Valid(n)) return ScriptValue();
    const PartyMember& m = g.Party[n];
    return FighterField(g, Who::Party, m.Char, m.Name, m.State, m.FighterSlot, f, kind);
  }
  if (sub == "enemy") {
    if (!g.Enemies.Valid(n)) return ScriptValue();
    const Enemy& e = g.Enemies[n];
    return FighterField(g, Who::Enemy, e.Char, e.Char.Name, e.State, e.FighterSlot, f, kind);
  }
  if (sub == "item") {
    if (!g.Items.Valid(n)) return ScriptValue();
    const Item& it = g.Items[n];
    if (f == "NUMBER") return Num(it.Number, kind);
    if (f == "DOODAD") return Num(it.Doodad, kind);
    if (f == "VALUE") return Num(it.Value, kind);
    if (f == "TYPE") return Num(it.ItemType, kind);
    if (f == "VISIBLE") return Num(it.Visible ? 1 : 0, kind);
    if (f == "NAME") return Txt(it.Name, kind);
    if (f == "SCRIPT") return Txt(it.Script, kind);
    if (f == "FIGHTSCRIPT") return Txt(it.FightScript, kind);
    return ScriptValue();
  }
  // npc
  if (!g.Npcs.Valid(n)) return ScriptValue();
  // Only npc is left here: the test for indexed words let five through and the other four have
  // returned.
  const Npc& p = g.Npcs[n];
  if (f == "DIRECTION") return Num(p.Direction, kind);
  if (f == "POS_X") return Num(p.X, kind);
  if (f == "POS_Y") return Num(p.Y, kind);
  if (f == "SPEED") return Num(p.Speed, kind);
  if (f == "CHAR") return Num(p.CharNo, kind);
  if (f == "SCRIPT") return Txt(p.Script, kind);
  return ScriptValue();
}

}  // namespace

// Finds one of the ten script variables, or null if the word is not a single letter from a to j in
// either case. The result points into the game's own storage and is not a copy.
const ScriptVariable* VariableNamed(const Game& g, std::string_view kindWord) {
  const std::string_view trimmed = TrimmedSpaces(kindWord);
  if (trimmed.size() != 1) return nullptr;
  const char letter = LowerCp1252(trimmed[0]);
  if (letter < 'a' || letter > 'j') return nullptr;
  // The letters map to slots 1 to 10: a gives 1 and j gives 10.
  return &g.ScriptVars[static_cast<size_t>(letter - 'a' + 1)];
}

// An undecided kind takes on the variable's own kind. If the caller wants the other kind the
// result is null, with no conversion between number and text.
const ScriptValue* VariableValue(const ScriptVariable& v, int& kind) {
  if (kind == KindUndecided) kind = static_cast<int>(v.Kind);
  if (kind != v.Kind) return nullptr;
  return &v.Value;
}

// The kind goes in as what the caller expects and comes out as what was found, if it was
// undecided. Failure is an Empty value. Nested references in the arguments are left whole by
// SplitArgs and evaluated by the branch that needs them.
ScriptValue ReadReference(Game& g, std::string_view kindWord, std::string_view args, int& kind) {
  // The script variables "a" to "j", the most common reference by far: read before anything
  // else is worked out for the others.
  if (const ScriptVariable* v = VariableNamed(g, kindWord)) {
    const ScriptValue* value = VariableValue(*v, kind);
    return value ? *value : ScriptValue();
  }
  // No kind word is longer than the buffer: a longer word names nothing.
  char lowered[16];
  const std::string_view trimmed = TrimmedSpaces(kindWord);
  // The length must be tested before the copy below, which writes into the fixed buffer without a
  // check of its own.
  if (trimmed.size() > sizeof lowered) return ScriptValue();
  for (size_t i = 0; i < trimmed.size(); ++i) lowered[i] = LowerCp1252(trimmed[i]);
  const std::string_view word(lowered, trimmed.size());
  const Args a = SplitArgs(args);
  const size_t count = a.size();

  if (word == "val") {
    // The kind is claimed before the count is tested, so a val with a wrong number of arguments
    // still counts as a number to the caller, although its value is Empty.
    ClaimKind(kind, KindNumber);
    if (count != 1) return ScriptValue();
    return Num(LeadingNumber(EvalText(g, a[0])), kind);
  }
  if (word == "str") {
    ClaimKind(kind, KindText);
    if (count != 1) return ScriptValue();
    // NumberText writes no spaces: nothing to trim.
    return NumberAsText(EvalNumber(g, a[0]), kind);
  }
  // The constant words ignore any arguments. Yes and up share the value 1, and the directions run
  // up 1, down 2, left 3, right 4.
  if (word == "no") return Num(0, kind);
  if (word == "yes" || word == "up") return Num(1, kind);
  if (word == "down") return Num(2, kind);
  if (word == "left") return Num(3, kind);
  if (word == "right") return Num(4, kind);
  if (word == "random") {
    ClaimKind(kind, KindNumber);
    if (count < 2) return ScriptValue();
    // The bounds are whole numbers held as doubles, so that hi - lo + 1 below cannot overflow the
    // Integer type.
    double lo = EvalInteger(g, a[0]);
    double hi = EvalInteger(g, a[1]);
    // A range written backwards means the same range.
    if (hi < lo) std::swap(lo, hi);
    // Drawn after both bounds are evaluated. Moving it up would change the order of draws when a
    // bound itself contains a random reference.
    const double r = RandomSingle(g);
    // The added 1 makes the upper bound reachable. With 3 and 6, a draw of 0.5 gives 4 * 0.5 + 3 =
    // 5, a draw of 0 gives 3 and one of 0.99 gives 6.96, cut to 6.
    return Num(std::floor((hi - lo + 1) * r + lo), kind);
  }
  if (word == "listitemval") return Num(g.ListItemValue, kind);
  if (word == "round") {
    ClaimKind(kind, KindNumber);
    if (count == 1) return Num(RoundHalfEven(EvalNumber(g, a[0])), kind);
    if (count != 2) return ScriptValue();
    const double x = EvalNumber(g, a[0]);
    const UpperWord modeWord(TrimmedSpaces(a[1]));
    const std::string_view mode = modeWord;
    // Up and down follow the number line, not the distance from zero: -1.5 gives -1 with UP and -2
    // with DOWN. An unknown mode gives 0, not Empty.
    if (mode == "UP") return Num(std::ceil(x), kind);
    if (mode == "DOWN") return Num(std::floor(x), kind);
    return Num(0, kind);
  }
  if (word == "alldead") {
    // One living member settles the answer. An empty party passes through the loop untouched and
    // counts as all dead.
    for (int i = 1; i <= g.PartyCount(); ++i)
      if (IsFighterAlive(g, true, i)) return Num(0, kind);
    return Num(1, kind);
  }
  if (word == "text") return Txt(g.InputText, kind);
  if (word == "probe") {
    ClaimKind(kind, KindNumber);
    if (count != 2) return ScriptValue();
    const Integer value = EvalInteger(g, a[0]);
    const Integer level = EvalInteger(g, a[1]);
    return Num(RollProbe(g, value, level) ? 1 : 0, kind);
  }

  // From here on a wrong number of arguments leaves the kind alone.
  if (word == "itembyname" || word == "charbyname" || word == "playerbyname") {
    if (count != 1) return ScriptValue();
    // The argument is evaluated as a text expression first; only its result is trimmed and lowered
    // for the comparison.
    const std::string key = NameKey(EvalText(g, a[0]));
    int found = 0;
    if (word == "itembyname") {
      for (int i = 1; i <= g.ItemCount() && !found; ++i)
        if (NameKey(g.Items[i].Name) == key) found = i;
    } else if (word == "charbyname") {
      // The key is normalised a second time in there, which leaves it unchanged.
      found = CharacterByName(g, key);
    } else {
      for (int i = 1; i <= g.PartyCount() && !found; ++i)
        if (NameKey(g.Party[i].Name) == key) found = i;
    }
    return Num(found, kind);
  }
  if (word == "playerbychar" || word == "enemybychar" || word == "npcbychar") {
    if (count != 1) return ScriptValue();
    const Integer n = EvalInteger(g, a[0]);
    // A number that names no character is answered with 0, the same as a character nobody carries,
    // whereas a wrong argument count gives Empty.
    if (!g.Characters.Valid(n)) return Num(0, kind);
    int found = 0;
    if (word == "npcbychar") {
      for (int i = 1; i <= g.NpcCount() && !found; ++i)
        if (g.Npcs[i].CharNo == n) found = i;
    } else {
      // NPCs hold a character number and are compared directly, but party members and enemies are
      // matched by the name in their character record. Two characters with equal names therefore
      // find the same fighter.
      const std::string key = NameKey(g.Characters[n].Name);
      if (word == "playerbychar") {
        for (int i = 1; i <= g.PartyCount() && !found; ++i)
          if (NameKey(g.Party[i].Char.Name) == key) found = i;
      } else {
        for (int i = 1; i <= g.EnemyCount() && !found; ++i)
          if (NameKey(g.Enemies[i].Char.Name) == key) found = i;
      }
    }
    return Num(found, kind);
  }
  if (word == "count") {
    if (count != 1) return ScriptValue();
    // The word is taken literally and not evaluated as an expression. One that matches none of the
    // names below gives 0.
    const std::string what = NameKey(a[0]);
    int n = 0;
    if (what == "players") n = g.PartyCount();
    else if (what == "items") n = g.ItemCount();
    else if (what == "characters") n = g.CharacterCount();
    else if (what == "npc") n = g.NpcCount();
    else if (what == "enemys") n = g.EnemyCount();
    return Num(n, kind);
  }
  // The arguments are handed on unevaluated; ReadData evaluates the numbers among them and takes
  // the field names as written.
  if (word == "data") return ReadData(g, a, kind);
  return ScriptValue();
}
