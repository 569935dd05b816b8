// Tiled's own example maps: each imports, as it is or with its layers merged, draws as
// tmxrasterizer draws it, and goes through Tiled and back to the same assets.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "gamedata/AssetFiles.h"
#include "gamedata/SafeFile.h"
#include "render/RenderMap.h"
#include "tmx/TmxExport.h"
#include "tmx/TmxImport.h"
#include "tmx/TmxFixture.h"

namespace {

namespace fs = std::filesystem;

struct Example {
  const char* label;
  const char* map;   // below the examples folder (".gz": packed)
  bool flatten;      // imports only with the layers merged
  const char* hide;  // an object layer of shapes only, which the import leaves out; "" for none
  bool shapes;       // shapes among tile objects, which the import leaves out too
  int tolerance;     // the largest channel difference allowed: layers that blend (tile objects
                     // between pixels are drawn smoothly into what lies beneath) round apart
};

const Example kExamples[] = {
    {"OrthogonalOutside", "orthogonal-outside.tmx.gz", true, "", true, 2},
    {"Island", "rpg/island.tmx", true, "Objects", false, 0},
    {"Sewers", "sewers.tmx", true, "", false, 2},
    {"SewerAutomap", "sewer_automap/sewers.tmx", false, "", false, 0},
    {"Desert", "desert.tmx", false, "", false, 0},
    {"PerspectiveWalls", "perspective_walls.tmx", true, "", false, 0},
};

void PrintTo(const Example& e, std::ostream* os) { *os << e.label; }

// The examples folder of the installed Tiled.
fs::path ExamplesFolder() {
  for (const char* dir : {"/usr/share/doc/tiled/examples", "/usr/share/tiled/examples"})
    if (fs::exists(fs::path(dir) / "desert.tmx")) return dir;
  return {};
}

// A copy of the examples (some name pictures in the folder above theirs), the example's map
// unpacked; its path.
fs::path CopyOfExample(const TempDir& dir, const Example& e) {
  const fs::path from = ExamplesFolder();
  fs::copy(from, dir.path() / "examples", fs::copy_options::recursive);
  fs::path map = dir.path() / "examples" / e.map;
  if (map.extension() == ".gz") {
    EXPECT_TRUE(RunTiled("gunzip", {QString::fromStdString(map.string())}));
    map.replace_extension();
  }
  return map;
}

// The map without its shape objects, beside it, for tmxrasterizer to draw what the import keeps.
fs::path WithoutShapes(const fs::path& tmx) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_file(tmx.c_str()));
  for (pugi::xml_node group : doc.child("map").children("objectgroup"))
    for (pugi::xml_node o = group.child("object"); o;) {
      const pugi::xml_node next = o.next_sibling("object");
      if (!o.attribute("gid")) group.remove_child(o);
      o = next;
    }
  const fs::path out = tmx.parent_path() / ("ohne-formen-" + tmx.filename().string());
  EXPECT_TRUE(doc.save_file(out.c_str()));
  return out;
}

QImage OursAtZoom1(const fs::path& game, const std::string& map) {
  GameData g;
  g.GameRoot = game;
  std::string error;
  QImage img = SurfaceImage(RenderWholeMap(g, map, {}, error)).copy();
  EXPECT_FALSE(img.isNull()) << error;
  return img;
}

