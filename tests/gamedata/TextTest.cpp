// Text and number helpers.
#include <gtest/gtest.h>

#include "gamedata/Text.h"

TEST(Text, LowerCaseFollowsWindows1252) {
  // The distance between the cases varies: \xC4 becomes \xE4, but \x8A becomes \x9A and \x9F
  // becomes \xFF. The multiplication sign \xD7 lies among the capitals and must stay as it is.
  EXPECT_EQ(LowerCase("AbC\xC4\xD6\xDC\xD7\xDE\x8A\x9F"), "abc\xE4\xF6\xFC\xD7\xFE\x9A\xFF");
  EXPECT_TRUE(EqualsNoCase("GRAS.Tle", "gras.tle"));
  EXPECT_TRUE(EqualsNoCase("\xC4pfel", "\xE4PFEL"));
  EXPECT_FALSE(EqualsNoCase("abc", "abcd"));
  EXPECT_LT(CompareNoCase("apfel", "Birne"), 0);
}

TEST(Text, TrimRemovesSpacesOnly) {
  EXPECT_EQ(TrimSpaces("  a b  "), "a b");
  // The tab stops the trimming, so only the space after it goes.
  EXPECT_EQ(TrimSpaces("\ta\t "), "\ta\t");
  EXPECT_EQ(TrimSpaces("   "), "");
}

TEST(Text, RoundingHalvesToEven) {
  struct { double in, out; } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.5, 0}, {1.49, 1}, {-1.5, -2}};
  for (auto c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
  EXPECT_EQ(IntFloor(-2.1), -3);
  // Values out of range are clamped to the nearest limit and do not wrap around.
  EXPECT_EQ(ToInteger(40000), 32767);
  EXPECT_EQ(ToInteger(-40000.7), -32768);
  EXPECT_EQ(ToByte(-3), 0);
  EXPECT_EQ(ToLong(1e12), 2147483647);
}

TEST(Text, LeadingNumber) {
  struct { const char* in; double out; } cases[] = {
      {"12abc", 12}, {"  -3.5x", -3.5}, {"abc", 0}, {"", 0}, {"1e3", 1000}, {"1e", 1}, {"+7", 7}, {".5", 0.5}};
  // An exponent without digits is dropped, so "1e" reads as 1, and text without a number gives 0.
  for (auto c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.in), c.out) << c.in;
}
