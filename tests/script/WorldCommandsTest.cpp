// World and party commands in executing mode: loads, party, NPCs, player, orders, saving,
// other scripts and the end of the game, with their error codes.
#include "script/CommandTestSupport.h"

using namespace cmdtest;

namespace {

// Runs script lines one at a time through Exec and checks the returned code, the fields of the
// game g and the calls recorded by screen. A line that is carried out gives NextLine, a refused
// one gives its error code, and RUNSCRIPT and GAMEOVER give 0 on success. Describe takes the same
// line without carrying it out, so the game must stay as it was. Tests that load files call
// WriteWorld first. State builds up from line to line inside a test, so the order of the lines
// matters.
class WorldCommands : public CommandTest {
 protected:
  // The files name each other: welt.evn names maps\welt.map, which names gras.tle and baum.doo, so
  // a load with ALLES can follow the chain. kaputt.map holds a single byte and serves as the
  // damaged file for all four load commands.
  void WriteWorld() {
    dir.Write("gras.tle", TilesetBytes(32, 16, 3));
    dir.Write("baum.doo", DoodadSetBytes(2));
    // Written with a forward slash, while the scripts and the event map use a backslash, so both
    // spellings must reach the same file.
    dir.Write("maps/welt.map", MapBytes("gras.tle", "baum.doo", 6, 4));
    dir.Write("welt.evn", EventMapBytes("maps\\welt.map", 6, 4));
    dir.Write("kaputt.map", std::string("\x07", 1));
  }
};

TEST_F(WorldCommands, LoadMapAloneKeepsTilesetAndDoodadSet) {
  WriteWorld();
  // The upper-case name must find maps/welt.map, and MapName keeps it as the script wrote it.
  // Without ALLES the map's width arrives, but the tileset and doodads it names stay unloaded, so
  // both counts are 0.
  EXPECT_EQ(Exec("LOADMAP \"MAPS\\WELT.MAP\""), NextLine);
  EXPECT_EQ(g.MapName, "MAPS\\WELT.MAP");
  EXPECT_EQ(g.MapWidth, 6);
  EXPECT_EQ(g.TileCount(), 0);
  EXPECT_EQ(g.DoodadCount(), 0);
  EXPECT_TRUE(g.WorldChanged);
}

TEST_F(WorldCommands, LoadMapWithAllesLoadsItsAssets) {
  WriteWorld();
  // The option is also taken in lower case. The expected numbers come from WriteWorld: 3 tiles of
  // width 32 and 2 doodads.
  EXPECT_EQ(Exec("LOADMAP \"maps\\welt.map\"\\alles"), NextLine);
  EXPECT_EQ(g.TileCount(), 3);
  EXPECT_EQ(g.TileWidth, 32);
  EXPECT_EQ(g.DoodadCount(), 2);
  EXPECT_TRUE(g.WorldChanged);
}

TEST_F(WorldCommands, LoadErrors) {
  WriteWorld();
  struct Case { const char* line; int code; };
  // A missing and a damaged file have separate codes: 3 and 4 for maps, 7 and 8 for tiles, 9 and
  // 10 for doodads. For event maps the higher code is the missing file: 6 missing, 5 damaged. An
  // unknown option gives 13, a missing argument 15.
  const Case cases[] = {
      {"LOADMAP \"fehlt.map\"", 3},
      {"LOADMAP \"kaputt.map\"", 4},
      {"LOADMAP \"..\\welt.map\"", 3},           // leaves the game folder
      {"LOADMAP \"maps\\welt.map\"\\ALLE", 13},
      {"LOADMAP \"\"", 3},                        // an empty name is not a file
      {"LOADEVENTS \"fehlt.evn\"", 6},
      {"LOADEVENTS \"kaputt.map\"", 5},
      {"LOADEVENTS \"welt.evn\"\\KARTE", 13},
      {"LOADTILES \"fehlt.tle\"", 7},
      {"LOADTILES \"kaputt.map\"", 8},
      {"LOADDOODADS \"fehlt.doo\"", 9},
      {"LOADDOODADS \"kaputt.map\"", 10},
      {"LOADDOODADS \"baum.doo\"\\CHARACTER", 13},
      {"LOADDOODADS", 15},
  };
  for (const Case& c : cases) {
    // Cleared before each line so that the check below speaks for this line alone: a failed load
    // must not mark the world as changed.
    g.WorldChanged = false;
    EXPECT_EQ(Exec(c.line), c.code) << c.line;
    EXPECT_FALSE(g.WorldChanged) << c.line;
  }
}

TEST_F(WorldCommands, LoadEventsAloneLeavesWorldChangedAlone) {
  WriteWorld();
  EXPECT_EQ(Exec("LOADEVENTS \"welt.evn\""), NextLine);
  EXPECT_EQ(g.EventMapName, "welt.evn");
  // The event map is loaded but the map it names is not, so the width stays 0 and the world counts
  // as unchanged.
  EXPECT_EQ(g.MapWidth, 0);
  EXPECT_FALSE(g.WorldChanged);
  EXPECT_EQ(Exec("LOADEVENTS \"welt.evn\"\\ALLES"), NextLine);
  // ALLES follows the name stored in the event map, then goes on to the tileset named by that map,
  // hence the 3 tiles.
  EXPECT_EQ(g.MapName, "maps\\welt.map");
  EXPECT_EQ(g.TileCount(), 3);
  EXPECT_TRUE(g.WorldChanged);
}

TEST_F(WorldCommands, LoadTilesAndTheThreeDoodadSets) {
  WriteWorld();
  EXPECT_EQ(Exec("LOADTILES \"gras.tle\""), NextLine);
  EXPECT_EQ(g.TilesetName, "gras.tle");
  EXPECT_TRUE(g.WorldChanged);
  // The accepted option word is spelled charcter. CHARACTER gives 13 in LoadErrors, so scripts
  // depend on this form.
  EXPECT_EQ(Exec("LOADDOODADS \"baum.doo\"\\charcter"), NextLine);
  EXPECT_EQ(g.CharDoodadSetName, "baum.doo");
  EXPECT_EQ(g.CharDoodadCount(), 2);
  EXPECT_EQ(Exec("LOADDOODADS \"baum.doo\"\\ITEM"), NextLine);
  EXPECT_EQ(g.ItemDoodadSetName, "baum.doo");
  // The map's own doodads are a separate set: two successful loads into the other sets leave this
  // count at 0.
  EXPECT_EQ(g.DoodadCount(), 0);
  EXPECT_EQ(Exec("LOADDOODADS \"baum.doo\"\\MAP"), NextLine);
  EXPECT_EQ(g.DoodadSetName, "baum.doo");
  EXPECT_EQ(g.DoodadCount(), 2);
  // Four loads succeeded above, but only three redraws are expected.
  EXPECT_EQ(screen.Named("RedrawScreen").size(), 3u);
}

TEST_F(WorldCommands, AddCharacterCopiesTheCharacterIntoTheParty) {
  AddCharacters({MakeCharacter("Ulf", 10, 12), MakeCharacter("Bea", 7, 7)});
  // Characters are counted from 1, so 2 is Bea. With two characters, 0 and 3 are just outside the
  // range and give 12 below.
  EXPECT_EQ(Exec("ADDCHARACTER 2"), NextLine);
  EXPECT_EQ(Exec("ADDCHARACTER 4/2"), NextLine);  // 2 again: a character may join twice
  ASSERT_EQ(g.PartyCount(), 2);
  EXPECT_EQ(g.Party[1].Name, "Bea");
  EXPECT_EQ(g.Party[1].State, 1);
  EXPECT_EQ(g.Party[1].Char, g.Characters[2]);
  EXPECT_EQ(g.Party[1].FighterSlot, 0);
  g.Party[1].Char.HP = 1;  // the member's own copy
  EXPECT_EQ(g.Characters[2].HP, 7);
  EXPECT_EQ(g.Party[2].Char.HP, 7);
  EXPECT_EQ(Exec("ADDCHARACTER 0"), 12);
  EXPECT_EQ(Exec("ADDCHARACTER 3"), 12);
  EXPECT_EQ(Exec("ADDCHARACTER"), 15);
  // The refused lines must not leave a member behind.
  EXPECT_EQ(g.PartyCount(), 2);
}

TEST_F(WorldCommands, AddNpcAndKillNpc) {
  AddCharacters({MakeCharacter("A", 1, 1), MakeCharacter("B", 1, 1), MakeCharacter("C", 1, 1)});
  for (const char* l : {"ADDNPC 1", "ADDNPC 2", "ADDNPC 3"}) EXPECT_EQ(Exec(l), NextLine);
  ASSERT_EQ(g.NpcCount(), 3);
  // An NPC keeps the number of its character, where a party member holds a copy. It starts at 0,
  // 0, a position SETPOS would refuse for the player.
  EXPECT_EQ(g.Npcs[2].CharNo, 2);
  EXPECT_EQ(g.Npcs[2].Direction, 2);
  EXPECT_EQ(g.Npcs[2].X, 0);
  EXPECT_EQ(g.Npcs[2].Y, 0);
  EXPECT_EQ(Exec("ADDNPC 4"), 12);
  EXPECT_EQ(Exec("ADDNPC"), 15);

  EXPECT_EQ(Exec("KILLNPC 4"), 16);
  EXPECT_EQ(Exec("KILLNPC 0"), 16);
  // Removing the second of characters 1, 2, 3 leaves 1 and 3 at places 1 and 2, so an NPC number
  // can mean another NPC after a removal.
  EXPECT_EQ(Exec("KILLNPC 2"), NextLine);  // the ones behind move forward
  ASSERT_EQ(g.NpcCount(), 2);
  EXPECT_EQ(g.Npcs[1].CharNo, 1);
  EXPECT_EQ(g.Npcs[2].CharNo, 3);
  EXPECT_EQ(Exec("KILLNPC 2"), NextLine);  // the last one
  EXPECT_EQ(g.NpcCount(), 1);
  EXPECT_EQ(Exec("KILLNPC 1"), NextLine);
  EXPECT_EQ(g.NpcCount(), 0);
  // The count is 0 while the vector has size 1, so code working on v directly must not take its
  // size for the number of NPCs.
  EXPECT_EQ(g.Npcs.v.size(), 1u);  // one invalid element remains
  EXPECT_EQ(Exec("ADDNPC 1"), NextLine);
  EXPECT_EQ(Exec("ADDNPC 1"), NextLine);
  // Without a number KILLNPC removes all NPCs, here two, whereas ADDNPC without a number gives 15.
  EXPECT_EQ(Exec("KILLNPC"), NextLine);
  EXPECT_EQ(g.NpcCount(), 0);
}

TEST_F(WorldCommands, SetPosMovesThePlayerAndRedraws) {
  // Set by hand because no map is loaded: SETPOS checks against the map size, and the tile size
  // returns in the SetTileMetrics call.
  g.MapWidth = 6;
  g.MapHeight = 4;
  g.TileWidth = 32;
  g.TileHeight = 16;
  // Positions run from 1 up to and including the map size, so 6\4 is the last field of a 6 by 4
  // map.
  EXPECT_EQ(Exec("SETPOS 6\\4"), NextLine);
  EXPECT_EQ(g.PlayerX, 6);
  EXPECT_EQ(g.PlayerY, 4);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"SetTileMetrics(32, 16, 32, 16)",
                                               "SwitchScreen(0, True)", "RedrawScreen()"}));
  screen.Calls.clear();
  // Each line breaks one limit by one: 7 is past width 6, 5 is past height 4, and 0 lies before
  // the first column or row.
  for (const char* l : {"SETPOS 7\\4", "SETPOS 6\\5", "SETPOS 0\\1", "SETPOS 1\\0"})
    EXPECT_EQ(Exec(l), 14) << l;
  EXPECT_EQ(Exec("SETPOS 1"), 15);
  EXPECT_EQ(Exec("SETPOS 5/2\\3/2"), NextLine);  // 2.5 and 1.5 round to even: 2 and 2
  EXPECT_EQ(g.PlayerX, 2);
  EXPECT_EQ(g.PlayerY, 2);
}

