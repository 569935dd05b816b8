// What a number box's text makes while it is typed: unfinished, out of range, or a value.
#include <gtest/gtest.h>

#include "editing/TypedValue.h"

namespace {

// Feeds texts to ReadTypedValue with the range 1 to 32767 and checks both the state and the number
// it reports, which is filled in even when it lies out of range.
struct Case {
  const char* text;
  TypedState state;
  long long value;
};

TEST(TypedValue, ReadsTheLeadingNumberAgainstTheRange) {
  // Text after the number is ignored, and halves round to the even neighbour: 2.5 gives 2, 3.5
  // gives 4. Rounding comes before the range check, so .5 becomes 0 and is too small. The huge
  // 1e300 is reported as 10 to the 15th.
  const Case cases[] = {
      {"", TypedState::Unfinished, 0},       {"-", TypedState::Unfinished, 0},
      {"+", TypedState::Unfinished, 0},      {" ", TypedState::Unfinished, 0},
      {"abc", TypedState::Unfinished, 0},    {".", TypedState::Unfinished, 0},
      {"0", TypedState::TooSmall, 0},        {"-40", TypedState::TooSmall, -40},
      {"1", TypedState::Fits, 1},            {"025", TypedState::Fits, 25},
      {" 12x", TypedState::Fits, 12},        {"\t7", TypedState::Fits, 7},
      {"2.5", TypedState::Fits, 2},          {"3.5", TypedState::Fits, 4},
      {".5", TypedState::TooSmall, 0},       {"1e2", TypedState::Fits, 100},
      {"32767", TypedState::Fits, 32767},    {"32768", TypedState::TooLarge, 32768},
      {"99999999", TypedState::TooLarge, 99999999},
      {"1e300", TypedState::TooLarge, 1000000000000000},
  };
  for (const Case& c : cases) {
    const TypedValue v = ReadTypedValue(c.text, 1, 32767);
    EXPECT_EQ(v.state, c.state) << '"' << c.text << '"';
    EXPECT_EQ(v.value, c.value) << '"' << c.text << '"';
  }
}

}  // namespace
