// Drawing a play Scene: figures, sprites, damage numbers, effects and dialogs on a few pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "play/MessagePages.h"
#include "play/StartMenu.h"
#include "qtsurface/SurfaceImage.h"
#include "render/DrawScene.h"
#include "script/Game.h"
#include "support/TempDir.h"

namespace {

constexpr Colour kGround = 0x406040, kRed = 0xE00000, kBlue = 0x0000E0, kYellow = 0xE0E000;

// A game of 32 x 32 tiles on a plain green map, with character and map doodad sets whose
// doodads are solid rectangles of one colour each (their masks cut out exactly that rectangle)
// and bitmaps written as real files into the game folder.
struct SceneFixture {
  TempDir dir;
  Game g;
  Scene s;
  SceneCanvas canvas;

  SceneFixture() {
    g.GameRoot = dir.path();
    QImage tiles(32, 32, QImage::Format_RGB32);
    tiles.fill(QColor::fromRgb(kGround));
    Save(tiles, "tiles.bmp");
    g.TilesetBitmap = "tiles.bmp";
    g.TilesetName = "t.tle";
    g.TileWidth = g.TileHeight = 32;
    g.Tiles.Add({0, 0, 1});
    g.TileFrames = g.Tiles;
    g.MapName = "m.map";
    g.MapWidth = 40;
    g.MapHeight = 30;
    g.MapCells.Reset(40, 30);
    for (auto& c : g.MapCells.cells) c.Tile = 1;
    g.EventCells.Reset(40, 30);
    s.World = &g;
    s.ShowMap = true;
    s.MapPixelWidth = 40 * 32;
    s.MapPixelHeight = 30 * 32;
  }

  void Save(const QImage& img, const std::string& name) {
    ASSERT_TRUE(img.save(QString::fromStdString((dir.path() / name).string()), "BMP"));
  }

  // Doodads of the given sizes and colours side by side, masks in the row below.
  void DoodadSet(OneBasedList<Doodad>& set, OneBasedList<Doodad>& frames, std::string& bitmap, const std::string& file,
                 const std::vector<std::tuple<int, int, Colour>>& doodads) {
    int width = 0, height = 0;
    for (auto [w, h, c] : doodads) {
      width += w;
      height = std::max(height, h);
    }
    QImage img(width, 2 * height, QImage::Format_RGB32);
    img.fill(Qt::black);
    int x = 0;
    for (auto [w, h, c] : doodads) {
      for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx) {
          img.setPixel(x + xx, yy, 0xFF000000u | c);
        }
      set.Add({static_cast<Integer>(x), 0, static_cast<Integer>(x), static_cast<Integer>(height),
               static_cast<Integer>(w), static_cast<Integer>(h), static_cast<Integer>(set.Count() + 1)});
      x += w;
    }
    // The mask is black inside each doodad's rectangle and white elsewhere.
    for (int yy = height; yy < 2 * height; ++yy)
      for (int xx = 0; xx < width; ++xx) img.setPixel(xx, yy, 0xFFFFFFFFu);
    x = 0;
    for (auto [w, h, c] : doodads) {
      for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx) img.setPixel(x + xx, height + yy, 0xFF000000u);
      x += w;
    }
    frames = set;
    Save(img, file);
    bitmap = file;
  }
  void CharDoodads(const std::vector<std::tuple<int, int, Colour>>& d) {
    DoodadSet(g.CharDoodads, g.CharDoodadFrames, g.CharDoodadBitmap, "figuren.bmp", d);
  }
  void MapDoodads(const std::vector<std::tuple<int, int, Colour>>& d) {
    DoodadSet(g.Doodads, g.DoodadFrames, g.DoodadBitmap, "dorf.bmp", d);
  }

  QImage Draw(const SceneOverlay& o = {}) {
    ++s.AssetSerial;
    return SurfaceImage(DrawScene(s, canvas, o)).copy();
  }
};

Colour At(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xFFFFFFu; }

// How many pixels of the rectangle have exactly the colour.
int Count(const QImage& img, const QRect& r, Colour c) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (At(img, x, y) == c) ++n;
  return n;
}

