// Walking onto and off event cells, into walls, boxes, NPCs and the map's edge; using figures
// and cells.
#include <gtest/gtest.h>

#include "play/PlaySession.h"
#include "PlayFixture.h"

using namespace playtest;

namespace {

// 6 by 5 cells: a wall at (3, 2), a box at (2, 3), an NPC at (4, 3); every cell's scripts are
// named after the cell, so the runs tell which cell fired what.
std::unique_ptr<PlaySession> Village(FixtureGame& f, int x, int y) {
  // The order matters: ADDNPC 2 in the start script takes the second character, the Wirt.
  f.AddCharacter("Held", 20);
  f.AddCharacter("Wirt", 10);
  f.Cell(3, 2).Walkable = false;
  f.Cell(2, 3).Box = true;
  for (int cy = 1; cy <= 5; ++cy)
    for (int cx = 1; cx <= 6; ++cx) {
      EventCell& c = f.Cell(cx, cy);
      const std::string at = std::to_string(cx) + "_" + std::to_string(cy);
      c.EnterScript = "enter" + at + ".skr";
      c.LeaveScript = "leave" + at + ".skr";
      c.PushScript = "push" + at + ".skr";
      c.UseScript = "use" + at + ".skr";
      for (const char* kind : {"enter", "leave", "push", "use"})
        f.Script(std::string(kind) + at + ".skr", {"I [j]", "J [i]+1"});
    }
  f.Script("wirt.skr", {"I 7"});
  // The NPC is added first and then moved to (4, 3) through its fields. The hero starts out facing
  // down.
  f.Autoexec(x, y, {"ADDNPC 2", "CHANGE NPC\\1\\POS_X\\4", "CHANGE NPC\\1\\POS_Y\\3",
                    "CHANGE NPC\\1\\SCRIPT\\\"wirt.skr\"", "SETDIRECTION 2"});
  return f.Start();
}

// Record 0 is the start script's, so the list begins at 1 and holds only what the input set off,
// in the order it ran.
std::vector<std::string> Scripts(const PlaySession& s) {
  std::vector<std::string> r;
  for (size_t i = 1; i < s.Runs().size(); ++i) r.push_back(s.Runs()[i].Script);
  return r;
}

// Cells count from 1. The directions are 1 up, 2 down, 3 left and 4 right; a refused step still
// turns the hero, so direction changes even where the end cell is the start cell.
struct WalkCase {
  const char* name;
  int x, y;
  const char* input;
  int endX, endY, direction;
  std::vector<std::string> scripts;
};

}  // namespace

TEST(Walking, StepsPushesAndTriggersFollowTheCells) {
  const WalkCase cases[] = {
      {"free cell: leave the old, then enter the new", 2, 2, "key Left\nwait 500", 1, 2, 3,
       {"leave2_2.skr", "enter1_2.skr"}},
      {"wall: refused, pushed once", 2, 2, "key Right\nwait 500", 2, 2, 4, {"push3_2.skr"}},
      {"box: refused, pushed", 2, 2, "key Down\nwait 500", 2, 2, 2, {"push2_3.skr"}},
      {"NPC: refused, the cell under it pushed", 3, 3, "key Right\nwait 500", 3, 3, 4,
       {"push4_3.skr"}},
      {"edge of the map: refused, nothing runs", 1, 1, "key Up\nwait 500", 1, 1, 1, {}},
      {"held wall: pushed again after half a second", 2, 2, "hold Right 600\nwait 200", 2, 2,
       4, {"push3_2.skr", "push3_2.skr"}},
      {"held key walks on cell by cell", 1, 5, "hold Right 1000\nwait 500", 6, 5, 4,
       {"leave1_5.skr", "enter2_5.skr", "leave2_5.skr", "enter3_5.skr", "leave3_5.skr",
        "enter4_5.skr", "leave4_5.skr", "enter5_5.skr", "leave5_5.skr", "enter6_5.skr"}},
      {"W A S D are the arrows", 5, 2, "key S\nwait 300\nkey D\nwait 300", 6, 3, 4,
       {"leave5_2.skr", "enter5_3.skr", "leave5_3.skr", "enter6_3.skr"}},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new game for each case, so that J and the list of runs begin afresh.
    FixtureGame f(6, 5);
    auto s = Village(f, c.x, c.y);
    Play(*s, c.input);
    const Game& g = s->World();
    EXPECT_EQ(g.PlayerX, c.endX);
    EXPECT_EQ(g.PlayerY, c.endY);
    EXPECT_EQ(g.PlayerDirection, c.direction);
    EXPECT_EQ(Scripts(*s), c.scripts);
    // The names only show that the scripts were started; J shows that each one also ran its lines.
    EXPECT_EQ(Var(*s, 'J'), static_cast<double>(c.scripts.size()));
  }
}

