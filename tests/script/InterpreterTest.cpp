// The interpreter's frame, line loop, conditions, variables, result codes and resumption.
#include <gtest/gtest.h>

#include <set>
#include <span>

#include "script/Commands.h"
#include "script/ScreenOps.h"
#include "script/ScriptText.h"
#include "script/TestRun.h"
#include "script/ScriptRunHelpers.h"

using scripttest::Script;
using scripttest::ScriptGame;
using scripttest::W;

namespace {

using Lines = std::vector<std::string>;

// Describing yields one sentence for BEGIN and one for END. Both modes finish with the level no
// longer started and its remaining text empty, which is how a caller tells a finished script from
// a suspended one, since both return 0.
TEST(RunScriptFrame, BeginAndEndOnly) {
  ScriptGame g;
  EXPECT_EQ(g.Describe(Script({"BEGIN", "END"})), 0);
  EXPECT_EQ(g.Lines, (Lines{"Scriptanfang gefunden", "Script wird beendet."}));
  EXPECT_FALSE(g.Started());
  EXPECT_EQ(g.Rest(), "");

  EXPECT_EQ(g.Execute(Script({"BEGIN", "END"})), 0);
  EXPECT_TRUE(g.Lines.empty());  // executing mode writes nothing
  EXPECT_FALSE(g.Started());
  EXPECT_EQ(g.Rest(), "");
}

struct FrameCase {
  const char* name;
  std::string text;
  // The two codes differ only where text follows an END: describing reads on past it, executing
  // stops there.
  int describeCode;
  int executeCode;
};

class FrameCodes : public ::testing::TestWithParam<FrameCase> {};

// Both runs share one game, and a describing run that fails with 2 or 11 leaves its level started.
// The execute codes therefore also show that Execute begins a fresh script: if it resumed, the
// BEGIN line would be read as a command and give 11 instead of 2.
TEST_P(FrameCodes, ReturnTheFrameCodes) {
  ScriptGame g;
  EXPECT_EQ(g.Describe(GetParam().text), GetParam().describeCode);
  EXPECT_EQ(g.Execute(GetParam().text), GetParam().executeCode);
}

// Code 1 means that the first line that is neither blank nor a comment is not exactly BEGIN in
// capitals, 2 that the text ran out without a closing END, and 11 that a keyword is unknown.
// Blanks around BEGIN are allowed, but a tab is not a blank: "ENDIF<tab>x" is one unknown word,
// and a tab before the quote mark turns a comment into a command.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameCodes,
    ::testing::Values(
        FrameCase{"empty", "", 1, 1},
        FrameCase{"blank and comments before BEGIN", "\r\n' note\r\n  \r\n   BEGIN  \r\nEND", 0, 0},
        FrameCase{"lower-case begin", "begin\r\nEND", 1, 1},
        FrameCase{"BEGIN with more on its line", "BEGIN now\r\nEND", 1, 1},
        FrameCase{"lower-case end", "BEGIN\r\nend", 0, 0},
        FrameCase{"END with parameters", "BEGIN\r\nEND all\\of\\it", 0, 0},
        FrameCase{"no END", "BEGIN\r\nELSE", 2, 2},
        FrameCase{"only BEGIN", "BEGIN", 2, 2},
        FrameCase{"command after the last END", "BEGIN\r\nEND\r\nELSE", 2, 0},
        FrameCase{"comment after END", "BEGIN\r\nEND\r\n' done\r\n", 0, 0},
        FrameCase{"unknown keyword", "BEGIN\r\nFROBNICATE 1\r\nEND", 11, 11},
        FrameCase{"keyword with a tab after it", "BEGIN\r\nENDIF\tx\r\nEND", 11, 11},
        FrameCase{"tab-led comment is a command", "BEGIN\r\n\t' x\r\nEND", 11, 11}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in a parameter name, so "no END"
      // becomes no_END. Names must stay distinct after this replacement, or the suite can't
      // register them.
      std::string n = info.param.name;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// Describing treats END as an ordinary line with its own sentence. What counts is the last command
// of the text: it is END again here, so the code is 0, whereas ending on ENDIF would give 2.
TEST(RunScriptFrame, DescribingGoesOnAfterEnd) {
  ScriptGame g;
  EXPECT_EQ(g.Describe(Script({"BEGIN", "END", "ENDIF", "END"})), 0);
  EXPECT_EQ(g.Lines, (Lines{"Scriptanfang gefunden", "Script wird beendet.",
                            "(ende des Bedingungsatzes)", "Script wird beendet."}));
}

// The lines after END are never read, so A keeps 1 and the unknown keyword causes no 11. The
// unread tail is also dropped and not kept as a rest to resume.
TEST(RunScriptFrame, ExecutingStopsAtEnd) {
  ScriptGame g;
  EXPECT_EQ(g.Execute(Script({"BEGIN", "A 1", "END", "A 2", "FROBNICATE"})), 0);
  EXPECT_EQ(g.ScriptVars[1].Value.AsSingle(), 1);
  EXPECT_FALSE(g.Started());
  EXPECT_EQ(g.Rest(), "");
}

TEST(RunScriptFrame, UnknownKeywordStopsAfterEarlierSentences) {
  ScriptGame g;
  EXPECT_EQ(g.Describe(Script({"BEGIN", "ENDIF", "NOPE", "ENDIF", "END"})), 11);
  EXPECT_EQ(g.Lines, (Lines{"Scriptanfang gefunden", "(ende des Bedingungsatzes)"}));
  // A failed run keeps its level started and the text after the failing line.
  EXPECT_TRUE(g.Started());
  // The rest starts behind the failing line, so NOPE itself can be found only in CurrentLine.
  EXPECT_EQ(g.Rest(), "ENDIF\r\nEND");
  EXPECT_EQ(g.CurrentLine, "NOPE");
}

// After a call CurrentLine is the last line the call read, as written, whichever way it
// returned: lines passed over in a skipped block count, BEGIN does not.
TEST(RunScriptFrame, CurrentLineIsTheLastLineRead) {
  const struct {
    const char* name;
    std::string text;
    // 0 executes and -1 describes.
    int mode;
    int code;
    const char* line;
  } cases[] = {
      {"no BEGIN", Script({"' c", "begin", "END"}), 0, 1, ""},
      {"BEGIN only", Script({"BEGIN", "' c"}), 0, 2, ""},
      {"END", Script({"BEGIN", "A 1", "  END  ", "B 2"}), 0, 0, "END"},
      {"no END", Script({"BEGIN", "A 1", "' c", ""}), 0, 2, "A 1"},
      {"describing after END", Script({"BEGIN", "END", "' c"}), -1, 0, "END"},
      {"describing a line after END", Script({"BEGIN", "END", "endif"}), -1, 2, "endif"},
      {"skipped lines", Script({"BEGIN", "IF 1\\=\\2", "A 1", "msg \"x\""}), 0, 2, "msg \"x\""},
      {"unknown command", Script({"BEGIN", "nope 1"}), -1, 11, "nope 1"},
      {"error", Script({"BEGIN", "IF 1\\=", "END"}), 0, 15, "IF 1\\="},
      {"GAMEOVER", Script({"BEGIN", "GAMEOVER", "A 1"}), 0, 0, "GAMEOVER"},
      {"a text shorter than a long string", "BEGIN\r\nEND", 0, 0, "END"},
  };
  for (const auto& c : cases) {
    ScriptGame g;
    // The old value must not survive: the cases without BEGIN, or with nothing but a comment after
    // it, expect an empty CurrentLine. Comments and blank lines don't replace the last command
    // either, and blanks around a line are cut off, so "  END  " is kept as "END".
    g.CurrentLine = "from before";
    EXPECT_EQ(g.Run(c.text, c.mode), c.code) << c.name;
    EXPECT_EQ(g.CurrentLine, c.line) << c.name;
  }
}

// The rest is cut behind the last command that was read. Passing over the comment and the blank
// line on the way to the end of the text doesn't move that cut, so both are still in the rest
// although the run has seen them.
TEST(RunScriptFrame, MissingEndKeepsTheRest) {
  ScriptGame g;
  EXPECT_EQ(g.Execute(Script({"BEGIN", "A 1", "' trailing comment", ""})), 2);
  EXPECT_TRUE(g.Started());
  EXPECT_EQ(g.Rest(), "' trailing comment\r\n");
}

// Without BEGIN the level never becomes started and nothing is consumed. That sets code 1 apart
// from codes 2 and 11, which leave the level started and keep only the unread part.
TEST(RunScriptFrame, MissingBeginKeepsTheWholeText) {
  ScriptGame g;
  EXPECT_EQ(g.Execute("A 1\r\nEND"), 1);
  EXPECT_FALSE(g.Started());
  EXPECT_EQ(g.Rest(), "A 1\r\nEND");
}

// RunScript is called directly on level 3 while both per-level lists are empty, so it has to
// extend them to that level before it can store anything there.
TEST(RunScriptFrame, UnpreparedLevelIsGrown) {
  ScriptGame g;
  g.ScriptLevel = 3;
  g.ScriptTexts.Clear();
  g.ScriptStarted.Clear();
  EXPECT_EQ(RunScript(g, Script({"BEGIN", "END"}), 0), 0);
  EXPECT_EQ(g.ScriptTexts.Count(), 3);
  EXPECT_FALSE(g.ScriptStarted[3]);
  EXPECT_EQ(g.ScriptLevel, 3);  // RunScript never changes the level
}

// Sentences of the frame, condition and variable lines.
struct SentenceCase {
  const char* line;
  std::string sentence;
};

class CoreSentences : public ::testing::TestWithParam<SentenceCase> {};

TEST_P(CoreSentences, DescribeAsWritten) {
  ScriptGame g;
  // A start value that differs from the expected 0, so the check below fails if DescribeLine
  // doesn't set the code.
  int code = -5;
  EXPECT_EQ(g.DescribeLine(GetParam().line, &code), (Lines{GetParam().sentence}));
  EXPECT_EQ(code, 0);
}

// A backslash separates parameters, so "IF [a]\=\5" has three. Operands appear as written and are
// not evaluated: [a] stays [a]. Two-character operators are accepted in either order and share one
// sentence. Keywords and variable letters may be lower case, but the sentence names the variable
// in capitals. Sentences are compared letter for letter, so a change of wording in the interpreter
// has to be made here too.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoreSentences,
    ::testing::Values(
        SentenceCase{"IF [a]\\=\\5", "Falls [a] gleich 5 ist, dann ..."},
        SentenceCase{"if \"x\" \\ < \\ 3", "Falls \"x\" kleiner 3 ist, dann ..."},
        SentenceCase{"IF 1\\>\\2", W("Falls 1 größer 2 ist, dann ...")},
        SentenceCase{"IF 1\\<>\\2", "Falls 1 ungleich 2 ist, dann ..."},
        SentenceCase{"IF 1\\><\\2", "Falls 1 ungleich 2 ist, dann ..."},
        SentenceCase{"IF 1\\<=\\2", "Falls 1 kleiner oder gleich 2 ist, dann ..."},
        SentenceCase{"IF 1\\=<\\2", "Falls 1 kleiner oder gleich 2 ist, dann ..."},
        SentenceCase{"IF 1\\>=\\2", W("Falls 1 größer oder gleich 2 ist, dann ...")},
        SentenceCase{"IF 1\\=>\\2", W("Falls 1 größer oder gleich 2 ist, dann ...")},
        SentenceCase{"ELSE", "... anderfalls ..."},
        SentenceCase{"else whatever", "... anderfalls ..."},
        SentenceCase{"ENDIF", "(ende des Bedingungsatzes)"},
        SentenceCase{"a 5", "Variable A wurd auf 5 gesetzt."},
        SentenceCase{"J \"Text\" [str 3]", "Variable J wurd auf \"Text\" [str 3] gesetzt."},
        SentenceCase{"END", "Script wird beendet."}));

struct CodeCase {
  const char* line;
  int describeCode;
  int executeCode;
};

class CoreCodes : public ::testing::TestWithParam<CodeCase> {};

// Describing needs the BEGIN and END frame around the line, while ExecuteLine is given the line
// alone.
TEST_P(CoreCodes, ReturnTheirCodes) {
  ScriptGame g;
  EXPECT_EQ(g.Describe(Script({"BEGIN", GetParam().line, "END"})), GetParam().describeCode);
  EXPECT_EQ(g.ExecuteLine(GetParam().line), GetParam().executeCode);
}

// Code 15 stands for a wrong number of parameters: IF takes exactly three, a variable line exactly
// one. Code 13 is an unknown operator. Both are found in either mode because they need only the
// split line. Code 22, a number compared with a text, appears only when executing, since
// describing doesn't evaluate the operands. Variables are the single letters A to J, so K and AA
// are unknown keywords.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoreCodes,
    ::testing::Values(
        CodeCase{"IF 1\\=", 15, 15},
        CodeCase{"IF 1\\=\\2\\3", 15, 15},
        CodeCase{"IF", 15, 15},
        CodeCase{"IF 1\\==\\1", 13, 13},
        CodeCase{"IF 1\\=\\\"x\"", 0, 22},
        CodeCase{"IF \"x\"\\=\\1", 0, 22},
        CodeCase{"A", 15, 15},
        CodeCase{"B 1\\2", 15, 15},
        CodeCase{"K 1", 11, 11},
        CodeCase{"AA 1", 11, 11}));

