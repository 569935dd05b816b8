// The world, fight and effect commands inside executing runs of RunScript: suspending commands
// keep the rest of the script for the resume, errors stop the run, GAMEOVER empties the game.
#include <gtest/gtest.h>

#include "script/CommandTestSupport.h"

using namespace cmdtest;

namespace {

class CommandRuns : public CommandTest {
 protected:
  // Level 1 and slot 1 of both lists describe the same script, so all three are set before the
  // run. The started flag begins as false; finding it true afterwards means that the run was
  // suspended.
  int Start(const std::string& text) {
    g.ScriptLevel = 1;
    g.ScriptTexts.Clear();
    g.ScriptTexts.Add(text);
    g.ScriptStarted.Clear();
    g.ScriptStarted.Add(false);
    return RunScript(g, text, 0);
  }
  // A suspended run leaves its remaining text in slot 1. It is passed on as a copy, so the run can
  // rewrite the slot without changing its own input.
  int Resume() { return RunScript(g, std::string(g.ScriptTexts[1]), 0); }
};

TEST_F(CommandRuns, SuspendingCommandsResumeWithTheNextLine) {
  AddCharacters({MakeCharacter("Ulf", 10, 10)});
  EXPECT_EQ(Start("BEGIN\r\nADDCHARACTER 1\r\nSHOWMOVIE 100\r\nSELECTUSER\r\nSAVING ON\r\nEND\r\n"), 0);
  // Suspending and finishing both return 0, so only this flag tells them apart.
  EXPECT_TRUE(g.ScriptStarted[1]);
  EXPECT_EQ(g.PartyCount(), 1);
  EXPECT_EQ(Calls(), std::vector<std::string>{"StartSequence(100)"});
  EXPECT_EQ(Resume(), 0);
  EXPECT_TRUE(g.ScriptStarted[1]);
  EXPECT_EQ(g.EngineMode, 7);
  EXPECT_FALSE(g.SavingAllowed);
  EXPECT_EQ(Resume(), 0);
  EXPECT_FALSE(g.ScriptStarted[1]);  // ended by END
  EXPECT_TRUE(g.SavingAllowed);
  // Still one member: the resumed runs did not repeat ADDCHARACTER.
  EXPECT_EQ(g.PartyCount(), 1);
}

TEST_F(CommandRuns, AnErrorStopsTheRunAndKeepsEarlierChanges) {
  g.MapWidth = g.MapHeight = 3;
  // Column 4 lies outside the 3 by 3 map, so SETPOS fails with 14 and SAVING OFF is never reached.
  EXPECT_EQ(Start("BEGIN\r\nSAVING ON\r\nSETPOS 4\\1\r\nSAVING OFF\r\nEND\r\n"), 14);
  EXPECT_TRUE(g.SavingAllowed);
}

TEST_F(CommandRuns, GameOverEmptiesTheGameAndTheRun) {
  AddCharacters({MakeCharacter("Ulf", 10, 10)});
  EXPECT_EQ(Start("BEGIN\r\nADDCHARACTER 1\r\nGAMEOVER\r\nSAVING ON\r\nEND\r\n"), 0);
  EXPECT_EQ(g.PartyCount(), 0);
  EXPECT_EQ(g.EngineMode, 2);
  EXPECT_EQ(g.ScriptLevel, 0);
  EXPECT_FALSE(g.SavingAllowed);
}

TEST_F(CommandRuns, AwardWithAMessageSuspendsWithoutOneGoesOn) {
  AddCharacters({MakeCharacter("Ulf", 10, 10)});
  EXPECT_EQ(Start("BEGIN\r\nADDCHARACTER 1\r\nAWARD ALL\\1\\1\r\nAWARD PARTY\\1\\2\\2\\MSG\r\n"
                  "SAVING ON\r\nEND\r\n"),
            0);
  EXPECT_TRUE(g.ScriptStarted[1]);
  // The first award gives 1 point and the second 2. Equal lower and upper bounds make the sum of 3
  // independent of the random source.
  EXPECT_EQ(g.Party[1].Char.EP, 3);
  EXPECT_EQ(Calls(), std::vector<std::string>{"ShowMessage(Ulf: + 2EP\r\n, 8)"});
  EXPECT_EQ(Resume(), 0);
  EXPECT_TRUE(g.SavingAllowed);
}

}  // namespace
