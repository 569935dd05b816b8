// The input file: its lines, its errors with line numbers, and recordings that play back.
#include <gtest/gtest.h>

#include "play/InputRecording.h"
#include "play/InputScript.h"
#include "play/PlaySession.h"
#include "PlayFixture.h"

using namespace playtest;

namespace {
using K = InputEvent::Kind;
}  // namespace

// One step is 10 ms, and the events carry the step reached by the lines before them. Waits and
// holds round up to whole steps: wait 500 ends at step 50, and hold up 755 takes 76 steps, from 51
// to 127. A key line is a press with its release one step later, and the clock moves on with it.
// type and choose take no step of their own.
TEST(InputScript, LinesBecomeEventsAtTheirSteps) {
  InputScript in;
  std::string error;
  // Upper and lower case of a key name do not matter, Esc has two names and d stands for Right. A
  // # starts a comment after a wait, but after type it belongs to the text.
  ASSERT_TRUE(in.Parse("# Anfang\n\nwait 500   # eine halbe Sekunde\nkey Right\n"
                       "hold up 755\ntype Alrik # der Name\nchoose 2\nwait 5\n"
                       "press ESC\nrelease Escape\nkey d\r\n",
                       error))
      << error;
  const auto& e = in.Events();
  ASSERT_EQ(e.size(), 10u);
  const std::vector<std::pair<int64_t, InputEvent>> expected = {
      {50, {K::Press, PlayKey::Right, {}, 0}},   {51, {K::Release, PlayKey::Right, {}, 0}},
      {51, {K::Press, PlayKey::Up, {}, 0}},      {127, {K::Release, PlayKey::Up, {}, 0}},
      {127, {K::Type, PlayKey::None, "Alrik # der Name", 0}},
      {127, {K::Choose, PlayKey::None, {}, 2}},  {128, {K::Press, PlayKey::Esc, {}, 0}},
      {128, {K::Release, PlayKey::Esc, {}, 0}},  {128, {K::Press, PlayKey::Right, {}, 0}},
      {129, {K::Release, PlayKey::Right, {}, 0}},
  };
  for (size_t i = 0; i < e.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(e[i].Step, expected[i].first);
    EXPECT_EQ(e[i].Event, expected[i].second);
    // Events 4 and 5 are the type and the choose. They alone are held until a dialog can take
    // them; keys go in at their step.
    EXPECT_EQ(e[i].WaitsForDialog, i == 4 || i == 5);
  }
  // The end is the release of the last key: wait 5 rounds up to one step, 127 to 128, and the key
  // adds another.
  EXPECT_EQ(in.EndStep(), 129);
}

