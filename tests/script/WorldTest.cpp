// The runtime world's rules: living fighters, levels, probes and the runtime part of the reset.
#include <gtest/gtest.h>

#include "script/Game.h"
#include "script/World.h"

namespace {

// Checks the world's rules on games built by hand, without running a script. Member sets just the
// two fields that decide whether a fighter is alive. Where chance plays a part, g.Random is
// replaced by fixed numbers, so results repeat. The last test fills lists and fields, calls
// ResetGameData and checks what is cleared and what survives.
PartyMember Member(Long state, Integer hp) {
  PartyMember m;
  m.State = state;
  m.Char.HP = hp;
  return m;
}

TEST(World, LevelForExperience) {
  struct Case { Long ep; Integer level; };
  // The cases sit on both sides of the limits. Level n begins above 5 * n * (n - 1) points: level
  // 5 above 100, level 100 above 49500, where it stops rising. Negative points give level 1. The
  // smallest Long is written as a subtraction because 2147483648 does not fit a 32-bit integer.
  const Case cases[] = {{0, 1},   {10, 1},   {11, 2},   {30, 2},          {31, 3},
                        {60, 3},  {61, 4},   {100, 4},  {101, 5},         {-5, 1},
                        {49500, 99}, {49501, 100}, {1000000000, 100}, {-2147483647 - 1, 1}};
  for (const Case& c : cases) EXPECT_EQ(LevelForExperience(c.ep), c.level) << "ep " << c.ep;
}

TEST(World, AliveNeedsStateAndLifePoints) {
  Game g;
  g.Party.Add(Member(1, 0));
  g.Party.Add(Member(0, 10));
  g.Party.Add(Member(1, -3));
  g.Party.Add(Member(1, 5));
  EXPECT_FALSE(IsFighterAlive(g, true, 1));
  EXPECT_FALSE(IsFighterAlive(g, true, 2));
  EXPECT_FALSE(IsFighterAlive(g, true, 3));
  EXPECT_TRUE(IsFighterAlive(g, true, 4));
  // 0 and 5 lie outside the four members and must answer false.
  EXPECT_FALSE(IsFighterAlive(g, true, 0));
  EXPECT_FALSE(IsFighterAlive(g, true, 5));
  EXPECT_EQ(FirstLivingMember(g), 4);

  Enemy e;
  e.State = 1;
  e.Char.HP = 1;
  g.Enemies.Add(e);
  // The second argument picks the list: true for the party, false for the enemies.
  EXPECT_TRUE(IsFighterAlive(g, false, 1));
  EXPECT_FALSE(IsFighterAlive(g, false, 2));
}

TEST(World, FirstLivingMemberOfEmptyOrDeadParty) {
  Game g;
  // 0 means that nobody is alive. It cannot be mistaken for a member, as places start at 1.
  EXPECT_EQ(FirstLivingMember(g), 0);
  g.Party.Add(Member(0, 10));
  g.Party.Add(Member(1, 0));
  EXPECT_EQ(FirstLivingMember(g), 0);
}

TEST(World, ProbeAgainstFixedRandomNumbers) {
  Game g;
  double r = 0;
  // Holds r by reference, so assigning r in the loop sets the number the next roll will draw.
  g.Random = [&r] { return r; };
  struct Case { Integer value, level; double r; bool ok; };
  // A roll succeeds when the random number is not above p = value / (value + level), with the
  // value limited to 100. For 500 against 100, p is 100 / 200, so 0.5 passes and 0.51 fails.
  const Case cases[] = {
      {0, 10, 0.0, true},        // value 0 only succeeds on exactly 0
      {0, 10, 1e-6, false},
      {10, 10, 0.5, true},       // equal value and level: p = 0.5
      {10, 10, 0.5001, false},
      {500, 100, 0.5, true},     // above 100 counts as 100
      {500, 100, 0.51, false},
      {30, 10, 0.75, true},      // p = 30 / 40
      {30, 10, 0.76, false},
      {5, 0, 0.999, true},       // level 0: any positive value succeeds
      {0, 0, 1e-6, false},       // 0 / 0 fails as value 0 does
      {-10, 10, 0.0, false},     // 1 / 0 below zero: p is minus infinity
  };
  for (const Case& c : cases) {
    r = c.r;
    EXPECT_EQ(RollProbe(g, c.value, c.level), c.ok)
        << c.value << " vs " << c.level << " at " << c.r;
  }
}

TEST(World, RandomSingleStaysBelowOne) {
  Game g;
  // This double is below 1 but becomes 1.0f when rounded to float, so the limit must hold after
  // the conversion. The negative source below must come out as 0.
  g.Random = [] { return 0.99999999999; };
  EXPECT_LT(RandomSingle(g), 1.0f);
  g.Random = [] { return -0.5; };
  EXPECT_EQ(RandomSingle(g), 0.0f);
}

TEST(World, ResetEmptiesRuntimeListsAndKeepsTheRest) {
  Game g;
  g.Party.Add(Member(1, 5));
  g.Enemies.Add(Enemy{});
  g.Npcs.Add(Npc{});
  g.PointsPopups.Add(PointsPopup{});
  g.UserList.Add(UserListEntry{});
  g.VooDoos.Add(VooDoo{});
  g.ScriptTexts.Resize(3);
  g.ScriptLevel = 3;
  g.ScriptStarted.Resize(3);
  g.ScriptStarted[3] = true;
  g.ListItemValue = 7;
  g.WorldChanged = true;
  g.PlayerX = 4;
  g.FightMode = true;
  g.EffectKind = 2;
  g.ScriptVars[1].Value = ScriptValue::Number(3);
  g.EventMapName = "a.evn";
  ResetGameData(g);
  EXPECT_EQ(g.PartyCount(), 0);
  EXPECT_EQ(g.EnemyCount(), 0);
  EXPECT_EQ(g.NpcCount(), 0);
  EXPECT_EQ(g.PointsPopupCount(), 0);
  EXPECT_EQ(g.UserListCount(), 0);
  EXPECT_EQ(g.VooDooCount(), 0);
  EXPECT_EQ(g.ScriptLevel, 0);
  EXPECT_EQ(g.ListItemValue, 0);
  EXPECT_FALSE(g.WorldChanged);
  // This list ends with one entry, unlike the lists above, whose counts end at 0.
  EXPECT_EQ(g.ScriptTexts.Count(), 1);
  // Left as they are.
  EXPECT_TRUE(g.ScriptStarted[3]);
  EXPECT_EQ(g.PlayerX, 4);
  EXPECT_TRUE(g.FightMode);
  EXPECT_EQ(g.EffectKind, 2);
  EXPECT_EQ(g.ScriptVars[1].Value.num, 3);
  EXPECT_EQ(g.EventMapName, "a.evn");
}

}  // namespace
