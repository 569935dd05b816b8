// Expressions: left-to-right arithmetic, literals, groups, kinds, Empty and the safe outcomes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "script/Expression.h"
#include "script/Game.h"

namespace {

using T = ScriptValue::Type;

struct Case {
  std::string text;
  int kindIn;
  T type;
  double num;
  std::string str;
  int kindOut;
};

void Check(Game& g, const Case& c) {
  int kind = c.kindIn;
  ScriptValue v = EvalExpression(g, c.text, kind);
  SCOPED_TRACE("expression: " + c.text + " kind " + std::to_string(c.kindIn));
  EXPECT_EQ(v.type, c.type);
  EXPECT_EQ(kind, c.kindOut);
  if (c.type == T::Number) {
    EXPECT_FLOAT_EQ(v.num, static_cast<float>(c.num));
  }
  if (c.type == T::Text) {
    EXPECT_EQ(v.text, c.str);
  }
}

// The largest Single, written out.
const std::string kMaxSingle = "340282346638528859811704183484516925440";

TEST(Expression, Table) {
  Game g;
  const Case cases[] = {
      {"", 2, T::Empty, 0, "", 2},
      {"", 0, T::Number, 0, "", 0},
      {"", 1, T::Text, 0, "", 1},
      {"   ", 2, T::Empty, 0, "", 2},
      {"7", 2, T::Number, 7, "", 0},
      {"\"abc\"", 2, T::Text, 0, "abc", 1},
      {"  \"a b\"  ", 1, T::Text, 0, "a b", 1},
      {"10/4", 0, T::Number, 2.5, "", 0},
      {"14/4", 0, T::Number, 3.5, "", 0},
      {"2 3", 0, T::Number, 5, "", 0},
      {"2*3 4", 0, T::Number, 24, "", 0},
      {"5-3", 0, T::Number, 2, "", 0},
      {"5 - 3", 0, T::Number, 2, "", 0},
      {"2+3*4", 0, T::Number, 20, "", 0},
      {"-5", 2, T::Number, -5, "", 0},
      {"3*-2", 0, T::Number, 1, "", 0},
      {"1.5", 0, T::Number, 6, "", 0},
      {"(1+2)*3", 0, T::Number, 9, "", 0},
      {"(1+2)*3", 2, T::Number, 9, "", 0},
      {"2*(1+(2*3))", 0, T::Number, 14, "", 0},
      {"2*(3", 0, T::Number, 6, "", 0},     // an open group runs to the end
      {"((2)", 0, T::Number, 2, "", 0},     // a final ")" closes the outer group
      {"\"ab\"\"cd\"", 1, T::Text, 0, "abcd", 1},
      {"\"ab\" + \"cd\"", 2, T::Text, 0, "abcd", 1},
      {"\"unterminated", 2, T::Text, 0, "unterminated", 1},
      {"\"ab\"5", 0, T::Number, 5, "", 0},  // a literal in a number expression is dropped
      {"\"ab\"5", 2, T::Text, 0, "ab", 1},  // the first part decides the kind
      {"5\"ab\"", 2, T::Number, 5, "", 0},
      {"\"a\"5\"b\"", 1, T::Text, 0, "ab", 1},
      {"(\"a)b\")", 1, T::Text, 0, "a)b", 1},     // parentheses in quotes do not count
      {"(\"x\")(\"y\")", 2, T::Text, 0, "xy", 1},
      {"abc", 2, T::Empty, 0, "", 2},       // letters are skipped
      {"abc", 0, T::Number, 0, "", 0},
      {"1,5", 0, T::Number, 6, "", 0},
      {"] 4 )", 0, T::Number, 4, "", 0},
      {"65536*65536", 0, T::Number, 4294967296.0, "", 0},
      // Division by zero and results beyond a Single give 0; the next step goes on from there.
      {"1/0", 0, T::Number, 0, "", 0},
      {"5+1/0", 0, T::Number, 0, "", 0},
      {"1/0+3", 0, T::Number, 3, "", 0},
      {"0/0", 2, T::Number, 0, "", 0},
      {"5/(2-2)", 0, T::Number, 0, "", 0},
      {std::string(41, '9'), 0, T::Number, 0, "", 0},
      {std::string(400, '9'), 0, T::Number, 0, "", 0},
      {"100000000000000000000*100000000000000000000", 0, T::Number, 0, "", 0},
      {"100000000000000000000*100000000000000000000+1", 0, T::Number, 1, "", 0},
      // At the largest Single: itself, just beyond it, and sums that round back to it or not.
      {kMaxSingle, 0, T::Number, 3.4028234663852886e38, "", 0},
      {kMaxSingle + "*1", 2, T::Number, 3.4028234663852886e38, "", 0},
      {"340282356779733661637539395458142568448", 0, T::Number, 0, "", 0},
      {kMaxSingle + "+10000000000000000000000000000000", 0, T::Number, 3.4028234663852886e38, "", 0},
      {kMaxSingle + "+" + kMaxSingle, 0, T::Number, 0, "", 0},
      {"0-" + kMaxSingle + "-" + kMaxSingle + "+7", 0, T::Number, 7, "", 0},
  };
  for (const Case& c : cases) Check(g, c);
}

TEST(Expression, ReferencesInsideTextAndNumberExpressions) {
  Game g;
  Item sword;
  sword.Name = "Sword";
  sword.Value = 12;
  g.Items.Add(sword);
  const Case cases[] = {
      {"\"<\"[data item,1,NAME]\">\"", 1, T::Text, 0, "<Sword>", 1},
      // A number reference in a text expression contributes nothing.
      {"\"<\"[data item,1,VALUE]\">\"", 1, T::Text, 0, "<>", 1},
      {"[data item,1,VALUE]*2", 0, T::Number, 24, "", 0},
      {"[data item,1,VALUE]*2", 2, T::Number, 24, "", 0},
      {"[data item,1,NAME]", 2, T::Text, 0, "Sword", 1},
      {"[ data item,1,NAME]", 2, T::Text, 0, "Sword", 1},
      {"[DATA item,1,NAME]", 2, T::Text, 0, "Sword", 1},
      {"\"v=\"[str [data item,1,VALUE]]", 1, T::Text, 0, "v=12", 1},
      // Brackets inside a quoted literal do not end the reference.
      {"[itembyname \"Sw]ord\"]+[itembyname \"Sword\"]", 0, T::Number, 1, "", 0},
      {"[unknown 1,2]", 2, T::Empty, 0, "", 2},
      {"3+[unknown]", 0, T::Number, 3, "", 0},
      {"[str 5", 1, T::Text, 0, "5", 1},     // an open reference runs to the end
      {"[str(5)]", 1, T::Text, 0, "5", 1},   // "(" ends the kind word and starts the arguments
      {"[yes]+[down]*[right]", 0, T::Number, 12, "", 0},
  };
  for (const Case& c : cases) Check(g, c);
}

TEST(Expression, CallersRoundTheResult) {
  Game g;
  int kind = KindNumber;
  EXPECT_EQ(EvalExpression(g, "10/4", kind).AsInteger(), 2);
  EXPECT_EQ(EvalExpression(g, "14/4", kind).AsInteger(), 4);
  EXPECT_EQ(EvalExpression(g, "0-14/4", kind).AsLong(), -4);
  EXPECT_EQ(ScriptValue().AsInteger(), 0);
  EXPECT_EQ(ScriptValue().AsText(), "");
  EXPECT_EQ(ScriptValue::Number(100000).AsInteger(), 32767);
}

std::string Nested(int depth, const std::string& inner) {
  return std::string(static_cast<size_t>(depth), '(') + inner + std::string(static_cast<size_t>(depth), ')');
}

TEST(Expression, NestingIsBounded) {
  Game g;
  int kind = KindNumber;
  // The outermost call and 63 groups fit; a 64th group lies too deep and reads as Empty.
  EXPECT_EQ(EvalExpression(g, Nested(MaxExpressionDepth - 1, "1"), kind).num, 1);
  EXPECT_EQ(EvalExpression(g, "5+" + Nested(MaxExpressionDepth, "1"), kind).num, 5);
  kind = KindUndecided;
  EXPECT_TRUE(EvalExpression(g, Nested(100000, "1"), kind).IsEmpty());
  EXPECT_EQ(kind, KindUndecided);

  // References nest through their arguments; a deep chain ends in Empty instead of a crash.
  std::string refs = "1";
  for (int i = 0; i < 5000; ++i) refs = "[round " + refs + "]";
  kind = KindNumber;
  EXPECT_EQ(EvalExpression(g, refs, kind).num, 0);
  std::string shallow = "7";
  for (int i = 0; i < 20; ++i) shallow = "[round " + shallow + "]";
  EXPECT_EQ(EvalExpression(g, shallow, kind).num, 7);
  // After all this the depth count is back to zero.
  EXPECT_EQ(EvalExpression(g, Nested(MaxExpressionDepth - 1, "2"), kind).num, 2);
}

TEST(Expression, NumberText) {
  EXPECT_EQ(NumberText(5), "5");
  EXPECT_EQ(NumberText(-12), "-12");
  EXPECT_EQ(NumberText(2.5), "2.5");
  EXPECT_EQ(NumberText(1.0 / 3), "0.3333333");
  EXPECT_EQ(NumberText(1e20), "1E+20");
  EXPECT_EQ(NumberText(-0.0), "0");
}

// Where the whole-number form ends and the seven-digit form begins, the longest texts, and the
// values that have no text of their own.
TEST(Expression, NumberTextAtTheEdgesOfItsForms) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {16777215, "16777215"},
      {-16777215, "-16777215"},
      {16777216, "1.677722E+07"},
      {-16777217, "-1.677722E+07"},
      {100000000, "1E+08"},
      {0.125, "0.125"},
      {1.0 / 8192, "0.0001220703"},
      {1e-30, "1E-30"},
      {-3.4028234663852886e38, "-3.402823E+38"},
      {-1.17549435e-38, "-1.175494E-38"},
      {1e39, "0"},
      {std::nan(""), "0"},
      {-std::numeric_limits<double>::infinity(), "0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NumberText(c.value), c.text) << c.value;
    char buf[NumberTextRoom];
    EXPECT_EQ(NumberChars(c.value, buf), c.text) << c.value;
  }
}

