// Small maps of one Tiled feature each: the import either draws as tmxrasterizer draws the map
// (as it is, or with its layers merged) or refuses it, naming every problem and writing nothing.
#include <gtest/gtest.h>

#include <QImage>

#include "gamedata/AssetFiles.h"
#include "render/RenderMap.h"
#include "tmx/TmxImport.h"
#include "tmx/TmxFixture.h"

namespace {

namespace fs = std::filesystem;

// Four 16 x 16 tiles in one picture: two opaque ones with patterns that show every flip and
// turn, one half transparent (a round spot with a soft rim), one with magenta for a colour key.
std::string TilesPng() {
  QImage img(64, 16, QImage::Format_ARGB32);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      img.setPixel(x, y, qRgb(16 * x, 8 + 12 * y, x > y ? 200 : 40));
      img.setPixel(16 + x, y, qRgb(x < 4 ? 250 : 30, 20 * (y % 8), 10 * x + 5 * y));
      const int d = (x - 8) * (x - 8) + (y - 8) * (y - 8);
      img.setPixel(32 + x, y, qRgba(240, 200, 30, d < 16 ? 255 : d < 40 ? 120 : 0));
      img.setPixel(48 + x, y, (x + y) % 5 == 0 ? qRgb(255, 0, 255) : qRgb(20, 90 + 8 * x, 160));
    }
  return PngBytes(img);
}

// A 32 x 24 picture for image layers, tall tiles and tile objects.
std::string BigPng() {
  QImage img(32, 24, QImage::Format_ARGB32);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 32; ++x) img.setPixel(x, y, qRgba(8 * x, 255 - 10 * y, 120, (x + y) % 7 ? 255 : 0));
  return PngBytes(img);
}

const std::string kTileset =
    R"(<tileset firstgid="1" name="t" tilewidth="16" tileheight="16" tilecount="4" columns="4">)"
    R"(<image source="t.png" width="64" height="16"/></tileset>)";
// A collection tileset from gid 10: the big picture as one tile.
const std::string kBig =
    R"(<tileset firstgid="10" name="gross" tilewidth="32" tileheight="24" tilecount="1" columns="0">)"
    R"(<grid orientation="orthogonal" width="1" height="1"/><tile id="0"><image source="big.png" width="32" height="24"/></tile></tileset>)";

std::string Map(const std::string& inner, const std::string& attrs = R"(width="3" height="3" infinite="0")") {
  return R"(<?xml version="1.0" encoding="UTF-8"?><map version="1.8" orientation="orthogonal" renderorder="right-down" )" +
         attrs + R"( tilewidth="16" tileheight="16" nextlayerid="9" nextobjectid="9">)" + inner + "</map>";
}
std::string Layer(const std::string& csv, const std::string& name = "L", const std::string& attrs = "") {
  return R"(<layer name=")" + name + R"(" width="3" height="3")" + attrs + R"(><data encoding="csv">)" + csv +
         "</data></layer>";
}
const std::string kGround = Layer("1,2,1,2,1,2,1,2,1", "Boden");
std::string Flip(uint32_t gid, uint32_t bits) { return std::to_string(gid | bits); }

struct Feature {
  const char* label;
  std::string tmx;
  bool flatten;            // imports only with the layers merged (refused as it is, offering that)
  const char* hide;        // a layer tmxrasterizer is to leave out, as the import does ("" for none)
  int tolerance;           // where layers blend, channels may round apart by this much
  const char* warning;     // part of a warning the import gives ("" for none)
  int originX = 0, originY = 0;  // where the map's corner lies in tmxrasterizer's picture
  bool detach = false;     // tmxrasterizer draws no templates: it draws Tiled's export with them resolved
};

