// The world as named values, and their differences.
#include "script/WorldWatch.h"

#include <string_view>
#include <unordered_map>

#include "script/Game.h"
#include "script/WorldFields.h"

namespace {

// Flattens a game's state into rows of group, name and text, and finds what differs between two
// states. WatchWorld reads a running Game through a Lister that appends to one vector, and
// ChangedEntries matches two such finished lists by name. ChangedCells and ChangedRecords take the
// other way: they compare GameData directly, by position or index, and make rows only for fields
// that differ. Both ways format through the same small helpers, and ChangedEntries depends on that
// because it compares values as text.
std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }
std::string Num(double v) { return NumberText(v); }
std::string Flag(bool b) { return b ? "True" : "False"; }

// The word for an empty value carries no quotes, so a text holding that same word still looks
// different.
std::string ValueText(const ScriptValue& v) {
  switch (v.type) {
    case ScriptValue::Type::Number: return Num(v.num);
    case ScriptValue::Type::Text: return Quoted(v.text);
    default: return "(leer)";
  }
}

// Ties a row name to a pointer to member, so one table serves both the listing in AddCharacter and
// the comparison in ChangedRecords.
struct NumberField {
  const char* name;
  Integer Character::*member;
  bool shown;  // in the short list of a pane
};
// Rows appear in this order. A number missing here is neither listed nor reported as changed.
constexpr NumberField kCharacterFields[] = {
    {"HP", &Character::HP, true},         {"MAXHP", &Character::MaxHP, true},
    {"MP", &Character::MP, true},         {"MAXMP", &Character::MaxMP, true},
    {"EP", &Character::EP, true},         {"STR", &Character::Str, false},
    {"CON", &Character::Con, false},      {"INI", &Character::Ini, false},
    {"WIS", &Character::Wis, false},      {"DEX", &Character::Dex, false},
    {"WEP", &Character::Wep, true},       {"ARM", &Character::Arm, true},
    {"STDWEP", &Character::StdWep, false}, {"STDARM", &Character::StdArm, false},
    {"DOOLEFT", &Character::DooLeft, false}, {"DOOUP", &Character::DooUp, false},
    {"DOORIGHT", &Character::DooRight, false}, {"DOODOWN", &Character::DooDown, false},
    {"DOOLEFTANI", &Character::DooLeftAni, false}, {"DOOUPANI", &Character::DooUpAni, false},
    {"DOORIGHTANI", &Character::DooRightAni, false},
    {"DOODOWNANI", &Character::DooDownAni, false},
};

class Lister {
 public:
  // Only a reference is kept, so the vector must outlive the Lister and any Fields built on it.
  explicit Lister(std::vector<WatchEntry>& out) : out_(out) {}
  void Add(const char* group, std::string name, std::string value) {
    out_.push_back({group, std::move(name), std::move(value)});
  }
  void AddCharacter(const char* group, const std::string& prefix, const Character& c,
                    bool allFields, bool withName) {
    // WatchWorld passes false because it adds the NAME row itself; a second one would repeat a
    // name that ChangedEntries uses as its key.
    if (withName) Add(group, prefix + "NAME", Quoted(c.Name));
    for (const NumberField& f : kCharacterFields)
      if (allFields || f.shown) Add(group, prefix + f.name, Num(c.*f.member));
  }

  // The visitor of WorldFields.h: each field a row of group under its own name.
  struct Fields {
    Lister& l;
    const char* group;
    // The numeric kinds all widen to double: the byte widths that set them apart in a file make no
    // difference to the text.
    void Int16(const char* name, double v) { l.Add(group, name, Num(v)); }
    void Int32(const char* name, double v) { l.Add(group, name, Num(v)); }
    void Single(const char* name, double v) { l.Add(group, name, Num(v)); }
    void Time(const char* name, double v) { l.Add(group, name, Num(v)); }
    // The leading :: is needed, as the plain name would find this two-argument member instead of
    // the helper above.
    void Flag(const char* name, bool b) { l.Add(group, name, ::Flag(b)); }
    void Text(const char* name, std::string_view t) { l.Add(group, name, Quoted(t)); }
  };

 private:
  std::vector<WatchEntry>& out_;
};

// Indexed("Party", 1) gives "Party(1).", dot included, so callers only append the field name.
std::string Indexed(const char* list, int i) {
  return std::string(list) + "(" + std::to_string(i) + ").";
}

}  // namespace

