// The exchange checked by Tiled itself: tmxrasterizer draws every export as the map view
// does, Tiled re-writes exports in each layer encoding, and what Tiled writes imports.
#include <gtest/gtest.h>

#include <QImage>

#include "gamedata/AssetFiles.h"
#include "qtsurface/SurfaceImage.h"
#include "render/RenderMap.h"
#include "tmx/TmxExport.h"
#include "tmx/TmxImport.h"
#include "tmx/TmxFixture.h"

namespace {

const std::filesystem::path kSample = std::filesystem::path(ZV_SOURCE_DIR) / "games" / "zarvenia";

struct Source {
  const char* label;
  int fixture;  // 0 the sample game, 1 the fixture on a grid, 2 the fixture off the grid
  const char* map;
  const char* events;
};

const Source kSources[] = {
    {"Eichenau", 0, "karten\\eichenau.map", "karten\\eichenau.evn"},
    {"Lichtung", 0, "karten\\lichtung.map", "karten\\lichtung.evn"},
    {"GridFixture", 1, "karte.map", "karte.evn"},
    {"CollectionFixture", 2, "karte.map", "karte.evn"},
};

void PrintTo(const Source& s, std::ostream* os) { *os << s.label; }

// The game a source lives in (a fixture is made in a temporary folder and kept by holder).
std::filesystem::path GameOf(const Source& s, std::unique_ptr<TmxGame>& holder) {
  if (s.fixture == 0) return kSample;
  holder = std::make_unique<TmxGame>(s.fixture == 2);
  return holder->root;
}

std::filesystem::path Export(const std::filesystem::path& game, const Source& s, const std::filesystem::path& out,
                             LayerEncoding e = LayerEncoding::Csv) {
  GameData g;
  g.GameRoot = game;
  TmxExportOptions o;
  o.eventMap = s.events;
  o.encoding = e;
  std::vector<std::filesystem::path> written;
  std::string error;
  EXPECT_TRUE(ExportTmx(g, s.map, out, o, written, error)) << error;
  return out;
}

// Tiled's `--export-map` of the TMX ours into theirs, in the layer encoding ours has.
::testing::AssertionResult TiledRewrites(const std::filesystem::path& ours, const std::filesystem::path& theirs) {
  QString log;
  if (RunTiled("tiled", {"--export-map", QString::fromStdString(ours.string()), QString::fromStdString(theirs.string())},
               &log))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << log.toStdString();
}

QImage OurPicture(const std::filesystem::path& game, const char* map, int ticks) {
  GameData g;
  g.GameRoot = game;
  RenderOptions o;
  o.ticks = ticks;
  std::string error;
  QImage img = SurfaceImage(RenderWholeMap(g, map, o, error)).copy();
  EXPECT_FALSE(img.isNull()) << error;
  return img;
}

// Tiled moves to the next frame once more than a frame's duration has passed.
QImage TiledPicture(const std::filesystem::path& tmx, int ticks, const std::filesystem::path& png) {
  QString log;
  EXPECT_TRUE(RunTiled("tmxrasterizer", {"--hide-layer", "Events", "--advance-animations",
                                         QString::number(ticks * 500 + (ticks ? 1 : 0)),
                                         QString::fromStdString(tmx.string()), QString::fromStdString(png.string())},
                       &log))
      << log.toStdString();
  return OverBlack(QImage(QString::fromStdString(png.string())));
}

class TiledExchange : public ::testing::TestWithParam<Source> {};

TEST_P(TiledExchange, TmxrasterizerDrawsTheExportAsTheMapViewDoes) {
  const Source& s = GetParam();
  std::unique_ptr<TmxGame> holder;
  const auto game = GameOf(s, holder);
  TempDir out;
  const auto tmx = Export(game, s, out.path() / "karte.tmx");
  // Steps 1 to 3 run every chain of the fixture through a whole cycle and back.
  if (s.fixture != 0) {
    EXPECT_GT(DifferentPixels(OurPicture(game, s.map, 0), OurPicture(game, s.map, 1)), 0) << "the map shows no animation";
  }
  for (int ticks : {0, 1, 2, 3}) {
    const QImage ours = OurPicture(game, s.map, ticks);
    const QImage tiled = TiledPicture(tmx, ticks, out.path() / "tiled.png");
    QPoint first;
    EXPECT_EQ(DifferentPixels(ours, tiled, &first), 0)
        << "after " << ticks << " steps, first at " << first.x() << ", " << first.y();
  }
}

// The assets of a map, as files: what `dump` shows, byte for byte.
std::vector<std::string> AssetBytes(const std::filesystem::path& root, const Source& s) {
  GameData g;
  g.GameRoot = root;
  EXPECT_TRUE(LoadMap(g, s.map, true));
  std::vector<std::string> out;
  for (const std::string& name : {std::string(s.map), g.TilesetName, g.DoodadSetName, std::string(s.events)}) {
    std::string bytes;
    EXPECT_TRUE(ReadAssetFile(root, name, bytes)) << name;
    out.push_back(bytes);
  }
  return out;
}

TEST_P(TiledExchange, EachOfTiledsLayerEncodingsImportsToTheSameAssets) {
  const Source& s = GetParam();
  std::unique_ptr<TmxGame> holder;
  const auto game = GameOf(s, holder);
  const auto original = AssetBytes(game, s);
  struct Case {
    LayerEncoding e;
    const char* data;  // the data element Tiled writes
  };
  const Case cases[] = {{LayerEncoding::Csv, "<data encoding=\"csv\">"},
                        {LayerEncoding::Base64, "<data encoding=\"base64\">"},
                        {LayerEncoding::Zlib, "<data encoding=\"base64\" compression=\"zlib\">"},
                        {LayerEncoding::Gzip, "<data encoding=\"base64\" compression=\"gzip\">"},
                        {LayerEncoding::Zstd, "<data encoding=\"base64\" compression=\"zstd\">"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    TempDir out;
    const auto ours = Export(game, s, out.path() / "ours.tmx", c.e);
    const auto theirs = out.path() / "theirs.tmx";
    ASSERT_TRUE(TiledRewrites(ours, theirs));
    EXPECT_NE(out.Read("theirs.tmx").find(c.data), std::string::npos);
    // Our own export and Tiled's rewrite of it both come back as they were.
    for (const auto& tmx : {ours, theirs}) {
      EmptyGame target;
      std::vector<std::string> written, unchanged;
      std::string error;
      ASSERT_TRUE(ImportTmx(target.root, tmx, s.map, {}, written, unchanged, error)) << error;
      EXPECT_EQ(AssetBytes(target.root, s), original) << tmx;
    }
  }
}

TEST_P(TiledExchange, AnImportDrawsAsTheOriginalDoes) {
  const Source& s = GetParam();
  std::unique_ptr<TmxGame> holder;
  const auto game = GameOf(s, holder);
  TempDir out;
  const auto tmx = Export(game, s, out.path() / "karte.tmx", LayerEncoding::Zstd);
  EmptyGame target;
  std::vector<std::string> written, unchanged;
  std::string error;
  ASSERT_TRUE(ImportTmx(target.root, tmx, s.map, {}, written, unchanged, error)) << error;
  for (int ticks : {0, 1, 2})
    EXPECT_EQ(DifferentPixels(OurPicture(game, s.map, ticks), OurPicture(target.root, s.map, ticks)), 0)
        << ticks << " steps";
}

INSTANTIATE_TEST_SUITE_P(Maps, TiledExchange, ::testing::ValuesIn(kSources),
                         [](const auto& info) { return std::string(info.param.label); });

// A map drawn in Tiled, as Tiled's export wrote it: an embedded tileset with its own animations
// (frames of 300 ms), and a second tile layer of flowers with transparent surroundings.
TEST(TiledDrawn, AMapWrittenByTiledImportsAndDrawsAsTiledDrawsIt) {
  const auto tmx = std::filesystem::path(ZV_SOURCE_DIR) / "tests" / "tmx" / "fixtures" / "wiese.tmx";
  EmptyGame target;
  std::vector<std::string> written, unchanged;
  std::string error;
  ASSERT_TRUE(ImportTmx(target.root, tmx, "wiese", {}, written, unchanged, error)) << error;
  EXPECT_EQ(written, (std::vector<std::string>{"wiese.bmp", "wiese.tle", "wiese-doodads.bmp", "wiese.doo", "wiese.map"}));

  GameData g;
  g.GameRoot = target.root;
  ASSERT_TRUE(LoadMap(g, "wiese.map", true));
  EXPECT_EQ(g.TilesetName, "wiese.tle");
  EXPECT_EQ(g.DoodadSetName, "wiese.doo");
  ASSERT_EQ(g.TileCount(), 4);
  // The two water tiles animate into each other; the others stand still.
  EXPECT_EQ((std::vector<int>{g.Tiles[1].Anim, g.Tiles[2].Anim, g.Tiles[3].Anim, g.Tiles[4].Anim}),
            (std::vector<int>{1, 3, 2, 4}));
  EXPECT_EQ(g.MapCells(3, 1).Tile, 2);
  EXPECT_EQ(g.MapCells(4, 2).Tile, 3);
  // Every tile of the flowers' tileset is a doodad; the flower is the fourth.
  EXPECT_EQ(g.DoodadCount(), 4);
  EXPECT_EQ(g.MapCells(2, 1).Doodad, 4);
  EXPECT_EQ(g.MapCells(1, 3).Doodad, 4);
  EXPECT_EQ(g.MapCells(4, 3).Doodad, 4);
  EXPECT_EQ(g.MapCells(1, 1).Doodad, 0);

  TempDir out;
  EXPECT_EQ(DifferentPixels(OurPicture(target.root, "wiese.map", 0), TiledPicture(tmx, 0, out.path() / "t.png")), 0);
}

// A map large enough that its layer is packed in many pieces or frames and its doodads are
// parsed in pieces: Tiled reads each of our encodings of it, and our export and Tiled's
// rewrite both import to the same map.
TEST(TiledLarge, ALargeMapGoesThroughTiledInEachEncoding) {
  TmxGame game;
  GameData g;
  g.GameRoot = game.root;
  ASSERT_TRUE(LoadMap(g, "karte.map", true));
  g.MapName = "gross.map";
  g.MapWidth = g.MapHeight = 512;
  g.MapCells.Reset(512, 512);
  int doodads = 0;
  for (int y = 1; y <= 512; ++y)
    for (int x = 1; x <= 512; ++x) {
      g.MapCells(x, y).Tile = static_cast<Integer>(1 + (x * 7 + y * 3 + x * y) % 7);
      if ((x + 3 * y) % 8 == 0) g.MapCells(x, y).Doodad = static_cast<Integer>(1 + (x / 8 + y) % 4), ++doodads;
    }
  ASSERT_GT(doodads, 8192);
  game.Write("gross.map", EncodeMap(g));
  const std::string original = game.Read("gross.map");
  for (LayerEncoding e : {LayerEncoding::Zlib, LayerEncoding::Gzip, LayerEncoding::Zstd, LayerEncoding::Csv}) {
    SCOPED_TRACE(CompressionAttribute(e));
    TempDir out;
    const auto ours = Export(game.root, {"Gross", 1, "gross.map", ""}, out.path() / "ours.tmx", e);
    const auto theirs = out.path() / "theirs.tmx";
    ASSERT_TRUE(TiledRewrites(ours, theirs));
    const std::string rewritten = out.Read("theirs.tmx");
    EXPECT_NE(rewritten.find(std::string("encoding=\"") + EncodingAttribute(e) + "\"" +
                             (*CompressionAttribute(e) ? std::string(" compression=\"") + CompressionAttribute(e) + "\"" : "")),
              std::string::npos);
    EXPECT_GT(std::count(rewritten.begin(), rewritten.end(), '\n'), doodads);
    for (const auto& tmx : {ours, theirs}) {
      EmptyGame target;
      std::vector<std::string> written, unchanged;
      std::string error;
      ASSERT_TRUE(ImportTmx(target.root, tmx, "gross", {}, written, unchanged, error)) << error;
      EXPECT_TRUE(target.Read("gross.map") == original) << tmx;
    }
  }
}

}  // namespace