// While skipping, only IF, ELSE and ENDIF matter. The inner IF raises the depth without being
// evaluated and the first ENDIF lowers it again, so the END and UNKNOWN lines are still inside the
// outer block: they neither stop the script nor give 11. Execution goes on at C 1.
TEST(RunScriptConditions, FalseConditionSkipsToMatchingEndif) {
  ScriptGame g;
  EXPECT_EQ(g.Execute(Script({"BEGIN", "IF 1\\=\\2", "A 1", "IF 1\\=\\1", "B 1", "ENDIF",
                              "END", "UNKNOWN", "ENDIF", "C 1", "END"})),
            0);
  EXPECT_TRUE(g.ScriptVars[1].Value.IsEmpty());
  EXPECT_TRUE(g.ScriptVars[2].Value.IsEmpty());
  EXPECT_EQ(g.ScriptVars[3].Value.AsSingle(), 1);
}

// An ELSE has two roles. Reached while executing, as after A 1, it starts skipping up to the
// ENDIF; reached while skipping at the depth of its own IF, as after B 1, it ends the skipping.
TEST(RunScriptConditions, ElseBranches) {
  ScriptGame g;
  EXPECT_EQ(g.Execute(Script({"BEGIN", "IF 1\\<\\2", "A 1", "ELSE", "A 2", "ENDIF", "IF 2\\<\\1",
                              "B 1", "ELSE", "B 2", "ENDIF", "END"})),
            0);
  EXPECT_EQ(g.ScriptVars[1].Value.AsSingle(), 1);
  EXPECT_EQ(g.ScriptVars[2].Value.AsSingle(), 2);
}