// A number expression keeps no text of the literals it passed over, and a text expression's
// text is the whole text also when it is too long for a short string.
TEST(Expression, ResultCarriesOnlyItsOwnKind) {
  Game g;
  const std::string longText(100, 'q');
  int kind = KindNumber;
  ScriptValue v = EvalExpression(g, "\"" + longText + "\" 3", kind);
  EXPECT_EQ(v.type, ScriptValue::Type::Number);
  EXPECT_EQ(v.num, 3);
  EXPECT_EQ(v.text, "");
  kind = KindText;
  v = EvalExpression(g, "\"" + longText + "\" 3 \"r\"", kind);
  EXPECT_EQ(v.type, ScriptValue::Type::Text);
  EXPECT_EQ(std::move(v).AsText(), longText + "r");
  kind = KindUndecided;
  v = EvalExpression(g, "  ", kind);
  EXPECT_TRUE(v.IsEmpty());
  EXPECT_EQ(v.text, "");
  EXPECT_EQ(kind, KindUndecided);
  // A number asked for as a text still gives its text, from a value that is kept.
  const ScriptValue n = ScriptValue::Number(2.5f);
  EXPECT_EQ(n.AsText(), "2.5");
  EXPECT_EQ(ScriptValue(n).AsText(), "2.5");
}

}  // namespace

