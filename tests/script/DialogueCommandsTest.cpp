// MSG, INPUTTEXT, ADDLISTITEM and SHOWLIST: sentences, codes, effects and suspension.
#include <gtest/gtest.h>

#include "script/ScreenOps.h"
#include "script/ScriptRunHelpers.h"

using scripttest::Script;
using scripttest::ScriptGame;
using scripttest::W;

namespace {

using Lines = std::vector<std::string>;

struct SentenceCase {
  const char* line;
  std::string sentence;  // "" for a line that describes nothing
};

class DialogueSentences : public ::testing::TestWithParam<SentenceCase> {};

// A line that describes nothing must still return 0, so the code is checked before the two
// outcomes part. It starts at -5 to show that DescribeLine set it.
TEST_P(DialogueSentences, DescribeAsWritten) {
  ScriptGame g;
  int code = -5;
  Lines got = g.DescribeLine(GetParam().line, &code);
  EXPECT_EQ(code, 0);
  if (GetParam().sentence.empty())
    EXPECT_TRUE(got.empty());
  else
    EXPECT_EQ(got, (Lines{GetParam().sentence}));
}

// A backslash inside quotes is text and does not split the line, so a\b stays whole while the part
// after the closing quote is dropped. INPUTTEXT chooses its sentence by the number of parts, and
// with three it gives none at all, though it still succeeds. For ADDLISTITEM the doodad comes last
// in the line but before the value in the sentence.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogueSentences,
    ::testing::Values(
        SentenceCase{"MSG \"Hallo \" \"Welt\"", "Nachricht 'Hallo Welt' wird angezeigt."},
        SentenceCase{"MSG 42", "Nachricht '' wird angezeigt."},  // digits count only in numbers
        SentenceCase{"MSG \"a\\b\"\\ignored", "Nachricht 'a\\b' wird angezeigt."},
        SentenceCase{"INPUTTEXT", W("Es wird ein Dialogfenster eingeblendet, wo der Spieler was "
                                    "reinschreiben darf.")},
        SentenceCase{"INPUTTEXT \"Name\"",
                     W("Es wird ein Dialogfenster mit der Überschrift \"Name\" eingeblendet, wo "
                       "der Spieler was reinschreiben darf.")},
        SentenceCase{"INPUTTEXT \"Name\"\\\"Bob\"",
                     W("Es wird ein Dialogfenster mit der Überschrift \"Name\" eingeblendet, wo "
                       "der Spieler was reinschreiben darf. Im dem Fenster wird \"Bob\" als "
                       "default wert schon vorgegeben sein.")},
        SentenceCase{"INPUTTEXT a\\b\\c", ""},
        SentenceCase{"ADDLISTITEM \"Apfel\"\\3",
                     W("Der UserListe wird das Objekt \"Apfel\" hinzugefügt. Es erhällt den "
                       "Wert 3.")},
        SentenceCase{"ADDLISTITEM \"Apfel\"\\3\\[a]",
                     W("Der UserListe wird das Objekt \"Apfel\" mit dem doodad [a] hinzugefügt. "
                       "Es erhällt den Wert 3.")},
        SentenceCase{"SHOWLIST", "Die Userlist wird gezeigt, der ESC Knopf wird aktiviert."},
        SentenceCase{"SHOWLIST noesc",
                     "Die Userlist wird gezeigt, der ESC Knopf wird DEaktiviert."}));

struct CodeCase {
  const char* line;
  int describeCode;
  int executeCode;
};

class DialogueCodes : public ::testing::TestWithParam<CodeCase> {};

// Both passes use the same game: describing goes first and must leave nothing behind that would
// alter the code of the execution.
TEST_P(DialogueCodes, ReturnTheirCodes) {
  ScriptGame g;
  EXPECT_EQ(g.Describe(Script({"BEGIN", GetParam().line, "END"})), GetParam().describeCode);
  EXPECT_EQ(g.ExecuteLine(GetParam().line), GetParam().executeCode);
}

// ADDLISTITEM needs at least a text and a value. SHOWLIST takes either nothing or NOESC; a lone
// backslash already counts as a part, so it gives 13 like the unknown word ESC.
INSTANTIATE_TEST_SUITE_P(Cases, DialogueCodes,
                         ::testing::Values(CodeCase{"MSG", 15, 15},
                                           CodeCase{"ADDLISTITEM \"x\"", 15, 15},
                                           CodeCase{"ADDLISTITEM", 15, 15},
                                           CodeCase{"SHOWLIST ESC", 13, 13},
                                           CodeCase{"SHOWLIST \\", 13, 13},
                                           CodeCase{"ADDLISTITEM \"x\"\\1", 0, 0}));

