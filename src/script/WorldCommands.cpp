// World and party commands: loading maps and their assets, party members, NPCs, the player's
// position and movement orders, saving permission, other scripts and the end of the game.
#include "gamedata/AssetFiles.h"
#include "script/CommandSupport.h"
#include "script/Commands.h"
#include "script/ScreenOps.h"

using namespace cmd;

namespace {

// The optional "ALLES" of LOADMAP and LOADEVENTS: 0 alone, 1 together, -1 another word.
int TogetherFlag(const RunContext& c) {
  // Callers must test for -1 before using the result as a truth value, because -1 would count as
  // true and read as "together".
  if (c.Count() < 2) return 0;
  return Word(c.P(2)) == "ALLES" ? 1 : -1;
}

}  // namespace

// The second word is checked before the mode splits, so a wrong word is reported while describing
// too. Describing then returns before the name is evaluated or a file is looked for.
int CmdLoadMap(RunContext& c) {
  int together = TogetherFlag(c);
  if (together < 0) return UnknownWord;
  if (c.Describe) {
    c.Say("Map " + c.Written(1) +
          (together ? " wird inklusive Tile- und Doodadmap geladen."
                    : " wird ohne die Tile- und Doodadmap geladen."));
    return NextLine;
  }
  std::string name = EvalText(c.g, c.P(1));
  // Looking for the asset and loading it are separate steps so that a missing map and one that
  // fails to load give different error codes.
  if (!AssetFound(c.g, name)) return MapNotFound;
  if (!LoadMap(c.g, name, together == 1)) return MapLoadFailed;
  // Reached only after a successful load; on the error returns above, this command leaves the flag
  // as it was.
  c.g.WorldChanged = true;
  return NextLine;
}

int CmdLoadEvents(RunContext& c) {
  int together = TogetherFlag(c);
  if (together < 0) return UnknownWord;
  if (c.Describe) {
    c.Say("Eventmap " + c.Written(1) +
          (together ? " wird inklusive Map geladen." : " wird ohne die Map geladen."));
    return NextLine;
  }
  std::string name = EvalText(c.g, c.P(1));
  if (!AssetFound(c.g, name)) return EventMapNotFound;
  if (!LoadEventMap(c.g, name, together == 1)) return EventMapLoadFailed;
  // The event map alone changes nothing the game screen draws.
  if (together == 1) c.g.WorldChanged = true;
  return NextLine;
}

// Takes no second word, so describing always ends with NextLine and a real run can fail only on
// the name or the load.
int CmdLoadTiles(RunContext& c) {
  if (c.Describe) {
    c.Say("Tilemap " + c.Written(1) + " wird geladen.");
    return NextLine;
  }
  std::string name = EvalText(c.g, c.P(1));
  if (!AssetFound(c.g, name)) return TilesetNotFound;
  if (!LoadTileset(c.g, name)) return TilesetLoadFailed;
  c.g.WorldChanged = true;
  return NextLine;
}

int CmdLoadDoodads(RunContext& c) {
  // The sentence comes before any test, so it is written even without parameters.
  if (c.Describe) c.Say("Doodadmap " + c.Written(1) + " wird geladen.");
  // MAP is the default: with one parameter the set is loaded as map doodads.
  Byte kind = MapDoodads;
  if (c.Count() >= 2) {
    // The words must match exactly as spelled below, CHARCTER included. Another word returns
    // UnknownWord in both modes; when describing, the sentence has been written by then.
    std::string w = Word(c.P(2));
    if (w == "MAP")
      kind = MapDoodads;
    else if (w == "CHARCTER")
      kind = CharDoodadSet;
    else if (w == "ITEM")
      kind = ItemDoodadSet;
    else
      return UnknownWord;
  }
  // Describing ends before the parameter count is tested, so TooFewParams can come only from a
  // real run.
  if (c.Describe) return NextLine;
  if (c.Count() < 1) return TooFewParams;
  std::string name = EvalText(c.g, c.P(1));
  if (!AssetFound(c.g, name)) return DoodadSetNotFound;
  if (!LoadDoodadSet(c.g, name, kind)) return DoodadSetLoadFailed;
  c.g.WorldChanged = true;
  // The other loaders here only set WorldChanged; this one also asks for a redraw at once.
  c.g.Screen->RedrawScreen();
  return NextLine;
}