// Nothing limits a block to one ELSE; each one switches over. Here A is skipped, B runs, C is
// skipped, and the ENDIF lets D run.
TEST(RunScriptConditions, TwoElsesAlternate) {
  ScriptGame g;
  EXPECT_EQ(g.Execute(Script({"BEGIN", "IF 1\\=\\2", "A 1", "ELSE", "B 1", "ELSE", "C 1", "ENDIF",
                              "D 1", "END"})),
            0);
  EXPECT_TRUE(g.ScriptVars[1].Value.IsEmpty());
  EXPECT_EQ(g.ScriptVars[2].Value.AsSingle(), 1);
  EXPECT_TRUE(g.ScriptVars[3].Value.IsEmpty());
  EXPECT_EQ(g.ScriptVars[4].Value.AsSingle(), 1);
}

// The first ENDIF belongs to no IF and is accepted without effect. The two IFs then give depth 2,
// the inner ENDIF returns to 1, so B 1 is still skipped, and only the second ENDIF lets C 1 run.
TEST(RunScriptConditions, StrayEndifAndNestedElseWhileSkipping) {
  ScriptGame g;
  // The ELSE inside the nested (skipped) block does not resume execution.
  EXPECT_EQ(g.Execute(Script({"BEGIN", "ENDIF", "IF 1\\=\\2", "IF 1\\=\\1", "ELSE", "A 1", "ENDIF",
                              "B 1", "ENDIF", "C 1", "END"})),
            0);
  EXPECT_TRUE(g.ScriptVars[1].Value.IsEmpty());
  EXPECT_TRUE(g.ScriptVars[2].Value.IsEmpty());
  EXPECT_EQ(g.ScriptVars[3].Value.AsSingle(), 1);
}