// Imports the example into game as it needs: with its layers merged where it must be.
::testing::AssertionResult ImportExample(const fs::path& tmx, const Example& e, const EmptyGame& game) {
  TmxImportReport report;
  std::string error;
  TmxImportOptions options;
  options.flatten = e.flatten;
  if (ImportTmx(game.root, tmx, "karte", options, report, error)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << error;
}

class TiledExample : public ::testing::TestWithParam<Example> {
 protected:
  void SetUp() override {
    if (ExamplesFolder().empty()) GTEST_SKIP() << "Tiled's examples are not installed";
  }
};

TEST_P(TiledExample, ImportsAndDrawsAsTmxrasterizerDoes) {
  const Example& e = GetParam();
  TempDir dir;
  const fs::path tmx = CopyOfExample(dir, e);
  EmptyGame game;
  TmxImportReport report;
  std::string error;
  if (e.flatten) {
    // As it is, the map is refused with the offer to merge its layers, and nothing is written.
    EXPECT_FALSE(ImportTmx(game.root, tmx, "karte", {}, report, error));
    EXPECT_TRUE(report.flattenWouldHelp) << error;
    EXPECT_EQ(game.Files(), std::vector<std::string>{"autoexec.skr"});
  }
  ASSERT_TRUE(ImportExample(tmx, e, game));
  const QImage ours = OursAtZoom1(game.root, "karte.map");
  QString log;
  const QImage theirs = Rasterized(e.shapes ? WithoutShapes(tmx) : tmx, dir.path() / "tiled.png", *e.hide ? QStringList{e.hide} : QStringList{}, &log);
  ASSERT_FALSE(theirs.isNull()) << log.toStdString();
  QPoint at;
  EXPECT_LE(LargestChannelDifference(ours, theirs, &at), e.tolerance) << "at " << at.x() << ", " << at.y();
  if (e.tolerance == 0) {
    EXPECT_EQ(DifferentPixels(ours, theirs), 0);
  }
}

// The assets of an import, as files.
std::vector<std::string> AssetBytes(const fs::path& root) {
  GameData g;
  g.GameRoot = root;
  EXPECT_TRUE(LoadMap(g, "karte.map", true));
  std::vector<std::string> out;
  for (const std::string& name : {std::string("karte.map"), g.TilesetName, g.DoodadSetName}) {
    std::string bytes;
    if (!name.empty()) {
      EXPECT_TRUE(ReadAssetFile(root, name, bytes)) << name;
    }
    out.push_back(bytes);
  }
  return out;
}

TEST_P(TiledExample, ItsImportGoesThroughTiledAndBackUnchanged) {
  const Example& e = GetParam();
  TempDir dir;
  const fs::path tmx = CopyOfExample(dir, e);
  EmptyGame game;
  ASSERT_TRUE(ImportExample(tmx, e, game));
  TmxImportReport report;
  std::string error;
  GameData g;
  g.GameRoot = game.root;
  TmxExportOptions o;
  std::vector<fs::path> written;
  ASSERT_TRUE(ExportTmx(g, "karte.map", dir.path() / "out" / "ours.tmx", o, written, error)) << error;
  QString log;
  ASSERT_TRUE(RunTiled("tiled", {"--export-map", QString::fromStdString((dir.path() / "out" / "ours.tmx").string()),
                                 QString::fromStdString((dir.path() / "out" / "theirs.tmx").string())},
                       &log))
      << log.toStdString();
  EmptyGame again;
  ASSERT_TRUE(ImportTmx(again.root, dir.path() / "out" / "theirs.tmx", "karte", {}, report, error)) << error;
  EXPECT_EQ(AssetBytes(again.root), AssetBytes(game.root));
}

// Tiled's JSON form of the example (the map as .tmj, its external tilesets as .tsj) imports to
// the same assets as the TMX form.
TEST_P(TiledExample, ItsJsonFormImportsToTheSameAssets) {
  const Example& e = GetParam();
  TempDir dir;
  const fs::path tmx = CopyOfExample(dir, e);
  EmptyGame fromTmx, fromJson;
  ASSERT_TRUE(ImportExample(tmx, e, fromTmx));
  fs::path tmj = tmx;
  tmj.replace_extension(".tmj");
  QString log;
  ASSERT_TRUE(RunTiled("tiled", {"--export-map", "json", QString::fromStdString(tmx.string()), QString::fromStdString(tmj.string())},
                       &log))
      << log.toStdString();
  std::string json;
  ASSERT_TRUE(ReadWholeFile(tmj, json));
  // Each external tileset in its JSON form too.
  for (const auto& entry : fs::directory_iterator(tmx.parent_path())) {
    if (entry.path().extension() != ".tsx") continue;
    const std::string name = entry.path().filename().string();
    const std::string quoted = "\"" + name + "\"";
    if (json.find(quoted) == std::string::npos) continue;
    fs::path tsj = entry.path();
    tsj.replace_extension(".tsj");
    ASSERT_TRUE(RunTiled("tiled", {"--export-tileset", "json", QString::fromStdString(entry.path().string()),
                                   QString::fromStdString(tsj.string())},
                         &log))
        << log.toStdString();
    json.replace(json.find(quoted), quoted.size(), "\"" + tsj.filename().string() + "\"");
  }
  ASSERT_TRUE(WriteFileAtomic(tmj, json));
  ASSERT_TRUE(ImportExample(tmj, e, fromJson));
  EXPECT_EQ(AssetBytes(fromJson.root), AssetBytes(fromTmx.root));
}

INSTANTIATE_TEST_SUITE_P(Examples, TiledExample, ::testing::ValuesIn(kExamples),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
