// The browser build's stand-in for shortest float text must print what to_chars prints.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "gamedata/Portable.h"

namespace {

std::string ToChars(float v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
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
    if (v != v) continue;
    ASSERT_EQ(ShortestDecimalByPrintf(v), ToChars(v)) << "bits " << bits;
    ++checked;
  }
}

}  // namespace
