// The whole map as one picture, and zarvenia-tool render writing it as a PNG.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include "gamedata/AssetFiles.h"
#include "qtsurface/SurfaceImage.h"
#include "render/EventMarkers.h"
#include "render/RenderMap.h"
#include "support/TempDir.h"

namespace {

// The alpha byte is set because QImage::pixel gives opaque pixels of an RGB32 image as 0xFFrrggbb,
// so these constants can be compared with it directly.
constexpr QRgb kRed = 0xFFC00000, kGreen = 0xFF00A000, kBlue = 0xFF2040F0;

// A game of one 3 x 2 map with 4 x 4 tiles: tile 1 red animating to 2 (green), tile 3 blue; a
// doodad of 4 x 8 (yellow) on cell (2, 2); an event map that marks cell (1, 1) as not walkable.
struct SampleGame {
  TempDir dir;
  // One GameData is filled step by step, and each Encode call writes it as it stands at that
  // moment, so the fields of a file have to be set before its Write.
  SampleGame() {
    dir.Write("autoexec.skr", "BEGIN\r\nEND\r\n");
    GameData g;
    g.TilesetBitmap = "Gfx\\Tiles.BMP";  // stored in other case than on disk
    g.TileWidth = g.TileHeight = 4;
    // The third number is the tile shown after one step. Tile 1 leads to 2, while 2 and 3 lead to
    // themselves, so one tick turns red to green and a further tick changes nothing.
    g.Tiles.Add({0, 0, 2});
    g.Tiles.Add({4, 0, 2});
    g.Tiles.Add({8, 0, 3});
    dir.Write("sets/land.tle", EncodeTileset(g));
    g.DoodadBitmap = "gfx\\trees.bmp";
    // Picture at (0, 0), mask at (4, 0), size 4 x 8, and 1 as its own next frame, so this doodad
    // does not animate.
    g.Doodads.Add({0, 0, 4, 0, 4, 8, 1});
    dir.Write("sets/trees.doo", EncodeDoodadSet(g));
    g.TilesetName = "sets\\land.tle";
    g.DoodadSetName = "sets\\trees.doo";
    g.MapWidth = 3;
    g.MapHeight = 2;
    g.MapCells.Reset(3, 2);
    for (auto& c : g.MapCells.cells) c.Tile = 1;
    // Cells are addressed from 1 as (column, row): (3, 1) is the top right cell, whose pixels
    // start at (8, 0).
    g.MapCells(3, 1).Tile = 3;
    g.MapCells(2, 2).Doodad = 1;
    dir.Write("maps/one.map", EncodeMap(g));
    g.EventMapMapName = "maps\\one.map";
    g.EventCells.Reset(3, 2);
    for (auto& c : g.EventCells.cells) c.Walkable = true;
    g.EventCells(1, 1).Walkable = false;
    dir.Write("maps/one.evn", EncodeEventMap(g));

    std::filesystem::create_directories(dir.path() / "gfx");
    QImage tiles(12, 4, QImage::Format_RGB32);
    tiles.fill(kRed);
    for (int y = 0; y < 4; ++y)
      for (int x = 4; x < 12; ++x) tiles.setPixel(x, y, x < 8 ? kGreen : kBlue);
    EXPECT_TRUE(tiles.save(QString::fromStdString((dir.path() / "gfx/tiles.bmp").string()), "BMP"));
    QImage trees(8, 8, QImage::Format_RGB32);
    // The left half is the picture and the right half its mask. The mask is black throughout,
    // which means opaque, so the doodad covers its full 4 x 8 pixels.
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) trees.setPixel(x, y, x < 4 ? qRgb(0xFF, 0xFF, 0) : qRgb(0, 0, 0));
    EXPECT_TRUE(trees.save(QString::fromStdString((dir.path() / "gfx/trees.bmp").string()), "BMP"));
  }
  // Hands out a GameData that knows just the folder, so whatever a test draws must have come
  // through the files. Each render takes a fresh one and starts without another's loaded map or
  // animation step.
  GameData Open() const {
    GameData g;
    g.GameRoot = dir.path();
    return g;
  }
};

// The drawn surface as Qt sees it, kept apart from the surface.
QImage Picture(const Surface& s) { return SurfaceImage(s).copy(); }