TEST(Walking, TheFigureMovesByPixelsAndTheNextCellIsTakenWhileItWalks) {
  FixtureGame f(6, 5);
  auto s = Village(f, 1, 5);
  Play(*s, "wait 100");
  // The steps are driven by hand from here on, since the test depends on their exact number.
  const int64_t start = s->StepCount();
  s->Press(PlayKey::Right);
  for (int i = 0; i < 12; ++i) s->Step();
  // 12 steps of 25 per cell: 12 / 25 of 32 pixels on, walking picture in the first half.
  const Scene& sc = s->CurrentScene();
  // The pointer leads into the scene's list of figures, so it is used before the next Step.
  const SceneFigure* player = nullptr;
  for (const SceneFigure& fig : sc.Figures)
    if (fig.IsPlayer) player = &fig;
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->BaseX, 16 + 15);  // 0.48 of a cell, rounded
  EXPECT_EQ(player->BaseY, 5 * 32);
  EXPECT_EQ(player->Picture, 8);      // DooRightAni
  EXPECT_TRUE(player->Walking);
  // 14 of 25 steps are 0.56 of the cell, just past the half at which the picture changes; 12 of 25
  // were 0.48.
  for (int i = 0; i < 2; ++i) s->Step();
  EXPECT_EQ(s->CurrentScene().Figures.back().Picture, 4);  // second half: standing picture
  EXPECT_EQ(s->World().PlayerX, 1);  // the world position changes on arrival
  // 12 + 2 + 11 makes the 25 steps of a whole cell.
  for (int i = 0; i < 11; ++i) s->Step();
  EXPECT_EQ(s->World().PlayerX, 2);
  EXPECT_EQ(s->StepCount() - start, 25);
}

TEST(Walking, KeysAreIgnoredWhileARunIsActive) {
  FixtureGame f(6, 5);
  f.AddCharacter("Held", 20);
  f.Autoexec(2, 2, {"MSG \"Halt\""});
  auto s = f.Start();
  Play(*s, "key Right\nwait 500", 6000, false);
  EXPECT_EQ(s->World().PlayerX, 2);
  EXPECT_EQ(s->CurrentScene().Dialog.Kind, WaitKind::Message);
  // The key pressed during the message is not made up for later: after closing it, one more press
  // leads to x 3 and not to 4.
  Play(*s, "key Enter\nwait 50\nkey Right\nwait 500");
  EXPECT_EQ(s->World().PlayerX, 3);
}

TEST(Walking, WithoutAnEventMapEveryCellOfTheMapIsWalkable) {
  FixtureGame f(4, 4);
  f.AddCharacter("Held", 20);
  // Written out in full here because it must lack LOADEVENTS.
  f.Script("autoexec.skr", {"LOADMAP \"karte.map\"\\ALLES", "ADDCHARACTER 1", "SETPOS 2\\2"});
  auto s = f.Start();
  Play(*s, "key Right\nwait 300\nkey Right\nwait 300\nkey Right\nwait 300");
  EXPECT_EQ(s->World().PlayerX, 4);  // the third step stops at the edge
}

