// The animation clock.
#include <gtest/gtest.h>

#include "gamedata/Animation.h"

namespace {

// Follows the shown frames through restarts and ticks. RestartAnimation sets each entry's frame to
// the entry itself, and AdvanceAnimation moves it on to the entry named by the shown one's Anim; a
// number outside the set leaves the frame standing.
TEST(Animation, FramesFollowTheirChainsOneStepPerTick) {
  GameData g;
  // 1 names itself; 2 has Anim 0; 3 -> 4 -> 5 -> 3; 6 points past the end; 7 is negative.
  for (Integer a : {1, 0, 4, 5, 3, 9, -1}) g.Tiles.Add({static_cast<Integer>(g.Tiles.Count() * 10), 0, a});
  RestartAnimation(g);
  ASSERT_EQ(g.TileFrames.Count(), 7);
  std::vector<int> shown3;
  for (int tick = 0; tick < 5; ++tick) {
    shown3.push_back(g.TileFrames[3].X / 10 + 1);
    EXPECT_EQ(g.TileFrames[1], g.Tiles[1]);
    EXPECT_EQ(g.TileFrames[2], g.Tiles[2]);
    EXPECT_EQ(g.TileFrames[6], g.Tiles[6]);
    EXPECT_EQ(g.TileFrames[7], g.Tiles[7]);
    AdvanceAnimation(g);
  }
  EXPECT_EQ(shown3, (std::vector<int>{3, 4, 5, 3, 4}));
  // Entry 4 started one step ahead and stays so.
  EXPECT_EQ(g.TileFrames[4], g.Tiles[3]);  // 4,5,3,4,5,3 -> after 5 ticks: 3
}

TEST(Animation, EditsShowAfterARestartOrWhenTheChainComesBack) {
  GameData g;
  g.Doodads.Add({0, 0, 0, 0, 1, 1, 2});
  g.Doodads.Add({5, 0, 0, 0, 1, 1, 1});
  RestartAnimation(g);
  // The frame is a copy, so the 99 stays unseen until the restart.
  g.Doodads[1].X = 99;
  EXPECT_EQ(g.DoodadFrames[1].X, 0);
  AdvanceAnimation(g);
  EXPECT_EQ(g.DoodadFrames[1].X, 5);
  RestartAnimation(g);
  EXPECT_EQ(g.DoodadFrames[1].X, 99);
}

TEST(Animation, EmptySetsKeepTheirFramesAndAllFourSetsAdvance) {
  GameData g;
  // A leftover frame without any tile behind it, which neither restart nor tick may touch.
  g.TileFrames.Add({7, 7, 7});
  for (OneBasedList<Doodad>* s : {&g.Doodads, &g.CharDoodads, &g.ItemDoodads}) {
    s->Add({1, 0, 0, 0, 0, 0, 2});
    s->Add({2, 0, 0, 0, 0, 0, 1});
  }
  RestartAnimation(g);
  EXPECT_EQ(g.TileFrames.Count(), 1);  // count 0: untouched
  AdvanceAnimation(g);
  EXPECT_EQ(g.TileFrames[1], (Tile{7, 7, 7}));
  EXPECT_EQ(g.DoodadFrames[1].X, 2);
  EXPECT_EQ(g.CharDoodadFrames[1].X, 2);
  EXPECT_EQ(g.ItemDoodadFrames[2].X, 1);
}

}  // namespace