TEST(RenderMap, DrawsTheWholeMapWithDoodadsAndAnimation) {
  SampleGame s;
  GameData g = s.Open();
  std::string error;
  // The name differs in case from maps/one.map on disk and uses a backslash, so this also covers
  // finding files by the game's own spelling.
  QImage img = Picture(RenderWholeMap(g, "MAPS\\One.map", {}, error));
  ASSERT_FALSE(img.isNull()) << error;
  EXPECT_EQ(img.size(), QSize(12, 8));
  EXPECT_EQ(img.pixel(0, 0), kRed);
  EXPECT_EQ(img.pixel(8, 0), kBlue);
  EXPECT_EQ(img.pixel(4, 0), qRgb(0xFF, 0xFF, 0)) << "the doodad on (2, 2) reaches over (2, 1)";
  EXPECT_EQ(img.pixel(7, 7), qRgb(0xFF, 0xFF, 0));

  GameData t = s.Open();
  RenderOptions ticked;
  ticked.ticks = 1;
  img = Picture(RenderWholeMap(t, "maps\\one.map", ticked, error));
  EXPECT_EQ(img.pixel(0, 0), kGreen) << "one animation step";

  GameData z = s.Open();
  RenderOptions zoomed;
  zoomed.zoom = 2;
  img = Picture(RenderWholeMap(z, "maps\\one.map", zoomed, error));
  EXPECT_EQ(img.size(), QSize(24, 16));
  // At zoom 2 pixel 23 falls on unscaled pixel 11, the last column of the blue tile in cell (3,
  // 1).
  EXPECT_EQ(img.pixel(23, 0), kBlue);
}

TEST(RenderMap, EventMapIsDrawnAsEventModeShowsIt) {
  SampleGame s;
  GameData g = s.Open();
  RenderOptions o;
  o.eventMap = "maps\\one.evn";
  std::string error;
  QImage img = Picture(RenderWholeMap(g, "maps\\one.map", o, error));
  ASSERT_FALSE(img.isNull()) << error;
  EXPECT_EQ(img.pixel(0, 0) & 0xFFFFFF, kEventMarkerColours[0]);
  // The marker colours the corner pixel of the blocked cell but not its right neighbour, so the
  // tile still shows through.
  EXPECT_EQ(img.pixel(1, 0), kRed);
  // Pixel (8, 4) is the top left corner of cell (3, 2), where a marker would show if the cell had
  // one.
  EXPECT_EQ(img.pixel(8, 4), kRed) << "walkable cells stay unmarked";
}

TEST(RenderMap, ReportsWhatCannotBeLoadedOrDrawn) {
  SampleGame s;
  // The string is shared by all three cases, so each check looks for the name of its own file; a
  // message left from the case before would not match.
  std::string error;
  GameData a = s.Open();
  EXPECT_TRUE(Picture(RenderWholeMap(a, "maps\\none.map", {}, error)).isNull());
  EXPECT_NE(error.find("none.map"), std::string::npos);
  GameData b = s.Open();
  RenderOptions o;
  o.eventMap = "missing.evn";
  EXPECT_TRUE(Picture(RenderWholeMap(b, "maps\\one.map", o, error)).isNull());
  EXPECT_NE(error.find("missing.evn"), std::string::npos);
  // This has to come last: the event map case above draws the same map and would otherwise have
  // two files missing.
  std::filesystem::remove(s.dir.path() / "gfx/trees.bmp");
  GameData c = s.Open();
  EXPECT_TRUE(Picture(RenderWholeMap(c, "maps\\one.map", {}, error)).isNull());
  EXPECT_NE(error.find("trees.bmp"), std::string::npos);
}