TEST(RunScriptConditions, SkippedLinesAreReadInAnyCase) {
  ScriptGame g;
  // A skipped block counts its keywords however they are written, with blanks before them and
  // parameters after them, as the lines it runs are read.
  EXPECT_EQ(g.Execute(Script({"BEGIN", "IF 1\\=\\2", "  if 1\\=\\1", "Else", "A 1", "EndIf \"x\"",
                              "B 1", "else", "C 1", "endif", "END"})),
            0);
  // "Else" belongs to the nested "if" and is ignored, "EndIf" closes that block, and only the
  // later "else" at the outer depth resumes execution, just before C 1. If one of these spellings
  // were overlooked, the depth would be wrong and a different variable would be set.
  EXPECT_TRUE(g.ScriptVars[1].Value.IsEmpty());
  EXPECT_TRUE(g.ScriptVars[2].Value.IsEmpty());
  EXPECT_EQ(g.ScriptVars[3].Value.AsSingle(), 1);
}

// Conditions aren't evaluated when describing, so both branches appear in the order of the text
// although 1 = 2 is false.
TEST(RunScriptConditions, DescribingDescribesEveryBranch) {
  ScriptGame g;
  EXPECT_EQ(g.Describe(Script({"BEGIN", "IF 1\\=\\2", "A 1", "ELSE", "A 2", "ENDIF", "END"})), 0);
  EXPECT_EQ(g.Lines, (Lines{"Scriptanfang gefunden", "Falls 1 gleich 2 ist, dann ...",
                            "Variable A wurd auf 1 gesetzt.", "... anderfalls ...",
                            "Variable A wurd auf 2 gesetzt.", "(ende des Bedingungsatzes)",
                            "Script wird beendet."}));
  EXPECT_TRUE(g.ScriptVars[1].Value.IsEmpty());  // describing changes nothing
}