TEST(DrawScene, TheMapFollowsTheCameraAndASmallMapIsCentredOnBlack) {
  SceneFixture f;
  f.g.MapCells(2, 1).Tile = 0;  // a black cell to see where the map lies
  f.s.CameraX = 16;
  f.s.CameraY = 0;
  QImage img = f.Draw();
  EXPECT_EQ(At(img, 15, 5), kGround);
  EXPECT_EQ(At(img, 16, 5), 0u) << "cell (2, 1) starts at map pixel 32, view pixel 16";
  EXPECT_EQ(At(img, 47, 5), 0u);
  EXPECT_EQ(At(img, 48, 5), kGround);

  // A map of 10 x 5 cells in a 640 x 480 view: centred, black around it.
  f.g.MapWidth = 10;
  f.g.MapHeight = 5;
  f.g.MapCells.Reset(10, 5);
  for (auto& c : f.g.MapCells.cells) c.Tile = 1;
  f.s.CameraX = -(640 - 320) / 2;
  f.s.CameraY = -(480 - 160) / 2;
  img = f.Draw();
  EXPECT_EQ(At(img, 159, 200), 0u);
  EXPECT_EQ(At(img, 160, 160), kGround);
  EXPECT_EQ(At(img, 479, 319), kGround);
  EXPECT_EQ(At(img, 480, 319), 0u);
  EXPECT_EQ(At(img, 300, 320), 0u);
}

TEST(DrawScene, AFigureIsItsPictureStandingBottomCentredOnItsPoint) {
  SceneFixture f;
  f.CharDoodads({{20, 40, kRed}, {20, 40, kBlue}});
  // Standing on cell (3, 2): bottom centre at map pixel (80, 64).
  f.s.Figures.push_back({2, 80, 64, 0, true, true, 0, 2, false});
  const QImage img = f.Draw();
  EXPECT_EQ(Count(img, QRect(70, 24, 20, 40), kBlue), 20 * 40);
  EXPECT_EQ(At(img, 69, 50), kGround);
  EXPECT_EQ(At(img, 90, 50), kGround);
  EXPECT_EQ(At(img, 80, 64), kGround) << "the picture ends above its base line";
  EXPECT_EQ(At(img, 80, 23), kGround);
  EXPECT_EQ(Count(img, QRect(0, 0, 640, 480), kRed), 0);
}

TEST(DrawScene, AnEnemysLifeShowsAsABarUnderItsFeet) {
  SceneFixture f;
  f.CharDoodads({{20, 40, kRed}});
  SceneFigure enemy{1, 80, 64, 0, true, false, 1, 4, false};
  enemy.HP = 7;
  enemy.MaxHP = 28;  // a quarter left
  f.s.Figures.push_back(enemy);
  SceneFigure hero{1, 200, 64, 0, true, false, 2, 3, false};
  f.s.Figures.push_back(hero);
  const QImage img = f.Draw();
  // 28 pixels wide, centred under the figure, from 2 pixels below its base line.
  const int left = 80 - kLifeBarWidth / 2, top = 64 + 2;
  EXPECT_EQ(Count(img, QRect(left, top, 7, kLifeBarHeight), kLifeBarLeft), 7 * kLifeBarHeight);
  EXPECT_EQ(Count(img, QRect(left + 7, top, 21, kLifeBarHeight), kLifeBarLost), 21 * kLifeBarHeight);
  EXPECT_EQ(At(img, left - 1, top), 0x000000u) << "a dark rim";
  EXPECT_EQ(Count(img, QRect(200 - 20, 60, 40, 20), kLifeBarLost), 0) << "no bar without life points";
}

TEST(DrawScene, InvisibleFiguresAndPicturesOutsideTheSetDrawNothing) {
  SceneFixture f;
  f.CharDoodads({{20, 40, kRed}});
  f.s.Figures.push_back({1, 80, 64, 0, false, false, 1, 2, false});
  f.s.Figures.push_back({7, 200, 64, 0, true, false, 2, 2, false});
  f.s.Figures.push_back({0, 300, 64, 0, true, false, 3, 2, false});
  const QImage img = f.Draw();
  EXPECT_EQ(Count(img, QRect(0, 0, 640, 480), kRed), 0);
}

