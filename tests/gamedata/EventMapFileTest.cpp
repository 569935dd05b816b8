// The event map file: cell records, sizes, the map it belongs to.
#include <gtest/gtest.h>

#include "gamedata/AssetFiles.h"
#include "gamedata/AssetFixture.h"

namespace {

// 2x1: cell (1,1) has all four scripts, walkable, no box; cell (2,1) is empty but has a box.
const std::string kEvents = B({1}) + S("Karte.map") + I({2, 1}) + S("in.skr") + S("out.skr") +
                            S("use.skr") + S("push.skr") + B({1, 0}) + B({0, 0, 0, 0, 0, 1});
// I({2, 1}) gives this map the 2x1 size of kEvents, so map and event grid agree when they are
// loaded together.
const std::string kMap = B({1, 0, 0}) + I({2, 1}) + I({1, 1}) + I({0, 0, 0});

TEST(EventMapFile, ReadsCellsInFileOrder) {
  GameData g;
  DecodeReport r;
  ASSERT_TRUE(DecodeEventMap(g, kEvents, &r));
  EXPECT_EQ(r.damage, "");
  EXPECT_EQ(g.EventMapMapName, "Karte.map");
  ASSERT_EQ(g.EventCells.W, 2);
  const EventCell& a = g.EventCells(1, 1);
  EXPECT_EQ(a.EnterScript, "in.skr");
  EXPECT_EQ(a.LeaveScript, "out.skr");
  EXPECT_EQ(a.UseScript, "use.skr");
  EXPECT_EQ(a.PushScript, "push.skr");
  EXPECT_TRUE(a.Walkable);
  EXPECT_FALSE(a.Box);
  // The file stores Walkable before Box, but the initializer lists Box first: the bytes {0, 1} of
  // cell (2,1) must come out as {true, false} here.
  EXPECT_EQ(g.EventCells(2, 1), (EventCell{"", "", "", "", true, false}));
}

TEST(EventMapFile, LoadsItsMapAndRoundTrips) {
  TempGame t;
  t.dir.Write("events.evn", kEvents);
  t.dir.Write("karte.map", kMap);
  // The event file asks for "Karte.map" while the disk has "karte.map", so the map is found
  // regardless of case, and both names keep the spelling they were asked for.
  ASSERT_TRUE(LoadEventMap(t.g, "Events.evn", true));
  EXPECT_EQ(t.g.EventMapName, "Events.evn");
  EXPECT_EQ(t.g.MapName, "Karte.map");
  EXPECT_EQ(t.g.MapWidth, 2);
  ASSERT_TRUE(SaveEventMap(t.g));
  EXPECT_EQ(t.dir.Read("events.evn"), kEvents);
}

TEST(EventMapFile, FlagByteOtherThanOneIsFalse) {
  GameData g;
  // The header is version 1, an empty map name and size 1x1; after four empty scripts come the
  // flag bytes 2 and 255. A flag is set by the value 1, not by any nonzero byte.
  ASSERT_TRUE(DecodeEventMap(g, B({1, 0}) + I({1, 1}) + B({0, 0, 0, 0, 2, 255})));
  EXPECT_FALSE(g.EventCells(1, 1).Walkable);
  EXPECT_FALSE(g.EventCells(1, 1).Box);
}

TEST(EventMapFile, WithoutMapTakesTheLoadedMapsName) {
  TempGame t;
  t.dir.Write("events.evn", kEvents);
  t.g.MapName = "Andere.map";
  ASSERT_TRUE(LoadEventMap(t.g, "events.evn", false));
  EXPECT_EQ(t.g.EventMapMapName, "Andere.map");
  EXPECT_EQ(t.g.MapName, "Andere.map");
}

TEST(EventMapFile, ZeroSizeKeepsTheCellsAsTheyWere) {
  TempGame t;
  GameData& g = t.g;
  ASSERT_TRUE(DecodeEventMap(g, kEvents));
  // A size of 0x0 is accepted: the new map name is taken over, but the grid of the previous decode
  // stays.
  ASSERT_TRUE(DecodeEventMap(g, B({1}) + S("x.map") + I({0, 0})));
  EXPECT_EQ(g.EventMapMapName, "x.map");
  EXPECT_EQ(g.EventCells.W, 2);
  EXPECT_EQ(g.EventCells(1, 1).EnterScript, "in.skr");
}

TEST(EventMapFile, EmptyNameUnloadsEverything) {
  TempGame t;
  t.dir.Write("events.evn", kEvents);
  t.dir.Write("karte.map", kMap);
  ASSERT_TRUE(LoadEventMap(t.g, "events.evn", true));
  // Passing false does not spare the map here: unloading the event map clears the loaded map too.
  ASSERT_TRUE(LoadEventMap(t.g, "", false));
  EXPECT_EQ(t.g.EventMapName, "");
  EXPECT_EQ(t.g.EventMapMapName, "");
  EXPECT_EQ(t.g.EventCells.cells.size(), 1u);
  EXPECT_EQ(t.g.MapWidth, 0);
}

TEST(EventMapFile, RefusesDamagedHeadersBeforeMakingTheGrid) {
  struct Case {
    std::string bytes;
    const char* error;
  } cases[] = {
      {B({0}) + S("m") + I({1, 1}), "wrong version byte 0 (expected 1)"},
      {B({1}) + S("m") + B({1}), "truncated file: the header is cut short"},
      {B({1}) + S("m") + I({-2, 3}), "invalid event map size -2x3"},
      {B({1}) + S("m") + I({0, -1}), "invalid event map size 0x-1"},
      {B({1}) + S("m") + I({32767, 32767}) + B({0, 0, 0, 0, 0, 0}),
       "truncated file: an event map of 32767x32767 cells needs at least 6442057734 bytes, the "
       "file holds 6"},
  };
  for (const Case& c : cases) {
    GameData g;
    // A good file is decoded first so that the checks below can show that a refused one changes
    // neither name nor grid.
    ASSERT_TRUE(DecodeEventMap(g, kEvents));
    DecodeReport r;
    EXPECT_FALSE(DecodeEventMap(g, c.bytes, &r));
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(g.EventMapMapName, "Karte.map");
    EXPECT_EQ(g.EventCells.W, 2);
  }
}

TEST(EventMapFile, SaveWritesTheMapsSizeAndFillsMissingCellsEmpty) {
  TempGame t;
  t.g.EventMapName = "e.evn";
  t.g.EventMapMapName = "k.map";
  t.g.MapWidth = 2;
  t.g.MapHeight = 2;
  t.g.EventCells.Reset(1, 1);
  t.g.EventCells(1, 1).Box = true;
  ASSERT_TRUE(SaveEventMap(t.g));
  // Four cells of at least 6 bytes each: the one cell in the grid supplies its box flag, the other
  // three become 3 * 6 = 18 zero bytes.
  EXPECT_EQ(t.dir.Read("e.evn"), B({1}) + S("k.map") + I({2, 2}) + B({0, 0, 0, 0, 0, 1}) +
                                     std::string(18, '\0'));
}

TEST(EventMapFile, SaveRefusesEmptyNamesAndLongScriptNames) {
  TempGame t;
  t.g.EventMapName = " ";
  EXPECT_FALSE(SaveEventMap(t.g));
  t.g.EventMapName = "e.evn";
  t.g.MapWidth = t.g.MapHeight = 1;
  // The limit is 255 characters, and the refusal must come before a file is created.
  t.g.EventCells(1, 1).PushScript = std::string(256, 's');
  EXPECT_FALSE(SaveEventMap(t.g));
  EXPECT_FALSE(t.dir.Exists("e.evn"));
}

}  // namespace
