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

// The sample game played with its writes in overlay.
PlayOptions SampleOn(const TempDir& overlay) {
  PlayOptions o;
  o.GameFolder = kGame;
  o.Overlay = overlay.path();
  return o;
}

}  // namespace

TEST(SampleWalkthrough, TheQuestIsDoneWithBothChestsTheFightAndTheReward) {
  const auto before = Snapshot(kGame);
  TempDir overlay;
  const PlayOptions o = SampleOn(overlay);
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

namespace {

// The walkthrough's lines from the first one starting with `from` (from the top for "") up to
// the first one starting with `to` after it (to the end for ""), as input text of their own.
std::string WalkthroughPart(const std::string& from, const std::string& to, int afterTo = 0) {
  const std::string all = ReadAll(kWalkthrough);
  std::string part;
  bool in = from.empty();
  size_t pos = 0;
  while (pos < all.size()) {
    const size_t end = std::min(all.find('\n', pos), all.size());
    const std::string line = all.substr(pos, end - pos);
    pos = end + 1;
    if (!in && line.rfind(from, 0) == 0) in = true;
    if (in && !to.empty() && line.rfind(to, 0) == 0 && afterTo-- <= 0) break;
    if (in) part += line + "\n";
  }
  return part;
}

void PlayInput(PlaySession& s, const std::string& text, bool untilIdle) {
  InputScript in;
  std::string error;
  ASSERT_TRUE(in.Parse(text, error)) << error;
  HeadlessPlay player(s, in);
  HeadlessLimits limits;
  limits.UntilIdle = untilIdle;
  limits.MaxSteps = s.StepCount() + 60000;
  player.Run(limits);
  ASSERT_EQ(player.Error(), "");
  ASSERT_TRUE(player.Spent());
}

}  // namespace

// The playtest saves in the middle of the fight against the wolves; a later playtest loads the
// slot at once, fights on, and the rest of the walkthrough ends the quest as the whole one does.
TEST(SampleWalkthrough, SavedMidFightInThePlaytestLoadedAndPlayedOnToTheEnd) {
  const auto before = Snapshot(kGame);
  TempDir overlay;
  const PlayOptions o = SampleOn(overlay);
  std::string error;
  double enemyHp = 0;
  {
    PlaySession s(o);
    ASSERT_TRUE(s.Start(error)) << error;
    // Up to the fight (past the mayor's question), and through the first member's first blow
    // (its two choices).
    PlayInput(s, WalkthroughPart("", "choose", 3), false);
    ASSERT_TRUE(s.World().FightRunning);
    ASSERT_EQ(Var(s.World(), 'A'), 1);
    ASSERT_EQ(Var(s.World(), 'C'), 2);
    ASSERT_EQ(s.World().PartyCount(), 2);
    EXPECT_FALSE(s.SaveSlot(1)) << "the game's own rules: no save during the fight's run";
    ASSERT_TRUE(s.SaveSlot(1, true));
    for (int n = 1; n <= s.World().EnemyCount(); ++n) enemyHp += s.World().Enemies[n].Char.HP;
  }
  PlaySession t(o);
  ASSERT_TRUE(t.Start(error)) << error;
  ASSERT_TRUE(t.LoadSlot(1, true));
  {
    const Game& g = t.World();
    EXPECT_TRUE(g.FightMode);
    EXPECT_TRUE(g.FightRunning);
    EXPECT_TRUE(t.RunActive());
    EXPECT_EQ(Var(g, 'A'), 1);
    EXPECT_EQ(Var(g, 'C'), 2);
    EXPECT_EQ(Var(g, 'D'), 1);
    ASSERT_EQ(g.PartyCount(), 2);
    double hp = 0;
    for (int n = 1; n <= g.EnemyCount(); ++n) hp += g.Enemies[n].Char.HP;
    EXPECT_EQ(hp, enemyHp) << "the wolves are as hurt as when the slot was saved";
  }
  // The rest of the fight, fought as a player would: every blow goes to the first target,
  // every message is read.
  for (int i = 0; i < 20000 && (t.World().FightMode || t.RunActive()); ++i) {
    const WaitKind k = t.CurrentScene().Dialog.Kind;
    if (k == WaitKind::Message) t.Press(PlayKey::Enter), t.Release(PlayKey::Enter);
    if (t.ChoiceOpen()) t.Input({InputEvent::Kind::Choose, PlayKey::None, {}, 1});
    ASSERT_NE(k, WaitKind::GameOver);
    t.Step();
  }
  ASSERT_FALSE(t.World().FightMode);
  ASSERT_FALSE(t.RunActive());
  EXPECT_EQ(Var(t.World(), 'A'), 2) << "the wolves are beaten";
  PlayInput(t, WalkthroughPart("# Zurueck zum Buergermeister", ""), true);

  const Game& g = t.World();
  EXPECT_EQ(Var(g, 'A'), 3);  // the mayor has paid
  EXPECT_EQ(Var(g, 'C'), 2);
  EXPECT_EQ(Var(g, 'D'), 1);
  EXPECT_EQ(g.Items[4].Number, 1);    // Streitaxt from the forest chest
  EXPECT_EQ(g.Items[16].Number, 80);  // 30 gold and the reward of 50
  EXPECT_EQ(g.Items[18].Number, 1);   // the mayor's letter
  EXPECT_EQ(g.MapName, "karten\\eichenau.map");
  for (const RunRecord& r : t.Runs()) EXPECT_FALSE(r.Error) << r.Script << ": " << r.Message;
  EXPECT_EQ(Snapshot(kGame), before);
}

// The mayor asks whether the hero drives the wolves away: the question stands above its two
// answers; "Ja" gives the quest and the letter, "Noch nicht" leaves both for the next visit.
TEST(SampleWalkthrough, TheMayorsQuestionStandsAboveItsAnswersAndOnlyYesGivesTheQuest) {
  const struct {
    int answer;
    double quest;
    int letters;
    const char* reply;
  } cases[] = {{1, 1, 1, "Gotthold: Das Dorf wird es dir lohnen."},
               {2, 0, 0, "Gotthold: \xDC" "berlege es dir nicht zu lange."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    TempDir overlay;
    const PlayOptions o = SampleOn(overlay);
    PlaySession s(o);
    std::string error;
    ASSERT_TRUE(s.Start(error)) << error;
    PlayInput(s, WalkthroughPart("", "choose"), false);
    const SceneDialog& d = s.CurrentScene().Dialog;
    ASSERT_EQ(d.Kind, WaitKind::UserList);
    std::string question;
    for (const std::string& l : d.Lines) question += l + " ";
    EXPECT_NE(question.find("ist unsere Quelle versiegt. Vertreibst du sie?"), std::string::npos) << question;
    ASSERT_EQ(d.Entries.size(), 2u);
    EXPECT_EQ(d.Entries[0].Text, "Ja, ich vertreibe die W\xF6lfe.");
    EXPECT_EQ(d.Entries[1].Text, "Noch nicht.");
    PlayInput(s, "choose " + std::to_string(c.answer) + "\nwait 100", false);
    ASSERT_EQ(s.CurrentScene().Dialog.Kind, WaitKind::Message);
    EXPECT_EQ(s.CurrentScene().Dialog.Lines.at(0).rfind(c.reply, 0), 0u) << s.CurrentScene().Dialog.Lines[0];
    PlayInput(s, "key Enter\nwait 100", true);
    EXPECT_EQ(Var(s.World(), 'A'), c.quest);
    EXPECT_EQ(s.World().Items[18].Number, c.letters);
  }
}

// Saved in the playtest while the mayor's answers wait: a later playtest loads the slot, shows
// the answers under their question again, and the quest goes on from the answer.
TEST(SampleWalkthrough, SavedAtTheMayorsAnswersTheQuestionComesBackAboveThem) {
  TempDir overlay;
  const PlayOptions o = SampleOn(overlay);
  std::string error;
  std::vector<std::string> asked;
  {
    PlaySession s(o);
    ASSERT_TRUE(s.Start(error)) << error;
    PlayInput(s, WalkthroughPart("", "choose"), false);
    ASSERT_EQ(s.CurrentScene().Dialog.Kind, WaitKind::UserList);
    asked = s.CurrentScene().Dialog.Lines;
    ASSERT_FALSE(asked.empty());
    ASSERT_TRUE(s.SaveSlot(2, true));
  }
  PlaySession t(o);
  ASSERT_TRUE(t.Start(error)) << error;
  ASSERT_TRUE(t.LoadSlot(2, true));
  const SceneDialog& d = t.CurrentScene().Dialog;
  ASSERT_EQ(d.Kind, WaitKind::UserList);
  EXPECT_EQ(d.Entries.size(), 2u);
  EXPECT_EQ(d.Lines, asked);
  PlayInput(t, "choose 1\nwait 100\nkey Enter\nwait 100", true);
  EXPECT_EQ(Var(t.World(), 'A'), 1);
  EXPECT_EQ(t.World().Items[18].Number, 1);
  EXPECT_FALSE(t.RunActive());
}