TEST(DrawScene, LowerFiguresComeLaterAndCoverHigherOnes) {
  SceneFixture f;
  f.CharDoodads({{20, 48, kRed}, {20, 48, kBlue}});
  // Red on row 2, blue one row below: blue's head reaches over red's feet.
  f.s.Figures.push_back({1, 80, 64, 0, true, false, 1, 2, false});
  f.s.Figures.push_back({2, 80, 96, 0, true, true, 0, 2, false});
  const QImage img = f.Draw();
  EXPECT_EQ(At(img, 80, 60), kBlue);
  EXPECT_EQ(At(img, 80, 40), kRed);
}

TEST(DrawScene, AFlyingSpriteStandsOnItsCellsBottomLeftCorner) {
  SceneFixture f;
  f.MapDoodads({{16, 40, kYellow}});
  // Halfway between two cells: the top-left of its cell is (48, 32); the sprite reaches up.
  f.s.Sprites.push_back({1, 48, 32});
  const QImage img = f.Draw();
  EXPECT_EQ(Count(img, QRect(48, 24, 16, 40), kYellow), 16 * 40);
  EXPECT_EQ(At(img, 48, 64), kGround);
  EXPECT_EQ(At(img, 47, 40), kGround);
}

TEST(DrawScene, DamageNumbersAreRedForALossAndGreenForAGain) {
  SceneFixture f;
  f.s.Popups.push_back({"-12", false, 100, 100});
  f.s.Popups.push_back({"+5", true, 300, 100});
  const QImage img = f.Draw();
  const QRect around1(70, 88, 60, 24), around2(270, 88, 60, 24);
  EXPECT_GT(Count(img, around1, kPopupLossColour), 8);
  EXPECT_EQ(Count(img, around1, kPopupGainColour), 0);
  EXPECT_GT(Count(img, around2, kPopupGainColour), 8);
  EXPECT_EQ(Count(img, around2, kPopupLossColour), 0);
}

// The left half of the map red, the right half blue, so that the parts of a picture can be
// told apart.
void Halves(SceneFixture& f) {
  f.MapDoodads({{32, 32, kRed}});
  for (int y = 1; y <= 15; ++y)
    for (int x = 1; x <= 10; ++x) f.g.MapCells(x, y).Doodad = 1;
}

struct EffectCase {
  SceneEffectKind kind;
  bool out;
  // Expected colours at the effect's midpoint at the points A (318, 242) just left of the
  // centre, B (4, 300) at the left edge, C (4, 4) in the top-left corner, D (500, 100) in the
  // right half and E (100, 400) low in the left half; -1 for dimmed (none of the plain colours).
  long long a, b, c, d, e;
};

TEST(DrawScene, EachScreenEffectAtItsMidpoint) {
  // The picture: red on the left half (x < 320), the green ground on the right. During IN
  // effects the world shows the new picture (here the same one).
  constexpr long long kDim = -1;
  const EffectCase cases[] = {
      // Grows from the centre: half size, so the edges are black.
      {SceneEffectKind::ZoomIn, false, kRed, 0, 0, 0, 0},
      // Swells by half and fades halfway to black.
      {SceneEffectKind::ZoomIn, true, kDim, kDim, kDim, kDim, kDim},
      // Settles from one and a half times its size, half faded in.
      {SceneEffectKind::ZoomOut, false, kDim, kDim, kDim, kDim, kDim},
      // Shrinks to half size towards the centre.
      {SceneEffectKind::ZoomOut, true, kRed, 0, 0, 0, 0},
      // Wipes from the left: the left half revealed, or already black.
      {SceneEffectKind::HWipe, false, kRed, kRed, kRed, 0, kRed},
      {SceneEffectKind::HWipe, true, 0, 0, 0, kGround, 0},
      // Wipes from the top: the upper half revealed, or already black.
      {SceneEffectKind::VWipe, false, 0, 0, kRed, kGround, 0},
      {SceneEffectKind::VWipe, true, kRed, kRed, 0, 0, kRed},
  };
  for (const EffectCase& c : cases) {
    SceneFixture f;
    Halves(f);
    f.Draw();  // the frame on show when the effect starts
    f.s.Effect = {c.kind, c.out, 0.5, 1};
    const QImage img = f.Draw();
    const auto check = [&](long long want, int x, int y, const char* where) {
      const Colour got = At(img, x, y);
      if (want < 0)
        EXPECT_TRUE(got != kRed && got != kGround && got != 0)
            << where << " kind " << int(c.kind) << " out " << c.out << " got " << std::hex << got;
      else
        EXPECT_EQ(got, static_cast<Colour>(want)) << where << " kind " << int(c.kind) << " out " << c.out;
    };
    check(c.a, 318, 242, "A");
    check(c.b, 4, 300, "B");
    check(c.c, 4, 4, "C");
    check(c.d, 500, 100, "D");
    check(c.e, 100, 400, "E");
  }
}