TEST(InputScript, ABadLineIsRefusedWithItsNumber) {
  // The limits are tried just past their edge: 100000001 ms is one too many, 4097 characters
  // likewise, and hold refuses 0. A map must stand in quotes, the event map may be empty quotes
  // but not left out, and cells count from 1. here, fight and startmenu share one place at the
  // top, so a fight after startmenu is refused as a second start.
  const std::pair<std::string, const char*> cases[] = {
      {"wait 10\njump 3", "line 2: unknown input 'jump'"},
      {"key Tab", "line 1: unknown key 'Tab'"},
      {"\n\nwait -5", "line 3: wait needs milliseconds"},
      {"wait 1.5", "line 1: wait needs milliseconds"},
      {"hold Up", "line 1: hold needs a key and milliseconds"},
      {"hold Up 0", "line 1: hold needs a key and milliseconds"},
      {"key Up Down", "line 1: unexpected 'Down'"},
      {"choose 0", "line 1: choose needs an entry number"},
      {"choose", "line 1: choose needs an entry number"},
      {"press", "line 1: press needs a key"},
      {"wait 100000001", "line 1: wait needs milliseconds from 0 to 100000000"},
      {"hold Up 100000001", "line 1: hold needs a key and milliseconds from 1 to 100000000"},
      {"wait 10\rjump", "line 2: unknown input 'jump'"},
      {"here \"a.map\" 3 4", "line 1: here needs a map, an event map"},
      {"here \"a.map\" \"\" 0 4", "line 1: here needs a map, an event map"},
      {"fight \"a.map\" 3 x", "line 1: fight: an enemy is a character's number"},
      {"fight a.map 3", "line 1: fight needs a map"},
      {"wait 10\nhere \"a.map\" \"\" 3 4", "line 2: here comes once, before every other line"},
      {"fight \"a.map\"\nfight \"a.map\"", "line 2: fight comes once"},
      {"startmenu now", "line 1: startmenu takes nothing after it"},
      {"startmenu\nfight \"a.map\"", "line 2: fight comes once"},
      {"wait 1\ntype " + std::string(4097, 'x'), "line 2: type takes at most 4096 characters"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    InputScript in;
    std::string error;
    EXPECT_FALSE(in.Parse(text, error));
    // Only the beginning is compared, so a message may go on with further help after the expected
    // words.
    EXPECT_EQ(error.substr(0, std::string(message).size()), message) << error;
  }
}

TEST(InputRecording, ARecordedSessionPlaysBackToTheSameWorld) {
  // Both worlds are built by the same steps, so a difference at the end can only come from the
  // replay. The blocked cell two to the right of the start runs a script when pushed, which counts
  // in A and asks for a text.
  auto build = [](FixtureGame& f) {
    f.AddCharacter("Held", 20);
    f.Cell(4, 2).Walkable = false;
    f.Cell(4, 2).PushScript = "stoss.skr";
    f.Script("stoss.skr", {"I [a]", "A [i]+1", "INPUTTEXT \"Wer?\"\\\"Niemand\""});
    f.Autoexec(2, 2, {});
  };
  InputRecording rec;
  FixtureGame f1(8, 8);
  build(f1);
  auto live = f1.Start();
  // The recorder holds a reference to rec, which is declared before the session and so outlives
  // it.
  live->Recorder = [&](int64_t step, const InputEvent& e) { rec.Add(step, e); };
  // Keys held across each other, a push, a text edited and confirmed with Enter.
  auto steps = [&](int n) {
    for (int i = 0; i < n; ++i) live->Step();
  };
  steps(3);
  live->Press(PlayKey::Right);
  steps(30);
  // Down goes in at step 33 while Right is held until step 40, so the two holds overlap and cannot
  // be played back as one key after the other.
  live->Press(PlayKey::Down);
  steps(7);
  live->Release(PlayKey::Right);
  steps(40);
  live->Release(PlayKey::Down);
  // Up goes down in the same step in which Down is let go; the recording has to keep the order of
  // events within a step.
  live->Press(PlayKey::Up);
  steps(60);
  live->Release(PlayKey::Up);
  live->Press(PlayKey::Right);
  // Press and release with no step between them, shorter than a key line can make it.
  live->Release(PlayKey::Right);
  steps(40);
  live->EditText("Wanderer");
  live->Press(PlayKey::Enter);
  live->Release(PlayKey::Enter);
  steps(20);

  FixtureGame f2(8, 8);
  build(f2);
  auto replay = f2.Start();
  // The recording is written out as input text and parsed again, so this checks the text form too,
  // not just the stored events. The replay is then stepped up to the live session's count, since
  // the worlds are compared at the same step.
  Play(*replay, rec.Text(live->StepCount()), 6000, false);
  while (replay->StepCount() < live->StepCount()) replay->Step();
  const Game& a = live->World();
  const Game& b = replay->World();
  EXPECT_EQ(b.PlayerX, a.PlayerX);
  EXPECT_EQ(b.PlayerY, a.PlayerY);
  EXPECT_EQ(b.PlayerDirection, a.PlayerDirection);
  EXPECT_EQ(b.InputText, "Wanderer");
  EXPECT_EQ(a.InputText, "Wanderer");
  EXPECT_EQ(Var(*replay, 'A'), Var(*live, 'A'));
  EXPECT_EQ(replay->Runs(), live->Runs());
  // At least two runs show that the push script ran besides the autoexec; otherwise equal runs
  // would prove little.
  EXPECT_GE(live->Runs().size(), 2u);
}

TEST(HeadlessPlay, TypeAndChooseWaitForTheirDialogAndTheRestMovesOn) {
  FixtureGame f(6, 6);
  f.AddCharacter("Held", 20);
  f.Autoexec(2, 2, {"SHOWMOVIE 500", "ADDLISTITEM \"a\"\\1", "ADDLISTITEM \"b\"\\2", "SHOWLIST",
                    "A [listitemval]", "SHOWMOVIE 300", "INPUTTEXT \"?\"", "B 1"});
  auto s = f.Start();
  // The choice waits out the first sequence, the text the second; the key after the text comes
  // 200 ms after the text was taken, not 200 ms after the start.
  Play(*s, "choose 2\ntype Ja\nwait 200\nkey Right\nwait 400");
  // The second entry was added with the value 2, and the script copies the chosen value into A.
  EXPECT_EQ(Var(*s, 'A'), 2);
  EXPECT_EQ(s->World().InputText, "Ja");
  EXPECT_EQ(Var(*s, 'B'), 1);
  EXPECT_EQ(s->World().PlayerX, 3);
  // 500 ms and 300 ms of sequences, the 200 ms wait and a cell of walking at the least.
  EXPECT_GE(s->StepCount(), 50 + 30 + 20 + 25);
}

// These inputs all parse; whether an entry exists is known only when the choice is open. The list
// has two entries, the menu Esc opens has six, and its first entry leads to a choice of one. An
// entry beyond the count, or a dialog that can no longer come, ends the play with the line's
// number.
TEST(HeadlessPlay, AnInputLineThePlayCannotTakeStopsItWithItsLine) {
  struct Case {
    const char* input;
    const char* error;
  };
  const Case cases[] = {
      {"choose 3\nchoose 1", "line 1: choose 3, but the open choice has 2 entries"},
      {"choose 2\nwait 100\nkey Esc\nchoose 7", "line 4: choose 7, but the open choice has 6 entries"},
      {"choose 2\nwait 100\nkey Esc\nchoose 1\nchoose 2", "line 5: choose 2, but the open choice has 1 entry"},
      // Once the script has ended only a key could open a dialog, and the keys wait behind.
      {"choose 2\nwait 50\nchoose 1\nkey Esc",
       "line 3: choose waits for a choice, but none is open and no script runs"},
      {"choose 1\ntype Alrik", "line 2: type waits for a text input, but none is open and no script runs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    FixtureGame f(6, 6);
    f.AddCharacter("Held", 20);
    f.Autoexec(2, 2, {"ADDLISTITEM \"a\"\\1", "ADDLISTITEM \"b\"\\2", "SHOWLIST",
                      "A [listitemval]"});
    auto s = f.Start();
    InputScript in;
    std::string error;
    ASSERT_TRUE(in.Parse(c.input, error)) << error;
    HeadlessPlay p(*s, in);
    HeadlessLimits l;
    // The limit only keeps a play that fails to stop from running on; the step count below must
    // stay under it to show that the error ended the play.
    l.MaxSteps = 3000;
    p.Run(l);
    EXPECT_EQ(p.Error(), c.error);
    // The play stops at the line: nothing after it is fed.
    EXPECT_LT(s->StepCount(), 3000);
    // The refused event is still left over, so the input does not count as used up.
    EXPECT_FALSE(p.Spent());
  }
}

// CR LF must count as one line end, or the line numbers would double. The last text mixes all
// three and has no end after its last line.
TEST(InputScript, LinesEndInLfCrLfOrACrAlone) {
  const char* const texts[] = {
      "wait 100\nkey Enter\ntype Alrik Held\nchoose 2\n",
      "wait 100\r\nkey Enter\r\ntype Alrik Held\r\nchoose 2\r\n",
      "wait 100\rkey Enter\rtype Alrik Held\rchoose 2\r",
      "wait 100\rkey Enter\r\ntype Alrik Held\nchoose 2",
  };
  InputScript first;
  std::string error;
  ASSERT_TRUE(first.Parse(texts[0], error)) << error;
  // Four events from four lines: the wait makes none, the key makes two, type and choose one each.
  ASSERT_EQ(first.Events().size(), 4u);
  EXPECT_EQ(first.Events()[2].Event.Text, "Alrik Held");
  for (const char* text : texts) {
    SCOPED_TRACE(testing::PrintToString(std::string(text)));
    InputScript in;
    ASSERT_TRUE(in.Parse(text, error)) << error;
    ASSERT_EQ(in.Events().size(), first.Events().size());
    for (size_t i = 0; i < in.Events().size(); ++i) {
      EXPECT_EQ(in.Events()[i].Event, first.Events()[i].Event);
      EXPECT_EQ(in.Events()[i].Step, first.Events()[i].Step);
      EXPECT_EQ(in.Events()[i].Line, first.Events()[i].Line);
    }
  }
}

// Writing a start as a line and parsing it must give an equal start. Tried are a blank inside a
// map name, an empty event map, a fight without enemies, and the enemies 3, 4, 3, whose order and
// repetition must survive.
TEST(InputScript, HowThePlayStartsReadsBackFromItsLine) {
  PlayStart here;
  here.What = PlayStart::Kind::Here;
  here.Map = "karten\\eichenau.map";
  here.EventMap = "karten\\eichenau.evn";
  here.X = 10;
  here.Y = 18;
  PlayStart plain = here;
  plain.EventMap.clear();
  PlayStart fight;
  fight.What = PlayStart::Kind::Fight;
  fight.Map = "karten\\lichtung map.map";
  fight.Enemies = {3, 4, 3};
  PlayStart alone = fight;
  alone.Enemies.clear();
  PlayStart menu;
  menu.What = PlayStart::Kind::StartMenu;
  for (const PlayStart& start : {here, plain, fight, alone, menu}) {
    SCOPED_TRACE(start.InputLine());
    InputScript in;
    std::string error;
    ASSERT_TRUE(in.Parse(start.InputLine() + "wait 20\nkey Enter\n", error)) << error;
    EXPECT_EQ(in.Start(), start);
    ASSERT_EQ(in.Events().size(), 2u);
    // The start line takes no time: wait 20 alone puts the key at step 2.
    EXPECT_EQ(in.Events()[0].Step, 2);
  }
  InputScript none;
  std::string error;
  ASSERT_TRUE(none.Parse("wait 20\n", error));
  // Without a start line the play begins with the game itself.
  EXPECT_EQ(none.Start().What, PlayStart::Kind::Game);
}

TEST(InputScript, TheLineLeftOverAfterAStepIsTheNextEventOrTheWaitStillRunning) {
  InputScript in;
  std::string error;
  ASSERT_TRUE(in.Parse("wait 100\nkey Enter\n# nichts\nwait 500\n", error)) << error;
  const std::pair<int64_t, int> cases[] = {{0, 2}, {9, 2}, {10, 2}, {11, 4}, {60, 4}, {61, 0}};
  for (const auto& [step, line] : cases) EXPECT_EQ(in.LineAfter(step), line) << "step " << step;
}