TEST(DialogueExecute, MsgSuspendsWithTheEvaluatedText) {
  ScriptGame g;
  RecordingScreenOps screen;
  g.Screen = &screen;
  EXPECT_EQ(g.Execute(Script({"BEGIN", "MSG \"Guten \" \"Tag\"", "END"})), 0);
  EXPECT_TRUE(g.Started());
  // The rest starts after the MSG line, so a resume goes on with END and does not show the message
  // again.
  EXPECT_EQ(g.Rest(), "END");
  ASSERT_EQ(screen.Calls.size(), 1u);
  EXPECT_EQ(screen.Calls[0], (ScreenCall{"ShowMessage", {"Guten Tag", "8"}}));
}

// The three lines run separately but share one recorder, so the calls add up in order. Missing
// parts arrive as empty texts, and a third part is ignored here, although the same form has no
// sentence when described.
TEST(DialogueExecute, InputTextHandsTitleAndDefault) {
  ScriptGame g;
  RecordingScreenOps screen;
  g.Screen = &screen;
  EXPECT_EQ(g.ExecuteLine("INPUTTEXT"), 0);
  EXPECT_EQ(g.ExecuteLine("INPUTTEXT \"Wer?\""), 0);
  EXPECT_EQ(g.ExecuteLine("INPUTTEXT \"Wer?\"\\\"Ich\"\\\"ignored\""), 0);
  EXPECT_TRUE(g.Started());
  ASSERT_EQ(screen.Calls.size(), 3u);
  EXPECT_EQ(screen.Calls[0], (ScreenCall{"ShowTextInput", {"", ""}}));
  EXPECT_EQ(screen.Calls[1], (ScreenCall{"ShowTextInput", {"Wer?", ""}}));
  EXPECT_EQ(screen.Calls[2], (ScreenCall{"ShowTextInput", {"Wer?", "Ich"}}));
}

TEST(DialogueExecute, ListItemsGrowTheUserList) {
  ScriptGame g;
  RecordingScreenOps screen;
  g.Screen = &screen;
  ASSERT_EQ(g.Execute(Script({"BEGIN", "ADDLISTITEM \"Apfel\"\\3", "ADDLISTITEM \"Birne\"\\5/2\\7",
                              "SHOWLIST", "END"})),
            0);
  ASSERT_EQ(g.UserListCount(), 2);
  EXPECT_EQ(g.UserList[1], (UserListEntry{0, "Apfel", 3}));
  // An entry holds the doodad first, then text and value. The doodad is 0 when the line names
  // none, as for Apfel. The value 5/2 is 2.5 and is rounded to the even 2.
  EXPECT_EQ(g.UserList[2], (UserListEntry{7, "Birne", 2}));
  EXPECT_TRUE(g.UserListEscAllowed);
  EXPECT_TRUE(g.Started());  // SHOWLIST suspends
  ASSERT_EQ(screen.Calls.size(), 1u);
  // The recorder keeps arguments as text, hence "20" and "True" in quotes.
  EXPECT_EQ(screen.Calls[0], (ScreenCall{"SwitchScreen", {"20", "True"}}));

  // Showing does not clear the list; NOESC forbids ESC.
  ASSERT_EQ(g.ExecuteLine("SHOWLIST NoEsc"), 0);
  EXPECT_FALSE(g.UserListEscAllowed);
  EXPECT_EQ(g.UserListCount(), 2);
}

TEST(DialogueExecute, DescribingChangesNothing) {
  ScriptGame g;
  RecordingScreenOps screen;
  g.Screen = &screen;
  // The flag is set to true beforehand, because NOESC would turn it to false if it were executed;
  // with false as the start the check below would prove nothing.
  g.UserListEscAllowed = true;
  ASSERT_EQ(g.Describe(Script({"BEGIN", "MSG \"x\"", "INPUTTEXT", "ADDLISTITEM \"a\"\\1",
                               "SHOWLIST NOESC", "END"})),
            0);
  EXPECT_EQ(g.UserListCount(), 0);
  EXPECT_TRUE(g.UserListEscAllowed);
  EXPECT_TRUE(screen.Calls.empty());
  // BEGIN, the four commands and END give one line each, which makes six.
  EXPECT_EQ(g.Lines.size(), 6u);
}

}  // namespace
