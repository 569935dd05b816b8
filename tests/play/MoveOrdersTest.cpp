// Movement orders ("SETACTOR"): each action, speeds, the player's order.
#include <gtest/gtest.h>

#include "play/FigureMotion.h"
#include "play/PlaySession.h"
#include "PlayFixture.h"
#include "script/World.h"

using namespace playtest;

namespace {

// Gives figures movement orders and checks where they end, which way they face, how they look on
// the way and how many steps they take. The MoveOrders tests run a SETACTOR line from the autoexec
// script in a whole session, while the FigureMotion tests call AdvanceOrder directly on a
// hand-made order. Directions are 1 up, 2 down, 3 left and 4 right, and a step lasts 0.01 seconds.
// FigureOfNpc returns a pointer into the scene's own list, or null when the NPC has no figure
// there.
const SceneFigure* FigureOfNpc(const Scene& s, int n) {
  for (const SceneFigure& f : s.Figures)
    if (!f.IsPlayer && f.NpcIndex == n) return &f;
  return nullptr;
}

// Makes character 2 the NPC with index 1 on (2, 2), away from the player on (5, 5).
std::unique_ptr<PlaySession> WithNpcOrder(FixtureGame& f, const std::string& order,
                                          std::vector<std::string> more = {}) {
  f.AddCharacter("Held", 20);
  f.AddCharacter("Wirt", 10);
  std::vector<std::string> lines = {"ADDNPC 2", "CHANGE NPC\\1\\POS_X\\2",
                                    "CHANGE NPC\\1\\POS_Y\\2"};
  // The extra lines come before the order, so a changed SPEED is already in place when SETACTOR
  // reads it.
  lines.insert(lines.end(), more.begin(), more.end());
  lines.push_back(order);
  f.Autoexec(5, 5, lines);
  return f.Start();
}

}  // namespace

TEST(MoveOrders, EachActionMovesShowsAndTurnsAsItSays) {
  struct Case {
    const char* action;
    float endX;
    int direction;
    int64_t steps;       // until the order has ended
    bool visibleMidway;
    int pictureMidway;   // at a quarter of the first cell
    bool liftedMidway;
  };
  const Case cases[] = {
      {"nothing", 2, 2, 50, true, 2, false},    // stands for the time of two cells
      {"walk", 4, 4, 50, true, 8, false},       // walking picture in the first half cell
      {"turn", 2, 4, 1, true, 4, false},        // turns at once
      {"step", 4, 4, 50, true, 4, false},       // no walking picture
      {"invisible", 4, 4, 50, false, 4, false},
      {"jump", 3, 4, 50, true, 4, true},        // two half cells: one cell on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    FixtureGame f(8, 8);
    // Two cells at 4 a second and, for the jump, two half cells at 2 a second both take half a
    // second, hence the same 50 steps in the table.
    auto s = WithNpcOrder(f, std::string("SETACTOR 1\\[right]\\") +
                                 (std::string(c.action) == "jump" ? "2\\2\\" : "2\\4\\") +
                                 c.action);
    // The run ends in its first step; the order moves from the next.
    Play(*s, "wait 10", 1, false);
    const int64_t ordered = s->StepCount();
    // Two steps at 4 cells a second are 0.08 of a cell, still within the first half, where walk
    // shows picture 8 instead of 4.
    s->Step(), s->Step();
    const SceneFigure* mid = FigureOfNpc(s->CurrentScene(), 1);
    ASSERT_NE(mid, nullptr);
    EXPECT_EQ(mid->Visible, c.visibleMidway);
    EXPECT_EQ(mid->Picture, c.pictureMidway);
    EXPECT_EQ(mid->Lift > 0, c.liftedMidway);
    // Empty input only runs the session on until it is idle, which here means until the order has
    // ended.
    Play(*s, "");
    const Npc& n = s->World().Npcs[1];
    EXPECT_FALSE(n.Move.Active);
    EXPECT_EQ(n.Move.Remaining, 0);
    EXPECT_EQ(n.X, c.endX);
    EXPECT_EQ(n.Y, 2);
    EXPECT_EQ(n.Direction, c.direction);
    // For turn the two steps above have already been made, so 2 is compared with 1 and just fits
    // the tolerance.
    EXPECT_NEAR(static_cast<double>(s->StepCount() - ordered), static_cast<double>(c.steps), 1);
    EXPECT_TRUE(FigureOfNpc(s->CurrentScene(), 1)->Visible);
  }
}

TEST(MoveOrders, SpeedZeroTakesTheNpcsOwnSpeedAndOrdersIgnoreWalls) {
  FixtureGame f(8, 8);
  // Both blocked cells lie on the way from x 2 to x 5.
  f.Cell(3, 2).Walkable = false;
  f.Cell(4, 2).Box = true;
  auto s = WithNpcOrder(f, "SETACTOR 1\\[right]\\3\\0\\walk", {"CHANGE NPC\\1\\SPEED\\2"});
  Play(*s, "wait 10", 1, false);
  const int64_t ordered = s->StepCount();
  Play(*s, "");
  EXPECT_EQ(s->World().Npcs[1].X, 5);
  EXPECT_NEAR(static_cast<double>(s->StepCount() - ordered), 150, 1);  // 3 cells at 2 a second
}

TEST(MoveOrders, ThePlayersOrderMovesThePlayerAndHoldsTheKeys) {
  FixtureGame f(8, 8);
  f.AddCharacter("Held", 20);
  f.Autoexec(2, 2, {"SETACTOR 0\\[down]\\3\\4\\walk"});
  auto s = f.Start();
  // Three cells at 4 a second last about 750 ms, so the key at 100 ms falls into the order and is
  // lost, not kept for later.
  Play(*s, "wait 100\nkey Right\nwait 500");
  EXPECT_EQ(s->World().PlayerY, 5);
  EXPECT_EQ(s->World().PlayerX, 2);  // the key came while the order ran
  EXPECT_EQ(s->World().PlayerDirection, 2);
  Play(*s, "key Right\nwait 500");
  EXPECT_EQ(s->World().PlayerX, 3);
}

TEST(FigureMotion, AFastOrderCoversSeveralCellsInOneStepAndStopsOnTheLast) {
  MoveOrder o;
  o.Active = true;
  o.Direction = 3;
  o.Remaining = o.Distance = 3;
  o.Action = 2;
  Single x = 10, y = 4;
  Long dir = 2;
  FigureMotion m;
  // Moving left from 10, the first call counts 2 whole cells and leaves 1; the second would go
  // beyond the last cell but stops at 7.
  AdvanceOrder(o, x, y, dir, m, 250, 0.01f);  // 2.5 cells a step
  EXPECT_EQ(x, 8);
  EXPECT_EQ(o.Remaining, 1);
  AdvanceOrder(o, x, y, dir, m, 250, 0.01f);
  EXPECT_EQ(x, 7);
  EXPECT_FALSE(o.Active);
  EXPECT_EQ(dir, 3);
}

TEST(FigureMotion, AnOrderWithoutDirectionOrDistanceEndsAtOnce) {
  // Both values lie outside 1 to 4; the order is dropped in the first call and leaves position and
  // facing alone.
  for (Long direction : {0, 5}) {
    MoveOrder o;
    o.Active = true;
    o.Direction = direction;
    o.Remaining = 2;
    o.Action = 2;
    Single x = 3, y = 3;
    Long dir = 2;
    FigureMotion m;
    AdvanceOrder(o, x, y, dir, m, 4, 0.01f);
    EXPECT_FALSE(o.Active);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(dir, 2);
  }
}
