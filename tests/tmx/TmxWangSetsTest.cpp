// Terrains through the TMX exchange: Tiled's desert comes in with its corner wangset and goes
// out unchanged, Tiled's own re-writing keeps it, and edge and mixed sets are left out with a
// warning.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "gamedata/GameFolder.h"
#include "gamedata/TerrainFile.h"
#include "tmx/TmxExport.h"
#include "tmx/TmxFixture.h"
#include "tmx/TmxImport.h"

namespace {

// These tests send maps with tileset terrains through ImportTmx and ExportTmx in temporary game
// folders. What an import left is judged by the text of the terrain file or by the loaded map, and
// what an export wrote by the TSX beside the TMX. A second import into a fresh game closes the
// circle: equal terrain text means that nothing was lost on the way. The last test imports twice
// into the same folder, because there the earlier terrain file is the point.
const std::filesystem::path kExamples = "/usr/share/doc/tiled/examples";

std::string Import(const std::filesystem::path& root, const std::filesystem::path& tmx, const std::string& name,
                   std::vector<std::string>* warnings = nullptr) {
  // The helper returns a value, so it can't use ASSERT; a failed import is recorded and the test
  // runs on. The result of ReadAssetFile is not looked at: a tileset without terrains has no such
  // file, and callers then see an empty string.
  std::vector<std::string> written, unchanged;
  std::string error;
  EXPECT_TRUE(ImportTmx(root, tmx, name, {}, written, unchanged, error, nullptr, warnings)) << error;
  std::string terrains;
  ReadAssetFile(root, name + ".tle.terrains", terrains);
  return terrains;
}

// An element's attributes and children, in order, as one text to compare.
std::string Shape(const pugi::xml_node& n) {
  // Attributes go in as they are stored, so the same ones in another order count as a difference.
  // Indentation doesn't, since pugixml drops whitespace-only text by default.
  std::string s = std::string("<") + n.name();
  for (const pugi::xml_attribute a : n.attributes()) s += std::string(" ") + a.name() + "=" + a.value();
  s += ">";
  for (const pugi::xml_node c : n.children()) s += Shape(c);
  return s;
}

// The wangsets of a TSX and the tiles that carry a probability.
std::string TerrainShape(const std::string& tsxPath) {
  pugi::xml_document d;
  EXPECT_TRUE(d.load_file(tsxPath.c_str())) << tsxPath;
  std::string s;
  // Tiles without the attribute are passed over, so other tile data in the TSX can't make the
  // comparison fail.
  for (const pugi::xml_node t : d.child("tileset").children("tile"))
    if (t.attribute("probability"))
      s += std::string("tile ") + t.attribute("id").value() + " " + t.attribute("probability").value() + "\n";
  return s + Shape(d.child("tileset").child("wangsets"));
}

TEST(TmxWangSets, TiledsDesertComesInWithItsTerrainsAndGoesOutUnchanged) {
  if (!std::filesystem::exists(kExamples / "desert.tmx")) GTEST_SKIP() << "Tiled's examples are not installed";
  EmptyGame game;
  const std::string terrains = Import(game.root, kExamples / "desert.tmx", "wueste");
  GameData g;
  g.GameRoot = game.root;
  ASSERT_TRUE(LoadMap(g, "wueste.map", true));
  const TerrainSet& s = g.TilesetTerrains;
  // An ASSERT, because the lines below index up to Terrains[3].
  ASSERT_EQ(s.Count(), 4) << terrains;
  EXPECT_EQ(s.Name, "Desert");
  // Tile numbers are one above the ids in the TMX, which leaves 0 for "none": there -1 becomes 0
  // and id 1 becomes 2, as the text expected in the next test shows.
  EXPECT_EQ(s.Tile, 6);
  EXPECT_EQ(s.Terrains[0], (Terrain{"Desert", 0xff0000, 30}));
  EXPECT_EQ(s.Terrains[3], (Terrain{"Dirt", 0xff7700, 15}));
  ASSERT_EQ(s.Tiles.size(), 48u);
  // Tile id 0: wangid 0,1,0,2,0,1,0,1 (top right desert, bottom right brick, ...).
  EXPECT_EQ(s.Tiles.at(1).Corners, (std::array<uint8_t, 4>{1, 1, 2, 1}));
  EXPECT_EQ(s.Tiles.at(31).Weight, 0.01);
  // A weight of 0 is a value of its own and must not turn into the 1 that tile 30 has.
  EXPECT_EQ(s.Tiles.at(46).Weight, 0);
  EXPECT_EQ(s.Tiles.at(30).Weight, 1);

  TempDir out;
  TmxExportOptions o;
  std::vector<std::filesystem::path> written;
  std::string error;
  ASSERT_TRUE(ExportTmx(g, "wueste.map", out.path() / "w.tmx", o, written, error)) << error;
  // This compares with Tiled's own file, not with our import, so tile numbers, colours and
  // probabilities all have to be turned back exactly into the form they came in.
  EXPECT_EQ(TerrainShape((out.path() / "w-kacheln.tsx").string()), TerrainShape((kExamples / "desert.tsx").string()));

  // Tiled reads our export and writes it again; what it wrote brings back the same terrains.
  QString log;
  ASSERT_TRUE(RunTiled("tiled", {"--export-map", QString::fromStdString((out.path() / "w.tmx").string()),
                                 QString::fromStdString((out.path() / "t.tmx").string())},
                       &log))
      << log.toStdString();
  // A new folder, so that no file of the first import can stand in the way or be read by mistake.
  EmptyGame again;
  EXPECT_EQ(Import(again.root, out.path() / "t.tmx", "wueste"), terrains);
}

TEST(TmxWangSets, EdgeAndMixedSetsAreLeftOutWithAWarning) {
  // The sets share two colours and one tile; just name, type and wangid differ, so each outcome
  // below follows from those three.
  auto set = [](const char* name, const char* type, const char* wangid) {
    return std::string(R"(<wangset name=")") + name + R"(" type=")" + type + R"(" tile="-1">)" +
           R"(<wangcolor name="Gras" color="#00ff00" tile="-1" probability="1"/>)" +
           R"(<wangcolor name="Weg" color="#aa7744" tile="1" probability="1"/>)" +
           R"(<wangtile tileid="1" wangid=")" + wangid + R"("/></wangset>)";
  };
  // "Kaputt" names colour 9 where the set has only two. The probability 0.5 stands at the tile,
  // outside the wangsets, and has to find its way into the terrain file as the tile's weight.
  const std::string tmx =
      R"(<?xml version="1.0" encoding="UTF-8"?><map version="1.8" orientation="orthogonal" width="2" height="1" )"
      R"(tilewidth="16" tileheight="16" infinite="0"><tileset firstgid="1" name="t" tilewidth="16" tileheight="16" )"
      R"(tilecount="2" columns="2"><image source="t.png" width="32" height="16"/><tile id="1" probability="0.5"/><wangsets>)" +
      set("Zaun", "edge", "1,0,1,0,1,0,1,0") + set("Wege", "corner", "0,2,0,2,0,1,0,1") +
      set("Bunt", "mixed", "1,1,1,1,1,1,1,1") + set("Alt", "", "0,1,0,1,0,1,0,1") +
      set("Kaputt", "corner", "0,2,0,9,0,1,0,1") +
      R"(</wangsets></tileset><layer name="L" width="2" height="1"><data encoding="csv">1,2</data></layer></map>)";
  TempDir src;
  // 32 x 16 pixels give the two 16-pixel tiles that the TMX declares.
  QImage img(32, 16, QImage::Format_ARGB32);
  img.fill(0xFF336699);
  src.Write("t.png", PngBytes(img));
  src.Write("karte.tmx", tmx);
  EmptyGame game;
  std::vector<std::string> warnings;
  // Only "Wege" survives. Its wangid 0,2,0,2,0,1,0,1 runs clockwise from the top edge, with
  // corners at the odd places: top right 2, bottom right 2, bottom left 1, top left 1. The terrain
  // file starts at the top left, hence 1 2 2 1, after tile number 2 (id 1) and before the weight
  // 0.5.
  EXPECT_EQ(Import(game.root, src.path() / "karte.tmx", "karte", &warnings),
            "terrains 1\nset 0 Wege\nterrain #00ff00 0 Gras\nterrain #aa7744 2 Weg\ntile 2 1 2 2 1 0.5\n");
  // The whole list is compared, so the warnings must come in the order of the sets, and "Wege"
  // must cause none.
  EXPECT_EQ(warnings, (std::vector<std::string>{
                          "das Wang Set \"Zaun\" (Kanten) wird nicht übernommen; nur Ecken-Sets werden zu Gelände",
                          "das Wang Set \"Bunt\" (gemischt) wird nicht übernommen; nur Ecken-Sets werden zu Gelände",
                          "das Wang Set \"Alt\" hat keinen lesbaren Typ und wird nicht übernommen",
                          "das Wang Set \"Kaputt\" wird nicht übernommen: die Kachel 1 hat die unlesbare wangid "
                          "\"0,2,0,9,0,1,0,1\"",
                      }));
}

// A tileset without terrains writes no wangsets and no probabilities, and imports none.
TEST(TmxWangSets, ATilesetWithoutTerrainsHasNoWangSets) {
  TmxGame game;
  GameData g;
  // The game root is enough here: ExportTmx is given the map by name, without a LoadMap before it.
  g.GameRoot = game.root;
  TempDir out;
  std::vector<std::filesystem::path> written;
  std::string error;
  ASSERT_TRUE(ExportTmx(g, "karte.map", out.path() / "k.tmx", {}, written, error)) << error;
  const std::string tsx = out.Read("k-kacheln.tsx");
  EXPECT_EQ(tsx.find("wangset"), std::string::npos);
  EXPECT_EQ(tsx.find("probability"), std::string::npos);
  EmptyGame again;
  EXPECT_EQ(Import(again.root, out.path() / "k.tmx", "karte"), "");
  // Import would also return an empty string for an empty file, so the absence is checked
  // separately.
  EXPECT_FALSE(AssetFileExists(again.root, "karte.tle.terrains"));
}

// Imported again from a TMX whose tileset has no terrains, the map's tileset loses the terrain
// file of the earlier import, as a replacement: refused unless asked for, and then gone.
TEST(TmxWangSets, ImportedAgainWithoutTerrainsTheOldTerrainFileGoes) {
  // Both TMX files come from this one text and differ only in the wangsets, so the second import
  // has nothing but the terrains to change.
  const auto tmx = [](const std::string& wangsets) {
    return R"(<?xml version="1.0" encoding="UTF-8"?><map version="1.8" orientation="orthogonal" width="2" )"
           R"(height="1" tilewidth="16" tileheight="16" infinite="0"><tileset firstgid="1" name="t" tilewidth="16" )"
           R"(tileheight="16" tilecount="2" columns="2"><image source="t.png" width="32" height="16"/>)" +
           wangsets + R"(</tileset><layer name="L" width="2" height="1"><data encoding="csv">1,2</data></layer></map>)";
  };
  TempDir src;
  QImage img(32, 16, QImage::Format_ARGB32);
  img.fill(0xFF336699);
  src.Write("t.png", PngBytes(img));
  src.Write("mit.tmx", tmx(R"(<wangsets><wangset name="Wege" type="corner" tile="-1">)"
                           R"(<wangcolor name="Gras" color="#00ff00" tile="-1" probability="1"/>)"
                           R"(<wangtile tileid="1" wangid="0,1,0,1,0,1,0,1"/></wangset></wangsets>)"));
  src.Write("ohne.tmx", tmx(""));
  EmptyGame game;
  // Without a terrain file from this first import, the checks for its removal would prove nothing.
  ASSERT_NE(Import(game.root, src.path() / "mit.tmx", "karte"), "");

  TmxImportReport report;
  std::string error;
  ASSERT_FALSE(ImportTmx(game.root, src.path() / "ohne.tmx", "karte", {}, report, error));
  // The map of the first import is there too, but only the file that would be lost is listed.
  EXPECT_EQ(report.existing, (std::vector<std::string>{"karte.tle.terrains"})) << error;
  // A refused import must leave the old file in place.
  EXPECT_TRUE(AssetFileExists(game.root, "karte.tle.terrains"));

  TmxImportOptions replace;
  replace.replace = true;
  ASSERT_TRUE(ImportTmx(game.root, src.path() / "ohne.tmx", "karte", replace, report, error)) << error;
  EXPECT_EQ(report.removed, (std::vector<std::string>{"karte.tle.terrains"}));
  EXPECT_FALSE(AssetFileExists(game.root, "karte.tle.terrains"));
  GameData g;
  g.GameRoot = game.root;
  // The map must still load once its terrain file is gone, and then with no terrains.
  ASSERT_TRUE(LoadMap(g, "karte.map", true));
  EXPECT_TRUE(g.TilesetTerrains.Empty());
}

}  // namespace