// A map of 7 x 9 cells of 5 x 3 tiles with doodads up to 11 x 13 pixels on many cells: drawn
// in bands of any height, at any zoom, the picture is the one drawn in one piece.
TEST(RenderMap, BandsGiveTheSamePictureAsOnePiece) {
  TempDir dir;
  GameData g;
  g.TilesetBitmap = "t.bmp";
  g.TileWidth = 5;
  g.TileHeight = 3;
  for (int i = 0; i < 6; ++i) g.Tiles.Add({static_cast<Integer>(i * 5), 0, static_cast<Integer>(i + 1)});
  dir.Write("t.tle", EncodeTileset(g));
  g.DoodadBitmap = "d.bmp";
  // The first doodad is wider than two tiles and, at 13 pixels, taller than four rows of 3, so it
  // reaches far outside its own cell and across band edges. The second is smaller than a tile.
  g.Doodads.Add({0, 0, 11, 0, 11, 13, 1});
  g.Doodads.Add({22, 0, 26, 0, 4, 2, 2});
  dir.Write("d.doo", EncodeDoodadSet(g));
  g.TilesetName = "t.tle";
  g.DoodadSetName = "d.doo";
  g.MapWidth = 7;
  g.MapHeight = 9;
  g.MapCells.Reset(7, 9);
  for (int i = 0; i < 63; ++i) {
    // Every eleventh cell names a tile the set does not have: it stays black, and the rounded
    // edge of the cell above may show in its first row.
    g.MapCells.cells[static_cast<size_t>(i)].Tile = static_cast<Integer>(i % 11 == 5 ? 99 : 1 + i % 6);
    // Every third cell has a doodad, and the two kinds alternate: cell 0 gets 1, cell 3 gets 2,
    // cell 6 gets 1 again.
    g.MapCells.cells[static_cast<size_t>(i)].Doodad = static_cast<Integer>(i % 3 == 0 ? 1 + i % 2 : 0);
  }
  dir.Write("m.map", EncodeMap(g));
  for (auto& c : g.MapCells.cells) c.Doodad = 0;
  dir.Write("bare.map", EncodeMap(g));  // the tiles' own edges, not hidden by sprites
  dir.Write("autoexec.skr", "BEGIN\r\nEND");
  QImage tiles(30, 3, QImage::Format_RGB32), sprites(30, 13, QImage::Format_RGB32);
  // Red grows with x and green with y, so no two pixels of the sheet are alike and a tile drawn
  // one row or column off shows up.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 30; ++x) tiles.setPixel(x, y, qRgb(x * 8, y * 80, (x * y * 37) & 0xFF));
  for (int y = 0; y < 13; ++y)
    for (int x = 0; x < 30; ++x) {
      // The sheet is 30 wide: picture 0..10 and mask 11..21 of the first doodad, then picture
      // 22..25 and mask 26..29 of the second.
      const bool mask = (x >= 11 && x < 22) || x >= 26;
      const bool shape = (x * 7 + y * 3) % 5 != 0;
      sprites.setPixel(x, y, mask ? (shape ? 0 : 0xFFFFFF) : (shape ? qRgb(250, x * 9, y * 19) : 0));
    }
  ASSERT_TRUE(tiles.save(QString::fromStdString((dir.path() / "t.bmp").string()), "BMP"));
  ASSERT_TRUE(sprites.save(QString::fromStdString((dir.path() / "d.bmp").string()), "BMP"));

  // At zoom 0.25 a 5 x 3 tile measures 1.25 x 0.75 pixels, so cell edges fall between pixels. A
  // band must round them as the whole picture does, or its rows come out shifted.
  for (const char* map : {"m.map", "bare.map"})
    for (float zoom : {0.25f, 0.4f, 0.5f, 1.0f, 1.5f, 3.0f}) {
      RenderOptions o;
      o.zoom = zoom;
      GameData whole;
      whole.GameRoot = dir.path();
      std::string error;
      const QImage expected = Picture(RenderWholeMap(whole, map, o, error));
      ASSERT_FALSE(expected.isNull()) << error;
      for (int rows : {1, 2, 5, 7, 0}) {
        GameData b;
        b.GameRoot = dir.path();
        // Every turn writes over the same file. The ASSERT on the result keeps a picture left by
        // an earlier turn from being compared.
        const auto out = dir.path() / "out.png";
        ASSERT_TRUE(RenderWholeMapPng(b, map, o, out, error, rows)) << error;
        QImage png(QString::fromStdString(out.string()));
        ASSERT_EQ(png.size(), expected.size()) << zoom << " " << rows;
        EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), expected)
            << map << " at zoom " << zoom << ", bands of " << rows;
      }
    }
}

