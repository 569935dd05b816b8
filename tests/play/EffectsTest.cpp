// The timeline of screen effects, flying sprites and damage numbers as the Scene shows it.
#include <gtest/gtest.h>

#include <cmath>

#include "play/PlaySession.h"
#include "PlayFixture.h"

using namespace playtest;

namespace {

// Moves time on without any input; a step is 10 ms, so an effect of 800 ms takes 80 steps.
void Steps(PlaySession& s, int n) {
  for (int i = 0; i < n; ++i) s.Step();
}

}  // namespace

TEST(PlayEffects, AnEffectRunsItsTimeThenTheScriptGoesOn) {
  FixtureGame f(30, 20);
  f.AddCharacter("Held", 20);
  f.Autoexec(2, 2, {"SFX ZOOMIN\\800\\IN", "A 1", "MSG \"Da\""});
  auto s = f.Start();
  Steps(*s, 40);
  // A copy, so the values read here stay as they were at the halfway point.
  SceneEffect e = s->CurrentScene().Effect;
  EXPECT_EQ(e.Kind, SceneEffectKind::ZoomIn);
  EXPECT_FALSE(e.Out);
  // 40 of 80 steps are done; the tolerance allows for a step or so of difference at the start.
  EXPECT_NEAR(e.Progress, 0.5, 0.02);
  EXPECT_EQ(Var(*s, 'A'), 0);
  const int serial = e.Serial;
  // 82 steps in all, just past the end of the effect, which is enough for the script to set A and
  // open its message.
  Steps(*s, 42);
  EXPECT_EQ(Var(*s, 'A'), 1);
  EXPECT_EQ(s->CurrentScene().Effect.Kind, SceneEffectKind::None);
  EXPECT_EQ(s->CurrentScene().Dialog.Kind, WaitKind::Message);
  EXPECT_GT(serial, 0);
}

TEST(PlayEffects, AfterAnOutEffectTheScreenStaysBlackUntilTheMapIsShownAgain) {
  struct Case {
    const char* name;
    std::vector<std::string> after;
    bool blackAtMessage;
  };
  // A message alone doesn't bring the map back; a SETPOS or a later effect with IN does.
  const Case cases[] = {
      {"nothing shown again", {"MSG \"Dunkel\""}, true},
      {"SETPOS shows the map", {"SETPOS 3\\3", "MSG \"Hell\""}, false},
      {"an IN effect", {"SFX VWHIPE\\100\\IN", "MSG \"Hell\""}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FixtureGame f(30, 20);
    f.AddCharacter("Held", 20);
    std::vector<std::string> lines = {"SFX HWHIPE\\300\\OUT"};
    lines.insert(lines.end(), c.after.begin(), c.after.end());
    f.Autoexec(2, 2, lines);
    auto s = f.Start();
    // Long enough for the 300 ms of the OUT effect and the 100 ms of the IN effect that follows it
    // in the last case.
    Play(*s, "wait 600", 100, false);
    const Scene& sc = s->CurrentScene();
    ASSERT_EQ(sc.Dialog.Kind, WaitKind::Message);
    // Black is not a state of its own: the finished OUT effect stays in the scene with its
    // progress held at exactly 1.
    const bool black = sc.Effect.Kind == SceneEffectKind::HWipe && sc.Effect.Out &&
                       sc.Effect.Progress == 1.0;
    EXPECT_EQ(black, c.blackAtMessage);
    // The end of the run shows the map whatever the script did.
    Play(*s, "key Enter\nwait 50");
    EXPECT_EQ(s->CurrentScene().Effect.Kind, SceneEffectKind::None);
  }
}

TEST(PlayEffects, AFlyingSpriteComesInFromItsStartAndGoesAtItsEnd) {
  FixtureGame f(30, 20);
  f.AddCharacter("Held", 20);
  // Flies from column 5 to column 2 in row 5 within 1000 ms, showing doodad 3. A cell's left edge
  // is at (column - 1) * 32, so X goes from 128 to 32, an offset of 96 that shrinks to 0.
  f.Autoexec(2, 2, {"ADDVOODOO 5\\5\\2\\5\\1000\\3"});
  auto s = f.Start();
  const int64_t start = s->StepCount();
  ASSERT_EQ(s->CurrentScene().Sprites.size(), 1u);
  EXPECT_EQ(s->CurrentScene().Sprites[0].X, 32 + 96);  // at the start cell
  Steps(*s, 50);
  const SceneSprite sp = s->CurrentScene().Sprites[0];
  EXPECT_EQ(sp.Doodad, 3);
  EXPECT_EQ(sp.X, 32 + 48);  // halfway: half the offset left
  EXPECT_EQ(sp.Y, 4 * 32);
  // Steps up to 101 after the recorded start, one more than the 100 the flight takes, however many
  // have been made so far.
  Steps(*s, static_cast<int>(start + 101 - s->StepCount()));
  EXPECT_TRUE(s->CurrentScene().Sprites.empty());
  // The world must drop the sprite too, not just the scene.
  EXPECT_EQ(s->World().VooDooCount(), 0);
}

TEST(PlayEffects, DamageNumbersRiseOverThePlayerRedForALossGreenForAGain) {
  FixtureGame f(30, 20);
  f.AddCharacter("Held", 20);
  // A negative amount heals. From 20 life points the three lines lead to 20, 15 and 18, and each
  // leaves its own number, in the order of the script.
  f.Autoexec(4, 3, {"DAMAGE PARTY\\1\\-9\\-9\\POPUP", "DAMAGE PARTY\\1\\5\\5\\POPUP",
                    "DAMAGE PARTY\\1\\-3\\-3\\POPUP"});
  auto s = f.Start();
  Scene sc = s->CurrentScene();
  ASSERT_EQ(sc.Popups.size(), 3u);
  // A heal at full life heals nothing, and still shows as a heal.
  EXPECT_EQ(sc.Popups[0].Text, "+0");
  EXPECT_TRUE(sc.Popups[0].Gain);
  EXPECT_EQ(sc.Popups[1].Text, "-5");
  EXPECT_FALSE(sc.Popups[1].Gain);
  EXPECT_EQ(sc.Popups[2].Text, "+3");
  EXPECT_TRUE(sc.Popups[2].Gain);
  EXPECT_EQ(sc.Popups[1].CenterX, 3 * 32 + 16);  // over the middle of the player's cell
  // From the middle of the figure (Lift: its height and a little more) in the player's cell.
  const int lift = s->World().PointsPopups[2].Lift;
  EXPECT_GE(lift, 30);
  // The lower edge of row 3 is at 96, and the number starts half the lift above it. An odd lift
  // gives a half pixel, so the expected value is rounded.
  EXPECT_EQ(sc.Popups[1].CenterY, static_cast<int>(std::lround(3 * 32 - lift / 2.0)));
  const int y0 = sc.Popups[1].CenterY;
  // A number lives 400 steps; the 201 steps further down take it just past that, and all three are
  // gone.
  Steps(*s, 200);
  sc = s->CurrentScene();
  ASSERT_EQ(sc.Popups.size(), 3u);
  EXPECT_EQ(sc.Popups[1].CenterY, y0 - 16);  // half its life: half a tile higher
  Steps(*s, 201);
  EXPECT_TRUE(s->CurrentScene().Popups.empty());
}

TEST(PlayScene, TheCameraFollowsThePlayerAndStopsAtTheMapsEdges) {
  struct Case {
    int w, h, x, y, cameraX, cameraY;
  };
  // The view is 640 by 480 and is centred on the middle of the player's cell: column 20 gives 624
  // - 320 = 304. At an edge the camera stops at 0 or at the map's size less the view. A map of 320
  // by 160 pixels gets -160 both ways, which leaves equal black borders.
  const Case cases[] = {
      {40, 30, 20, 15, 20 * 32 - 16 - 320, 15 * 32 - 16 - 240},  // centred
      {40, 30, 1, 1, 0, 0},                                      // top-left corner
      {40, 30, 40, 30, 40 * 32 - 640, 30 * 32 - 480},            // bottom-right corner
      {10, 5, 3, 3, -(640 - 320) / 2, -(480 - 160) / 2},         // small map: centred on black
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " at " << c.x << "," << c.y);
    FixtureGame f(c.w, c.h);
    f.AddCharacter("Held", 20);
    f.Autoexec(c.x, c.y, {});
    auto s = f.Start();
    const Scene& sc = s->CurrentScene();
    EXPECT_EQ(sc.CameraX, c.cameraX);
    EXPECT_EQ(sc.CameraY, c.cameraY);
    EXPECT_TRUE(sc.ShowMap);
    EXPECT_EQ(sc.MapPixelWidth, c.w * 32);
  }
}