TEST(DrawScene, AnOutEffectHidesThePictureOnShowWhenItBeganNotTheOneAfter) {
  SceneFixture f;
  Halves(f);
  f.Draw();
  // The world changes under the effect: the map is gone. The wipe still shows the old
  // picture's right part.
  f.s.ShowMap = false;
  f.s.Effect = {SceneEffectKind::HWipe, true, 0.25, 7};
  QImage img = f.Draw();
  EXPECT_EQ(At(img, 100, 100), 0u);
  EXPECT_EQ(At(img, 200, 100), kRed);
  EXPECT_EQ(At(img, 500, 100), kGround);
  // The same effect further on keeps its starting picture.
  f.s.Effect.Progress = 0.5;
  img = f.Draw();
  EXPECT_EQ(At(img, 200, 100), 0u);
  EXPECT_EQ(At(img, 500, 100), kGround);
}

// The rows of the view where the light frame of a box crosses column x, top to bottom.
std::vector<int> FrameRows(const QImage& img, int x) {
  std::vector<int> rows;
  for (int y = 0; y < img.height(); ++y)
    if (qGray(img.pixel(x, y)) > 200) rows.push_back(y);
  return rows;
}

TEST(DrawScene, AMessageIsALightFramedDarkBoxAtTheBottomAsTallAsItsLines) {
  SceneFixture f;
  f.s.Dialog.Kind = WaitKind::Message;
  f.s.Dialog.Lines = {"Willkommen in Eichenau!", "Der Brunnen ist versiegt."};
  f.s.Dialog.PageCount = 1;
  const QImage img = f.Draw();
  // The frame's left edge: from its top down to the view's bottom margin, within the lower third.
  const std::vector<int> rows = FrameRows(img, 9);
  ASSERT_FALSE(rows.empty());
  const int top = rows.front(), bottom = rows.back();
  EXPECT_GE(top, 480 * 2 / 3);
  EXPECT_EQ(bottom, 480 - 8 - 1);
  EXPECT_EQ(At(img, 100, top - 2), kGround) << "the game shows above the box";
  EXPECT_LT(qGray(At(img, 600, bottom - 5)), qGray(kGround)) << "darker inside";
  // Light text in two rows, nothing in a third.
  const int line = f.canvas.text.LineSpacing({kDialogFontPixels});
  EXPECT_GT(Count(img, QRect(20, top + 8, 300, line), 0xF5F5F5), 10);
  EXPECT_GT(Count(img, QRect(20, top + 8 + line, 300, line), 0xF5F5F5), 10);
  EXPECT_EQ(Count(img, QRect(20, top + 10 + 2 * line, 300, bottom - top - 12 - 2 * line), 0xF5F5F5), 0);
}

