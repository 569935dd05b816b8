// Words upper-cased in a buffer of their own read exactly as UpperCase writes them.
#include <gtest/gtest.h>

#include <string>

#include "gamedata/Text.h"
#include "gamedata/UpperWord.h"

TEST(UpperWord, ReadsAsUpperCase) {
  const std::string cases[] = {
      "",
      "hp",
      "Character",
      "MaXhP",
      "\xE4nd\xFF\x9A\x9C\x9E\xF7\xE0\xFE",          // accented letters, the division sign
      "pos_x 1,2 [a]",                                // not only letters
      std::string(24, 'a'),                           // just fits the buffer
      std::string(25, 'b'),                           // one longer
      "a rather long field name that is no field \xFC",  // long, with an accented letter
  };
  for (const std::string& s : cases) {
    const UpperWord w(s);
    EXPECT_EQ(w.view(), UpperCase(s)) << s;
    EXPECT_EQ(static_cast<std::string_view>(w).size(), s.size()) << s;
  }
}