struct CompareCase {
  const char* condition;
  bool holds;
};

class Comparisons : public ::testing::TestWithParam<CompareCase> {};

// Variable A serves as the probe: it is filled only if the condition held. The run must return 0
// first, because a failed run would also leave A empty and pass for a false condition.
TEST_P(Comparisons, SelectTheBranch) {
  ScriptGame g;
  ASSERT_EQ(g.Execute(Script({"BEGIN", std::string("IF ") + GetParam().condition, "A 1", "ENDIF",
                              "END"})),
            0);
  EXPECT_EQ(!g.ScriptVars[1].Value.IsEmpty(), GetParam().holds) << GetParam().condition;
}

// Each condition is left, operator and right, separated by backslashes. 10/4 = 2 is false because
// the division keeps its fraction, 2.5. Ordering of texts looks at length alone: "zz" is less than
// "aaa" because 2 < 3, and "abc" >= "xyz" holds because both have 3 characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, Comparisons,
    ::testing::Values(CompareCase{"3\\=\\3", true}, CompareCase{"3\\=\\4", false},
                      CompareCase{"3\\<>\\4", true}, CompareCase{"3\\><\\3", false},
                      CompareCase{"3\\<\\4", true}, CompareCase{"4\\<\\3", false},
                      CompareCase{"4\\>\\3", true}, CompareCase{"3\\<=\\3", true},
                      CompareCase{"3\\=<\\2", false}, CompareCase{"3\\>=\\3", true},
                      CompareCase{"2\\=>\\3", false}, CompareCase{"10/4\\=\\2", false},
                      // Texts: exact for equality, by length for ordering.
                      CompareCase{"\"abc\"\\=\\\"abc\"", true},
                      CompareCase{"\"abc\"\\=\\\"ABC\"", false},
                      CompareCase{"\"abc\"\\<>\\\"ABC\"", true},
                      CompareCase{"\"zz\"\\<\\\"aaa\"", true},
                      CompareCase{"\"aaa\"\\<\\\"zz\"", false},
                      CompareCase{"\"abc\"\\>=\\\"xyz\"", true},
                      // An undecided side takes the other's kind.
                      CompareCase{"\\=\\0", true}, CompareCase{"\\=\\\"\"", true},
                      CompareCase{"\\=\\", true}));