std::vector<WatchEntry> WatchWorld(const Game& g, bool allFields) {
  std::vector<WatchEntry> out;
  out.reserve(64);
  Lister l(out);
  // Slots count from 1 and are named by letter: slot 3 gives 'A' + 3 - 1, which is C, and slot 10
  // gives J.
  for (int slot = 1; slot <= 10; ++slot)
    l.Add("Variablen", std::string(1, static_cast<char>('A' + slot - 1)),
          ValueText(g.ScriptVars[static_cast<size_t>(slot)].Value));
  for (int i = 1; i <= g.PartyCount(); ++i) {
    const PartyMember& m = g.Party[i];
    const std::string p = Indexed("Party", i);
    l.Add("Party", p + "NAME", Quoted(m.Name));
    l.Add("Party", p + "STATE", Num(m.State));
    l.AddCharacter("Party", p, m.Char, allFields, false);
    // The short list has this row only while the slot is not zero. ChangedEntries then reports it
    // as new when it is set and with "-" when it falls back to zero.
    if (allFields || m.FighterSlot) l.Add("Party", p + "NPC", Num(m.FighterSlot));
  }
  for (int i = 1; i <= g.NpcCount(); ++i) {
    const Npc& n = g.Npcs[i];
    const std::string p = Indexed("Npcs", i);
    l.Add("NPCs", p + "CHAR", Num(n.CharNo));
    l.Add("NPCs", p + "POS_X", Num(n.X));
    l.Add("NPCs", p + "POS_Y", Num(n.Y));
    l.Add("NPCs", p + "DIRECTION", Num(n.Direction));
    if (allFields || !n.Script.empty()) l.Add("NPCs", p + "SCRIPT", Quoted(n.Script));
    if (allFields || n.Speed) l.Add("NPCs", p + "SPEED", Num(n.Speed));
    // A movement order while it is carried out: direction, cells left of all, action.
    if (n.Move.Active) {
      // Direction 2 with 3 of 5 cells left and action 1 reads "2,3/5,1". Without an active order
      // there is no such row, even with allFields.
      l.Add("NPCs", p + "MOVE",
            Num(n.Move.Direction) + "," + Num(n.Move.Remaining) + "/" + Num(n.Move.Distance) +
                "," + Num(n.Move.Action));
    }
  }
  for (int i = 1; i <= g.EnemyCount(); ++i) {
    const Enemy& e = g.Enemies[i];
    const std::string p = Indexed("Enemies", i);
    l.Add("Gegner", p + "NAME", Quoted(e.Char.Name));
    l.Add("Gegner", p + "STATE", Num(e.State));
    l.AddCharacter("Gegner", p, e.Char, allFields, false);
  }
  l.Add("Karte", "MapName", Quoted(g.MapName));
  l.Add("Karte", "EventMapName", Quoted(g.EventMapName));
  l.Add("Karte", "TilesetName", Quoted(g.TilesetName));
  l.Add("Karte", "DoodadSetName", Quoted(g.DoodadSetName));
  // Going through the shared visit means that a field added to VisitPlayer shows up here without
  // further change.
  Lister::Fields player{l, "Spieler"};
  VisitPlayer(g, player);
  l.Add("Spieler", "InputText", Quoted(g.InputText));
  l.Add("Spieler", "ListItemValue", Num(g.ListItemValue));
  l.Add("Spieler", "UserListCount", Num(g.UserListCount()));
  l.Add("Kampf", "FightMode", Flag(g.FightMode));
  l.Add("Kampf", "FightRunning", Flag(g.FightRunning));
  l.Add("Kampf", "FightRounds", Num(g.FightRounds));
  l.Add("Kampf", "TargetIndex", Num(g.TargetIndex));
  l.Add("Kampf", "TargetIsParty", Flag(g.TargetIsParty));
  l.Add("Kampf", "UserIndex", Num(g.UserIndex));
  l.Add("Kampf", "UserIsParty", Flag(g.UserIsParty));
  l.Add("Kampf", "EngineMode", Num(g.EngineMode));
  return out;
}

std::vector<WatchEntry> ChangedEntries(const std::vector<WatchEntry>& before,
                                       const std::vector<WatchEntry>& after) {
  // The keys are views into the names stored in before, so that list must not change while the map
  // is in use.
  std::unordered_map<std::string_view, const WatchEntry*> old;
  old.reserve(before.size());
  // If a name occurs twice, emplace keeps the first row.
  for (const WatchEntry& e : before) old.emplace(e.Name, &e);
  std::vector<WatchEntry> out;
  for (const WatchEntry& e : after) {
    auto it = old.find(e.Name);
    // Only the value counts; a row that merely moved to another group is not a difference.
    if (it == old.end() || it->second->Value != e.Value) out.push_back(e);
    // Removing each match leaves exactly the names that after lacks. It also means a name repeated
    // in after counts as new the second time.
    if (it != old.end()) old.erase(it);
  }
  // Walks before again rather than the map, whose order is unspecified, so the vanished rows keep
  // their old order.
  for (const WatchEntry& e : before)
    if (old.count(e.Name)) out.push_back({e.Group, e.Name, "-"});
  return out;
}

