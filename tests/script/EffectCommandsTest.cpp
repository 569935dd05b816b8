// Effects and sound in executing mode: the screen operations they call, the effect variables
// and the two animation lists.
#include "script/CommandTestSupport.h"
#include "script/Effects.h"

using namespace cmdtest;

namespace {

// Runs one effect or sound command at a time through Exec and compares the returned code, the
// recorded screen calls and the fields of g. NextLine lets the script go on, 0 suspends it, and 13
// or 15 report an error. Describe takes the same lines but leaves g and the screen alone. Start
// and end times are counted from the fixture's clock, which reads 5000 unless a test sets now.
class Effects : public CommandTest {};

TEST_F(Effects, MusicAndSoundGoToTheScreenEvaluated) {
  // A backslash inside quotes belongs to the text and does not split the arguments; the two
  // adjacent literals are then joined into one path.
  EXPECT_EQ(Exec("PLAYAMBIENT \"musik\\\" \"wald.mid\""), NextLine);
  EXPECT_EQ(Exec("PLAYSOUND \"hit.wav\""), NextLine);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"PlayMusic(musik\\wald.mid)", "PlaySoundEffect(hit.wav)"}));
  EXPECT_EQ(g.CurrentMusic, "");  // the game screen sets what plays
  // A name that climbs out with .. or starts at the root gives 13 before the screen is called, so
  // the count below stays at 2.
  EXPECT_EQ(Exec("PLAYSOUND \"..\\x.wav\""), 13);
  EXPECT_EQ(Exec("PLAYAMBIENT \"/etc/x.mid\""), 13);
  EXPECT_EQ(screen.Calls.size(), 2u);
  for (const char* l : {"PLAYSOUND", "PLAYSOUND a\\b", "PLAYAMBIENT", "PLAYAMBIENT a\\b"}) {
    EXPECT_EQ(Exec(l), 15) << l;
    EXPECT_EQ(Describe(l), 15) << l;
  }
}

TEST_F(Effects, SfxSetsTheEffectAndSuspends) {
  g.ViewWidth = 640;
  g.ViewHeight = 480;
  g.ScreenDC = 11;
  g.EffectDC = 12;
  g.EffectDCWidth = 600;
  g.EffectDCHeight = 400;
  EXPECT_EQ(Exec("SFX zoomout\\1000+500\\out"), 0);
  EXPECT_EQ(g.EffectKind, 2);
  EXPECT_TRUE(g.EffectOut);
  EXPECT_EQ(g.EffectWidth, 640);
  EXPECT_EQ(g.EffectHeight, 480);
  EXPECT_EQ(g.EffectStart, 5000);
  // The duration is an expression and the end is stored as a point in time: 5000 + (1000 + 500) =
  // 6500.
  EXPECT_EQ(g.EffectEnd, 6500);
  EXPECT_EQ(g.EngineMode, 14);
  EXPECT_EQ(Calls(), std::vector<std::string>{"CopyScreenToEffect(11, 12, 600, 400)"});

  const char* kinds[] = {"ZOOMIN", "ZOOMOUT", "HWHIPE", "VWHIPE"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Exec(std::string("SFX ") + kinds[i] + "\\10\\ In "), 0);
    EXPECT_EQ(g.EffectKind, i + 1);
    EXPECT_FALSE(g.EffectOut);
  }
  EXPECT_EQ(Exec("SFX hwhipe\\10"), 0);
  EXPECT_FALSE(g.EffectOut);
}

TEST_F(Effects, SfxErrorsChangeNothing) {
  g.EffectKind = 1;
  EXPECT_EQ(Exec("SFX ZOOM\\100"), 13);
  EXPECT_EQ(Describe("SFX ZOOM\\100"), NextLine);  // described: the words are not tested
  EXPECT_EQ(Exec("SFX ZOOMOUT\\100\\SIDEWAYS"), 13);
  EXPECT_EQ(Exec("SFX ZOOMOUT"), 15);
  EXPECT_EQ(Describe("SFX ZOOMOUT"), 15);
  EXPECT_EQ(g.EffectKind, 1);
  EXPECT_EQ(g.EngineMode, 0);
  EXPECT_TRUE(screen.Calls.empty());
}