// The bare C stops this run with 15, but the assignments before it stay: nothing is rolled back.
// The lower-case b fills the same slot as B would, number 2.
TEST(RunScriptVariables, AssignTheKindOfTheExpression) {
  ScriptGame g;
  ASSERT_EQ(g.Execute(Script({"BEGIN", "A 5", "b \"Wort\"", "C", "END"})), 15);
  EXPECT_EQ(g.ScriptVars[1].Kind, KindNumber);
  EXPECT_EQ(g.ScriptVars[1].Value.AsSingle(), 5);
  EXPECT_EQ(g.ScriptVars[2].Kind, KindText);
  EXPECT_EQ(g.ScriptVars[2].Value.AsText(), "Wort");

  // Trailing blanks give no parameter at all, while a lone backslash separates two empty ones.
  // Neither is the single parameter an assignment needs, so both give 15. "A +" below does have
  // one parameter, hence its code 0.
  ASSERT_EQ(g.Execute(Script({"BEGIN", "J  ", "END"})), 15);
  ASSERT_EQ(g.Execute(Script({"BEGIN", "J \\", "END"})), 15);
  // An empty expression leaves the slot undecided and Empty.
  ASSERT_EQ(g.Execute(Script({"BEGIN", "A 5", "A +", "END"})), 0);
  EXPECT_EQ(g.ScriptVars[1].Kind, KindUndecided);
  EXPECT_TRUE(g.ScriptVars[1].Value.IsEmpty());
  // Variables keep their values between scripts.
  ASSERT_EQ(g.Execute(Script({"BEGIN", "END"})), 0);
  EXPECT_EQ(g.ScriptVars[2].Value.AsText(), "Wort");
}

// A command that waits for the player ends the call with 0 but leaves the level started. The rest
// begins at the next line, untouched, with its blanks and comment still in place, and nothing
// behind MSG has run yet.
TEST(RunScriptResume, SuspendingCommandKeepsTheRest) {
  ScriptGame g;
  RecordingScreenOps screen;
  g.Screen = &screen;
  const std::string text = Script({"BEGIN", "MSG \"Hallo\"", "  A 7  ", "' note", "END", "B 1"});
  EXPECT_EQ(g.Execute(text), 0);
  EXPECT_TRUE(g.Started());
  EXPECT_EQ(g.Rest(), "  A 7  \r\n' note\r\nEND\r\nB 1");
  EXPECT_EQ(g.CurrentLine, "MSG \"Hallo\"");
  ASSERT_EQ(screen.Calls.size(), 1u);
  EXPECT_EQ(RecordingScreenOps::Format(screen.Calls[0]), "ShowMessage(Hallo, 8)");
  EXPECT_TRUE(g.ScriptVars[1].Value.IsEmpty());

  // Resumed with its own rest: no BEGIN is expected and the script goes on after MSG.
  EXPECT_EQ(RunScript(g, g.ScriptTexts[g.ScriptLevel], 0), 0);
  EXPECT_FALSE(g.Started());
  EXPECT_EQ(g.Rest(), "");
  EXPECT_EQ(g.ScriptVars[1].Value.AsSingle(), 7);
  // The END in the resumed rest stops the script as usual, so B 1 is not reached.
  EXPECT_TRUE(g.ScriptVars[2].Value.IsEmpty());
}

