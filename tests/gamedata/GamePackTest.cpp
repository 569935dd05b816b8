// The game pack: what is written reads back, and damage of any kind is refused.
#include <gtest/gtest.h>

#include "gamedata/GamePack.h"

namespace {

// Builds packs in memory, writes them to bytes with WriteGamePack and reads them back with
// ReadGamePack. An intact pack must come back equal. Bytes that are cut, changed or extended must
// give false, a filled error text and an empty GamePack. Names are checked twice, by
// PackNameIsSafe directly and by reading a pack that carries them.
GamePack Sample() {
  GamePack p;
  p.GameName = "zarvenia";
  // The explicit length 3 keeps the leading zero byte, which would otherwise end the string at
  // once.
  p.Files = {{"autoexec.skr", "BEGIN\r\nEND\r\n"},
             {"Bilder/Dorf.BMP", std::string("\0\x01\xFF", 3)},
             {"leer.txt", ""}};
  return p;
}

TEST(GamePack, ReadsBackWhatWasWritten) {
  GamePack read;
  std::string error;
  ASSERT_TRUE(ReadGamePack(WriteGamePack(Sample()), read, error)) << error;
  EXPECT_EQ(read, Sample());
}

TEST(GamePack, RefusesDamagedBytes) {
  const std::string good = WriteGamePack(Sample());
  std::string flipped = good;
  // One bit flips and the length stays the same, so a length check alone would miss it.
  flipped[good.size() / 2] ^= 0x20;
  std::string wrongSum = good;
  wrongSum.back() ^= 1;
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"html error page", "<!DOCTYPE html><title>404</title>"},
      {"magic only", "ZVPACK1\n"},
      {"cut in the middle", good.substr(0, good.size() / 2)},
      {"last byte missing", good.substr(0, good.size() - 1)},
      {"one byte changed", flipped},
      {"check sum changed", wrongSum},
      {"a byte added", good + "x"},
  };
  for (const auto& c : cases) {
    GamePack read;
    // Filled beforehand, so the last comparison proves that a refused read also clears old
    // contents.
    read.GameName = "stale";
    std::string error;
    EXPECT_FALSE(ReadGamePack(c.bytes, read, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_EQ(read, GamePack{}) << c.what;
  }
}

TEST(GamePack, RefusesNamesLeavingTheGame) {
  for (const char* name : {"../x", "/etc/passwd", "a/../../x", "a//b", "./a", "a\\b", "", "a/"}) {
    EXPECT_FALSE(PackNameIsSafe(name)) << name;
    GamePack p;
    p.Files = {{name, "x"}};
    GamePack read;
    std::string error;
    EXPECT_FALSE(ReadGamePack(WriteGamePack(p), read, error)) << name;
  }
  // Two dots inside a longer part, as in "a..b", do not climb a folder and are allowed.
  for (const char* name : {"a", "skripte/gegenstaende/trank.skr", "a..b/c.d", ".hidden"})
    EXPECT_TRUE(PackNameIsSafe(name)) << name;
}

}  // namespace
