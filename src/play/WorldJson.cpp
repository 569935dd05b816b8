// The runtime world as JSON, as exec and play print it.
#include "play/WorldJson.h"

#include "script/Expression.h"
#include "script/Game.h"

namespace {

// Writes the state of the game world as JSON keys into an object that the caller has already
// opened and will close. Small writers for single elements are handed to WriteList, which walks
// the one-based lists and wraps them in arrays. The world before the run serves only to leave out
// unchanged map cells; the other keys come from the current world alone. The order of the calls is
// the order of the keys.
void WriteValue(Json& j, const ScriptValue& v) {
  switch (v.type) {
    case ScriptValue::Type::Number: j.Number(v.num); break;
    case ScriptValue::Type::Text: j.Value(v.text); break;
    // A value that is neither number nor text becomes null, so the key written before it still
    // gets a value.
    default: j.Null(); break;
  }
}

// Gives WriteCharacterJson, which takes three arguments, the two-argument shape that WriteList
// calls.
void WriteCharacter(Json& j, const Character& c) { WriteCharacterJson(j, c, true); }

void WriteMove(Json& j, const MoveOrder& m) {
  j.BeginObject();
  j.Key("Active").Bool(m.Active);
  j.Key("Direction").Value(m.Direction);
  j.Key("Speed").Number(m.Speed);
  j.Key("Distance").Value(m.Distance);
  j.Key("Remaining").Value(m.Remaining);
  j.Key("Action").Value(m.Action);
  j.EndObject();
}

void WriteNpc(Json& j, const Npc& n) {
  j.BeginObject();
  j.Key("X").Number(n.X).Key("Y").Number(n.Y);
  j.Key("Extra1").Value(n.Extra1).Key("Extra2").Value(n.Extra2);
  j.Key("Direction").Value(n.Direction);
  j.Key("CharNo").Value(n.CharNo);
  j.Key("Script").Value(n.Script);
  j.Key("Speed").Value(n.Speed);
  j.Key("DueTime").Value(n.DueTime);
  j.Key("Extra3").Value(n.Extra3).Key("Extra4").Value(n.Extra4);
  j.Key("Move");
  WriteMove(j, n.Move);
  j.EndObject();
}

// Calls write(j, element) for the indices 1 to Count(); an empty list still yields its key, with
// an empty array.
template <typename T, typename F>
void WriteList(Json& j, const char* key, const OneBasedList<T>& list, F write) {
  j.Key(key).BeginArray();
  for (int i = 1; i <= list.Count(); ++i) {
    j.Break();
    write(j, list[i]);
  }
  j.EndArray();
}

// The map cells that differ from the map before the run; every cell when the run loaded
// another map.
void WriteMapCells(Json& j, const Game& before, const Game& g) {
  // Name and sizes must agree before cells are compared, because the loop reads before.MapCells at
  // coordinates it has checked only against the current grid.
  const bool sameMap = before.MapName == g.MapName && before.MapWidth == g.MapWidth &&
                       before.MapHeight == g.MapHeight &&
                       before.MapCells.W == g.MapCells.W && before.MapCells.H == g.MapCells.H;
  j.Key("MapCells").BeginArray();
  for (int y = 1; y <= g.MapHeight; ++y) {
    for (int x = 1; x <= g.MapWidth; ++x) {
      // MapWidth and MapHeight are kept apart from the grid's own W and H, so coordinates beyond
      // the grid are passed over.
      if (!g.MapCells.Inside(x, y)) continue;
      const MapCell& c = g.MapCells(x, y);
      if (sameMap && before.MapCells(x, y) == c) continue;
      j.Break().BeginObject();
      j.Key("X").Value(x).Key("Y").Value(y);
      j.Key("Tile").Value(c.Tile).Key("Doodad").Value(c.Doodad);
      j.EndObject();
    }
  }
  j.EndArray();
}

}  // namespace

void WriteWorldJson(Json& j, const Game& before, const Game& g) {
  for (int slot = 1; slot <= 10; ++slot) {
    // Slot 1 gives "A" and slot 10 gives "J"; the second char ends the string.
    const char name[2] = {static_cast<char>('A' + slot - 1), 0};
    j.Key(name);
    WriteValue(j, g.ScriptVars[static_cast<size_t>(slot)].Value);
  }
  WriteList(j, "Party", g.Party, [](Json& o, const PartyMember& m) {
    o.BeginObject();
    o.Key("Name").Value(m.Name).Key("State").Value(m.State);
    o.Key("Char");
    WriteCharacter(o, m.Char);
    o.Key("FighterSlot").Value(m.FighterSlot).Key("Acted").Value(m.Acted);
    o.EndObject();
  });
  WriteList(j, "Enemies", g.Enemies, [](Json& o, const Enemy& e) {
    o.BeginObject();
    o.Key("State").Value(e.State);
    o.Key("Char");
    WriteCharacter(o, e.Char);
    o.Key("FighterSlot").Value(e.FighterSlot).Key("Acted").Value(e.Acted);
    o.EndObject();
  });
  WriteList(j, "Npcs", g.Npcs, WriteNpc);
  j.Key("PlayerX").Number(g.PlayerX).Key("PlayerY").Number(g.PlayerY);
  j.Key("PlayerDirection").Value(g.PlayerDirection);
  j.Key("FightMode").Bool(g.FightMode);
  j.Key("SavingAllowed").Bool(g.SavingAllowed);
  j.Key("EngineMode").Value(g.EngineMode);
  WriteList(j, "UserList", g.UserList, [](Json& o, const UserListEntry& e) {
    o.BeginObject();
    o.Key("Doodad").Value(e.Doodad).Key("Text").Value(e.Text).Key("Value").Value(e.Value);
    o.EndObject();
  });
  WriteList(j, "Characters", g.Characters, WriteCharacter);
  WriteList(j, "Items", g.Items, WriteItemJson);
  j.Key("MapName").Value(g.MapName);
  WriteMapCells(j, before, g);
}