TEST(RunScriptResume, SuspensionsOneAfterAnother) {
  ScriptGame g;
  RecordingScreenOps screen;
  g.Screen = &screen;
  int code = g.Execute(Script({"BEGIN", "MSG \"1\"", "INPUTTEXT \"t\"", "SHOWLIST", "A 1", "END"}));
  int runs = 1;
  // Code 0 together with a started level means suspended, so the script is called again. The limit
  // of 10 keeps a script that never finishes from hanging the test.
  while (code == 0 && g.Started() && runs < 10) {
    code = RunScript(g, g.ScriptTexts[g.ScriptLevel], 0);
    ++runs;
  }
  EXPECT_EQ(code, 0);
  // Three calls end at MSG, INPUTTEXT and SHOWLIST, and the fourth runs A 1 and reaches END.
  EXPECT_EQ(runs, 4);
  EXPECT_EQ(screen.Calls.size(), 3u);
  EXPECT_EQ(g.ScriptVars[1].Value.AsSingle(), 1);
}

TEST(RunScriptResume, ManySuspensionsShareOneTextWhoseStartMoves) {
  // 100,000 suspending lines: each resume must drop what was read without copying or moving
  // what is left, or the run is quadratic in the script's length.
  ScriptGame g;
  RecordingScreenOps screen;
  g.Screen = &screen;
  std::string text = "BEGIN\r\n";
  for (int i = 0; i < 100000; ++i) text += "MSG \"m\"\r\n";
  text += "A 1\r\nEND\r\n";
  int code = g.Execute(text);
  ASSERT_EQ(code, 0);
  // The end of the stored text is fixed once, after the first suspension. As long as only the
  // start moves, every later rest must end at this same address.
  const char* const end = g.ScriptTexts[1].view().data() + g.ScriptTexts[1].size();
  const char* start = g.ScriptTexts[1].view().data();
  int runs = 1;
  while (code == 0 && g.Started()) {
    // The argument is the level's own stored text, the very one RunScript advances, so it must
    // cope with the two being the same.
    code = RunScript(g, g.ScriptTexts[g.ScriptLevel], 0);
    ++runs;
    const std::string_view rest = g.ScriptTexts[1].view();
    // A finished script has its text emptied, so the address checks below apply only to suspended
    // runs.
    if (!g.Started()) break;
    ASSERT_EQ(rest.data() + rest.size(), end) << "run " << runs;
    // Each line, MSG "m", has 7 characters plus the 2 of its line break, so one resume moves the
    // start by exactly 9.
    ASSERT_EQ(rest.data(), start + 9) << "run " << runs;
    start = rest.data();
  }
  EXPECT_EQ(code, 0);
  // One call for each of the 100,000 messages, and one more that runs A 1 and END.
  EXPECT_EQ(runs, 100001);
  EXPECT_EQ(screen.Calls.size(), 100000u);
  EXPECT_EQ(g.ScriptVars[1].Value.AsSingle(), 1);
  EXPECT_EQ(g.Rest(), "");
}

// The first call returns 0 because it suspends at MSG before it can notice that no END follows.
// The resumed call finds an empty rest and reports 2.
TEST(RunScriptResume, FailingResumedScriptReturnsItsCode) {
  ScriptGame g;
  EXPECT_EQ(g.Execute(Script({"BEGIN", "MSG \"x\""})), 0);
  EXPECT_EQ(RunScript(g, g.ScriptTexts[g.ScriptLevel], 0), 2);
}

// Whether BEGIN is required depends on the level's started flag alone, not on the text. With the
// flag set by hand, this text runs from its first line; in a level not yet started it would give
// 1.
TEST(RunScriptResume, ResumedTextWithoutBeginIsNotChecked) {
  ScriptGame g;
  g.ScriptStarted[1] = true;
  EXPECT_EQ(RunScript(g, "A 3\r\nEND", 0), 0);
  EXPECT_EQ(g.ScriptVars[1].Value.AsSingle(), 3);
}