TEST(Using, AnNpcTurnsToThePlayerAndItsScriptRunsElseTheCellsUseScript) {
  {
    FixtureGame f(6, 5);
    auto s = Village(f, 3, 3);
    // The NPC refuses the step, but the key turns the hero towards it, and Enter then uses the
    // cell he faces.
    Play(*s, "key Right\nwait 300\nkey Enter\nwait 300");
    EXPECT_EQ(s->World().Npcs[1].Direction, 3);  // faces left, towards the player
    EXPECT_EQ(Var(*s, 'I'), 7);
    // use4_3.skr is missing from the list: the NPC's script runs in place of the script of the
    // cell it stands on.
    EXPECT_EQ(Scripts(*s), (std::vector<std::string>{"push4_3.skr", "wirt.skr"}));
  }
  {
    FixtureGame f(6, 5);
    auto s = Village(f, 2, 2);
    Play(*s, "key Up\nwait 300\nkey Space\nwait 300");
    // The first key walked up to (2, 1); the use goes to the cell beyond, which is off the map.
    EXPECT_EQ(Scripts(*s), (std::vector<std::string>{"leave2_2.skr", "enter2_1.skr"}));
  }
  {
    FixtureGame f(6, 5);
    auto s = Village(f, 2, 2);
    // A wall cannot be entered but can be used, so its push script and then its use script run.
    Play(*s, "key Right\nwait 300\nkey Enter\nwait 300");
    EXPECT_EQ(Scripts(*s), (std::vector<std::string>{"push3_2.skr", "use3_2.skr"}));
  }
}

TEST(Walking, PlaytestAidsWalkThroughAnythingAndGoToACell) {
  FixtureGame f(6, 5);
  auto s = Village(f, 2, 2);
  s->SetGhost(true);
  // Right leads into the wall at (3, 2), and Down from there to (3, 3), beside the box.
  Play(*s, "key Right\nwait 300\nkey Down\nwait 300");
  EXPECT_EQ(s->World().PlayerX, 3);  // into the wall
  EXPECT_EQ(s->World().PlayerY, 3);
  s->SetGhost(false);
  Play(*s, "key Left\nwait 300");
  EXPECT_EQ(s->World().PlayerX, 3);  // the box stops him again
  // The serial tells the screen when to load its pictures anew, so going to a map must raise it
  // even if it is the same map.
  const int serial = s->CurrentScene().AssetSerial;
  // The map is 6 cells wide, so column 7 is the first one outside.
  EXPECT_FALSE(s->GoTo("karte.map", "karte.evn", 7, 1));  // outside the map
  ASSERT_TRUE(s->GoTo("karte.map", "karte.evn", 6, 5));
  EXPECT_EQ(s->World().PlayerX, 6);
  EXPECT_EQ(s->World().PlayerY, 5);
  EXPECT_GT(s->CurrentScene().AssetSerial, serial);
  EXPECT_FALSE(s->GoTo("fehlt.map", "", 1, 1));
}

TEST(Walking, AScriptLoadingAMapTellsTheScreenToTakeNewPictures) {
  FixtureGame f(6, 5);
  f.AddCharacter("Held", 20);
  // The hero stands at (2, 2) facing right, so this is the cell that Enter uses.
  f.Cell(3, 2).UseScript = "laden.skr";
  f.Script("laden.skr", {"LOADMAP \"karte.map\"\\ALLES", "SETPOS 5\\5"});
  f.Autoexec(2, 2, {"SETDIRECTION [right]"});
  auto s = f.Start();
  Play(*s, "wait 20");
  // Read after autoexec has loaded its own map, so that the + 1 below counts only the load by
  // laden.skr.
  const int serial = s->CurrentScene().AssetSerial;
  Play(*s, "key Enter\nwait 50");
  EXPECT_FALSE(s->World().WorldChanged);  // taken by the screen
  EXPECT_EQ(s->CurrentScene().AssetSerial, serial + 1);
  EXPECT_EQ(s->World().PlayerX, 5);
}
