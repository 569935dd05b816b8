// The test run: debug lines, closing lines and the prepared run state.
#include <gtest/gtest.h>

#include "script/ScriptRunHelpers.h"
#include "script/TestRun.h"

using scripttest::Script;
using scripttest::W;

namespace {

using Lines = std::vector<std::string>;

TEST(ClosingLines, OnePerResultCode) {
  // The expected texts go through W where they hold umlauts, as the closing lines are single-byte:
  // the two UTF-8 bytes C3 BC of ü become FC. From 26 on a code has no text of its own and shows
  // its number.
  const std::pair<int, std::string> table[] = {
      {0, W("Script erfolgreich ausgeführt!")},
      {1, "Das Script hat keinen Anfang. BEGIN Befehl fehlt"},
      {2, "Das Script hat kein Ende. END Befehl fehlt"},
      {3, "Map nicht gefunden."},
      {4, "Fehler beim Laden der Map."},
      {5, "Fehler beim Laden der Event Map."},
      {6, "Event Map nicht gefunden."},
      {7, "TileMap nicht gefunden."},
      {8, "Fehler beim Laden der Tilemap."},
      {9, "DoodadMap nicht gefunden."},
      {10, "Fehler beim Laden der DoodadMap."},
      {11, "Unbekannter Befehl!"},
      {12, "Charakter nicht gefunden!"},
      {13, "Unbekannter Parameter!"},
      {14, W("Zielkoordinaten liegen außerhalb des Spielfelds!")},
      {15, "Nicht genug Parameter!"},
      {16, "NPC nicht gefunden!"},
      {17, W("Fehler beim erstellen einer Temporären Datei!")},
      {18, "Fightmode nicht an!"},
      {19, W("Fehler beim laden der Temporären Datei!")},
      {20, W("Kein Item User ausgewählt!")},
      {21, W("Keine auswahl möglich!")},
      {22, "Typen unvergleichbar!"},
      {23, "Enemy nicht gefunden!"},
      {24, "Item nicht gefunden!"},
      {25, "Enemy's bekommen keine EP's!"},
      {26, "Unbekannte Fehlermeldung (26)"},
      {27, "Unbekannte Fehlermeldung (27)"},
      {255, "Unbekannte Fehlermeldung (255)"},
  };
  for (const auto& [code, line] : table) EXPECT_EQ(ClosingLine(code), line) << code;
}

// Runs the test run with a callback that empties the collected lines and counts how often it was
// asked to. Inside the struct, Lines means the inherited member, not the alias above.
struct LogGame : scripttest::ScriptGame {
  int clears = 0;
  int Test(std::string_view text) {
    return TestRunScript(*this, text, [this] {
      ++clears;
      Lines.clear();
    });
  }
};

TEST(TestRun, EmptyTextHasNoBeginning) {
  LogGame g;
  // The closing line is the only output, as no command was there to describe.
  EXPECT_EQ(g.Test(""), 1);
  EXPECT_EQ(g.Lines, (Lines{"Das Script hat keinen Anfang. BEGIN Befehl fehlt"}));
}

TEST(TestRun, BeginEndGivesThreeLines) {
  LogGame g;
  EXPECT_EQ(g.Test(Script({"BEGIN", "END"})), 0);
  EXPECT_EQ(g.Lines, (Lines{"Scriptanfang gefunden", "Script wird beendet.",
                            W("Script erfolgreich ausgeführt!")}));
}

TEST(TestRun, UnknownKeywordOnTheThirdLine) {
  LogGame g;
  // The unknown command ends the run, so END is not described and the closing line follows the
  // message's sentence.
  EXPECT_EQ(g.Test(Script({"BEGIN", "MSG \"Hallo\"", "TANZEN", "END"})), 11);
  EXPECT_EQ(g.Lines, (Lines{"Scriptanfang gefunden", "Nachricht 'Hallo' wird angezeigt.",
                            "Unbekannter Befehl!"}));
}

TEST(TestRun, CommandAfterEndFailsWithNoEnd) {
  LogGame g;
  // END does not stop a describing run: ELSE after it is still described, and the text then runs
  // out on a command other than END, which gives code 2.
  EXPECT_EQ(g.Test(Script({"BEGIN", "END", "ELSE"})), 2);
  EXPECT_EQ(g.Lines, (Lines{"Scriptanfang gefunden", "Script wird beendet.", "... anderfalls ...",
                            "Das Script hat kein Ende. END Befehl fehlt"}));
}

TEST(TestRun, SecondRunShowsOnlyItsOwnLines) {
  LogGame g;
  g.Test(Script({"BEGIN", "ELSE", "END"}));
  // The first run left a suspended-looking state behind; the next run prepares it anew.
  g.ScriptLevel = 4;
  // Together with the level of 4, a state that would mislead the next run if it were kept.
  g.ScriptStarted[1] = true;
  EXPECT_EQ(g.Test(Script({"BEGIN", "END"})), 0);
  EXPECT_EQ(g.clears, 2);
  // BEGIN, END and the closing line; nothing of the first run is left.
  EXPECT_EQ(g.Lines.size(), 3u);
  EXPECT_EQ(g.ScriptLevel, 1);
  EXPECT_EQ(g.ScriptTexts.Count(), 1);
  EXPECT_EQ(g.ScriptStarted.Count(), 1);
}

TEST(TestRun, ChangesNothingInTheWorld) {
  LogGame g;
  g.Characters.Add(Character{});
  g.MapWidth = g.MapHeight = 1;
  EXPECT_EQ(g.Test(Script({"BEGIN", "A 5", "ADDLISTITEM \"x\"\\1", "CHANGE CHARACTER\\1\\HP\\9",
                           "SHOWLIST", "MSG \"m\"", "END"})),
            0);
  EXPECT_TRUE(g.ScriptVars[1].Value.IsEmpty());
  EXPECT_EQ(g.UserListCount(), 0);
  EXPECT_EQ(g.Characters[1].HP, 0);
  // One sentence for each of the seven script lines, plus the closing line: the commands are
  // described but not carried out.
  EXPECT_EQ(g.Lines.size(), 8u);
}

TEST(TestRun, TellsTheLineTheRunStoppedAt) {
  // Comment and blank lines count towards the number, but the stop is on a command: the END before
  // a trailing comment, the unknown command, the first command where BEGIN is missing, or the last
  // one where END is missing. A text without commands gives 0.
  const struct {
    std::string text;
    int code, stop;
  } cases[] = {
      {Script({"' Kopf", "BEGIN", "A 1", "END", "' Schluss"}), 0, 4},
      {Script({"BEGIN", "", "NOPE", "END"}), 11, 3},
      {Script({"", "' k", "A 1", "END"}), 1, 3},
      {Script({"BEGIN", "A 1"}), 2, 2},
      {"' nichts", 1, 0},
      // GAMEOVER ends a describing run where it stands.
      {Script({"BEGIN", "GAMEOVER", "A 1", "END"}), 0, 2},
  };
  for (const auto& c : cases) {
    scripttest::ScriptGame g;
    // Starts at a value no case expects, so the 0 of the text without commands must really have
    // been written.
    int stop = -1;
    EXPECT_EQ(TestRunScript(g, c.text, {}, nullptr, &stop), c.code) << c.text;
    EXPECT_EQ(stop, c.stop) << c.text;
  }
}

}  // namespace