TEST(PlayScene, OnTheTopRowAFigureTallerThanItsCellIsShownWhole) {
  // The camera goes above the map by as much as the figure rises over the top edge. In row 1 the
  // feet are at 32, so 48 pixels need -16 and 30 need nothing; in row 2 they are at 64, so 48 fit
  // and 70 need -6.
  const struct {
    int y, height, cameraY;
  } cases[] = {{1, 48, -16}, {1, 30, 0}, {2, 48, 0}, {2, 70, -6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.y << ", " << c.height << " pixels");
    FixtureGame f(40, 30);
    f.AddCharacter("Held", 20);
    f.Autoexec(5, c.y, {});
    auto s = f.Start();
    Game& g = s->World();
    // The height is changed after the start, in entry 2 of both lists where it exists, and the
    // scene must reckon with it without a step in between.
    for (OneBasedList<Doodad>* set : {&g.CharDoodads, &g.CharDoodadFrames})
      if (set->Valid(2)) (*set)[2].Height = static_cast<Integer>(c.height);
    EXPECT_EQ(s->CurrentScene().CameraY, c.cameraY);
  }
}

TEST(PlayScene, FiguresAreInRowOrderAndTheDeadPartyShowsNoPlayer) {
  FixtureGame f(10, 10);
  f.AddCharacter("Held", 20);
  f.AddCharacter("Wirt", 10);
  // The first NPC stands in row 6, the second in row 2 and the player in row 5, so the order by
  // rows differs from the order of adding.
  f.Autoexec(5, 5, {"ADDNPC 2", "CHANGE NPC\\1\\POS_X\\5", "CHANGE NPC\\1\\POS_Y\\6",
                    "ADDNPC 2", "CHANGE NPC\\2\\POS_X\\2", "CHANGE NPC\\2\\POS_Y\\2"});
  auto s = f.Start();
  Scene sc = s->CurrentScene();
  ASSERT_EQ(sc.Figures.size(), 3u);
  EXPECT_EQ(sc.Figures[0].NpcIndex, 2);
  EXPECT_TRUE(sc.Figures[1].IsPlayer);
  // A figure's base is the middle of its cell's lower edge: 144 and 160 for column 5, row 5.
  EXPECT_EQ(sc.Figures[1].BaseX, 4 * 32 + 16);
  EXPECT_EQ(sc.Figures[1].BaseY, 5 * 32);
  EXPECT_EQ(sc.Figures[2].NpcIndex, 1);
  // The only member dies, so the player's figure goes at once while both NPCs stay.
  s->World().Party[1].Char.HP = 0;
  sc = s->CurrentScene();
  EXPECT_EQ(sc.Figures.size(), 2u);
  for (const SceneFigure& fig : sc.Figures) EXPECT_FALSE(fig.IsPlayer);
}