TEST(DrawScene, ALongLineIsBrokenBetweenWordsAndTheBoxGrowsForIt) {
  SceneFixture f;
  f.s.Dialog.Kind = WaitKind::Message;
  f.s.Dialog.Lines = {"Kurz."};
  const int shortTop = FrameRows(f.Draw(), 9).front();
  std::string line;
  for (int i = 0; i < 40; ++i) line += "Wort ";
  f.s.Dialog.Lines = {line};
  const QImage img = f.Draw();
  const int longTop = FrameRows(img, 9).front();
  EXPECT_LT(longTop, shortTop) << "three lines need more room than two";
  EXPECT_GE(longTop, 480 * 2 / 3 - 8);
  // Nothing is written over the frame on the right.
  for (int y = longTop; y < 472; ++y) EXPECT_NE(At(img, 630, y), 0xF5F5F5u) << y;
}

TEST(DrawScene, AFullPageOfTheGameLoopsLinesFillsTheBoxWithoutBreakingThemAgain) {
  SceneFixture f;
  f.s.Dialog.Kind = WaitKind::Message;
  f.s.Dialog.Lines = {"a", "b", "c", "d", "e"};
  const std::vector<int> shortRows = FrameRows(f.Draw(), 9);
  // Five lines as wide as the game loop breaks them, of ordinary German text.
  const std::string text =
      "Der alte Brunnen von Eichenau ist versiegt, und niemand im Dorf weiss, warum das "
      "Wasser ausbleibt. Vielleicht kennt der Fischer am See einen Rat, oder die Wirtin "
      "im Goldenen Krug hat etwas gehoert. Sprich mit allen, bevor du in den dunklen Wald "
      "gehst, denn dort warten die Woelfe auf jeden, der sich ganz allein hineinwagt.";
  const auto pages = MessagePages(text);
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].size(), 5u);
  for (const std::string& l : pages[0]) EXPECT_GT(l.size(), 60u) << l;
  f.s.Dialog.Lines = pages[0];
  EXPECT_EQ(FrameRows(f.Draw(), 9), shortRows) << "no line is broken a second time";
}

TEST(DrawScene, InAFightTheMessageStandsAtTheTopAndTheFieldStaysInSight) {
  SceneFixture f;
  f.s.Fight.Mode = true;
  f.s.Dialog.Kind = WaitKind::Message;
  f.s.Dialog.Lines = {"Grauwolf schnappt ins Leere."};
  const QImage img = f.Draw();
  const std::vector<int> rows = FrameRows(img, 9);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front(), 8);
  EXPECT_LT(rows.back(), 480 / 3);
  EXPECT_EQ(At(img, 100, 400), kGround);
}

TEST(DrawScene, TheChosenEntryOfAListIsMarked) {
  SceneFixture f;
  f.s.Dialog.Kind = WaitKind::UserList;
  f.s.Dialog.Entries = {{"Apfel", 0, "3", true}, {"Brot", 0, "1", true}, {"Kerze", 0, "", true}};
  const auto markRow = [&](int choice) {
    f.s.Dialog.Choice = choice;
    const QImage img = f.Draw();
    // The mark's colour appears in one row only; return its y.
    int found = -1;
    for (int y = 0; y < 480; ++y)
      if (Count(img, QRect(0, y, 640, 1), 0xFFD640) > 0) {
        found = y;
        break;
      }
    return found;
  };
  const int first = markRow(0), second = markRow(1), third = markRow(2);
  EXPECT_GT(first, 0);
  EXPECT_GT(second, first);
  EXPECT_EQ(third - second, second - first);
}

