// The sound font that the play window and the web export's music rendering both play with.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "gamedata/SoundFont.h"
#include "support/TempDir.h"

namespace {

// Sets $ZARVENIA_SOUNDFONT for one test and puts back what it was.
class SoundFontVariable {
 public:
  explicit SoundFontVariable(const std::string& value) {
    if (const char* old = std::getenv("ZARVENIA_SOUNDFONT")) old_ = old;
    setenv("ZARVENIA_SOUNDFONT", value.c_str(), 1);
  }
  ~SoundFontVariable() {
    if (old_) setenv("ZARVENIA_SOUNDFONT", old_->c_str(), 1);
    else unsetenv("ZARVENIA_SOUNDFONT");
  }

 private:
  std::optional<std::string> old_;
};

TEST(SoundFont, TheVariableWinsWhenItNamesAFileAndIsPassedOverOtherwise) {
  TempDir dir;
  dir.Write("mine.sf2", "RIFF");
  std::optional<std::filesystem::path> usual;
  {
    SoundFontVariable none("");
    usual = FindSoundFont();  // the distribution's, where it has one
  }
  {
    SoundFontVariable mine((dir.path() / "mine.sf2").string());
    EXPECT_EQ(FindSoundFont(), dir.path() / "mine.sf2");
  }
  for (const std::string& notAFile : {(dir.path() / "missing.sf2").string(), dir.path().string()}) {
    SoundFontVariable wrong(notAFile);
    EXPECT_EQ(FindSoundFont(), usual) << notAFile;
  }
}

}  // namespace