TEST_F(WorldCommands, SetDirection) {
  EXPECT_EQ(Exec("SETDIRECTION [left]"), NextLine);
  EXPECT_EQ(g.PlayerDirection, 3);
  EXPECT_EQ(Calls(), std::vector<std::string>{"RedrawScreen()"});
  // 5 and 0 lie on either side of the range 1 to 4. A refused direction leaves the old one, 3, in
  // place.
  EXPECT_EQ(Exec("SETDIRECTION 5"), 26);
  EXPECT_EQ(Exec("SETDIRECTION 0"), 26);
  EXPECT_EQ(g.PlayerDirection, 3);
  EXPECT_EQ(Exec("SETDIRECTION"), 15);
  EXPECT_EQ(Exec("SETDIRECTION 1\\2"), 15);
}

TEST_F(WorldCommands, SetActorGivesTheOrder) {
  AddCharacters({MakeCharacter("A", 1, 1)});
  Exec("ADDNPC 1");
  Exec("ADDNPC 1");
  // The arguments are actor, direction, distance, speed and action, with actor 0 for the player.
  // [right] gives 4, 10/4 gives 2.5, and the action word counts despite its blanks and capital
  // letter.
  EXPECT_EQ(Exec("SETACTOR 0\\[right]\\3\\10/4\\ Jump "), NextLine);
  const MoveOrder& p = g.PlayerMove;
  EXPECT_TRUE(p.Active);
  EXPECT_EQ(p.Direction, 4);
  EXPECT_EQ(p.Distance, 3);
  EXPECT_EQ(p.Remaining, 3);
  EXPECT_FLOAT_EQ(p.Speed, 2.5f);
  EXPECT_EQ(p.Action, 6);

  // Set beforehand so that a kept action can be told from a fresh one. 1+1 then addresses NPC 2,
  // and NPC 1 must stay without an order.
  g.Npcs[2].Move.Action = 3;
  EXPECT_EQ(Exec("SETACTOR 1+1\\1\\2\\1\\fliegen"), NextLine);  // unknown action: old one stays
  EXPECT_TRUE(g.Npcs[2].Move.Active);
  EXPECT_EQ(g.Npcs[2].Move.Direction, 1);
  EXPECT_EQ(g.Npcs[2].Move.Action, 3);
  EXPECT_FALSE(g.Npcs[1].Move.Active);

  // The words stand in the order of their action numbers, which start at 1: nothing is 1 and jump
  // is 6, hence i + 1.
  const char* words[] = {"nothing", "walk", "turn", "step", "invisible", "jump"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(Exec(std::string("SETACTOR 1\\2\\1\\1\\") + words[i]), NextLine);
    EXPECT_EQ(g.Npcs[1].Move.Action, i + 1) << words[i];
  }
  // Two NPCs exist, so 3 is one past the last, and 0-1 evaluates to -1. Both are refused as
  // actors, while four or six arguments give 15.
  EXPECT_EQ(Exec("SETACTOR 3\\1\\1\\1\\walk"), 16);
  EXPECT_EQ(Exec("SETACTOR 0-1\\1\\1\\1\\walk"), 16);
  EXPECT_EQ(Exec("SETACTOR 1\\1\\1\\walk"), 15);
  EXPECT_EQ(Exec("SETACTOR 1\\1\\1\\1\\walk\\6"), 15);
}