int CmdAddCharacter(RunContext& c) {
  if (c.Count() < 1) return TooFewParams;
  if (c.Describe) {
    c.Say("Charakter mit der Nummer " + c.Written(1) + " wird der Party hinzugef\xFCgt.");
    return NextLine;
  }
  Integer n = EvalInteger(c.g, c.P(1));
  if (!c.g.Characters.Valid(n)) return CharacterOutOfRange;
  // Tested before the member is built, so a full party stays unchanged. The same character may
  // join twice, as no test looks for duplicates.
  if (c.g.PartyCount() >= MaxListEntries) return ListFull;
  PartyMember m;
  // The member gets its own copy of the record, so later changes to its HP, for example, do not
  // reach Characters.
  m.Char = c.g.Characters[n];
  m.Name = m.Char.Name;
  m.State = 1;
  c.g.Party.Add(m);
  return NextLine;
}

int CmdAddNpc(RunContext& c) {
  if (c.Count() < 1) return TooFewParams;
  if (c.Describe) {
    c.Say("Charakter mit der nummer " + c.Written(1) + " wird als NPC erstellt.");
    return NextLine;
  }
  Integer n = EvalInteger(c.g, c.P(1));
  if (!c.g.Characters.Valid(n)) return CharacterOutOfRange;
  if (c.g.NpcCount() >= MaxListEntries) return ListFull;
  // Position and movement order start at their defaults. X and Y are 0, which is no cell of the
  // 1-based map, until something places the NPC.
  Npc npc{};
  // Unlike a party member, an NPC keeps only the number of its character, not a copy of the
  // record.
  npc.CharNo = n;
  npc.Direction = 2;
  c.g.Npcs.Add(npc);
  return NextLine;
}

int CmdKillNpc(RunContext& c) {
  if (c.Describe) {
    c.Say(c.Count() >= 1 ? "NPC mit der nummer " + c.Written(1) + " wird entfernt."
                         : std::string("Alle NPC's werden entfernt"));
    return NextLine;
  }
  // No parameter means all NPCs, so a missing number is not an error here.
  if (c.Count() < 1) {
    c.g.Npcs.Clear();
    return NextLine;
  }
  Integer n = EvalInteger(c.g, c.P(1));
  if (!c.g.Npcs.Valid(n)) return NpcOutOfRange;
  // The offset is n, not n - 1, which relies on v holding an unused element 0. Later NPCs move
  // down by one: after KILLNPC 2 the former NPC 3 answers to number 2.
  c.g.Npcs.v.erase(c.g.Npcs.v.begin() + n);
  return NextLine;
}

int CmdSetPos(RunContext& c) {
  if (c.Count() < 2) return TooFewParams;
  if (c.Describe) {
    c.Say("Spieler wird auf die Position (" + c.Written(1) + "/" + c.Written(2) + ") bewegt.");
    return NextLine;
  }
  Integer x = EvalInteger(c.g, c.P(1));
  Integer y = EvalInteger(c.g, c.P(2));
  // Both coordinates are tested before either is stored, so a refused position leaves the player
  // where he was. The limits belong to the map loaded now: on a map 20 cells wide, x may be 1 to
  // 20.
  if (x < 1 || x > c.g.MapWidth || y < 1 || y > c.g.MapHeight) return OutsideMap;
  c.g.PlayerX = x;
  c.g.PlayerY = y;
  Single tw = c.g.TileWidth, th = c.g.TileHeight;
  c.g.Screen->SetTileMetrics(tw, th, tw, th);
  c.g.Screen->SwitchScreen(0, true);
  c.g.Screen->RedrawScreen();
  return NextLine;
}

int CmdSetDirection(RunContext& c) {
  // Exactly one parameter is accepted; a surplus one is reported with the same code as a missing
  // one.
  if (c.Count() != 1) return TooFewParams;
  if (c.Describe) {
    c.Say("Spieler wird in Richtung " + c.Written(1) + "umgedreht..");
    return NextLine;
  }
  Integer d = EvalInteger(c.g, c.P(1));
  // 1 up, 2 down, 3 left, 4 right; 0 or 5 is refused and the old direction stays.
  if (d < 1 || d > 4) return BadDirection;
  c.g.PlayerDirection = d;
  c.g.Screen->RedrawScreen();
  return NextLine;
}

