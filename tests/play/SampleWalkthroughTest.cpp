// The sample game played to its end with the shipped walkthrough.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "gamedata/Overlay.h"
#include "play/HeadlessPlay.h"
#include "play/InputScript.h"
#include "play/PlaySession.h"
#include "script/Game.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

const fs::path kGame = fs::path(ZV_SOURCE_DIR) / "games" / "zarvenia";
const fs::path kWalkthrough = fs::path(ZV_SOURCE_DIR) / "tests" / "play" / "zarvenia_walkthrough.txt";

std::string ReadAll(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

std::map<std::string, std::string> Snapshot(const fs::path& root) {
  std::map<std::string, std::string> r;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) r[fs::relative(e.path(), root).string()] = ReadAll(e.path());
  return r;
}

double Var(const Game& g, char c) { return g.ScriptVars[static_cast<size_t>(c - 'A' + 1)].Value.num; }

}  // namespace

TEST(SampleWalkthrough, TheQuestIsDoneWithBothChestsTheFightAndTheReward) {
  const auto before = Snapshot(kGame);
  TempDir overlay;
  PlayOptions o;
  o.GameFolder = kGame;
  o.Overlay = overlay.path();
  PlaySession s(o);
  std::string error;
  ASSERT_TRUE(s.Start(error)) << error;
  InputScript in;
  ASSERT_TRUE(in.Parse(ReadAll(kWalkthrough), error)) << error;
  HeadlessPlay player(s, in);
  HeadlessLimits limits;
  limits.UntilIdle = true;
  player.Run(limits);
  ASSERT_TRUE(player.Spent());
  ASSERT_TRUE(s.Idle());

  const Game& g = s.World();
  EXPECT_EQ(Var(g, 'A'), 3);  // the mayor has paid
  EXPECT_EQ(Var(g, 'C'), 2);  // both chests opened
  EXPECT_EQ(Var(g, 'D'), 1);  // Brunhild came along
  ASSERT_EQ(g.PartyCount(), 2);
  for (int n = 1; n <= 2; ++n) {
    // 20 to 30 for the wolves and 30 from the mayor.
    EXPECT_GE(g.Party[n].Char.EP, 50) << n;
    EXPECT_LE(g.Party[n].Char.EP, 60 + g.Characters[n == 1 ? 1 : 3].EP) << n;
    EXPECT_GT(g.Party[n].Char.HP, 0) << n;
  }
  EXPECT_EQ(g.Items[4].Number, 1);    // Streitaxt from the forest chest
  EXPECT_EQ(g.Items[12].Number, 5);   // three potions and two more from the chest
  EXPECT_EQ(g.Items[14].Number, 1);   // the old key from the house chest
  EXPECT_EQ(g.Items[16].Number, 80);  // 30 gold and the reward of 50
  EXPECT_EQ(g.Items[18].Number, 1);   // the mayor's letter
  EXPECT_FALSE(g.FightMode);
  EXPECT_EQ(g.MapName, "karten\\eichenau.map");
  ASSERT_GE(s.Runs().size(), 6u);
  for (const RunRecord& r : s.Runs()) {
    EXPECT_FALSE(r.Error) << r.Script << ": " << r.Message;
    EXPECT_GE(r.EndStep, 0) << r.Script;
  }
  // The fight's file went to the overlay; the game folder is as it was.
  EXPECT_TRUE(fs::exists(overlay.path() / "temp.tmp"));
  EXPECT_EQ(Snapshot(kGame), before);
}
