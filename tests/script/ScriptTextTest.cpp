// Cutting scripts into command lines and splitting lines into keyword and parameters.
#include <gtest/gtest.h>

#include "script/ScriptText.h"

namespace {

// One row of the table: a text, the command line expected from it, and how far the reader moved.
struct LineCase {
  const char* name;
  std::string text;
  std::string line;  // expected command line
  // Includes everything passed over on the way: skipped blank and comment lines, trimmed spaces
  // and the CR LF that ends the line.
  size_t consumed;   // expected characters consumed
};

class NextLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(NextLineTest, ReadsTheNextCommandLine) {
  const LineCase& c = GetParam();
  // A value no case expects, so the reader must set it itself, also to 0 for an empty text.
  size_t used = 12345;
  EXPECT_EQ(NextScriptLine(c.text, used), c.line);
  EXPECT_EQ(used, c.consumed);
}

// Consumed counts by example: three spaces, MSG "x" with 7 characters, three spaces and CR LF make
// 3 + 7 + 3 + 2 = 15. With only blanks and comments left, the line is empty but the whole text, 10
// characters, is consumed.
INSTANTIATE_TEST_SUITE_P(
    Cases, NextLineTest,
    ::testing::Values(
        LineCase{"simple", "BEGIN\r\nEND", "BEGIN", 7},
        LineCase{"last line without line end", "END", "END", 3},
        LineCase{"trimmed of spaces", "   MSG \"x\"   \r\nEND", "MSG \"x\"", 15},
        LineCase{"blank and comment lines skipped",
                 "\r\n   \r\n'comment\r\n  ' indented comment\r\nBEGIN\r\n", "BEGIN", 46},
        LineCase{"tab before apostrophe is a command", "\t'x\r\n", "\t'x", 5},
        LineCase{"lone LF stays in the line", "A\nB\r\nC", "A\nB", 5},
        LineCase{"lone CR stays in the line", "A\rB\r\nC", "A\rB", 5},
        LineCase{"leading LF is a character", "\nX\r\n", "\nX", 4},
        LineCase{"CR LF inside quotes ends the line", "MSG \"a\r\nb\"", "MSG \"a", 8},
        LineCase{"apostrophe later in the line", "MSG 'a'\r\n", "MSG 'a'", 9},
        LineCase{"nothing left", "", "", 0},
        LineCase{"only blanks and comments", "\r\n' c\r\n   ", "", 10},
        LineCase{"tabs stay", "\tEND\t\r\n", "\tEND\t", 7}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores here, and the names must stay
      // distinct after the replacement.
      std::string n = info.param.name;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(NextLineTest, PositionsBeyondSixteenBits) {
  // A comment block longer than 32,767 characters before the line is no problem.
  std::string text;
  while (text.size() < 100000) text += "' a comment line that the reader skips\r\n";
  const size_t before = text.size();
  text += "END\r\nMORE";
  size_t used = 0;
  EXPECT_EQ(NextScriptLine(text, used), "END");
  // The whole comment block plus END and its CR LF, 3 + 2 characters.
  EXPECT_EQ(used, before + 5);
  // The old value of used cuts the text before the call is entered; only then does the reader
  // overwrite it.
  EXPECT_EQ(NextScriptLine(std::string_view(text).substr(used), used), "MORE");
}

struct SplitCase {
  const char* line;
  const char* keyword;
  std::vector<std::string> params;
};

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, SplitsKeywordAndParameters) {
  const SplitCase& c = GetParam();
  CommandLine cl = SplitCommandLine(c.line);
  EXPECT_EQ(cl.Keyword, c.keyword);
  ASSERT_EQ(cl.Count(), static_cast<int>(c.params.size()));
  for (int i = 1; i <= cl.Count(); ++i) EXPECT_EQ(cl.Param(i), c.params[i - 1]) << i;
  EXPECT_EQ(cl.Param(0), "");  // outside 1..Count() a parameter reads ""
  EXPECT_EQ(cl.Param(cl.Count() + 1), "");
}

// Only a space ends the keyword, so a tab stays in it. A backslash separates unless it is inside
// quotes, and an open quote protects the rest of the line; brackets protect nothing. A trailing
// backslash adds an empty parameter, so a lone one gives two.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitTest,
    ::testing::Values(
        SplitCase{"END", "END", {}},
        SplitCase{"end", "END", {}},
        SplitCase{"msg Hallo", "MSG", {"Hallo"}},
        SplitCase{"CHANGE a\\b", "CHANGE", {"a", "b"}},
        SplitCase{"MSG \"a\\b\"", "MSG", {"\"a\\b\""}},
        SplitCase{"X a\\", "X", {"a", ""}},
        SplitCase{"X \\", "X", {"", ""}},
        SplitCase{"   MSG     x   ", "MSG", {"x"}},
        SplitCase{"\t MSG x", "MSG", {"x"}},
        SplitCase{"MSG\tx", "MSG\tX", {}},
        SplitCase{"X  a  \\  b  ", "X", {"a", "b"}},
        SplitCase{"X [data party, 1\\ HP]\\2", "X", {"[data party, 1", "HP]", "2"}},
        SplitCase{"X \"unbalanced\\ rest", "X", {"\"unbalanced\\ rest"}},
        SplitCase{"X \"q\"\\\"r\"", "X", {"\"q\"", "\"r\""}},
        SplitCase{"\xE4nd x", "\xC4ND", {"x"}}));

// One CommandLine reused for line after line, as the interpreter keeps it, splits each line
// exactly as a fresh one: no parameter of a longer line before it survives into a shorter one.
TEST(SplitTest, ReusedLineSplitsLikeAFreshOne) {
  const char* const lines[] = {
      "CHANGE CHARACTER\\1\\HP\\[a] a rather long parameter text",
      "END",
      "X a\\b",
      "ADDLISTITEM \"Eintrag mit einem langen Namen\"\\[a]\\2",
      "msg \"q\"",
      "X \"unbalanced\\ rest",
      "X \\",
      "\xE4nd x\\y\\z\\w",
  };
  CommandLine reused;
  for (int round = 0; round < 2; ++round) {
    for (const char* line : lines) {
      SplitCommandLineInto(line, reused);
      const CommandLine fresh = SplitCommandLine(line);
      EXPECT_EQ(reused.Keyword, fresh.Keyword) << line;
      ASSERT_EQ(reused.Count(), fresh.Count()) << line;
      for (int i = 1; i <= fresh.Count(); ++i) EXPECT_EQ(reused.Param(i), fresh.Param(i)) << line;
    }
  }
}

}  // namespace

// A split line reads its parameters from its own copy of the line: they stay as they were when
// the text it was split from is gone, and a copy of the split line has them too.
TEST(SplitTest, SplitLineOutlivesItsText) {
  CommandLine kept;
  {
    std::string text = "change character\\1\\HP\\[a]+1";
    kept = SplitCommandLine(text);
    text.assign(text.size(), 'x');
  }
  CommandLine copy = kept;
  kept = SplitCommandLine("X");
  EXPECT_EQ(copy.Keyword, "CHANGE");
  ASSERT_EQ(copy.Count(), 4);
  EXPECT_EQ(copy.Param(1), "character");
  EXPECT_EQ(copy.Param(4), "[a]+1");
  EXPECT_EQ(kept.Count(), 0);
}