// Digit runs of every length read as strtod reads them, the long ones beyond a double's exact
// whole numbers included, and leading zeros change nothing.
TEST(Expression, DigitRunsOfEveryLength) {
  Game g;
  std::string digits;
  for (int n = 1; n <= 30; ++n) {
    digits += static_cast<char>('0' + (n * 7) % 10);
    for (const std::string& text : {digits, "000" + digits}) {
      int kind = KindUndecided;
      const ScriptValue v = EvalExpression(g, text, kind);
      const double expected = std::strtod(text.c_str(), nullptr);
      EXPECT_EQ(v.AsSingle(), static_cast<float>(expected)) << text;
    }
  }
}

TEST(Expression, TextsStopAtTheLimitAndSayTheyWereCut) {
  const std::string full(MaxTextLength, 'x');
  struct Case {
    std::string text;
    size_t length;
    bool cut;
  };
  const Case cases[] = {
      {"\"" + full + "\"", MaxTextLength, false},
      {"\"" + full + "y\"", MaxTextLength, true},
      {"\"" + full.substr(1) + "\" + \"ab\"", MaxTextLength, true},
      {"[a] [a]", 2 * 2000, false},
      {"[a] [a] [a]", MaxTextLength, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.size());
    Game g;
    g.ScriptVars[1].Value = ScriptValue::Text(std::string(2000, 'a'));
    g.ScriptVars[1].Kind = KindText;
    int kind = KindUndecided;
    const ScriptValue v = EvalExpression(g, c.text, kind);
    EXPECT_EQ(v.text.size(), std::min(c.length, MaxTextLength));
    EXPECT_EQ(g.TextTooLong, c.cut);
  }
}