std::vector<Feature> Features() {
  const uint32_t H = 0x80000000u, V = 0x40000000u, D = 0x20000000u;
  return {
      {"Opacity", Map(kTileset + kGround + Layer("3,0,3,0,3,0,3,0,3", "Oben", R"( opacity="0.6")")), true, "", 2, ""},
      // tmxrasterizer widens its picture to hold the moved layer.
      {"Offset", Map(kTileset + kGround + Layer("3,3,0,0,3,0,0,0,3", "Oben", R"( offsetx="5" offsety="-3")")), true, "", 0, "", 0, 3},
      {"Tint", Map(kTileset + kGround + Layer("3,3,3,0,4,0,0,0,0", "Oben", R"( tintcolor="#ff8040")")), true, "", 2, ""},
      {"HiddenLayer", Map(kTileset + kGround + Layer("4,4,4,4,4,4,4,4,4", "Weg", R"( visible="0")")), false, "", 0,
       "die verborgene Ebene \"Weg\" ist ausgelassen"},
      {"ColourKey",
       Map(R"(<tileset firstgid="1" name="t" tilewidth="16" tileheight="16" tilecount="4" columns="4"><image source="t.png" trans="ff00ff" width="64" height="16"/></tileset>)" +
           Layer("4,1,4,2,4,2,1,1,4", "Boden") + Layer("0,4,0,4,0,0,4,0,0", "Oben")),
       false, "", 0, ""},
      {"TileOffset",
       Map(R"(<tileset firstgid="1" name="t" tilewidth="16" tileheight="16" tilecount="4" columns="4"><tileoffset x="3" y="-5"/><image source="t.png" width="64" height="16"/></tileset>)" +
           kGround),
       true, "", 0, ""},
      {"Group", Map(kTileset + R"(<group name="G" offsetx="2" offsety="1" opacity="0.8">)" + kGround +
                    Layer("3,0,0,0,3,0,0,0,3", "Oben", R"( opacity="0.5")") + "</group>"),
       true, "", 2, ""},
      {"PlainGroup", Map(kTileset + R"(<group name="G">)" + kGround + "</group>"), false, "", 0, ""},
      {"ImageLayer", Map(kTileset + kGround + R"(<imagelayer name="Bild" offsetx="7" offsety="9" opacity="0.7"><image source="big.png"/></imagelayer>)"),
       true, "", 2, ""},
      {"Flips", Map(kTileset + Layer("1," + Flip(1, H) + "," + Flip(1, V) + "," + Flip(2, D) + "," + Flip(2, D | H) + "," +
                                     Flip(2, D | V) + "," + Flip(1, H | V) + "," + Flip(2, D | H | V) + ",2",
                                 "Boden")),
       true, "", 0, ""},
      // Doodads stand bottom left on their cell, as Tiled draws a tile larger than a cell.
      {"TallTiles", Map(kTileset + kBig + kGround + Layer("0,0,0,0,10,0,0,0,10", "Oben")), false, "", 0, ""},
      {"TallGroundTiles", Map(kTileset + kBig + Layer("1,2,1,2,10,2,1,2,10", "Boden")), true, "", 0, ""},
      {"FreeTileObjects",
       Map(kTileset + kBig + kGround +
           R"(<objectgroup name="Dinge"><object id="1" gid="3" x="5" y="20"/><object id="2" gid="10" x="20" y="40" width="32" height="24"/>)"
           R"(<object id="3" gid=")" + Flip(4, H) + R"(" x="30" y="47" width="16" height="16"/><object id="4" gid="3" x="16" y="48" width="16" height="16" rotation="90"/>)"
           R"(<object id="5" gid="3" x="40" y="60" width="16" height="16" visible="0"/></objectgroup>)"),
       true, "", 0, ""},
      {"TileObjectsOnCells",
       Map(kTileset + kGround + R"(<objectgroup name="Dinge"><object id="1" gid="2" x="0" y="16" width="16" height="16"/><object id="2" gid="4" x="32" y="48"/></objectgroup>)"),
       false, "", 0, ""},
      {"Infinite",
       Map(kTileset + R"(<layer name="Boden" width="3" height="3"><data encoding="csv"><chunk x="-16" y="-16" width="16" height="16">)" +
               [] {
                 std::string s;
                 for (int i = 0; i < 256; ++i) s += std::string(i ? "," : "") + (i % 17 ? std::to_string(1 + i % 2) : "0");
                 return s;
               }() + "</chunk></data></layer>",
           R"(width="3" height="3" infinite="1")"),
       false, "", 0, "die unendliche Karte ist auf ihre Stücke zugeschnitten: Zellen -16, -16 bis -1, -1"},
      {"Template", Map(kTileset + kGround + R"(<objectgroup name="Dinge"><object id="1" template="ding.tx" x="16" y="32"/></objectgroup>)"),
       false, "", 0, "", 0, 0, true},
      {"ImageWithoutSize",
       Map(R"(<tileset firstgid="1" name="t" tilewidth="16" tileheight="16"><image source="t.png"/></tileset>)" + Layer("1,2,3,4,1,2,3,4,1", "Boden")),
       false, "", 0, ""},
      {"EmptyCells", Map(kTileset + Layer("1,0,2,0,0,0,2,0,1", "Boden")), false, "", 0, ""},
      {"Shapes", Map(kTileset + kGround + R"(<objectgroup name="Notizen"><object id="1" x="3" y="4" width="20" height="9"/><object id="2" x="30" y="30"><point/></object></objectgroup>)"),
       false, "Notizen", 0, "die Objektebene \"Notizen\" hat nur Formen und ist ausgelassen"},
  };
}

void PrintTo(const Feature& f, std::ostream* os) { *os << f.label; }

// The map beside its pictures (and the template), ready to import.
fs::path Prepare(const TempDir& dir, const Feature& f) {
  dir.Write("t.png", TilesPng());
  dir.Write("big.png", BigPng());
  dir.Write("ding.tx", R"(<?xml version="1.0" encoding="UTF-8"?><template><tileset firstgid="1" source="t.tsx"/><object gid="2" width="16" height="16"/></template>)");
  dir.Write("t.tsx", R"(<?xml version="1.0" encoding="UTF-8"?><tileset name="t" tilewidth="16" tileheight="16" tilecount="4" columns="4"><image source="t.png" width="64" height="16"/></tileset>)");
  dir.Write("karte.tmx", f.tmx);
  return dir.path() / "karte.tmx";
}

class TiledFeature : public ::testing::TestWithParam<Feature> {};

TEST_P(TiledFeature, ImportsAndDrawsAsTmxrasterizerDoes) {
  const Feature& f = GetParam();
  TempDir dir;
  const fs::path tmx = Prepare(dir, f);
  EmptyGame game;
  TmxImportReport report;
  std::string error;
  const bool plain = ImportTmx(game.root, tmx, "karte", {}, report, error);
  EXPECT_EQ(plain, !f.flatten) << error;
  if (f.flatten) {
    EXPECT_TRUE(report.flattenWouldHelp) << error;
    EXPECT_EQ(game.Files(), std::vector<std::string>{"autoexec.skr"});
    TmxImportOptions options;
    options.flatten = true;
    ASSERT_TRUE(ImportTmx(game.root, tmx, "karte", options, report, error)) << error;
  }
  if (*f.warning) {
    bool found = false;
    for (const std::string& w : report.warnings) found = found || w.find(f.warning) != std::string::npos;
    EXPECT_TRUE(found) << ::testing::PrintToString(report.warnings);
  }
  GameData g;
  g.GameRoot = game.root;
  std::string why;
  const QImage ours = SurfaceImage(RenderWholeMap(g, "karte.map", {}, why)).copy();
  ASSERT_FALSE(ours.isNull()) << why;
  QString log;
  fs::path drawn = tmx;
  if (f.detach) {
    drawn = dir.path() / "aufgeloest.tmx";
    ASSERT_TRUE(RunTiled("tiled", {"--export-map", "--detach-templates", QString::fromStdString(tmx.string()),
                                   QString::fromStdString(drawn.string())},
                         &log))
        << log.toStdString();
  }
  const QImage whole = Rasterized(drawn, dir.path() / "tiled.png", *f.hide ? QStringList{f.hide} : QStringList{}, &log);
  ASSERT_FALSE(whole.isNull()) << log.toStdString();
  const QImage theirs = whole.copy(f.originX, f.originY, ours.width(), ours.height());
  QPoint at;
  EXPECT_LE(LargestChannelDifference(ours, theirs, &at), f.tolerance) << "at " << at.x() << ", " << at.y();
  if (f.tolerance == 0) {
    EXPECT_EQ(DifferentPixels(ours, theirs), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Features, TiledFeature, ::testing::ValuesIn(Features()),
                         [](const auto& info) { return std::string(info.param.label); });

// Doodads whose pixels are neither opaque nor transparent come in, with a warning that the game
// draws each pixel whole or not at all; a tint that is itself see-through is refused.
TEST(TiledFeatures, WhatTheGameCannotBlendIsNamed) {
  TempDir dir;
  dir.Write("t.png", TilesPng());
  dir.Write("weich.tmx", Map(kTileset + kGround + R"(<objectgroup name="Dinge"><object id="1" gid="3" x="0" y="16"/></objectgroup>)"));
  dir.Write("getoent.tmx", Map(kTileset + Layer("1,2,1,2,1,2,1,2,1", "Boden", R"( tintcolor="#8040c0ff")")));
  EmptyGame game;
  TmxImportReport report;
  std::string error;
  ASSERT_TRUE(ImportTmx(game.root, dir.path() / "weich.tmx", "weich", {}, report, error)) << error;
  ASSERT_EQ(report.warnings.size(), 1u);
  EXPECT_EQ(report.warnings[0], "1 Doodads haben halb durchsichtige Pixel; das Spiel zeigt jedes Pixel ganz oder gar nicht (ab halber Deckkraft)");
  TmxImportOptions flatten;
  flatten.flatten = true;
  EXPECT_FALSE(ImportTmx(game.root, dir.path() / "getoent.tmx", "getoent", flatten, report, error));
  EXPECT_NE(error.find("Tönungen, die selbst durchsichtig sind: 1-mal, Ebene \"Boden\""), std::string::npos) << error;
}

// Merging that would make more tiles than a tileset holds is refused with how many it would
// make, however many more there are.
TEST(TiledFeatures, MoreMergedTilesThanATilesetHoldsAreCounted) {
  for (const int n : {200, 300}) {
    SCOPED_TRACE(n);
    // Two layers of n tiles each, one across and one down: every cell its own pair.
    TempDir dir;
    QImage img(16 * n, 16, QImage::Format_RGB32);
    for (int x = 0; x < img.width(); ++x)
      for (int y = 0; y < 16; ++y) img.setPixel(x, y, qRgb(x % 256, x / 256, y));
    dir.Write("n.png", PngBytes(img));
    std::string across, down;
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const std::string sep = x || y ? "," : "";
        across += sep + std::to_string(1 + x);
        down += sep + std::to_string(1 + y);
      }
    const std::string size = R"( width=")" + std::to_string(n) + R"(" height=")" + std::to_string(n) + R"(")";
    const auto layer = [&](const std::string& name, const std::string& csv) {
      return R"(<layer name=")" + name + R"(")" + size + R"(><data encoding="csv">)" + csv + "</data></layer>";
    };
    dir.Write("viele.tmx", Map(R"(<tileset firstgid="1" name="n" tilewidth="16" tileheight="16" tilecount=")" +
                                   std::to_string(n) + R"(" columns=")" + std::to_string(n) + R"("><image source="n.png"/></tileset>)" +
                                   layer("A", across) + layer("B", down),
                               size.substr(1) + R"( infinite="0")"));
    EmptyGame game;
    TmxImportReport report;
    std::string error;
    TmxImportOptions flatten;
    flatten.flatten = true;
    EXPECT_FALSE(ImportTmx(game.root, dir.path() / "viele.tmx", "viele", flatten, report, error));
    EXPECT_EQ(error, "beim Zusammenführen entstünden " + std::to_string(n * n) +
                         " verschiedene Kacheln; mehr als 32767 lassen sich nicht übernehmen");
    EXPECT_EQ(game.Files(), std::vector<std::string>{"autoexec.skr"});
  }
}

// An event rectangle over several cells gives its event to each of them; a point to the one it
// lies in.
TEST(TiledFeatures, AnEventRectangleGivesItsEventToEveryCellItCovers) {
  TempDir dir;
  dir.Write("t.png", TilesPng());
  dir.Write("karte.tmx", Map(kTileset + kGround +
                             R"(<objectgroup name="Events"><object id="1" x="8" y="0" width="30" height="20"><properties><property name="Betreten" value="a.skr"/></properties></object>)"
                             R"(<object id="2" x="40" y="44"><point/><properties><property name="Kiste" type="bool" value="true"/></properties></object></objectgroup>)"));
  EmptyGame game;
  TmxImportReport report;
  std::string error;
  ASSERT_TRUE(ImportTmx(game.root, dir.path() / "karte.tmx", "karte", {}, report, error)) << error;
  GameData g;
  g.GameRoot = game.root;
  ASSERT_TRUE(LoadEventMap(g, "karte.evn", true));
  for (int y = 1; y <= 3; ++y)
    for (int x = 1; x <= 3; ++x) {
      SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
      EXPECT_EQ(g.EventCells(x, y).EnterScript, y <= 2 ? "a.skr" : "");
      EXPECT_EQ(g.EventCells(x, y).Box, x == 3 && y == 3);
    }
}

// Every kind of problem once, with its count and its first three places; nothing written.
TEST(TiledFeatures, ARefusalNamesEveryProblemAtOnce) {
  const uint32_t H = 0x80000000u;
  TempDir dir;
  dir.Write("t.png", TilesPng());
  dir.Write("karte.tmx",
            Map(kTileset + Layer(Flip(1, H) + ",1," + Flip(2, H) + "," + Flip(1, H) + ",1,1,1,1," + Flip(2, H), "Boden") +
                Layer("3,0,0,0,0,0,0,0,0", "Mitte", R"( opacity="0.5")") + Layer("0,0,0,0,3,0,0,0,0", "Oben") +
                R"(<objectgroup name="Events"><object id="7" x="0" y="0" width="16" height="16"><properties><property name="Betretn" value="a.skr"/></properties></object></objectgroup>)"));
  EmptyGame game;
  TmxImportReport report;
  std::string error;
  EXPECT_FALSE(ImportTmx(game.root, dir.path() / "karte.tmx", "karte", {}, report, error));
  EXPECT_EQ(game.Files(), std::vector<std::string>{"autoexec.skr"});
  EXPECT_FALSE(report.flattenWouldHelp) << "the unknown event property is no matter of layers";
  for (const char* part : {"(Zellen ab 0 gezählt, wie Tiled sie zeigt)",
                           "- mehr als zwei Kachelebenen: 1-mal, Ebene \"Oben\" [*]",
                           "- Deckkraft einer Ebene: 1-mal, Ebene \"Mitte\" [*]",
                           "- gespiegelte oder gedrehte Kacheln: 4-mal, Ebene \"Boden\" Zelle 0, 0; Ebene \"Boden\" Zelle 2, 0; "
                           "Ebene \"Boden\" Zelle 0, 1; … [*]",
                           "- unbekannte Eigenschaften von Event-Objekten: 1-mal, Objekt 7 in Ebene \"Events\": \"Betretn\"\n",
                           "[*] wird mit --flatten"})
    EXPECT_NE(error.find(part), std::string::npos) << part << "\n" << error;
}

}  // namespace
