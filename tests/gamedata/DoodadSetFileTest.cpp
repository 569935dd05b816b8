// The doodad set file: records, end marker, the three kinds.
#include <gtest/gtest.h>

#include "gamedata/AssetFiles.h"
#include "gamedata/AssetFixture.h"

namespace {

// Reads and writes doodad sets as byte strings and as files. A set is a version byte, the bitmap's
// name and records of seven 16-bit values, ended by a record of zeros. The kind passed to the
// loader decides which of the game's three sets is filled, and each keeps its own name, bitmap and
// frames.
const std::string kSet = B({1}) + S("Baum.bmp") + I({0, 0, 16, 0, 16, 16, 2}) +
                         I({0, 16, 16, 16, 16, 16, 1}) + I({0, 0, 0, 0, 0, 0, 0});

TEST(DoodadSetFile, ReadsRecordsUntilTheEndMarkerAndRoundTrips) {
  TempGame t;
  t.dir.Write("baum.doo", kSet);
  ASSERT_TRUE(LoadDoodadSet(t.g, "Baum.doo", MapDoodads));
  // The name is kept as it was asked for, although the file is spelled baum.doo.
  EXPECT_EQ(t.g.DoodadSetName, "Baum.doo");
  EXPECT_EQ(t.g.DoodadBitmap, "Baum.bmp");
  ASSERT_EQ(t.g.DoodadCount(), 2);
  EXPECT_EQ(t.g.Doodads[1], (Doodad{0, 0, 16, 0, 16, 16, 2}));
  EXPECT_EQ(t.g.Doodads[2], (Doodad{0, 16, 16, 16, 16, 16, 1}));
  EXPECT_EQ(t.g.DoodadFrames.Count(), 2);
  ASSERT_TRUE(SaveDoodadSet(t.g));
  EXPECT_EQ(t.dir.Read("baum.doo"), kSet);
}

TEST(DoodadSetFile, ListEnds) {
  // Version 1 and an empty bitmap name.
  const std::string head = B({1, 0});
  struct Case {
    const char* what;
    std::string tail;
    int count;
    const char* damage;
  } cases[] = {
      {"only the end marker", std::string(14, '\0'), 0, ""},
      {"no end marker", I({1, 1, 1, 1, 1, 1, 1}), 1, "truncated file: the doodad list has no end marker"},
      {"record cut short", I({1, 1, 1, 1, 1, 1, 1}) + I({2, 2}), 2, "truncated file: doodad 2 is cut short"},
      {"zero record in the middle", I({1, 1, 1, 1, 1, 1, 1}) + std::string(14, '\0') + I({3, 3, 3, 3, 3, 3, 3}),
       1, "14 bytes after the end marker"},
  };
  for (const Case& c : cases) {
    GameData g;
    DecodeReport r;
    ASSERT_TRUE(DecodeDoodadSet(g, head + c.tail, MapDoodads, &r)) << c.what;
    EXPECT_EQ(g.DoodadCount(), c.count) << c.what;
    EXPECT_EQ(r.damage, c.damage) << c.what;
  }
}

TEST(DoodadSetFile, KindsFillTheirOwnSet) {
  TempGame t;
  t.dir.Write("baum.doo", kSet);
  ASSERT_TRUE(LoadDoodadSet(t.g, "baum.doo", MapDoodads));
  ASSERT_TRUE(LoadDoodadSet(t.g, "baum.doo", CharDoodadSet));
  EXPECT_EQ(t.g.CharDoodadSetName, "baum.doo");
  EXPECT_EQ(t.g.CharDoodadBitmap, "Baum.bmp");
  EXPECT_EQ(t.g.CharDoodadCount(), 2);
  EXPECT_EQ(t.g.CharDoodadFrames.Count(), 2);
  // An empty name succeeds without a file and clears that kind.
  ASSERT_TRUE(LoadDoodadSet(t.g, "", CharDoodadSet));
  EXPECT_EQ(t.g.CharDoodadCount(), 0);
  EXPECT_EQ(t.g.CharDoodadSetName, "");
  EXPECT_EQ(t.g.DoodadCount(), 2);  // the map's set is untouched
  ASSERT_TRUE(LoadDoodadSet(t.g, "baum.doo", ItemDoodadSet));
  EXPECT_EQ(t.g.ItemDoodadCount(), 2);
  ASSERT_TRUE(LoadDoodadSet(t.g, "baum.doo", 7));  // reads, keeps nothing
  EXPECT_FALSE(LoadDoodadSet(t.g, "none.doo", MapDoodads));
  // Neither the unknown kind 7 nor the missing file replaced the set loaded before.
  EXPECT_EQ(t.g.DoodadSetName, "baum.doo");
}

TEST(DoodadSetFile, ScalesAllButAnim) {
  GameData g;
  g.CoordScale = 0.5f;
  ASSERT_TRUE(DecodeDoodadSet(g, B({1, 0}) + I({1, 3, 5, 7, 9, 11, 3}), MapDoodads));
  // Halves round to the even neighbour: 3 becomes 1.5 and then 2, 5 becomes 2.5 and also 2. Anim
  // is an entry number, not a coordinate, and stays 3.
  EXPECT_EQ(g.Doodads[1], (Doodad{0, 2, 2, 4, 4, 6, 3}));
}

TEST(DoodadSetFile, WrongVersionChangesNothing) {
  GameData g;
  // Filled first, so that the failed decode has something it could have overwritten.
  ASSERT_TRUE(DecodeDoodadSet(g, kSet, MapDoodads));
  DecodeReport r;
  EXPECT_FALSE(DecodeDoodadSet(g, B({3, 0}), MapDoodads, &r));
  EXPECT_EQ(r.error, "wrong version byte 3 (expected 1)");
  EXPECT_EQ(g.DoodadCount(), 2);
  EXPECT_EQ(g.DoodadBitmap, "Baum.bmp");
}

TEST(DoodadSetFile, EmptySetIsHeaderAndMarker) {
  GameData g;
  g.DoodadBitmap = "";
  EXPECT_EQ(EncodeDoodadSet(g), B({1, 0}) + std::string(14, '\0'));
}

}  // namespace