// Only stores an order in the figure's MoveOrder; no cell is walked here. An order still active is
// overwritten without a test.
int CmdSetActor(RunContext& c) {
  if (c.Count() != 5) return TooFewParams;
  // The figure is evaluated in both modes: the sentence shows its number.
  Integer figure = EvalInteger(c.g, c.P(1));
  if (c.Describe) {
    std::string who = figure != 0 ? "Dem NPC " + std::to_string(figure) : std::string("Dem Speieler");
    c.Say(who + " wird der befehl gegeben, sich in richtung " + c.Written(2) + " , " + c.Written(3) +
          " felder weit mit der Geschwindigkeit " + c.Written(4) +
          " zu bewegen. Dabei soll die aktion '" + c.Written(5) + "' ausgef\xFChrt werden.");
    return NextLine;
  }
  // 0 is allowed because it stands for the player: with three NPCs, 0 to 3 pass and 4 is refused.
  if (figure < 0 || figure > c.g.NpcCount()) return NpcOutOfRange;
  // A reference, so the fields below are written straight into the player's or the NPC's own
  // order.
  MoveOrder& m = figure == 0 ? c.g.PlayerMove : c.g.Npcs[figure].Move;
  m.Active = true;
  m.Direction = EvalLong(c.g, c.P(2));
  // Evaluated once and stored twice, so the distance and the cells still to move start out equal.
  Integer cells = EvalInteger(c.g, c.P(3));
  m.Distance = cells;
  m.Remaining = cells;
  m.Speed = EvalNumber(c.g, c.P(4));
  static const char* const actions[] = {"nothing", "walk", "turn", "step", "invisible", "jump"};
  std::string a = NameKey(c.P(5));
  // Action is the list position plus one: "turn" is at index 2 and gives 3. A word not in the list
  // leaves Action as it was.
  for (int i = 0; i < 6; ++i)
    if (a == actions[i]) m.Action = i + 1;
  return NextLine;
}

int CmdSaving(RunContext& c) {
  if (c.Count() < 1) return TooFewParams;
  std::string w = Word(c.P(1));
  // Tested before the mode splits, so describing reports a wrong word as well.
  if (w != "ON" && w != "OFF") return UnknownWord;
  bool on = w == "ON";
  if (c.Describe)
    c.Say(on ? "Abspeichern wird erlaubt." : "Abspeichern wird verboten.");
  else
    c.g.SavingAllowed = on;
  return NextLine;
}

// Returns 0 after starting the script, where most commands here return NextLine. An empty name
// skips the folder test and is passed on as it is.
int CmdRunScript(RunContext& c) {
  if (c.Describe) {
    c.Say("Script " + c.Written(1) + " wird ausgef\xFChrt.");
    return NextLine;
  }
  std::string name = EvalText(c.g, c.P(1));
  // Scripts live in the game folder; a name that would leave it is not a script of this game.
  if (!name.empty() && !IsConfinedName(name)) return UnknownWord;
  c.g.Screen->RunScriptByName(name);
  return 0;
}

int CmdGameOver(RunContext& c) {
  // Describing writes no sentence and must leave before the reset, which would otherwise wipe the
  // world.
  if (c.Describe) return 0;
  ResetGameData(c.g);
  // Written after the reset so that the reset cannot overwrite them; mode 2 is game over.
  c.g.EngineMode = 2;
  c.g.EngineStep = 4;
  return 0;
}

// The table is static, so the returned span stays valid after the call. A new command needs its
// script word and handler entered here.
std::span<const CommandEntry> WorldCommands() {
  static constexpr CommandEntry kTable[] = {
      {"LOADMAP", CmdLoadMap},
      {"LOADEVENTS", CmdLoadEvents},
      {"LOADTILES", CmdLoadTiles},
      {"LOADDOODADS", CmdLoadDoodads},
      {"ADDCHARACTER", CmdAddCharacter},
      {"ADDNPC", CmdAddNpc},
      {"KILLNPC", CmdKillNpc},
      {"SETPOS", CmdSetPos},
      {"SETDIRECTION", CmdSetDirection},
      {"SETACTOR", CmdSetActor},
      {"SAVING", CmdSaving},
      {"RUNSCRIPT", CmdRunScript},
      {"GAMEOVER", CmdGameOver},
  };
  return kTable;
}