TEST_F(Effects, TimesWrapWithTheClock) {
  now = 0xFFFFFF00u;
  EXPECT_EQ(Exec("SFX ZOOMIN\\512"), 0);
  EXPECT_EQ(g.EffectStart, static_cast<Long>(0xFFFFFF00u));
  // The sum is taken modulo 2^32: 0xFFFFFF00 + 512 leaves 256, while the start reads as -256 in
  // the signed Long.
  EXPECT_EQ(g.EffectEnd, 256);
}

TEST_F(Effects, ShowMovieStartsTheSequence) {
  EXPECT_EQ(Exec("SHOWMOVIE"), 0);
  EXPECT_EQ(Exec("SHOWMOVIE 1000*2"), 0);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"StartSequence(0)", "StartSequence(2000)"}));
}

TEST_F(Effects, AddVooDooFliesFromTheStartCell) {
  g.TileWidth = 32;
  g.TileHeight = 16;
  now = 100;
  EXPECT_EQ(Exec("ADDVOODOO 5\\5\\2\\5\\800\\3"), NextLine);
  ASSERT_EQ(g.VooDooCount(), 1);
  const VooDoo& v = g.VooDoos[1];
  EXPECT_EQ(v.Doodad, 3);
  // Offsets lead from the target back to the start, in pixels: (5 - 2) * 32 = 96 across and (5 -
  // 5) * 16 = 0 down.
  EXPECT_EQ(v.OffsetX, 96);
  EXPECT_EQ(v.OffsetY, 0);
  EXPECT_EQ(v.ToX, 2);
  EXPECT_EQ(v.ToY, 5);
  EXPECT_EQ(v.StartTime, 100);
  EXPECT_EQ(v.EndTime, 900);
  EXPECT_EQ(Exec("ADDVOODOO 1\\1\\3\\4\\10\\1"), NextLine);
  ASSERT_EQ(g.VooDooCount(), 2);  // the list keeps growing
  EXPECT_EQ(g.VooDoos[2].OffsetX, -64);
  EXPECT_EQ(g.VooDoos[2].OffsetY, -48);
  EXPECT_EQ(g.VooDoos[1].Doodad, 3);
  EXPECT_EQ(Exec("ADDVOODOO 1\\1\\3\\4\\10"), 15);
  EXPECT_EQ(Exec("ADDVOODOO 1\\1\\3\\4\\10\\1\\1"), 15);
  EXPECT_TRUE(screen.Calls.empty());
}

TEST_F(Effects, VooDooOffsetsBeyondTheIntegerRangeAreClamped) {
  g.TileWidth = 32;
  g.TileHeight = 32;
  // 2000 * 32 = 64000 pixels does not fit a 16-bit Integer; wrapping would give -1536 and put the
  // start on the opposite side.
  AddVooDoo(g, 1, 2000, -2000, 0, 0, 10);
  EXPECT_EQ(g.VooDoos[1].OffsetX, 32767);
  EXPECT_EQ(g.VooDoos[1].OffsetY, -32768);
}

TEST_F(Effects, PointsPopupsKeepTheirEntries) {
  now = 40;
  AddPointsPopup(g, -7, 3, 4, 26, 4000);
  AddPointsPopup(g, 5, 1, 2, 0, 10);
  ASSERT_EQ(g.PointsPopupCount(), 2);
  // In this initializer the end time, 40 + 4000, stands before the start time.
  EXPECT_EQ(g.PointsPopups[1], (PointsPopup{-7, 4040, 40, 3, 4, 26}));
  EXPECT_EQ(g.PointsPopups[2].EndTime, 50);
}

TEST_F(Effects, DescribingChangesNothing) {
  for (const char* l : {"PLAYAMBIENT a.mid", "PLAYSOUND b.wav", "SFX ZOOMIN\\100", "SHOWMOVIE 5",
                        "ADDVOODOO 1\\1\\2\\2\\10\\1"})
    EXPECT_EQ(Describe(l), NextLine) << l;
  EXPECT_TRUE(screen.Calls.empty());
  EXPECT_EQ(g.VooDooCount(), 0);
  EXPECT_EQ(g.EffectKind, 0);
  EXPECT_EQ(said.size(), 5u);
}

}  // namespace