TEST(DrawScene, AQuestionStandsAboveTheListOfItsAnswers) {
  SceneFixture f;
  f.s.Dialog.Kind = WaitKind::UserList;
  f.s.Dialog.Entries = {{"Heiltrank", 0, "", true}, {"Brot", 0, "", true}, {"Nichts", 0, "", true}};
  // The list alone: no message box on the left.
  EXPECT_TRUE(FrameRows(f.Draw(), 9).empty());
  f.s.Dialog.Lines = {"Willkommen im Goldenen Krug! Was darf es sein?"};
  const QImage img = f.Draw();
  const std::vector<int> question = FrameRows(img, 9);
  ASSERT_FALSE(question.empty());
  EXPECT_EQ(question.front(), 8);
  EXPECT_LT(question.back(), 480 / 3);
  EXPECT_GT(Count(img, QRect(20, question.front() + 8, 300, 16), 0xF5F5F5), 10) << "its text";
  // The list's frame (380 pixels wide, in the middle) begins below the question's.
  // The list's left edge (380 pixels wide, in the middle) begins below the question's box; at
  // that column the question's box shows only its top and bottom edges.
  std::vector<int> list;
  for (int y : FrameRows(img, 131))
    if (y > question.back()) list.push_back(y);
  ASSERT_GT(list.size(), 40u);
  EXPECT_EQ(list.back() - list.front() + 1, static_cast<int>(list.size())) << "one straight edge";
}

// The start menu's main page shows the game's name above it, whatever the name, "Laden" too; its
// page of slots shows no name, the list titled "Laden" instead.
TEST(DrawScene, TheStartMenuShowsTheGamesNameOnItsMainPageEvenWhenItIsLaden) {
  SceneFixture f;
  f.s.ShowMap = false;
  const auto slot = [](int n) { return n == 1 ? std::string("karte  0:05") : std::string(); };
  const QRect nameArea(0, 480 / 8, 640, 480 / 4);
  constexpr Colour kName = 0xF0D890;
  for (const char* name : {"Eichenau", "Laden"}) {
    SCOPED_TRACE(name);
    StartMenu menu(name, slot, 1);
    menu.Fill(f.s.Dialog);
    EXPECT_FALSE(f.s.Dialog.StartSlots);
    EXPECT_GT(Count(f.Draw(), nameArea, kName), 50) << "the name";
    ASSERT_EQ(menu.Choose(3).What, StartAction::Kind::None);
    menu.Fill(f.s.Dialog);
    ASSERT_TRUE(f.s.Dialog.StartSlots);
    EXPECT_EQ(f.s.Dialog.Title, "Laden");
    const QImage slotsPage = f.Draw();
    EXPECT_EQ(Count(slotsPage, nameArea, kName), 0) << "no name above the slots";
    f.s.Dialog.Title.clear();
    EXPECT_NE(f.Draw(), slotsPage) << "the list's title";
  }
}

TEST(DrawScene, GameOverDarkensTheScreen) {
  SceneFixture f;
  f.s.GameOver = true;
  f.s.Dialog.Kind = WaitKind::GameOver;
  const QImage img = f.Draw();
  EXPECT_LT(qGray(At(img, 10, 10)), qGray(kGround) / 2);
  EXPECT_GT(Count(img, QRect(200, 200, 240, 80), 0xE62828), 20) << "the words in red";
}

TEST(DrawScene, ShowingEventsMarksTheCellsAsEventModeDoes) {
  SceneFixture f;
  f.g.EventCells(2, 1).Walkable = false;  // red marker: not walkable, no script
  for (int x = 3; x <= 40; ++x)
    for (int y = 1; y <= 30; ++y) f.g.EventCells(x, y).Walkable = true;
  f.g.EventCells(1, 1).Walkable = true;
  f.g.EventCells(1, 2).Walkable = true;
  f.g.EventCells(2, 2).Walkable = true;
  for (int y = 3; y <= 30; ++y) f.g.EventCells(1, y).Walkable = f.g.EventCells(2, y).Walkable = true;
  SceneOverlay o;
  o.events = true;
  const QImage img = f.Draw(o);
  EXPECT_EQ(At(img, 32, 0), 0xFF0000u);
  EXPECT_EQ(At(img, 33, 0), kGround);
  EXPECT_EQ(At(img, 0, 0), kGround);
  EXPECT_EQ(f.Draw().pixel(32, 0) & 0xFFFFFF, kGround) << "only when asked";
  // The markers move with the camera, as the map under them does.
  f.s.CameraX = 8;
  const QImage moved = f.Draw(o);
  EXPECT_EQ(At(moved, 24, 0), 0xFF0000u);
  EXPECT_EQ(At(moved, 25, 0), kGround);
}

}  // namespace