TEST(RenderMap, APngTooWideIsRefusedAndTheOldFileKept) {
  TempDir dir;
  GameData g;
  // 1024 cells of 32767 pixels make 33553408 across, about twice the limit of 16777216, while one
  // row of height 1 keeps the height out of the question.
  g.TileWidth = 32767;
  g.TileHeight = 1;
  g.Tiles.Add({0, 0, 1});
  dir.Write("wide.tle", EncodeTileset(g));
  g.TilesetName = "wide.tle";
  g.MapWidth = 1024;
  g.MapHeight = 1;
  g.MapCells.Reset(1024, 1);
  for (auto& c : g.MapCells.cells) c.Tile = 1;
  dir.Write("wide.map", EncodeMap(g));
  // Placed at the target beforehand, so that the last check can tell a refusal from a file already
  // emptied or replaced.
  dir.Write("out.png", "old");
  GameData r;
  r.GameRoot = dir.path();
  std::string error;
  EXPECT_FALSE(RenderWholeMapPng(r, "wide.map", {}, dir.path() / "out.png", error));
  EXPECT_EQ(error, "the picture would be 33553408 x 1 pixels, wider than 16777216 pixels");
  EXPECT_EQ(dir.Read("out.png"), "old");
}

TEST(RenderMap, WholeMapSizeCoversTheLastRoundedCell) {
  GameData g;
  g.MapWidth = 2;
  g.MapHeight = 4;
  g.TileWidth = g.TileHeight = 10;
  // Cells at 0 and 2.5 -> 2, each 2.5 -> 2 wide: ends at 4, the rounded whole 5.
  EXPECT_EQ(WholeMapSize(g, 0.25f), (PixelSize{5, 10}));
  EXPECT_EQ(WholeMapSize(g, 1), (PixelSize{20, 40}));
  // Without a tile width the size is empty, although the map's size and the tile height are still
  // set.
  g.TileWidth = 0;
  EXPECT_TRUE(WholeMapSize(g, 1).IsEmpty());
}

// Qt knows this folder once a QCoreApplication exists, so the test program has to create one
// before the tests run.
QString ToolPath() {
  return QCoreApplication::applicationDirPath() + "/zarvenia-tool";
}

TEST(RenderTool, WritesThePngAndReportsErrors) {
  if (!QFileInfo::exists(ToolPath())) GTEST_SKIP() << "zarvenia-tool not beside the tests";
  SampleGame s;
  const QString game = QString::fromStdString(s.dir.path().string());
  const QString out = QString::fromStdString((s.dir.path() / "out.png").string());
  // Runs the tool as a process of its own and gives its exit code and what it wrote to standard
  // error. Arguments go as a list, so backslashes and spaces in paths need no quoting.
  const auto run = [&](const QStringList& args) {
    QProcess p;
    p.start(ToolPath(), QStringList{"render"} + args);
    p.waitForFinished(20000);
    return std::make_pair(p.exitCode(), QString::fromUtf8(p.readAllStandardError()));
  };
  auto [code, err] = run({game, "maps\\one.map", out, "--zoom", "0.5", "--ticks", "1", "--events",
                          "maps\\one.evn"});
  ASSERT_EQ(code, 0) << err.toStdString();
  QImage img(out);
  ASSERT_FALSE(img.isNull());
  EXPECT_EQ(img.size(), QSize(6, 4));
  // At zoom 0.5 pixel 5 falls in the third column, the blue tile. That tile neither animates nor
  // stands on a blocked cell, so the tick and the event map leave it alone.
  EXPECT_EQ(img.pixel(5, 0) & 0xFFFFFF, 0x2040F0u);

  struct Case {
    QStringList args;
    int code;
  };
  // Code 2 stands for a command line that cannot be used, 1 for a render that fails later. A game
  // folder that does not exist counts as the former, a missing map or an output folder that is not
  // there as the latter.
  const Case cases[] = {
      {{game, "maps\\one.map"}, 2},
      {{game, "maps\\one.map", out, "--zoom", "0"}, 2},
      {{game, "maps\\one.map", out, "--zoom", "x"}, 2},
      {{game, "maps\\one.map", out, "--ticks", "-1"}, 2},
      {{game, "maps\\one.map", out, "--bogus", "1"}, 2},
      {{game, "maps\\one.map", out, "--zoom"}, 2},
      {{game + "/nothing", "maps\\one.map", out}, 2},
      {{game, "maps\\none.map", out}, 1},
      {{game, "maps\\one.map", game + "/no/such/folder/out.png"}, 1},
  };
  for (const Case& c : cases) {
    auto [got, text] = run(c.args);
    EXPECT_EQ(got, c.code) << c.args.join(' ').toStdString();
    // The text is standard error alone, so a failure must explain itself there and not just
    // through its code.
    EXPECT_FALSE(text.isEmpty()) << c.args.join(' ').toStdString();
  }
}

}  // namespace