TEST(RunScriptResume, GameOverLeavesTheEmptiedRunStateAlone) {
  ScriptGame g;
  EXPECT_EQ(g.Execute(Script({"BEGIN", "GAMEOVER", "A 1", "END"})), 0);
  EXPECT_EQ(g.ScriptLevel, 0);
  // Executing GAMEOVER empties the run state and sets the level to 0. RunScript must not store its
  // rest, "A 1" and END, on the way out. Slot 0 is included because that is now the current level,
  // where such a late write would land.
  for (int i = 0; i <= g.ScriptTexts.Count(); ++i) EXPECT_EQ(g.ScriptTexts[i], "") << i;
  EXPECT_TRUE(g.ScriptVars[1].Value.IsEmpty());

  // Describing, GAMEOVER ends the call like a suspension and keeps the rest.
  EXPECT_EQ(g.Describe(Script({"BEGIN", "GAMEOVER", "A 1", "END"})), 0);
  EXPECT_EQ(g.Lines, (Lines{"Scriptanfang gefunden"}));
  EXPECT_TRUE(g.Started());
  EXPECT_EQ(g.Rest(), "A 1\r\nEND");
}

TEST(RunScriptDispatch, EveryKeywordOfTheTableIsKnown) {
  for (const char* k :
       {"END", "LOADMAP", "LOADEVENTS", "LOADTILES", "LOADDOODADS", "ADDCHARACTER", "ADDNPC",
        "KILLNPC", "SETPOS", "SETDIRECTION", "CHANGE", "MSG", "SETACTOR", "SHOWMOVIE", "SAVING",
        "FIGHTINIT", "ADDENEMY", "RUNSCRIPT", "FIGHTSTART", "FIGHTEND", "SELECTTARGET",
        "SELECTUSER", "DAMAGE", "AWARD", "IF", "ELSE", "ENDIF", "ADDVOODOO", "GAMEOVER",
        "INPUTTEXT", "ADDLISTITEM", "SHOWLIST", "PLAYAMBIENT", "PLAYSOUND", "A", "B", "C", "D",
        "E", "F", "G", "H", "I", "J", "SFX"})
    EXPECT_NE(FindCommand(k), nullptr) << k;
  // The lookup wants the whole keyword in capitals: "end" and "ENDE" find nothing. BEGIN belongs
  // to the frame and is not a command.
  for (const char* k : {"", "K", "end", "BEGIN", "LOADCHARACTERS", "ENDE", "CHARACTER"})
    EXPECT_EQ(FindCommand(k), nullptr) << k;
}

// Each family's table is its own: a keyword in two tables would reach one handler only.
TEST(RunScriptDispatch, EachFamilysKeywordsReachItsHandlers) {
  // Kept across the families, so a keyword that appears in two different tables is noticed as well
  // as one listed twice in the same table.
  std::set<std::string_view> seen;
  for (std::span<const CommandEntry> family :
       {ChangeCommands(), WorldCommands(), FightCommands(), DialogueCommands(), EffectCommands()}) {
    // An empty table would let the loop below pass without checking anything.
    ASSERT_FALSE(family.empty());
    for (const CommandEntry& e : family) {
      EXPECT_TRUE(seen.insert(e.keyword).second) << e.keyword << " twice";
      EXPECT_EQ(FindCommand(e.keyword), e.handler)
          << e.keyword << ": not in the interpreter's keyword table (too long, or a full bucket)";
    }
  }
}

// FindCommand itself knows only capitals, so the change of case has to happen before the lookup,
// while the line is read.
TEST(RunScriptDispatch, LowerCaseKeywordsAreCommands) {
  ScriptGame g;
  EXPECT_EQ(g.DescribeLine("msg \"Hi\""), (Lines{"Nachricht 'Hi' wird angezeigt."}));
  EXPECT_EQ(g.DescribeLine("EnDiF"), (Lines{"(ende des Bedingungsatzes)"}));
}

}  // namespace
