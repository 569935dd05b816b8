// The browser build's stand-in for shortest float text must print what to_chars prints.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "gamedata/Portable.h"

namespace {

// Compares two replacements with the standard functions they stand in for: ShortestDecimalByPrintf
// with to_chars, and ParseDecimalByStrtod with ParseDecimal. Chosen values cover signed zero, the
// switch to exponents, the smallest and largest numbers and infinity. Random bit patterns then
// spread over the whole range, from fixed seeds, so that a failure can be repeated.
template <class T>
std::string ToChars(T v) {
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  // to_chars writes no closing zero, so the end of the text comes from r.ptr.
  return std::string(buf, r.ptr);
}

TEST(Portable, ShortestDecimalMatchesToCharsOnChosenValues) {
  const float cases[] = {0.0f, -0.0f, 1.0f, 32.0f, 2.5f, -2.5f, 0.1f, 0.3f, 1e-7f, 1.5e-5f,
                         0.0001f, 123456.0f, 1234567.0f, 12345678.0f, 1e20f, 3e38f, -1e-30f,
                         std::numeric_limits<float>::min(),
                         std::numeric_limits<float>::denorm_min(),
                         std::numeric_limits<float>::max(), 16777216.0f, 100000000.0f,
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
  for (float v : cases) EXPECT_EQ(ShortestDecimalByPrintf(v), ToChars(v)) << ToChars(v);
}

TEST(Portable, ShortestDecimalMatchesToCharsOnRandomBitPatterns) {
  std::mt19937 random(7);
  int checked = 0;
  while (checked < 200000) {
    const uint32_t bits = random();
    float v;
    std::memcpy(&v, &bits, sizeof v);
    // Only NaN differs from itself. It is skipped without being counted, so 200000 real values are
    // compared.
    if (v != v) continue;
    ASSERT_EQ(ShortestDecimalByPrintf(v), ToChars(v)) << "bits " << bits;
    ++checked;
  }
}

TEST(Portable, ShortestDecimalMatchesToCharsOnDoubles) {
  const double cases[] = {0.0, 1.0, 0.1, 0.3, 2.5, 1e-7, 123456789012345678.0, 1e21, 1e22, 5e-324,
                          1.7976931348623157e308, 0.1 + 0.2, 100.0, 1234.5678};
  for (double v : cases) EXPECT_EQ(ShortestDecimalByPrintf(v), ToChars(v)) << ToChars(v);
  std::mt19937_64 random(11);
  int checked = 0;
  while (checked < 100000) {
    // The 64-bit generator fills all bits of a double, sign and exponent included.
    const uint64_t bits = random();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    if (v != v) continue;
    ASSERT_EQ(ShortestDecimalByPrintf(v), ToChars(v)) << "bits " << bits;
    ++checked;
  }
}

TEST(Portable, ParseDecimalTakesWhatFromCharsTakes) {
  for (const char* text : {"1", "-2.5", "1e5", "1E-5", ".5", "5.", "0", "-0", "007", "1.25e+3", "inf",
                           "nan", "+1", " 1", "1 ", "0x10", "", "-", "1e", "e5", "abc", "1..2", "--1",
                           "1e400", "123456789012345678901234567890"}) {
    // Both start from the same number, which none of the texts stands for, so a parser that
    // reports success without storing a value is noticed.
    double a = -99, b = -99;
    const bool ok = ParseDecimal(text, a);
    EXPECT_EQ(ParseDecimalByStrtod(text, b), ok) << text;
    // For "nan" only the success is compared, as NaN never equals itself.
    if (ok && a == a) {
      EXPECT_EQ(a, b) << text;
    }
  }
}

}  // namespace
