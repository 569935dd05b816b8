// Script runs in the game loop: called scripts, errors, the line budget, dropped triggers.
#include <gtest/gtest.h>

#include "play/PlaySession.h"
#include "script/Interpreter.h"
#include "PlayFixture.h"

using namespace playtest;

// Runs scripts through a session and checks in what order their lines take effect and what ends a
// run. FixtureGame writes the script files, autoexec starts with the session, and keys or steps on
// the map set off further runs; Runs() keeps their records in order, with the first autoexec at
// index 0. A script called with RUNSCRIPT belongs to its caller's run and gets no record of its
// own. The scripts leave marks in variables, so a value still at 0 shows that a line was not
// reached. An error ends the whole run, callers included, while the session goes on taking input.
TEST(Runs, RunScriptTwoLevelsDeepWithAMessageInTheInnermost) {
  FixtureGame f(5, 5);
  f.AddCharacter("Held", 20);
  f.Script("skripte\\b.skr", {"B 1", "RUNSCRIPT \"skripte\\c.skr\"", "D [c]"});
  f.Script("skripte\\c.skr", {"MSG \"Tief unten\"", "C 3"});
  f.Autoexec(2, 2, {"A 1", "RUNSCRIPT \"skripte\\b.skr\"", "E [d]"});
  auto s = f.Start();
  Play(*s, "wait 50", 100, false);
  const Scene& sc = s->CurrentScene();
  ASSERT_EQ(sc.Dialog.Kind, WaitKind::Message);
  EXPECT_EQ(sc.Dialog.Lines, (std::vector<std::string>{"Tief unten"}));
  EXPECT_EQ(Var(*s, 'B'), 1);
  // The run is held at the MSG of c.skr, so the line after it has not run yet.
  EXPECT_EQ(Var(*s, 'C'), 0);
  Play(*s, "key Enter");
  // Each caller went on after its RUNSCRIPT, innermost first.
  EXPECT_EQ(Var(*s, 'C'), 3);
  // D copies C and E copies D, each right after a RUNSCRIPT, so 3 reaches both only if the called
  // script had ended before its caller went on.
  EXPECT_EQ(Var(*s, 'D'), 3);
  EXPECT_EQ(Var(*s, 'E'), 3);
  ASSERT_EQ(s->Runs().size(), 1u);
  EXPECT_EQ(s->Runs()[0].EndStep >= 0, true);
  EXPECT_FALSE(s->Runs()[0].Error);
}

TEST(Runs, AnErrorInACalledScriptNamesThatScriptAndLineAndTheGameGoesOn) {
  FixtureGame f(5, 5);
  f.AddCharacter("Held", 20);
  f.Script("skripte\\kaputt.skr", {"A 1", "' ein Kommentar", "MSG \"Hoppla\"", "TANZEN 3"});
  f.Autoexec(2, 2, {"RUNSCRIPT \"skripte\\kaputt.skr\"", "B 1"});
  auto s = f.Start();
  std::vector<std::string> debug;
  // Set after Start, yet in time: the run still waits at the message then, and the error comes
  // after the Enter.
  s->DebugLine = [&](const std::string& l) { debug.push_back(l); };
  Play(*s, "wait 50\nkey Enter\nwait 50");
  ASSERT_EQ(s->Runs().size(), 1u);
  const RunRecord& r = s->Runs()[0];
  EXPECT_TRUE(r.Error);
  EXPECT_EQ(r.Code, 11);
  EXPECT_EQ(r.ErrorScript, "skripte\\kaputt.skr");
  EXPECT_EQ(r.ErrorLine, 5);
  EXPECT_EQ(r.Message, "Fehler in skripte\\kaputt.skr, Zeile 5: Unbekannter Befehl!");
  EXPECT_EQ(s->CurrentScene().Notice, r.Message);
  EXPECT_EQ(debug, std::vector<std::string>{r.Message});
  EXPECT_EQ(Var(*s, 'A'), 1);
  EXPECT_EQ(Var(*s, 'B'), 0);  // the run stopped
  // The game goes on: the player walks.
  Play(*s, "key Right\nwait 300");
  EXPECT_EQ(s->World().PlayerX, 3);
  Play(*s, "wait 3000");
  EXPECT_EQ(s->CurrentScene().Notice, "");
}

TEST(Runs, AMissingCalledScriptIsAnErrorOfTheCaller) {
  FixtureGame f(5, 5);
  f.AddCharacter("Held", 20);
  f.Autoexec(2, 2, {"RUNSCRIPT \"skripte\\fehlt.skr\""});
  auto s = f.Start();
  Play(*s, "wait 50");
  ASSERT_EQ(s->Runs().size(), 1u);
  EXPECT_TRUE(s->Runs()[0].Error);
  EXPECT_EQ(s->Runs()[0].ErrorScript, "autoexec.skr");
  EXPECT_EQ(s->Runs()[0].ErrorLine, 7);
}

