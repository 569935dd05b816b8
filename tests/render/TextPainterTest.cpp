// The game screen's text: the same letters from the shipped font on every machine, measured,
// cut and broken into lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/DrawScene.h"
#include "render/SceneFont.h"
#include "render/TextPainter.h"
#include "script/Game.h"
#include "support/TempDir.h"

namespace {

TEST(TextPainter, LettersComeOutPixelForPixelAsTheShippedFontDrawsThem) {
  TextPainter t;
  ASSERT_TRUE(t.Ready());
  Surface s;
  s.Resize(40, 24);
  t.Draw(s, 4, 18, U"Il", 0xFFFFFF, {16, false}, {0, 0, 40, 24});
  // The "I": a stem of full pixels between two thin edges, its top row partly covered.
  struct Probe {
    int x, y;
    Colour c;
  } probes[] = {{6, 7, 0xFFFFFF},  {6, 17, 0xFFFFFF}, {5, 10, 0x6E6E6E}, {7, 10, 0x262626},
                {6, 6, 0xA9A9A9},  {6, 5, 0},         {6, 18, 0},        {11, 10, 0xF1F1F1},
                {10, 5, 0x141414}, {8, 10, 0}};
  for (const Probe& p : probes) EXPECT_EQ(s.Pixel(p.x, p.y), p.c) << p.x << "," << p.y;
  EXPECT_EQ(t.Advance(U"Il", {16, false}), 9);
  EXPECT_EQ(t.LineSpacing({16, false}), 19);
}

// The game's bytes name their letters: plain ASCII, the bytes above 0x9F as Latin-1, and the
// block 0x80..0x9F where Windows-1252 differs from Latin-1 (an unassigned byte stays its C1 control).
TEST(TextPainter, EveryByteOfTheGamesTextIsOneLetter) {
  EXPECT_EQ(LettersOf("Ab \xE4\xDF\xFF\x80\x85\x9F\x81"), U"Ab \u00E4\u00DF\u00FF\u20AC\u2026\u0178\u0081");
  EXPECT_EQ(LettersOf(""), U"");
}

// A message page as the game shows it.
Scene MessageScene(Game& g, std::vector<std::string> lines) {
  Scene s;
  s.World = &g;
  s.Dialog.Kind = WaitKind::Message;
  s.Dialog.Lines = std::move(lines);
  s.Dialog.PageCount = 1;
  return s;
}

TEST(TextPainter, ADialogsTextIsTheSameOnEveryDrawing) {
  Game g;
  const Scene s = MessageScene(g, {"Il faut partir, Alrik!", "Die W\xF6lfe heulen."});
  SceneCanvas first, second;
  const Surface a = DrawScene(s, first);
  EXPECT_TRUE(a == DrawScene(s, second)) << "a fresh canvas draws the same pixels";
  EXPECT_TRUE(a == DrawScene(s, first)) << "the kept letters draw what was drawn first";
  // The "I" opens the first line: its stem in the text colour, at the box's inner edge.
  const int baseline = 480 - 8 - (2 * 19 + 2 * 10 + 4) + 10 + 15;
  for (int y = baseline - 11; y < baseline; ++y) EXPECT_EQ(a.Pixel(22, y), 0xF5F5F5u) << y;
  EXPECT_NE(a.Pixel(22, baseline), 0xF5F5F5u);
  EXPECT_NE(a.Pixel(23, baseline - 5), 0xF5F5F5u);
}

TEST(TextPainter, ElidingCutsTheEndToFitAndLeavesAFittingTextWhole) {
  TextPainter t;
  const TextStyle st{16, false};
  const Letters text = U"Heiltrank des Waldes";
  const int whole = t.Advance(text, st);
  struct Case {
    int width;
    bool whole;
  } cases[] = {{whole, true}, {whole + 10, true}, {whole - 1, false}, {whole / 2, false}, {20, false}};
  for (const Case& c : cases) {
    const Letters e = t.Elided(text, st, c.width);
    EXPECT_LE(t.Advance(e, st), c.width) << c.width;
    if (c.whole) {
      EXPECT_EQ(e, text);
    } else {
      ASSERT_FALSE(e.empty());
      EXPECT_EQ(e.back(), U'\u2026') << c.width;
      EXPECT_EQ(text.substr(0, e.size() - 1), e.substr(0, e.size() - 1));
    }
  }
}

TEST(TextPainter, LinesBreakBetweenWordsAndALongWordStaysWhole) {
  TextPainter t;
  const TextStyle st{16, false};
  const int two = t.Advance(U"eins zwei", st);
  struct Case {
    std::vector<std::string> in;
    int width;
    std::vector<Letters> out;
  } cases[] = {
      {{"eins zwei drei"}, two, {U"eins zwei", U"drei"}},
      {{"eins zwei eins"}, two - 1, {U"eins", U"zwei", U"eins"}},
      {{"eins zwei drei"}, 10000, {U"eins zwei drei"}},
      {{"Donaudampfschifffahrt ab"}, 30, {U"Donaudampfschifffahrt", U"ab"}},
      {{"a", "", "b c"}, 10000, {U"a", U"", U"b c"}},
      {{"Gr\xFC\xDF Gott"}, 10000, {U"Gr\u00FC\u00DF Gott"}},
  };
  for (const Case& c : cases) EXPECT_EQ(t.Wrapped(c.in, st, c.width), c.out) << c.in[0] << " in " << c.width;
}

TEST(TextPainter, AMissingFontIsReportedAndDrawsNoText) {
  TempDir empty;
  SetSceneFontFolder(empty.path());
  Game g;
  const Scene s = MessageScene(g, {"Il faut partir."});
  std::string error;
  EXPECT_FALSE(WriteScenePng(s, empty.path() / "shot.png", error));
  EXPECT_NE(error.find((empty.path() / kSceneFontFile).string()), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(empty.path() / "shot.png"));
  SceneCanvas canvas;
  EXPECT_FALSE(canvas.text.Ready());
  const Surface& frame = DrawScene(s, canvas);
  EXPECT_NE(frame.Pixel(9, 470), 0u) << "the box is drawn";
  for (int y = 410; y < 470; ++y) EXPECT_NE(frame.Pixel(22, y), 0xF5F5F5u) << "but no letter";
  SetSceneFontFolder({});
  EXPECT_TRUE(TextPainter().Ready()) << "the font beside the program again";
}

}  // namespace