TEST_F(WorldCommands, Saving) {
  EXPECT_EQ(Exec("SAVING on"), NextLine);
  EXPECT_TRUE(g.SavingAllowed);
  EXPECT_EQ(Exec("SAVING  OFF "), NextLine);
  EXPECT_FALSE(g.SavingAllowed);
  EXPECT_EQ(Exec("SAVING JA"), 13);
  // Describe reports a wrong word with the same code as Exec.
  EXPECT_EQ(Describe("SAVING JA"), 13);
  EXPECT_EQ(Exec("SAVING"), 15);
}

TEST_F(WorldCommands, RunScriptHandsTheEvaluatedNameOverAndSuspends) {
  // Two strings side by side are joined into one name. The result is 0 and not NextLine, so the
  // calling script does not simply go on.
  EXPECT_EQ(Exec("RUNSCRIPT \"kapitel\" \"2.skr\""), 0);
  EXPECT_EQ(Calls(), std::vector<std::string>{"RunScriptByName(kapitel2.skr)"});
  EXPECT_EQ(Exec("RUNSCRIPT \"..\\..\\fremd.skr\""), 13);
  // Still the one call from the first line: a name that climbs out of the game folder is refused
  // before it reaches the screen.
  EXPECT_EQ(screen.Calls.size(), 1u);
}

