// Windows-1252 <-> UTF-8.
#include <gtest/gtest.h>

#include "gamedata/Encoding.h"

namespace {

TEST(Encoding, EveryByteRoundTrips) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  auto back = Utf8ToCp1252(Cp1252ToUtf8(all));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, all);
}

TEST(Encoding, KnownCharacters) {
  EXPECT_EQ(Cp1252ToUtf8("F\xFC\x80\x9F"), "F\xC3\xBC\xE2\x82\xAC\xC5\xB8");  // Fü€Ÿ
  EXPECT_EQ(Utf8ToCp1252("\xC3\x84pfel"), "\xC4pfel");
  EXPECT_FALSE(Utf8ToCp1252("\xE4\xB8\xAD"));      // a character Windows-1252 lacks
  EXPECT_FALSE(Utf8ToCp1252("\xC3"));              // cut short
  EXPECT_FALSE(Utf8ToCp1252("\xC0\x80"));          // overlong
  EXPECT_EQ(FsNameToText("raw\xE4"), "raw\xE4");   // not UTF-8: kept as it is
  EXPECT_EQ(FsNameToText("H\xC3\xB6hle"), "H\xF6hle");
}

}  // namespace
