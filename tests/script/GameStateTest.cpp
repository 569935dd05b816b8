// The game state file: exact layout, round trips with and without the party, version 1, NPC
// times against the clock, damaged files and confinement to the game folder.
#include <gtest/gtest.h>

#include <filesystem>

#include <cstdint>
#include <string>

#include "gamedata/Bytes.h"
#include "script/Game.h"
#include "script/GameState.h"
#include "script/ScreenOps.h"
#include "script/World.h"
#include "support/TempDir.h"

namespace {

// Tests the saved-game format by round trips, by comparing a small world with hand-built bytes,
// and by offering damaged or refused files. MakeChar, Fill and VersionOneFile supply the data. The
// fixture holds a saving and a loading game on one temporary folder, each with its own clock, so
// NPC times can be seen moving from one clock to the other. The usual path is to save, alter the
// file or a game, load and compare; some tests work on the encoded bytes without a file. Sections
// follow one another in the file, so intact NPCs at its end also show that the earlier sections
// were read at their right lengths.
Character MakeChar(const std::string& name, int base) {
  Character c;
  c.Name = name;
  // Wep and Arm are left out because the general character records do not store them. A test that
  // needs equipment sets it on the party member afterwards.
  Integer* fields[] = {&c.MaxHP, &c.HP, &c.MaxMP, &c.MP, &c.Str, &c.Con, &c.Ini, &c.Wis,
                       &c.Dex, &c.EP, &c.StdWep, &c.StdArm, &c.DooLeft, &c.DooUp,
                       &c.DooRight, &c.DooDown, &c.DooLeftAni, &c.DooUpAni, &c.DooRightAni,
                       &c.DooDownAni};
  // The 20 fields get consecutive values, so two swapped fields show up in a comparison. With base
  // 1, MaxHP is 1, HP is 2 and DooDownAni is 20; the byte table in ExactBytes relies on this
  // order.
  int v = base;
  for (Integer* f : fields) *f = static_cast<Integer>(v++);
  return c;
}

// A world with something in every section.
void Fill(Game& g) {
  g.TilesetName = "Tiles\\Wald.tle";
  g.TilesetBitmap = "wald.bmp";
  g.TileWidth = 32;
  g.TileHeight = 24;
  // The last value is the number of the following animation tile: tiles 1 and 2 point at each
  // other and tile 3 at itself. None is 0, because a 0 there would need replacing on save and the
  // round trip would no longer be equal.
  g.Tiles.Add(Tile{0, 0, 2});
  g.Tiles.Add(Tile{32, 0, 1});
  g.Tiles.Add(Tile{64, -5, 3});
  g.TileFrames = g.Tiles;
  g.DoodadSetName = "baum.doo";
  g.DoodadBitmap = "baum.bmp";
  g.Doodads.Add(Doodad{1, 2, 3, 4, 5, 6, 1});
  // Zero everywhere except in the last value. That is enough to tell it from the all-zero record
  // that ends a doodad list.
  g.Doodads.Add(Doodad{0, 0, 0, 0, 0, 0, 2});
  g.DoodadFrames = g.Doodads;
  g.CharDoodadSetName = "chars.doo";
  g.CharDoodadBitmap = "chars.bmp";
  g.CharDoodads.Add(Doodad{7, 7, 7, 7, 16, 16, 1});
  g.CharDoodadFrames = g.CharDoodads;
  g.ItemDoodadSetName = "items.doo";
  g.ItemDoodadBitmap = "items.bmp";
  // The item doodads stay empty, so the file also holds a section that has a name and a bitmap but
  // no entries.
  g.ItemDoodadFrames = g.ItemDoodads;

  g.MapName = "Karte.map";
  g.MapWidth = 3;
  g.MapHeight = 2;
  g.MapCells.Reset(3, 2);
  // Cells count from 1, and the formula gives 4 for cell (1, 1) up to 9 for cell (3, 2). No cell
  // gets tile 0, which would make the load fail.
  for (int y = 1; y <= 2; ++y)
    for (int x = 1; x <= 3; ++x) g.MapCells(x, y).Tile = static_cast<Integer>(x + 3 * y);
  g.MapCells(3, 1).Doodad = 1;
  g.MapCells(1, 2).Doodad = 2;

  g.EventMapName = "Karte.evn";
  g.EventMapMapName = "Karte.map";
  g.EventCells.Reset(3, 2);
  g.EventCells(1, 1).Walkable = true;
  g.EventCells(2, 1).Box = true;
  // The struct holds the scripts as enter, leave, push, use and then box before walkable, while
  // the file has use before push and walkable before box.
  g.EventCells(2, 2) = EventCell{"enter.skr", "leave.skr", "push.skr", "use.skr", true, true};

  g.Characters.Add(MakeChar("Held", 10));
  g.Characters.Add(MakeChar("Ork", 40));
  Item it;
  it.Name = "Schwert";
  it.ItemType = 1;
  it.Visible = true;
  it.Script = "s.skr";
  it.FightScript = "f.skr";
  it.Doodad = 3;
  it.Number = 2;
  it.Value = 9;
  g.Items.Add(it);
  // The second item sets nothing but its name, so default values and empty scripts make the round
  // trip too.
  Item it2;
  it2.Name = "Stein";
  g.Items.Add(it2);

  g.ScreenFlag1 = true;
  g.ScreenLong1 = 11;
  g.ScreenLong2 = -22;
  g.ScreenFlag2 = false;
  g.ScreenLong3 = 33;
  // Too large for 16 bits, so the round trip fails if this field is ever stored as an Int16.
  g.ScreenLong4 = 2000000000;
  g.ScreenLong5 = 55;
  g.PlayerX = 2.5f;
  g.PlayerY = 7;
  g.PlayerDirection = 3;
  g.SavingAllowed = true;
  g.CurrentMusic = "wald.mid";

  PartyMember m;
  m.Name = "Anna";
  m.State = 1;
  m.Char = MakeChar("Held", 100);
  // Party records store the equipment, unlike the general character records, so it is set here and
  // not in MakeChar.
  m.Char.Wep = 1;
  m.Char.Arm = 2;
  g.Party.Add(m);
  PartyMember m2;
  m2.Name = "Bert";
  m2.State = 0;
  m2.Char = MakeChar("", 200);
  g.Party.Add(m2);

  Npc n;
  n.X = 2;
  n.Y = 1.5f;
  n.Extra1 = 1;
  n.Extra2 = -2;
  n.Direction = 4;
  n.CharNo = 2;
  n.Script = "npc.skr";
  n.Speed = 3;
  // With the fixture's save clock at 1000 this leaves 500 ms to run.
  n.DueTime = 1500;
  n.Extra3 = 5;
  n.Extra4 = -6;
  g.Npcs.Add(n);
  Npc n2;
  n2.DueTime = 900;  // already past when saved: stays past
  g.Npcs.Add(n2);
}

// Both games share the folder, so what one saves the other can load. The clock functions read the
// members when called, so a test may change saveClock or loadClock later. Of the two, just the
// loading game gets the recorder, so the recorded calls come from loading; a test that loads into
// the saving game must give it a screen first.
struct GameState : ::testing::Test {
  TempDir dir;
  uint32_t saveClock = 1000, loadClock = 5000;
  Game saved, loaded;
  RecordingScreenOps screen;
  GameState() {
    saved.GameRoot = dir.path();
    loaded.GameRoot = dir.path();
    saved.Clock = [this] { return saveClock; };
    loaded.Clock = [this] { return loadClock; };
    loaded.Screen = &screen;
    Fill(saved);
  }
};

TEST_F(GameState, RoundTripReplacesEverything) {
  ASSERT_TRUE(SaveGameState(saved, "temp.tmp", "FightTemp"));
  // The loading game starts with a fight, a party member and an NPC of its own. The counts of 2
  // below would be 3 if the load appended instead of replacing.
  loaded.FightMode = true;
  loaded.Party.Add(PartyMember{});
  loaded.Npcs.Add(Npc{});
  ASSERT_TRUE(LoadGameState(loaded, "temp.tmp", false));

  EXPECT_EQ(loaded.TilesetName, saved.TilesetName);
  EXPECT_EQ(loaded.TilesetBitmap, saved.TilesetBitmap);
  EXPECT_EQ(loaded.TileWidth, 32);
  EXPECT_EQ(loaded.TileHeight, 24);
  EXPECT_EQ(loaded.Tiles, saved.Tiles);
  // The frames are a second list beside the tiles, and the load has to fill it as well.
  EXPECT_EQ(loaded.TileFrames.Count(), saved.TileCount());
  EXPECT_EQ(loaded.DoodadSetName, saved.DoodadSetName);
  EXPECT_EQ(loaded.DoodadBitmap, saved.DoodadBitmap);
  EXPECT_EQ(loaded.Doodads, saved.Doodads);
  EXPECT_EQ(loaded.CharDoodadBitmap, saved.CharDoodadBitmap);
  EXPECT_EQ(loaded.CharDoodads, saved.CharDoodads);
  EXPECT_EQ(loaded.ItemDoodadBitmap, saved.ItemDoodadBitmap);
  EXPECT_EQ(loaded.ItemDoodadCount(), 0);
  EXPECT_EQ(loaded.MapName, saved.MapName);
  EXPECT_EQ(loaded.MapWidth, 3);
  EXPECT_EQ(loaded.MapHeight, 2);
  EXPECT_EQ(loaded.MapCells, saved.MapCells);
  EXPECT_EQ(loaded.EventMapName, saved.EventMapName);
  EXPECT_EQ(loaded.EventMapMapName, saved.EventMapMapName);
  EXPECT_EQ(loaded.EventCells, saved.EventCells);
  EXPECT_EQ(loaded.CharDoodadSetName, saved.CharDoodadSetName);
  EXPECT_EQ(loaded.ItemDoodadSetName, saved.ItemDoodadSetName);
  // Character records carry no equipment.
  EXPECT_EQ(loaded.Characters, saved.Characters);
  EXPECT_EQ(loaded.Items, saved.Items);
  EXPECT_EQ(loaded.ScreenFlag1, true);
  EXPECT_EQ(loaded.ScreenLong1, 11);
  EXPECT_EQ(loaded.ScreenLong2, -22);
  EXPECT_EQ(loaded.ScreenFlag2, false);
  EXPECT_EQ(loaded.ScreenLong3, 33);
  EXPECT_EQ(loaded.ScreenLong4, 2000000000);
  EXPECT_EQ(loaded.ScreenLong5, 55);
  EXPECT_EQ(loaded.PlayerX, 2.5f);
  EXPECT_EQ(loaded.PlayerY, 7);
  EXPECT_EQ(loaded.PlayerDirection, 3);
  EXPECT_TRUE(loaded.SavingAllowed);
  EXPECT_EQ(loaded.CurrentMusic, "wald.mid");

  ASSERT_EQ(loaded.PartyCount(), 2);
  EXPECT_EQ(loaded.Party[1], saved.Party[1]);  // Wep and Arm included
  EXPECT_EQ(loaded.Party[2].Name, "Bert");
  EXPECT_EQ(loaded.Party[2].Char, saved.Party[2].Char);  // an empty character name is fine

  ASSERT_EQ(loaded.NpcCount(), 2);
  // The saved NPC is copied and just its time changed, so the comparison covers its other fields
  // in one go.
  Npc expect = saved.Npcs[1];
  expect.DueTime = 1500 - 1000 + 5000;  // the time still to run counts from the new clock
  EXPECT_EQ(loaded.Npcs[1], expect);
  // This gives 4900, which is before the load clock of 5000, so an NPC that was due stays due.
  EXPECT_EQ(loaded.Npcs[2].DueTime, 900 - 1000 + 5000);

  // A full load sets the engine mode and leaves the fight. The load that keeps the party leaves
  // the mode alone, as the next test shows.
  EXPECT_EQ(loaded.EngineMode, 6);
  EXPECT_FALSE(loaded.FightMode);
  std::vector<std::string> calls;
  for (const ScreenCall& c : screen.Calls) calls.push_back(RecordingScreenOps::Format(c));
  // The whole list is compared, so an extra, missing or reordered screen call fails the test. The
  // tile size comes from the file and the music from the saved CurrentMusic.
  const std::vector<std::string> expected = {"StartSequence(1)", "SetTileMetrics(32, 24, 32, 24)",
                                             "SwitchScreen(0, True)", "RedrawScreen()",
                                             "PlayMusic(wald.mid)"};
  EXPECT_EQ(calls, expected);
}

TEST_F(GameState, KeepPartyLeavesPartyCharactersAndItems) {
  ASSERT_TRUE(SaveGameState(saved, "temp.tmp", "FightTemp"));
  // The fight changes the world; then the state comes back.
  saved.Party[1].Char.HP = 1;
  saved.Party[1].Char.EP = 999;
  saved.Characters[1].Str = 77;
  saved.Items[1].Number = 0;
  saved.Npcs.Clear();
  saved.MapCells(1, 1).Tile = 99;
  saved.EngineMode = 3;
  // This test loads back into the saving game, which the fixture gave no screen, and its clock is
  // switched to the later one to stand for time passing during the fight.
  saved.Screen = &screen;
  saved.Clock = [this] { return loadClock; };
  ASSERT_TRUE(LoadGameState(saved, "temp.tmp", true));
  EXPECT_EQ(saved.Party[1].Char.HP, 1);
  EXPECT_EQ(saved.Party[1].Char.EP, 999);
  EXPECT_EQ(saved.Characters[1].Str, 77);
  EXPECT_EQ(saved.Items[1].Number, 0);
  // The mode set before the load survives, where a full load would have made it 6.
  EXPECT_EQ(saved.EngineMode, 3);
  // The NPCs come after the party in the file, so their return shows that the party records were
  // still read through although their content was not used.
  EXPECT_EQ(saved.NpcCount(), 2);
  EXPECT_EQ(saved.Npcs[1].DueTime, 5500);
  // Cell (1, 1) was filled with 1 + 3 * 1 = 4, so the map did come back from the file.
  EXPECT_EQ(saved.MapCells(1, 1).Tile, 4);
}

TEST_F(GameState, ClockWrapsAround) {
  // The clock is 32 bits wide and runs over to 0. The time left is the wrapped difference:
  // 0x00000100 minus 0xFFFFFF00 is 0x200, or 512 ms, and the load adds that to its own clock of
  // 10.
  saveClock = 0xFFFFFF00u;
  saved.Npcs[1].DueTime = static_cast<Long>(0x00000100u);  // 512 ms after the wrap
  loadClock = 10;
  ASSERT_TRUE(SaveGameState(saved, "temp.tmp", "x"));
  ASSERT_TRUE(LoadGameState(loaded, "temp.tmp", false));
  EXPECT_EQ(loaded.Npcs[1].DueTime, 10 + 512);
}

// The layout of the file, byte by byte, for a small world.
TEST_F(GameState, ExactBytes) {
  // A separate game without folder or screen, since encoding needs neither. The values are small
  // and mostly distinct, so that each can be found again in the bytes below.
  Game g;
  g.Clock = [] { return 100u; };
  g.TilesetBitmap = "t.bmp";
  g.TileWidth = 16;
  g.TileHeight = 8;
  g.Tiles.Add(Tile{1, 2, 1});
  g.DoodadBitmap = "d";
  g.Doodads.Add(Doodad{1, 2, 3, 4, 5, 6, 1});
  g.MapName = "m";
  g.TilesetName = "t";
  g.DoodadSetName = "d";
  g.MapWidth = 2;
  g.MapHeight = 1;
  g.MapCells.Reset(2, 1);
  g.MapCells(1, 1) = MapCell{1, 0};
  g.MapCells(2, 1) = MapCell{1, 1};
  g.EventMapName = "e";
  g.EventMapMapName = "m";
  g.EventCells.Reset(2, 1);
  // Only the second cell is filled. The four different letters reveal the order in which the
  // scripts are written.
  g.EventCells(2, 1) = EventCell{"a", "b", "c", "d", true, false};
  g.CharDoodadSetName = "cs";
  g.Characters.Add(MakeChar("C", 1));
  g.ItemDoodadSetName = "is";
  Item it;
  it.Name = "I";
  it.ItemType = 3;
  it.Value = 5;
  it.Visible = true;
  it.Script = "s";
  it.Number = 6;
  it.Doodad = 7;
  g.Items.Add(it);
  g.ScreenLong1 = 1;
  g.ScreenLong2 = 2;
  g.ScreenLong3 = 3;
  g.ScreenLong4 = 4;
  g.ScreenLong5 = 5;
  g.ScreenFlag1 = true;
  g.PlayerX = 1.5f;
  g.PlayerY = 2;
  g.PlayerDirection = 2;
  g.CurrentMusic = "mu";
  PartyMember m;
  m.Name = "P";
  m.State = 1;
  m.Char = MakeChar("C", 1);
  m.Char.Wep = 90;
  m.Char.Arm = 91;
  g.Party.Add(m);
  Npc n;
  n.Extra1 = 1;
  n.Extra2 = 2;
  n.Direction = 2;
  n.Extra3 = 3;
  n.Speed = 4;
  n.Extra4 = 5;
  n.DueTime = 150;
  n.X = 3;
  n.Y = 4;
  n.Script = "n";
  n.CharNo = 1;
  g.Npcs.Add(n);

  ByteWriter w;
  // The version byte comes first, then the name given to the save, here SN.
  w.Byte(2);
  w.ShortText("SN");
  w.ShortText("t.bmp");
  // Tile width and height, then the one tile as 1, 2, 1, then a record of three zeros that ends
  // the list.
  for (int v : {16, 8, 1, 2, 1, 0, 0, 0}) w.Int16(static_cast<int16_t>(v));
  w.ShortText("d");
  // One doodad of seven values, then seven zeros as the end of the list.
  for (int v : {1, 2, 3, 4, 5, 6, 1, 0, 0, 0, 0, 0, 0, 0}) w.Int16(static_cast<int16_t>(v));
  // The character and item doodad sets are empty here: an empty bitmap name followed directly by
  // the end record.
  for (const char* bmp : {"", ""}) {
    w.ShortText(bmp);
    for (int k = 0; k < 7; ++k) w.Int16(0);
  }
  w.ShortText("m");
  w.ShortText("t");
  w.ShortText("d");
  // Size 2 by 1, the tile layer 1 1, then the doodads as x, y, number: 2, 1, 1 puts doodad 1 on
  // cell (2, 1). Cells without a doodad are not listed, and three zeros end the list.
  for (int v : {2, 1, 1, 1, 2, 1, 1, 0, 0, 0}) w.Int16(static_cast<int16_t>(v));
  w.ShortText("e");
  w.ShortText("m");
  w.Int16(2);
  w.Int16(1);
  // Cell (1, 1) has nothing set and still takes its full place: four empty texts and two zero
  // flags.
  for (int k = 0; k < 4; ++k) w.ShortText("");
  w.Byte(0);
  w.Byte(0);
  for (const char* s : {"a", "b", "d", "c"}) w.ShortText(s);  // enter, leave, use, push
  w.Byte(0);  // walkable
  w.Byte(1);  // box
  // Character record: HP MaxHP MP MaxMP EP Str Wis Con Dex Ini StdWep StdArm, pictures
  // down, left, right, up and their walking pictures.
  const int rec[] = {2, 1, 4, 3, 10, 5, 8, 6, 9, 7, 11, 12, 16, 13, 15, 14, 20, 17, 19, 18};
  w.ShortText("cs");
  w.ShortText("C");
  for (int v : rec) w.Int16(static_cast<int16_t>(v));
  // An empty name ends the list of characters, and an empty short text is a single 0 byte. The
  // item and party lists end the same way, which is why an entry with an empty name must be
  // renamed on save.
  w.Byte(0);
  w.ShortText("is");
  w.ShortText("I");
  w.Byte(3);
  w.Int16(5);
  w.Byte(1);
  w.ShortText("s");
  w.ShortText("");
  w.Int16(6);
  w.Int16(7);
  w.Byte(0);
  // The screen values are not stored in the order of their numbers: 4, 3, 5, then the first flag,
  // 1, 2 and the second flag.
  for (int v : {4, 3, 5}) w.Int32(v);
  w.Byte(1);
  w.Int32(1);
  w.Int32(2);
  w.Byte(0);
  w.Single(1.5f);
  w.Single(2);
  w.Int16(2);
  w.Byte(0);
  w.ShortText("mu");
  w.ShortText("P");
  w.Int32(1);
  w.ShortText("C");
  // A party record is the character record with two additions: Wep follows index 10 and Arm
  // follows index 11, making 22 numbers instead of 20.
  for (size_t i = 0; i < 20; ++i) {
    w.Int16(static_cast<int16_t>(rec[i]));
    if (i == 10) w.Int16(90);  // Wep after StdWep
    if (i == 11) w.Int16(91);  // Arm after StdArm
  }
  w.Byte(0);
  // A byte of 1 goes before an NPC and a byte of 0 follows the last one, so NPCs need no name to
  // mark the end.
  w.Byte(1);
  w.Int32(1);
  w.Int32(2);
  w.Int32(2);
  w.Int16(3);
  w.Int16(4);
  w.Int16(5);
  // The time is stored as what is left to run, 150 - 100 = 50, and not as a clock value, which
  // would mean nothing to a later run.
  w.Int32(50);
  w.Single(3);
  w.Single(4);
  w.ShortText("n");
  w.Int16(1);
  w.Byte(0);

  // Starts as false, so the check below proves that the encoder reported success itself.
  bool ok = false;
  EXPECT_EQ(EncodeGameState(g, "SN", &ok), w.Data());
  EXPECT_TRUE(ok);
}

// A version 1 file written by hand: no equipment in the party records; an event map of 0 by 0.
std::string VersionOneFile() {
  ByteWriter w;
  w.Byte(1);
  w.ShortText("alt");
  w.ShortText("");  // tileset
  w.Int16(0);
  w.Int16(0);
  for (int k = 0; k < 3; ++k) w.Int16(0);
  // Three empty doodad sections: map, character and item doodads.
  for (int s = 0; s < 3; ++s) {
    w.ShortText("");
    for (int k = 0; k < 7; ++k) w.Int16(0);
  }
  for (int k = 0; k < 3; ++k) w.ShortText("");
  w.Int16(0);  // a 0 by 0 map: no tile layer
  w.Int16(0);
  for (int k = 0; k < 3; ++k) w.Int16(0);
  w.ShortText("ev");
  w.ShortText("");
  w.Int16(0);  // 0 by 0 event map: no cells
  w.Int16(0);
  // The spaces around the two set names are there for the trimming check in the version 1 test.
  w.ShortText("  chars.doo ");
  w.Byte(0);
  w.ShortText(" items.doo");
  w.Byte(0);
  for (int k = 0; k < 3; ++k) w.Int32(0);
  w.Byte(0);
  w.Int32(0);
  w.Int32(0);
  w.Byte(0);
  w.Single(4);
  w.Single(5);
  w.Int16(1);
  w.Byte(7);  // any flag byte other than 0 is True
  w.ShortText("");
  w.ShortText("Alt");
  w.Int32(1);
  w.ShortText("Held");
  // The values count up in file order, so a field's value is its position in the record: HP is 1,
  // StdWep 11, StdArm 12 and DooUpAni 20. Reading equipment here would shift the fields after
  // StdWep.
  for (int v = 1; v <= 20; ++v) w.Int16(static_cast<int16_t>(v));
  w.Byte(0);
  w.Byte(0);  // no NPCs
  return w.Data();
}

TEST_F(GameState, VersionOneHasNoEquipment) {
  dir.Write("alt.tmp", VersionOneFile());
  // A marked grid is set up beforehand, so that the checks below can tell an untouched grid from a
  // cleared one.
  loaded.EventCells.Reset(4, 4);
  loaded.EventCells(4, 4).Box = true;
  ASSERT_TRUE(LoadGameState(loaded, "alt.tmp", false));
  ASSERT_EQ(loaded.PartyCount(), 1);
  const Character& c = loaded.Party[1].Char;
  EXPECT_EQ(loaded.Party[1].Name, "Alt");
  EXPECT_EQ(c.Name, "Held");
  EXPECT_EQ(c.HP, 1);
  EXPECT_EQ(c.StdWep, 11);
  EXPECT_EQ(c.StdArm, 12);
  EXPECT_EQ(c.DooUpAni, 20);
  EXPECT_EQ(c.Wep, 0);
  EXPECT_EQ(c.Arm, 0);
  EXPECT_EQ(loaded.NpcCount(), 0);
  EXPECT_EQ(loaded.PlayerX, 4);
  EXPECT_TRUE(loaded.SavingAllowed);
  // Doodad set names are trimmed; a 0 by 0 event map leaves the grid as it was.
  EXPECT_EQ(loaded.CharDoodadSetName, "chars.doo");
  EXPECT_EQ(loaded.ItemDoodadSetName, "items.doo");
  EXPECT_EQ(loaded.EventMapName, "ev");
  EXPECT_EQ(loaded.EventCells.W, 4);
  EXPECT_TRUE(loaded.EventCells(4, 4).Box);
  EXPECT_EQ(loaded.MapWidth, 0);
}

TEST_F(GameState, ZeroSizedMapWritesNoCells) {
  saved.MapWidth = 0;
  saved.MapHeight = 0;
  // The saving game still has a cell in its grid and a 3 by 2 event grid, so it is the map size of
  // 0 that keeps cells out of the file.
  saved.MapCells.Reset(1, 1);
  ASSERT_TRUE(SaveGameState(saved, "temp.tmp", "x"));
  loaded.EventCells.Reset(2, 2);
  ASSERT_TRUE(LoadGameState(loaded, "temp.tmp", false));
  EXPECT_EQ(loaded.MapWidth, 0);
  EXPECT_EQ(loaded.EventCells.W, 2);  // no cells read: the grid stays
  EXPECT_EQ(loaded.Party, saved.Party);
  EXPECT_EQ(loaded.NpcCount(), 2);
}

TEST_F(GameState, EventGridSmallerThanMapIsPadded) {
  // The event layer is written at the map's size of 3 by 2. The five cells that the smaller grid
  // lacks are written as default cells, so the reader still finds the number it expects.
  saved.EventCells.Reset(1, 1);
  saved.EventCells(1, 1).Box = true;
  ASSERT_TRUE(SaveGameState(saved, "temp.tmp", "x"));
  ASSERT_TRUE(LoadGameState(loaded, "temp.tmp", false));
  EXPECT_EQ(loaded.EventCells.W, 3);
  EXPECT_EQ(loaded.EventCells.H, 2);
  EXPECT_TRUE(loaded.EventCells(1, 1).Box);
  EXPECT_EQ(loaded.EventCells(3, 2), EventCell{});
  EXPECT_EQ(loaded.Party, saved.Party);
}

TEST_F(GameState, NamesThatWouldEndAListStayReadable) {
  // An empty name, a tile without successor and an all-zero doodad would each end their list.
  saved.Characters[1].Name = "";
  saved.Party[1].Name = "";
  saved.Tiles[2].Anim = 0;
  saved.Doodads[1] = Doodad{};
  ASSERT_TRUE(SaveGameState(saved, "temp.tmp", "x"));
  ASSERT_TRUE(LoadGameState(loaded, "temp.tmp", false));
  EXPECT_EQ(loaded.Characters[1].Name, "Namenlos");
  EXPECT_EQ(loaded.Party[1].Name, "Namenlos");
  EXPECT_EQ(loaded.TileCount(), 3);
  // The missing successor is replaced by the tile's own number, so tile 2 points at itself. The
  // doodad gets its own number, 1, in the same way.
  EXPECT_EQ(loaded.Tiles[2].Anim, 2);
  EXPECT_EQ(loaded.DoodadCount(), 2);
  EXPECT_EQ(loaded.Doodads[1].Anim, 1);
  EXPECT_EQ(loaded.CharacterCount(), 2);
  // The items follow the renamed character, so their equality shows that the character list was
  // read to its real end.
  EXPECT_EQ(loaded.Items, saved.Items);
  EXPECT_EQ(loaded.NpcCount(), 2);
}

TEST_F(GameState, RefusedPathsAndVersions) {
  EXPECT_FALSE(SaveGameState(saved, "", "x"));
  // A name of blanks alone is refused like an empty one.
  EXPECT_FALSE(SaveGameState(saved, "   ", "x"));
  EXPECT_FALSE(SaveGameState(saved, "..\\outside.tmp", "x"));
  EXPECT_FALSE(LoadGameState(loaded, "", false));
  EXPECT_FALSE(LoadGameState(loaded, "missing.tmp", false));
  EXPECT_FALSE(LoadGameState(loaded, "../outside.tmp", false));

  // The accepted versions are 1 and 2; these lie on either side, and at the top of the byte's
  // range.
  for (int version : {0, 3, 255}) {
    std::string bytes = VersionOneFile();
    bytes[0] = static_cast<char>(version);
    dir.Write("v.tmp", bytes);
    // The marker must survive, which shows that the version is checked before the load changes
    // this field.
    loaded.MapName = "keep";
    EXPECT_FALSE(LoadGameState(loaded, "v.tmp", false));
    EXPECT_EQ(loaded.MapName, "keep");
    EXPECT_TRUE(screen.Calls.empty());
  }
  dir.Write("empty.tmp", "");
  EXPECT_FALSE(LoadGameState(loaded, "empty.tmp", false));
}

TEST_F(GameState, WithAnOverlaySavesGoThereAndLoadsLookThereFirst) {
  TempDir overlay;
  // These bytes are no valid state, so the load below can succeed only by taking the overlay's
  // file. The names differ in case as well, to show that the save does not go to the matching file
  // in the game folder.
  dir.Write("Spiel1.sav", "the game folder's own bytes");
  saved.Overlay = loaded.Overlay = overlay.path();
  ASSERT_TRUE(SaveGameState(saved, "spiel1.sav", "Eins"));
  EXPECT_EQ(dir.Read("Spiel1.sav"), "the game folder's own bytes");
  // Encoding again gives the same bytes because the test's clock stands still.
  EXPECT_EQ(overlay.Read("spiel1.sav"), EncodeGameState(saved, "Eins"));
  ASSERT_TRUE(LoadGameState(loaded, "SPIEL1.SAV", false));
  EXPECT_EQ(loaded.MapName, saved.MapName);
  // A file the game has not written is read from the game folder.
  dir.Write("alt.sav", EncodeGameState(saved, "Alt"));
  // Cleared so that the name checked below has to come from this second load.
  loaded.MapName.clear();
  EXPECT_TRUE(LoadGameState(loaded, "alt.sav", false));
  EXPECT_EQ(loaded.MapName, saved.MapName);
}

TEST_F(GameState, TooLongTextFailsAndKeepsTheOldFile) {
  ASSERT_TRUE(SaveGameState(saved, "temp.tmp", "first"));
  const std::string before = dir.Read("temp.tmp");
  // A short text has one byte for its length, so 255 characters is the most it can hold and 256
  // cannot be written.
  saved.Npcs[1].Script = std::string(256, 'x');
  EXPECT_FALSE(SaveGameState(saved, "temp.tmp", "second"));
  EXPECT_EQ(dir.Read("temp.tmp"), before);
  saved.Npcs[1].Script = "ok";
  // The save's own name is a short text too and falls under the same limit.
  EXPECT_FALSE(SaveGameState(saved, "temp.tmp", std::string(300, 's')));
  EXPECT_EQ(dir.Read("temp.tmp"), before);
}

TEST_F(GameState, TileZeroStopsAfterTheEarlierSections) {
  ASSERT_TRUE(SaveGameState(saved, "temp.tmp", "x"));
  std::string bytes = dir.Read("temp.tmp");
  // Find the tile layer: it follows the map's names and size.
  const std::string marker = std::string("\x09") + "Karte.map" + "\x0E" + "Tiles\\Wald.tle";
  // The search uses two names together because the map's name occurs again in the event map
  // section.
  size_t pos = bytes.find(marker);
  ASSERT_NE(pos, std::string::npos);
  // Skips 1 + 8 bytes of the doodad set name and 4 bytes of size, 13 in all, and lands on the low
  // byte of the first tile. Both bytes are cleared to make the 16-bit value 0.
  pos += marker.size() + 1 + 8 + 4;  // doodad set name "baum.doo", width and height
  bytes[pos] = 0;
  bytes[pos + 1] = 0;
  dir.Write("bad.tmp", bytes);
  // This NPC was there before the load. It is still the only one afterwards because the load
  // stopped before the NPC section.
  loaded.Npcs.Add(Npc{});
  EXPECT_FALSE(LoadGameState(loaded, "bad.tmp", false));
  EXPECT_EQ(loaded.Tiles, saved.Tiles);      // restored before the damage
  EXPECT_EQ(loaded.Doodads, saved.Doodads);
  EXPECT_EQ(loaded.NpcCount(), 1);           // not reached
  EXPECT_TRUE(screen.Calls.empty());
}

TEST_F(GameState, TruncatedAndOversizedFilesFail) {
  ASSERT_TRUE(SaveGameState(saved, "temp.tmp", "x"));
  const std::string bytes = dir.Read("temp.tmp");
  // The cuts miss the final end byte, fall in the middle, and fall inside the first bitmap name: 5
  // bytes hold the version, the save name x, a length and one letter.
  for (size_t cut : {bytes.size() - 1, bytes.size() / 2, size_t{5}}) {
    dir.Write("cut.tmp", bytes.substr(0, cut));
    Game g;
    g.GameRoot = dir.path();
    EXPECT_FALSE(LoadGameState(g, "cut.tmp", false)) << cut;
  }
  // A map size of 32767 by 32767 in a small file is refused without making the grid.
  ByteWriter w;
  w.Byte(2);
  w.ShortText("");
  w.ShortText("");
  for (int k = 0; k < 5; ++k) w.Int16(0);
  for (int s = 0; s < 3; ++s) {
    w.ShortText("");
    for (int k = 0; k < 7; ++k) w.Int16(0);
  }
  for (int k = 0; k < 3; ++k) w.ShortText("");
  // This size asks for 1,073,676,289 cells while the data ends after a single tile value, so the
  // claimed size has to be checked against the bytes that are left.
  w.Int16(32767);
  w.Int16(32767);
  w.Int16(1);
  Game g;
  EXPECT_FALSE(ApplyGameState(g, w.Data(), false));
}

TEST_F(GameState, OnlyTheWholeFileIsWhole) {
  const std::string bytes = EncodeGameState(saved, "x");
  EXPECT_TRUE(GameStateIsWhole(bytes));
  // Every section is read to the last byte, so any shorter piece is damaged.
  for (size_t cut = 0; cut < bytes.size(); ++cut)
    ASSERT_FALSE(GameStateIsWhole(bytes.substr(0, cut))) << cut;
  std::string v3 = bytes;
  // The content is otherwise whole, so the version byte alone must cause the refusal.
  v3[0] = 3;
  EXPECT_FALSE(GameStateIsWhole(v3));
  // The tile layer's tile 0 ends the load halfway, as LoadGameState stops there.
  const std::string marker = std::string("\x09") + "Karte.map" + "\x0E" + "Tiles\\Wald.tle";
  const size_t pos = bytes.find(marker);
  ASSERT_NE(pos, std::string::npos);
  std::string zero = bytes;
  // Offsets 13 and 14 after the marker are the two bytes of the first tile, the same place as in
  // the tile 0 test above.
  zero[pos + marker.size() + 13] = 0;
  zero[pos + marker.size() + 14] = 0;
  EXPECT_FALSE(GameStateIsWhole(zero));
}

TEST_F(GameState, BytesAfterTheEndAndFilesLargerThanAnySnapshotAreRefused) {
  const std::string bytes = EncodeGameState(saved, "x");
  // Zeros are tried because the file itself ends in a 0 byte, and more of them could pass for
  // further end marks.
  for (const std::string& tail : {std::string(1, '\0'), std::string(4096, '\0'), std::string("\x02")}) {
    SCOPED_TRACE(tail.size());
    EXPECT_FALSE(GameStateIsWhole(bytes + tail));
  }
  // A file one byte above the largest snapshot (sparse: nothing of it is ever read).
  dir.Write("gross.sav", bytes);
  std::filesystem::resize_file(dir.path() / "gross.sav", MaxGameStateBytes + 1);
  // The text is filled beforehand to show that a refused read leaves the caller's string as it
  // was.
  std::string read = "unberührt";
  EXPECT_FALSE(ReadGameStateFile(loaded, "gross.sav", read));
  EXPECT_EQ(read, "unberührt");
  EXPECT_FALSE(LoadGameState(loaded, "gross.sav", false));
  // The same bytes at their normal size are read in full, so it was the size that caused the
  // refusal.
  dir.Write("klein.sav", bytes);
  EXPECT_TRUE(ReadGameStateFile(loaded, "klein.sav", read));
  EXPECT_EQ(read, bytes);
}

}  // namespace