TEST(Runs, ALongScriptRunsTenThousandLinesAStepAndTheScreenStaysLive) {
  FixtureGame f(5, 5);
  f.AddCharacter("Held", 20);
  std::vector<std::string> lines;
  for (int i = 0; i < 12000; ++i) lines.push_back(i % 2 ? "A [i]+1" : "I [a]");
  f.Script("lang.skr", lines);
  f.Autoexec(2, 2, {"RUNSCRIPT \"lang.skr\""});
  auto s = f.Start();
  // Start ran the first slice: the autoexec lines before it and then lang.skr's lines up to
  // the budget.
  EXPECT_TRUE(s->RunActive());
  // A few lines of the budget of 10000 go to autoexec, so slightly fewer than 10000 of lang.skr
  // have run; at one count for two lines, A is just below 5000.
  EXPECT_LT(Var(*s, 'A'), 5000);
  EXPECT_GT(Var(*s, 'A'), 4990);
  s->Step();
  // About 2000 lines are left, less than one budget, so the run may already be over after this
  // step.
  EXPECT_TRUE(s->RunActive() || Var(*s, 'A') == 6000);
  s->Step();
  EXPECT_FALSE(s->RunActive());
  EXPECT_EQ(Var(*s, 'A'), 6000);
}

TEST(Runs, AScriptCallingItselfEndsWithAClearErrorInsteadOfFreezing) {
  FixtureGame f(5, 5);
  f.AddCharacter("Held", 20);
  // The first line calls the script again before the second is reached, so the nesting grows with
  // no level returning until the limit on depth stops it.
  f.Script("x.skr", {"RUNSCRIPT \"x.skr\"", "RUNSCRIPT \"x.skr\""});
  f.Autoexec(2, 2, {"RUNSCRIPT \"x.skr\""});
  auto s = f.Start();
  Play(*s, "wait 100");
  ASSERT_EQ(s->Runs().size(), 1u);
  EXPECT_TRUE(s->Runs()[0].Error);
  EXPECT_NE(s->Runs()[0].Message.find("Zu viele verschachtelte Skripte"), std::string::npos)
      << s->Runs()[0].Message;
}

TEST(Runs, AbortStopsTheActiveRun) {
  FixtureGame f(5, 5);
  f.AddCharacter("Held", 20);
  f.Autoexec(2, 2, {"MSG \"Warte\"", "A 1"});
  auto s = f.Start();
  Play(*s, "wait 50", 100, false);
  ASSERT_TRUE(s->RunActive());
  // The message is still open at this moment. The Enter sent afterwards must find no run to
  // resume, or A would become 1.
  s->AbortRun();
  EXPECT_FALSE(s->RunActive());
  EXPECT_TRUE(s->Runs()[0].Aborted);
  Play(*s, "key Enter\nwait 50");
  EXPECT_EQ(Var(*s, 'A'), 0);
}

TEST(Runs, ATriggerWhileARunIsActiveIsDroppedButTheLeaveEnterPairRunsInTurn) {
  FixtureGame f(5, 5);
  f.AddCharacter("Held", 20);
  f.Cell(2, 2).LeaveScript = "weg.skr";
  f.Cell(3, 2).EnterScript = "hin.skr";
  // This cell lies above the one the player steps onto, so its script would run if the Up and
  // Enter keys reached the map.
  f.Cell(3, 1).UseScript = "nutzen.skr";
  f.Script("weg.skr", {"MSG \"Tschuess\"", "A 1"});
  // B tells the order of the two scripts: 2 if weg.skr had already set A to 1, but 1 if this one
  // ran first.
  f.Script("hin.skr", {"B [a]+1"});
  f.Script("nutzen.skr", {"C 1"});
  f.Autoexec(2, 2, {});
  auto s = f.Start();
  // The use key comes while the leave script's message is open: it goes to the message.
  Play(*s, "wait 20\nkey Right\nwait 300\nkey Up\nwait 50\nkey Enter\nwait 100");
  EXPECT_EQ(Var(*s, 'A'), 1);
  EXPECT_EQ(Var(*s, 'B'), 2);  // the enter script ran after the leave script had ended
  EXPECT_EQ(Var(*s, 'C'), 0);
  EXPECT_EQ(Triggers(*s), (std::vector<std::string>{"leave", "enter"}));
  EXPECT_EQ(s->World().PlayerDirection, 4);  // the up key went nowhere either
}