// The tile map and the event map are checked separately: if only one of them changed size, the
// other is still compared.
std::vector<WatchEntry> ChangedCells(const GameData& before, const GameData& after) {
  std::vector<WatchEntry> out;
  auto cellName = [](int x, int y, const char* field) {
    return "Map(" + std::to_string(x) + "," + std::to_string(y) + ")." + field;
  };
  if (before.MapCells.W == after.MapCells.W && before.MapCells.H == after.MapCells.H) {
    for (int y = 1; y <= after.MapCells.H; ++y)
      for (int x = 1; x <= after.MapCells.W; ++x) {
        // One Inside test on after serves both maps, since their sizes were just found equal.
        if (!after.MapCells.Inside(x, y)) continue;
        const MapCell& a = before.MapCells(x, y);
        const MapCell& b = after.MapCells(x, y);
        if (a.Tile != b.Tile) out.push_back({"Karte", cellName(x, y, "TILE"), Num(b.Tile)});
        if (a.Doodad != b.Doodad)
          out.push_back({"Karte", cellName(x, y, "DOODAD"), Num(b.Doodad)});
      }
  }
  if (before.EventCells.W == after.EventCells.W && before.EventCells.H == after.EventCells.H) {
    for (int y = 1; y <= after.EventCells.H; ++y)
      for (int x = 1; x <= after.EventCells.W; ++x) {
        if (!after.EventCells.Inside(x, y)) continue;
        const EventCell& a = before.EventCells(x, y);
        const EventCell& b = after.EventCells(x, y);
        if (a == b) continue;
        // Reported in the opposite sense: Walkable going from true to false gives OBSTACLE with
        // the value True.
        if (a.Walkable != b.Walkable)
          out.push_back({"Karte", cellName(x, y, "OBSTACLE"), Flag(!b.Walkable)});
        if (a.Box != b.Box) out.push_back({"Karte", cellName(x, y, "BOX"), Flag(b.Box)});
        // Pointers to member let one loop compare all four scripts. Rows follow this table's
        // order, which is not that of VisitEventCell.
        const std::pair<const char*, std::string EventCell::*> texts[] = {
            {"USESCRIPT", &EventCell::UseScript}, {"ENTERSCRIPT", &EventCell::EnterScript},
            {"LEAVESCRIPT", &EventCell::LeaveScript}, {"PUSHSCRIPT", &EventCell::PushScript}};
        for (const auto& [name, member] : texts)
          if (a.*member != b.*member) out.push_back({"Karte", cellName(x, y, name), Quoted(b.*member)});
      }
  }
  return out;
}

std::vector<WatchEntry> ChangedRecords(const GameData& before, const GameData& after) {
  std::vector<WatchEntry> out;
  // Records are paired by index up to the smaller count: with 5 before and 7 after, numbers 6 and
  // 7 give no rows.
  for (int i = 1; i <= after.Characters.Count() && i <= before.Characters.Count(); ++i) {
    const Character& a = before.Characters[i];
    const Character& b = after.Characters[i];
    if (a == b) continue;
    const std::string p = Indexed("Characters", i);
    if (a.Name != b.Name) out.push_back({"Charaktere", p + "NAME", Quoted(b.Name)});
    // The shown flag is not asked here, so a change of STR is reported although the short list
    // leaves it out.
    for (const NumberField& f : kCharacterFields)
      if (a.*f.member != b.*f.member) out.push_back({"Charaktere", p + f.name, Num(b.*f.member)});
  }
  // Items mix numbers, texts and a flag, so each field has its own comparison instead of a table;
  // a new field needs its own line here to be reported.
  for (int i = 1; i <= after.Items.Count() && i <= before.Items.Count(); ++i) {
    const Item& a = before.Items[i];
    const Item& b = after.Items[i];
    if (a == b) continue;
    const std::string p = Indexed("Items", i);
    if (a.Name != b.Name) out.push_back({"Items", p + "NAME", Quoted(b.Name)});
    if (a.Number != b.Number) out.push_back({"Items", p + "NUMBER", Num(b.Number)});
    if (a.Doodad != b.Doodad) out.push_back({"Items", p + "DOODAD", Num(b.Doodad)});
    if (a.Value != b.Value) out.push_back({"Items", p + "VALUE", Num(b.Value)});
    if (a.Script != b.Script) out.push_back({"Items", p + "SCRIPT", Quoted(b.Script)});
    if (a.FightScript != b.FightScript)
      out.push_back({"Items", p + "FIGHTSCRIPT", Quoted(b.FightScript)});
    if (a.ItemType != b.ItemType) out.push_back({"Items", p + "TYPE", Num(b.ItemType)});
    if (a.Visible != b.Visible) out.push_back({"Items", p + "VISIBLE", Flag(b.Visible)});
  }
  return out;
}