TEST_F(WorldCommands, GameOverEmptiesTheGame) {
  AddCharacters({MakeCharacter("A", 1, 1)});
  Exec("ADDCHARACTER 1");
  Exec("ADDNPC 1");
  // Describing also gives 0, but the party stays and nothing is said.
  EXPECT_EQ(Describe("GAMEOVER"), 0);
  EXPECT_EQ(g.PartyCount(), 1);
  EXPECT_TRUE(said.empty());
  EXPECT_EQ(Exec("GAMEOVER"), 0);
  EXPECT_EQ(g.PartyCount(), 0);
  EXPECT_EQ(g.NpcCount(), 0);
  EXPECT_EQ(g.CharacterCount(), 0);
  EXPECT_EQ(g.EngineMode, 2);
  EXPECT_EQ(g.EngineStep, 4);
}

TEST_F(WorldCommands, DescribingChangesNothing) {
  WriteWorld();
  AddCharacters({MakeCharacter("A", 1, 1)});
  // GAMEOVER is not in this list because it gives 0 even when described. SETPOS 1\1 passes
  // although no map is loaded, so describing does not check the position against the map.
  for (const char* l : {"LOADMAP \"maps\\welt.map\"\\ALLES", "LOADEVENTS \"welt.evn\"", "LOADTILES \"gras.tle\"",
                        "LOADDOODADS \"baum.doo\"", "ADDCHARACTER 1", "ADDNPC 1", "KILLNPC",
                        "SETPOS 1\\1", "SETDIRECTION 1", "SETACTOR 0\\1\\1\\1\\walk", "SAVING ON",
                        "RUNSCRIPT \"a.skr\""})
    EXPECT_EQ(Describe(l), NextLine) << l;
  EXPECT_EQ(g.MapName, "");
  EXPECT_EQ(g.TilesetName, "");
  EXPECT_EQ(g.PartyCount(), 0);
  EXPECT_EQ(g.NpcCount(), 0);
  EXPECT_FALSE(g.PlayerMove.Active);
  EXPECT_FALSE(g.SavingAllowed);
  EXPECT_FALSE(g.WorldChanged);
  EXPECT_TRUE(screen.Calls.empty());
  // One sentence for each of the twelve lines above. A line added to the list needs this number
  // raised.
  EXPECT_EQ(said.size(), 12u);
}

}  // namespace