TEST(Runs, GameOverInTheLeaveScriptDropsTheEnterScriptAndTheGameWaitsIdle) {
  FixtureGame f(5, 5);
  f.AddCharacter("Held", 20);
  f.Cell(2, 2).LeaveScript = "weg.skr";
  f.Cell(3, 2).EnterScript = "hin.skr";
  f.Script("weg.skr", {"GAMEOVER"});
  f.Script("hin.skr", {"B 1"});
  f.Autoexec(2, 2, {});
  auto s = f.Start();
  // The step from (2, 2) to (3, 2) would set off both scripts in turn; GAMEOVER in the first must
  // take the waiting second with it.
  Play(*s, "wait 20\nkey Right\nwait 300");
  EXPECT_TRUE(s->CurrentScene().GameOver);
  EXPECT_EQ(Triggers(*s), std::vector<std::string>{"leave"});
  // Nothing is left to happen until a key starts the game again.
  EXPECT_TRUE(s->Idle());
  Play(*s, "key Enter\nwait 50");
  EXPECT_EQ(Triggers(*s), (std::vector<std::string>{"leave", "start"}));
  EXPECT_EQ(Var(*s, 'B'), 0);
}

TEST(Runs, AScriptOrMapSavedDuringThePlayIsReadAgain) {
  FixtureGame f(5, 5);
  f.AddCharacter("Held", 20);
  f.Cell(3, 2).UseScript = "nutzen.skr";
  f.Script("nutzen.skr", {"A 1"});
  // From (2, 2) the player then faces (3, 2), so Enter uses that cell without a step.
  f.Autoexec(2, 2, {"SETDIRECTION [right]"});
  auto s = f.Start();
  Play(*s, "wait 20\nkey Enter\nwait 50");
  EXPECT_EQ(Var(*s, 'A'), 1);
  f.Script("nutzen.skr", {"A 2"});
  // The fixture's data is separate from the session's world, so this change reaches the play
  // through the written file and AssetSaved.
  f.d.MapCells(5, 5).Doodad = 3;
  f.dir.Write("karte.map", EncodeMap(f.d));
  const int serial = s->CurrentScene().AssetSerial;
  // The file was written in small letters; the name in capitals must still match it.
  s->AssetSaved("NUTZEN.SKR");
  s->AssetSaved("karte.map");
  // No map of this name is in play, so this call must leave the loaded one alone.
  s->AssetSaved("anderes.map");
  EXPECT_EQ(s->World().MapCells(5, 5).Doodad, 3);
  EXPECT_GT(s->CurrentScene().AssetSerial, serial);
  Play(*s, "key Enter\nwait 50");
  EXPECT_EQ(Var(*s, 'A'), 2);
}

TEST(Runs, AScriptThatDoublesATextStopsAtTheTextLimitWithItsLineAndTheGameGoesOn) {
  FixtureGame f(5, 5);
  f.AddCharacter("Held", 20);
  // Each call turns a name of n characters into 2n + 1, two copies and a space: Held grows from 4
  // to 9, 19, 39 and so on to 2559, and the tenth call would make 5119, over the limit of 4096.
  // That comes before the limit on nesting.
  f.Script("doppel.skr", {"CHANGE PARTY\\1\\NAME\\[data party,1,NAME] [data party,1,NAME]",
                          "RUNSCRIPT \"doppel.skr\""});
  f.Autoexec(2, 2, {"RUNSCRIPT \"doppel.skr\"", "B 1"});
  auto s = f.Start();
  Play(*s, "wait 50");
  ASSERT_EQ(s->Runs().size(), 1u);
  const RunRecord& r = s->Runs()[0];
  EXPECT_TRUE(r.Error);
  EXPECT_EQ(r.Code, TextTooLong);
  EXPECT_EQ(r.ErrorScript, "doppel.skr");
  EXPECT_EQ(r.ErrorLine, 2);
  EXPECT_EQ(r.Message, "Fehler in doppel.skr, Zeile 2: Text zu lang (mehr als 4096 Zeichen)!");
  EXPECT_LE(s->World().Party[1].Name.size(), MaxTextLength);
  EXPECT_EQ(Var(*s, 'B'), 0);
  Play(*s, "key Right\nwait 300");
  EXPECT_EQ(s->World().PlayerX, 3) << "the game goes on";
}

TEST(Runs, AListThatIsFullIsAnErrorOfTheRun) {
  FixtureGame f(5, 5);
  f.AddCharacter("Held", 20);
  // One entry more than the list holds, so the last ADDLISTITEM is the one that fails.
  std::vector<std::string> lines(MaxListEntries + 1, "ADDLISTITEM \"Brot\"\\1");
  lines.push_back("B 1");
  f.Script("voll.skr", lines);
  f.Autoexec(2, 2, {"RUNSCRIPT \"voll.skr\""});
  auto s = f.Start();
  Play(*s, "wait 100");
  ASSERT_EQ(s->Runs().size(), 1u);
  EXPECT_EQ(s->Runs()[0].Code, ListFull);
  // After BEGIN, entry n stands on line n + 1, so entry MaxListEntries + 1 fails on line
  // MaxListEntries + 2.
  EXPECT_EQ(s->Runs()[0].ErrorLine, MaxListEntries + 2);
  EXPECT_EQ(s->World().UserListCount(), MaxListEntries);
}
