// ScriptRun: waits for the screen, RUNSCRIPT frames, errors with name and line, the line
// budget, frames pushed by the screen, GAMEOVER and the observer's pauses.
#include <gtest/gtest.h>

#include "ScriptRunHelpers.h"
#include "script/CommandTestSupport.h"
#include "script/ScriptRun.h"

using namespace cmdtest;
using scripttest::Script;

namespace {

// Drives ScriptRun step by step: Start or StartNamed sets up the first frame, Step runs lines
// until a wait, a pause, a spent budget, an error or the end, and Resume answers a wait so that
// the next Step can go on. The scripts write to one-letter variables shared by all frames, and Var
// reads them back, so the expected numbers show which lines have run. The recorded screen calls
// and the script levels mirrored in g are the other evidence. Observers set in g look at single
// lines and can pause the run or ask for a dialog.
class Run : public CommandTest {
 protected:
  // Built from the base fixture's g, which exists before this member does.
  ScriptRun run{g};
  void AddScript(const std::string& name, const std::string& text) {
    // The entry takes the text first and the name second, the reverse of this method's parameters.
    g.Scripts.Add({text, name});
  }
  // Slots count from 1, so 'A' is slot 1 and 'C' slot 3. Pass capitals only, though the scripts
  // write [a] when they read a variable.
  double Var(char letter) { return g.ScriptVars[static_cast<size_t>(letter - 'A' + 1)].Value.num; }
};

TEST_F(Run, EachSuspendingLineLeavesItsWaitAndTheRunGoesOnAfterResume) {
  using K = WaitKind;
  struct Case {
    const char* line;
    K kind;
    std::string text, defaultText;
    int duration;
  } cases[] = {
      {"MSG \"Hallo \"\"Welt\"", K::Message, "Hallo Welt", "", 0},
      {"INPUTTEXT \"Name?\"\\\"Alrik\"", K::TextInput, "Name?", "Alrik", 0},
      {"SHOWLIST NOESC", K::UserList, "", "", 0},
      {"SELECTUSER", K::MemberChoice, "", "", 0},
      {"SELECTTARGET FRIEND", K::MemberChoice, "", "", 0},
      {"SHOWMOVIE 1500", K::Sequence, "", "", 1500},
      {"SFX ZOOMIN\\300", K::Effect, "", "", 0},
  };
  for (const Case& c : cases) {
    run.Start("w.skr", Script({"BEGIN", "A 1", c.line, "A 2", "END"}));
    ASSERT_EQ(run.Step(), ScriptRun::Status::Waiting) << c.line;
    const RunWait& w = run.Wait();
    EXPECT_EQ(w.What, c.kind) << c.line;
    EXPECT_EQ(w.Text, c.text) << c.line;
    EXPECT_EQ(w.DefaultText, c.defaultText) << c.line;
    EXPECT_EQ(w.Duration, c.duration) << c.line;
    EXPECT_EQ(run.CurrentLine(), 3) << c.line;
    EXPECT_EQ(Var('A'), 1) << "the line after waits: " << c.line;
    // Stepping again without an answer changes nothing.
    EXPECT_EQ(run.Step(), ScriptRun::Status::Waiting) << c.line;
    // LinesRun counts the latest Step alone, not the whole run.
    EXPECT_EQ(run.LinesRun(), 0) << "a step that ran nothing counts no lines: " << c.line;
    run.Resume();
    EXPECT_EQ(run.Step(), ScriptRun::Status::Ended) << c.line;
    EXPECT_EQ(Var('A'), 2) << c.line;
    EXPECT_EQ(run.Code(), 0);
    // Keeps an engine mode set by one command from reaching the next case.
    g.EngineMode = 0;
  }
  // Only the MSG case shows a message. One call in all means that neither the repeated Step nor
  // the one after Resume ran that line again.
  EXPECT_EQ(screen.Named("ShowMessage").size(), 1u) << "the screen still sees every operation";
}

TEST_F(Run, FightStartWaitsForTheFight) {
  // The view sizes agree with each other: 320 pixels at 32 per tile make the 10 columns.
  g.TileWidth = g.TileHeight = 32;
  g.ViewWidth = 320;
  g.ViewHeight = 240;
  g.ViewColumns = 10;
  g.FightMode = true;
  AddMember(MakeCharacter("Ulf", 10, 10));
  AddFoe(MakeCharacter("Ork", 3, 3));
  run.Start("f.skr", Script({"BEGIN", "FIGHTSTART 3", "A 7", "END"}));
  ASSERT_EQ(run.Step(), ScriptRun::Status::Waiting);
  EXPECT_EQ(run.Wait().What, WaitKind::Fight);
  // A fighter's turn runs on top of the waiting frame; the fight goes on waiting after it.
  ASSERT_TRUE(run.Push("turn.skr", Script({"BEGIN", "B 4", "MSG \"Treffer\"", "B 5", "END"})));
  EXPECT_EQ(run.Depth(), 2);
  ASSERT_EQ(run.Step(), ScriptRun::Status::Waiting);
  EXPECT_EQ(run.Wait().What, WaitKind::Message);
  EXPECT_EQ(run.CurrentScript(), "turn.skr");
  run.Resume();
  // Resume answered only the message on top. The pushed script then runs B 5 and END, its frame
  // goes, and the fight's wait below shows again unanswered.
  ASSERT_EQ(run.Step(), ScriptRun::Status::Waiting);
  EXPECT_EQ(run.Wait().What, WaitKind::Fight);
  EXPECT_EQ(run.Depth(), 1);
  EXPECT_EQ(Var('B'), 5);
  EXPECT_EQ(Var('A'), 0) << "the fight has not ended";
  // The test plays the screen's part: it ends the fight first and then answers the wait.
  g.FightRunning = false;
  run.Resume();
  EXPECT_EQ(run.Step(), ScriptRun::Status::Ended);
  EXPECT_EQ(Var('A'), 7);
}

TEST_F(Run, RunScriptTwoLevelsDeepWithADialogInside) {
  AddScript("kapitel\\eins.skr", Script({"BEGIN", "B 1", "RUNSCRIPT \"zwei.skr\"", "D [b]", "B [d]+10", "END"}));
  // A called script's file is read from the game folder when the library lacks it.
  dir.Write("Zwei.skr", Script({"' zwei", "BEGIN", "C 1", "MSG \"tief\"", "C 2", "END"}));
  // The call spells the name in other capitals than the library entry does and must still find it.
  run.Start("main.skr", Script({"BEGIN", "A 1", "RUNSCRIPT \"KAPITEL\\Eins.skr\"", "E [a]", "A [e]+[b]+[c]", "END"}));
  ASSERT_EQ(run.Step(), ScriptRun::Status::Waiting);
  EXPECT_EQ(run.Wait().Text, "tief");
  EXPECT_EQ(run.Depth(), 3);
  EXPECT_EQ(run.CurrentScript(), "zwei.skr");
  EXPECT_EQ(run.CurrentLine(), 4);
  // The world mirrors the frames.
  EXPECT_EQ(g.ScriptLevel, 3);
  EXPECT_TRUE(g.ScriptStarted[1] && g.ScriptStarted[2] && g.ScriptStarted[3]);
  run.Resume();
  EXPECT_EQ(run.Step(), ScriptRun::Status::Ended);
  EXPECT_EQ(Var('C'), 2);
  EXPECT_EQ(Var('B'), 11);
  // B is 1 + 10 = 11 after the inner script, and E kept the caller's 1, so the sum is 14.
  EXPECT_EQ(Var('A'), 1 + 11 + 2) << "each caller resumed on the line after its RUNSCRIPT";
  EXPECT_EQ(run.Depth(), 0);
}

TEST_F(Run, ErrorsNameTheScriptAndTheLine) {
  struct Case {
    const char* called;  // the text of sub.skr, or null for none
    int code;
    const char* text;
  } cases[] = {
      {"BEGIN\r\nA 1\r\n\r\nTANZEN\r\nEND", 11, "Fehler in sub.skr, Zeile 4: Unbekannter Befehl!"},
      {"A 1\r\nEND", 1, "Fehler in sub.skr: Das Script hat keinen Anfang. BEGIN Befehl fehlt"},
      {"BEGIN\r\nA 1", 2, "Fehler in sub.skr: Das Script hat kein Ende. END Befehl fehlt"},
      {nullptr, ScriptRun::ScriptNotFound, "Fehler in main.skr, Zeile 2: Skript nicht gefunden!"},
  };
  for (const Case& c : cases) {
    // Without this the last case, which adds no script, would still find the sub.skr of the case
    // before.
    g.Scripts.Clear();
    if (c.called) AddScript("sub.skr", c.called);
    run.Start("main.skr", Script({"BEGIN", "RUNSCRIPT \"sub.skr\"", "B 1", "END"}));
    EXPECT_EQ(run.Step(), ScriptRun::Status::Failed) << c.text;
    EXPECT_EQ(run.Code(), c.code) << c.text;
    EXPECT_EQ(run.Error().Text(), c.text);
    EXPECT_EQ(Var('B'), 0) << "the run stops: " << c.text;
    EXPECT_FALSE(run.Active());
    EXPECT_EQ(run.Step(), ScriptRun::Status::Failed) << "a failed run stays failed";
  }
  // A text of no file has no name to give.
  run.Start("", Script({"BEGIN", "NOPE", "END"}));
  run.Step();
  EXPECT_EQ(run.Error().Text(), "Fehler in Zeile 2: Unbekannter Befehl!");
}

TEST_F(Run, StartNamedLooksTheScriptUpAsRunScriptDoes) {
  dir.Write("skripte/tor.skr", Script({"BEGIN", "A 3", "END"}));
  // Outer spaces, capitals and the backslash must not matter: this finds skripte/tor.skr.
  EXPECT_TRUE(run.StartNamed(" SKRIPTE\\Tor.skr "));
  EXPECT_EQ(run.Step(), ScriptRun::Status::Ended);
  EXPECT_EQ(Var('A'), 3);
  EXPECT_FALSE(run.StartNamed("skripte\\fehlt.skr"));
  // A failed lookup puts the run itself into the failed state, so its error can be read without a
  // Step. No line has run, so the text names none.
  EXPECT_EQ(run.status(), ScriptRun::Status::Failed);
  EXPECT_EQ(run.Error().Text(), "Fehler in skripte\\fehlt.skr: Skript nicht gefunden!");
}

// A script that calls itself twice per level, without a wait, as deep as 30 levels: about two
// billion calls, which no single step may try to finish.
std::string Endless() {
  // A goes up on entry and down on exit, so it holds the depth, and both calls of a frame see the
  // same value. The inner calls overwrite the shared B, which is why it is read again from A
  // before the subtraction.
  return Script({"BEGIN", "B [a]", "A [b]+1", "IF [a]\\<\\30", "RUNSCRIPT \"x.skr\"",
                 "RUNSCRIPT \"x.skr\"", "ENDIF", "B [a]", "A [b]-1", "END"});
}

TEST_F(Run, TheLineBudgetEndsEveryStepOfAnEndlessRun) {
  AddScript("x.skr", Endless());
  run.Start("x.skr", Endless());
  // The budgets apply one after another to the same run, each Step going on where the last one
  // stopped. LinesRun must match the budget exactly, even for a single line.
  for (int budget : {1, 7, 1000, ScriptRun::DefaultBudget}) {
    EXPECT_EQ(run.Step(budget), ScriptRun::Status::Ready) << budget;
    EXPECT_EQ(run.LinesRun(), budget);
  }
  EXPECT_TRUE(run.Active());
  run.Stop();
  EXPECT_EQ(run.status(), ScriptRun::Status::Stopped);
  EXPECT_EQ(run.Step(), ScriptRun::Status::Stopped);
  // A Step after Stop runs nothing and also sets the count back to 0.
  EXPECT_EQ(run.LinesRun(), 0);
}

TEST_F(Run, ABudgetSpentMidScriptContinuesExactlyWhereItStopped) {
  AddScript("s.skr", Script({"BEGIN", "B 1", "C [b]", "B [c]*10", "END"}));
  run.Start("m.skr", Script({"BEGIN", "A 1", "RUNSCRIPT \"s.skr\"", "D [a]", "A [d]+[b]", "D [a]", "A [d]*2", "END"}));
  int steps = 0;
  while (run.Step(1) == ScriptRun::Status::Ready) ++steps;
  EXPECT_EQ(run.status(), ScriptRun::Status::Ended);
  EXPECT_EQ(Var('B'), 10);
  // The called script makes B 10. The caller then gets D = 1, A = 1 + 10 = 11, D = 11 and A = 22.
  EXPECT_EQ(Var('A'), 22) << "no line ran twice or was left out";
  // The two scripts have 13 lines together; this loose bound only asks that the budget really cut
  // the run into many steps.
  EXPECT_GE(steps, 6);
}

TEST_F(Run, CallsDeeperThanTheLimitEndTheRunWithAClearError) {
  AddScript("tief.skr", Script({"BEGIN", "B [a]", "A [b]+1", "RUNSCRIPT \"tief.skr\"", "END"}));
  // The first frame gets the same text as the library entry, so all levels behave alike.
  run.Start("tief.skr", g.Scripts[1].Text);
  EXPECT_EQ(run.Step(), ScriptRun::Status::Failed);
  EXPECT_EQ(run.Code(), ScriptRun::TooManyLevels);
  EXPECT_EQ(Var('A'), ScriptRun::MaxLevels);
  EXPECT_EQ(run.Error().Text(),
            "Fehler in tief.skr, Zeile 4: Zu viele verschachtelte Skripte (mehr als 100)!");
}

TEST_F(Run, GameOverEmptiesTheRun) {
  AddScript("tod.skr", Script({"BEGIN", "GAMEOVER", "A 9", "END"}));
  run.Start("m.skr", Script({"BEGIN", "RUNSCRIPT \"tod.skr\"", "A 5", "END"}));
  // GAMEOVER counts as an end, not a failure, and takes the waiting caller with it: neither A 9
  // nor A 5 runs.
  EXPECT_EQ(run.Step(), ScriptRun::Status::Ended);
  EXPECT_TRUE(run.GameOver());
  EXPECT_EQ(run.Depth(), 0);
  EXPECT_EQ(Var('A'), 0);
  EXPECT_EQ(g.EngineMode, 2);
  // The name of the last script stays readable although no frame is left.
  EXPECT_EQ(run.CurrentScript(), "tod.skr");
}

TEST_F(Run, WithoutFollowingCallsTheCallerGoesOnAtOnce) {
  AddScript("s.skr", Script({"BEGIN", "B 1", "END"}));
  run.FollowCalls = false;
  // The second script does not exist, yet the run ends normally, because with FollowCalls off the
  // names only go to the screen and are not looked up.
  run.Start("m.skr", Script({"BEGIN", "RUNSCRIPT \"s.skr\"", "RUNSCRIPT \"fehlt.skr\"", "A 1", "END"}));
  EXPECT_EQ(run.Step(), ScriptRun::Status::Ended);
  EXPECT_EQ(Var('A'), 1);
  EXPECT_EQ(Var('B'), 0);
  EXPECT_EQ(screen.Named("RunScriptByName").size(), 2u);
}

// Pauses once before each line of a set, as a breakpoint does.
class PausingObserver : public RunObserver {
 public:
  std::vector<int> stops;
  std::vector<std::string> ran;
  // The line last paused at, or 0. The run asks about the same line again on the next Step, and
  // this lets it through the second time.
  int pausedAt = 0;
  bool BeforeLine(Game&, int line, const CommandLine& cl) override {
    if (cl.Keyword() != "BEGIN" && line != pausedAt &&
        std::find(stops.begin(), stops.end(), line) != stops.end()) {
      pausedAt = line;
      return true;
    }
    pausedAt = 0;
    return false;
  }
  void AfterLine(Game&, int line, const CommandLine& cl, int) override {
    ran.push_back(std::to_string(line) + " " + std::string(cl.Keyword()));
  }
};

TEST_F(Run, TheObserverSeesEveryLineWithItsNumberAndMayPause) {
  PausingObserver watch;
  watch.stops = {2};
  g.Observer = &watch;
  AddScript("s.skr", Script({"BEGIN", "B 1", "END"}));
  run.Start("m.skr", Script({"BEGIN", "RUNSCRIPT \"s.skr\"", "A 1", "END"}));
  EXPECT_EQ(run.Step(), ScriptRun::Status::Paused);
  EXPECT_EQ(run.CurrentLine(), 2);
  EXPECT_EQ(run.Step(), ScriptRun::Status::Paused);
  EXPECT_EQ(run.CurrentScript(), "s.skr") << "line 2 of the called script";
  EXPECT_EQ(run.CurrentLine(), 2);
  EXPECT_EQ(run.Step(), ScriptRun::Status::Ended);
  // RUNSCRIPT is reported before the called script's BEGIN, so AfterLine comes when the call is
  // made and not when the called script returns.
  EXPECT_EQ(watch.ran, (std::vector<std::string>{"1 BEGIN", "2 RUNSCRIPT", "1 BEGIN", "2 B",
                                                 "3 END", "3 A", "4 END"}));
  // After the run, both pointers in g must be what the test had set.
  EXPECT_EQ(g.Observer, &watch) << "the run gives the observer slot back";
  EXPECT_EQ(g.Screen, &screen);
}

// A dialog of the game screen's own is asked for by ShowDialog while a line runs, as its command
// does; here the observer asks it after a MSG line, which suspends the run.
class DialogAsker : public RunObserver {
 public:
  RunWait asked;
  bool BeforeLine(Game&, int, const CommandLine&) override { return false; }
  void AfterLine(Game& g, int, const CommandLine& cl, int) override {
    // MSG has already asked for its own message at this point; the later request is the one that
    // must remain as the wait.
    if (cl.Keyword() == "MSG") g.Screen->ShowDialog(asked);
  }
};

TEST_F(Run, ADialogOfItsOwnKindIsTheWaitAsItWasAsked) {
  DialogAsker asker;
  // A kind made from a name, besides the fixed ones such as Message or Fight, and the name can be
  // read back from it.
  asker.asked.What = WaitKind::Named("Clock");
  asker.asked.Text = "Mitternacht";
  asker.asked.DefaultText = "12";
  asker.asked.Style = 3;
  asker.asked.Duration = 900;
  g.Observer = &asker;
  run.Start("d.skr", Script({"BEGIN", "MSG \"Hallo\"", "A 2", "END"}));
  ASSERT_EQ(run.Step(), ScriptRun::Status::Waiting);
  // Compares the whole wait, so style and duration must arrive unchanged as well as the texts.
  EXPECT_EQ(run.Wait(), asker.asked);
  EXPECT_STREQ(run.Wait().What.Name(), "Clock");
  ASSERT_EQ(screen.Named("ShowDialog").size(), 1u) << "the screen sees the operation too";
  // The recorder keeps arguments as strings, in the order name, text, default text, style,
  // duration.
  EXPECT_EQ(screen.Named("ShowDialog")[0].Args,
            (std::vector<std::string>{"Clock", "Mitternacht", "12", "3", "900"}));
  run.Resume();
  EXPECT_EQ(run.Step(), ScriptRun::Status::Ended);
  EXPECT_EQ(Var('A'), 2);
}

TEST_F(Run, PushIsRefusedWhenTheRunIsOver) {
  run.Start("m.skr", Script({"BEGIN", "END"}));
  EXPECT_EQ(run.Step(), ScriptRun::Status::Ended);
  // A push needs a run that is still active, as the waiting fight was above; after the end there
  // is no frame to go on top of.
  EXPECT_FALSE(run.Push("t.skr", Script({"BEGIN", "END"})));
  EXPECT_FALSE(run.PushNamed("fehlt.skr"));
}

}  // namespace
