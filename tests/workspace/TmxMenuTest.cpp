// "Als TMX exportieren…" and "TMX importieren…" in Mainedit's "Datei" menu, driven through the
// menu with the file chooser and the dialogs answered by fakes.
#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QMenu>
#include <gtest/gtest.h>

#include "gamedata/AssetFiles.h"
#include "session/EditorState.h"
#include "gamedata/SafeFile.h"
#include "support/FakeFileDialogs.h"
#include "tmx/TmxDocument.h"
#include "tmx/TmxExport.h"
#include "workspace/RefreshPanels.h"
#include "workspace/TmxMenu.h"
#include "support/PanelHarness.h"

using namespace fixture;

namespace {

// Drives the export and import entries of the TMX menu on a small game built in a temporary
// folder. TmxGame writes the bitmaps, tileset, doodad set and map, lists them in the game and
// refreshes the panels, while the TMX files live in a second folder. Tests queue the chooser's
// path and the dialogs' answers before triggering an entry, because the whole action runs inside
// trigger(), and afterwards check the recorded dialogs and the files on both sides. BmpOf encodes
// a picture as BMP in memory, giving the fixture the bytes to write.
std::string BmpOf(const QImage& img) {
  QByteArray b;
  QBuffer buf(&b);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "BMP");
  return b.toStdString();
}

struct TmxGame : PanelHarness {
  FakeFileDialogs files;
  TempDir outside;  // where the TMX files live, outside the game

  TmxGame() {
    // Has to come before an entry is triggered: from here on the menu asks this fake for its
    // paths.
    main->tmxMenu->SetFileDialogs(files);
    WriteBitmap("tiles.bmp", 32, 16);
    // The tree's picture on the left, its mask on the right, as a doodad bitmap is drawn.
    QImage trees(32, 32, QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 16; ++x) {
        // Every third pixel along a row is transparent: black in the picture and white in the
        // mask. An opaque pixel has its colour on the left and black in the mask. So (0, 0) is
        // transparent and (1, 0) is opaque with the colour 20, 100, 8.
        const bool opaque = (x + y) % 3 != 0;
        trees.setPixel(x, y, opaque ? qRgb(20, 100 + y, 8 * x) : 0);
        trees.setPixel(16 + x, y, opaque ? 0 : 0xFFFFFF);
      }
    dir.Write("trees.bmp", BmpOf(trees));
    // Two tiles of 16 by 16 pixels, starting at x = 0 and x = 16, which together fill the 32 by 16
    // bitmap.
    dir.Write("grass.tle", TilesetBytes("tiles.bmp", 16, 16, {{0, 0, 2}, {16, 0, 1}}));
    dir.Write("trees.doo", DoodadSetBytes("trees.bmp", {{0, 0, 16, 0, 16, 32, 1}}));
    // The map is 3 cells wide and 2 high, its tiles given row by row: 1, 2, 1 and then 2, 1, 2. It
    // has one doodad, at (2, 2).
    dir.Write("world.map", MapBytes("grass.tle", "trees.doo", 3, 2, {1, 2, 1, 2, 1, 2}, {{2, 2, 1}}));
    Add(game.MapList, {"world.map"});
    Add(game.TilesetList, {"grass.tle"});
    Add(game.DoodadSetList, {"trees.doo"});
    Add(game.BitmapList, {"tiles.bmp", "trees.bmp"});
    // Fills the panels' choices from the lists above; LoadWorld finds world.map in the choice only
    // after this.
    RefreshPanels(editor, false);
  }
  void LoadWorld() {
    QComboBox* c = map->mapChoice;
    const int i = c->findText("world.map");
    c->setCurrentIndex(i);
    // Qt sends activated only when a user picks an entry, not for setCurrentIndex, so it is sent
    // by hand to make the panel load the map.
    emit c->activated(i);
    ASSERT_EQ(game.MapName, "world.map");
    // Drops whatever loading recorded, so that a test counts only the calls of its own action.
    dialogs.Clear();
  }
  QString Outside(const char* name) const { return QString::fromStdString((outside.path() / name).string()); }
  // "TMX importieren…" of outside/tmx, the map saved under the name answered.
  void Import(const char* tmx, const char* mapName) {
    // One answer goes to each fake: the chooser supplies the TMX file and the input dialog the
    // name for the map.
    files.answers.push_back(Outside(tmx));
    dialogs.inputAnswers.push_back(QString::fromUtf8(mapName));
    main->tmxMenu->importTmxEntry->trigger();
  }
  // The game's world map exported as outside/welt.tmx, as Tiled would get it.
  void ExportWorld() {
    // Only the folder is set in this separate GameData, so the export works from the files on disk
    // and neither needs a loaded map nor touches the test's game.
    GameData g;
    g.GameRoot = dir.path();
    std::vector<std::filesystem::path> written;
    std::string error;
    ASSERT_TRUE(ExportTmx(g, "world.map", outside.path() / "welt.tmx", {}, written, error)) << error;
  }
  TmxDocument Read(const char* name) const {
    std::string xml, error;
    // EXPECT and not ASSERT, because the ASSERT macros work only in functions that return void.
    // After a failure the test goes on with whatever the document holds.
    EXPECT_TRUE(ReadWholeFile(outside.path() / name, xml));
    TmxDocument doc;
    EXPECT_TRUE(ReadTmxDocument(xml, outside.path().string(),
                                [](const std::string& p, std::string& b) { return ReadWholeFile(p, b); }, doc, error))
        << error;
    return doc;
  }
};

TEST(TmxMenu, TheEntriesSitInDateiAndExportOnlyInMapAndEventMode) {
  TmxGame t;
  QMenu* datei = t.main->fileMenu.menu;
  QAction* exp = t.main->findChild<QAction*>("ExportTmxMnu");
  QAction* imp = t.main->findChild<QAction*>("ImportTmxMnu");
  ASSERT_TRUE(exp && imp);
  EXPECT_EQ(exp->text(), QString::fromUtf8("Als TMX exportieren…"));
  EXPECT_EQ(imp->text(), QString::fromUtf8("TMX importieren…"));
  EXPECT_TRUE(datei->actions().contains(exp));
  EXPECT_TRUE(datei->actions().contains(imp));
  for (int mode : {kMapMode, kTilesetMode, kDoodadMode, kEventMode}) {
    t.editor.EditMode = static_cast<Byte>(mode);
    // The entries are enabled or disabled as the menu is about to open, so the signal has to
    // follow each change of mode.
    emit datei->aboutToShow();
    EXPECT_EQ(exp->isEnabled(), mode == kMapMode || mode == kEventMode) << mode;
    EXPECT_TRUE(imp->isEnabled());
  }
}

TEST(TmxMenu, ExportWritesTheMapAsItStandsInMemory) {
  TmxGame t;
  t.LoadWorld();
  // The third cell of the first row, which is 1 in the file. The row is therefore expected as 1,
  // 2, 2 in the export, while the second row stays 2, 1, 2.
  t.game.MapCells(3, 1).Tile = 2;  // not saved yet: the export shows it all the same
  // Given without an extension: the export has to add .tmx, as the result is read back as
  // welt.tmx.
  t.files.answers.push_back(t.Outside("welt"));
  t.main->tmxMenu->exportTmxEntry->trigger();
  ASSERT_EQ(t.files.calls.size(), 1u);
  EXPECT_EQ(t.files.calls[0].kind, "save");
  EXPECT_TRUE(t.files.calls[0].start.endsWith("world.tmx"));
  ASSERT_EQ(t.dialogs.Count("message"), 1);
  EXPECT_TRUE(t.dialogs.calls[0].text.startsWith(QString::fromUtf8("Die Map wurde als TMX exportiert:")));
  const TmxDocument doc = t.Read("welt.tmx");
  EXPECT_EQ(std::vector<uint32_t>(doc.tileLayers[0].gids.begin(), doc.tileLayers[0].gids.end()),
            (std::vector<uint32_t>{1, 2, 2, 2, 1, 2}));
  ASSERT_EQ(doc.objectLayers.size(), 1u);  // map mode: no events
  EXPECT_EQ(doc.objectLayers[0].objects.size(), 1u);
}

TEST(TmxMenu, InEventModeTheEventMapGoesWithTheMap) {
  TmxGame t;
  t.LoadWorld();
  t.editor.EditMode = kEventMode;
  t.game.EventMapName = "world.evn";
  t.game.EventMapMapName = "world.map";
  t.game.EventCells.Reset(3, 2);
  t.game.EventCells(2, 1).UseScript = "brunnen.skr";
  t.files.answers.push_back(t.Outside("welt.tmx"));
  t.main->tmxMenu->exportTmxEntry->trigger();
  const TmxDocument doc = t.Read("welt.tmx");
  // The first object layer holds the doodads, as in map mode, and the events follow as the second.
  ASSERT_EQ(doc.objectLayers.size(), 2u);
  EXPECT_EQ(doc.objectLayers[1].name, "Events");
  // Of the six event cells only the one with a script set gives an object.
  ASSERT_EQ(doc.objectLayers[1].objects.size(), 1u);
  // Cells count from 1 and pixels from 0, so column 2 begins at (2 - 1) * 16 = 16.
  EXPECT_EQ(doc.objectLayers[1].objects[0].x, 16);
  EXPECT_EQ(doc.objectLayers[1].PropertiesOf(doc.objectLayers[1].objects[0]).at("Benutzen"), "brunnen.skr");
  EXPECT_EQ(doc.properties.at("EventMapName"), "world.evn");
}

TEST(TmxMenu, ACancelledChooserDoesNothingAndNoMapIsAnError) {
  TmxGame t;
  // No map is loaded yet, so the error has to come before the chooser opens; the count of two
  // chooser calls further down covers only the export and import after LoadWorld.
  t.main->tmxMenu->exportTmxEntry->trigger();
  EXPECT_EQ(t.dialogs.Texts("message"), std::vector<QString>{QString::fromUtf8("Es ist keine Map geladen!")});
  t.dialogs.Clear();
  t.LoadWorld();
  t.main->tmxMenu->exportTmxEntry->trigger();  // chooser cancelled
  t.main->tmxMenu->importTmxEntry->trigger();
  EXPECT_EQ(t.files.calls.size(), 2u);
  EXPECT_TRUE(t.dialogs.calls.empty());
  EXPECT_TRUE(std::filesystem::is_empty(t.outside.path()));
}

TEST(TmxMenu, ImportMakesTheAssetsAsksBeforeReplacingAndFillsTheLists) {
  TmxGame t;
  t.ExportWorld();
  t.Import("welt.tmx", "neu.map");
  ASSERT_EQ(t.dialogs.Count("input"), 1);
  // The suggested name is that of the TMX file with the extension of a map, so welt.tmx gives
  // welt.map.
  EXPECT_EQ(t.dialogs.lastInputDefault, "welt.map");
  // The tileset, doodad set and bitmaps the TMX names are the game's own: nothing to replace,
  // though the bitmaps come back from pictures of another writer.
  EXPECT_EQ(t.dialogs.Count("question"), 0);
  ASSERT_EQ(t.dialogs.Count("message"), 1);
  EXPECT_EQ(t.dialogs.Texts("message")[0], QString::fromUtf8("Aus der TMX-Datei gespeichert:\nneu.map"));
  // The same byte for byte, so the new map refers to the game's own tileset and doodad set and not
  // to copies of them.
  EXPECT_EQ(t.dir.Read("neu.map"), t.dir.Read("world.map"));
  EXPECT_NE(t.map->mapChoice->findText("neu.map"), -1);

  // Changed in Tiled and imported again: the map would be replaced, which is asked first.
  std::string tmx = t.outside.Read("welt.tmx");
  // Changes the first row from 1, 2, 1 to 2, 2, 2. The line breaks make the pattern match a whole
  // row, and its 8 characters are replaced by as many. If the row were missing, replace would
  // throw and the test would fail instead of importing an unchanged map.
  tmx.replace(tmx.find("\n1,2,1,\n"), 8, "\n2,2,2,\n");
  t.outside.Write("welt.tmx", tmx);
  const std::string before = t.dir.Read("neu.map");
  // No has to come first: it leaves neu.map as it was, so the second pass meets the same conflict
  // and Yes can then be seen to change the file.
  for (bool yes : {false, true}) {
    t.dialogs.Clear();
    t.dialogs.yesNoAnswers.push_back(yes);
    t.Import("welt.tmx", "neu.map");
    ASSERT_EQ(t.dialogs.Count("question"), 1);
    EXPECT_EQ(t.dialogs.Texts("question")[0],
              QString::fromUtf8("Diese Dateien gibt es schon im Spiel:\nneu.map\nSollen sie ersetzt werden?"));
    EXPECT_EQ(t.dir.Read("neu.map") == before, !yes);
  }
}

TEST(TmxMenu, ARefusedImportShowsTheReason) {
  TmxGame t;
  // The map has neither layers nor tilesets, but the message expected below is the one about its
  // orientation.
  t.outside.Write("kaputt.tmx", "<map orientation=\"hexagonal\" width=\"2\" height=\"2\" tilewidth=\"8\" tileheight=\"8\"/>");
  t.Import("kaputt.tmx", "neu.map");
  ASSERT_EQ(t.dialogs.Count("message"), 1);
  EXPECT_EQ(t.dialogs.calls.back().title, "Fehler");
  EXPECT_EQ(t.dialogs.calls.back().icon, Dialogs::Icon::Exclamation);
  EXPECT_EQ(t.dialogs.Texts("message")[0],
            QString::fromUtf8("Import fehlgeschlagen: hexagonale Karten lassen sich nicht übernehmen, nur rechtwinklige (orthogonal)"));
  EXPECT_FALSE(t.dir.Exists("neu.map"));
}

// A name Windows keeps for a device is refused before anything is written.
TEST(TmxMenu, ANameOfAWindowsDeviceIsRefused) {
  TmxGame t;
  t.ExportWorld();
  // Windows reserves CON in every folder and with any extension, so con.map inside karten is
  // refused too.
  t.Import("welt.tmx", "karten\\con.map");
  ASSERT_EQ(t.dialogs.Count("message"), 1);
  EXPECT_EQ(t.dialogs.calls.back().title, "Fehler");
  EXPECT_TRUE(t.dialogs.Texts("message")[0].contains(QString::fromUtf8("ein Gerät benennt")))
      << t.dialogs.Texts("message")[0].toStdString();
  // Not even the folder may be left behind, which shows that the name is checked before anything
  // is created for it.
  EXPECT_FALSE(t.dir.Exists("karten"));
}

// A map with more layers than a map of the game holds: the refusal offers to merge them, and
// "Ja" imports it merged.
TEST(TmxMenu, AMapOfMoreLayersIsOfferedToBeMerged) {
  TmxGame t;
  QImage tiles(32, 16, QImage::Format_ARGB32);
  tiles.fill(qRgb(200, 40, 40));
  // The first tile stays solid, while the second is a chequer of blue and fully transparent
  // pixels: (16, 0) is clear and (17, 0) is blue. Layers below it show through the gaps, so
  // merging has real work to do.
  for (int y = 0; y < 16; ++y)
    for (int x = 16; x < 32; ++x) tiles.setPixel(x, y, (x + y) % 2 ? qRgba(40, 40, 200, 255) : 0);
  tiles.save(QString::fromStdString((t.outside.path() / "t.png").string()));
  t.outside.Write("drei.tmx",
                  R"(<map orientation="orthogonal" width="2" height="1" tilewidth="16" tileheight="16">)"
                  R"(<tileset firstgid="1" name="t" tilewidth="16" tileheight="16" tilecount="2" columns="2"><image source="t.png" width="32" height="16"/></tileset>)"
                  R"(<layer name="A" width="2" height="1"><data encoding="csv">1,1</data></layer>)"
                  R"(<layer name="B" width="2" height="1"><data encoding="csv">2,0</data></layer>)"
                  R"(<layer name="C" width="2" height="1" opacity="0.5"><data encoding="csv">0,2</data></layer></map>)");
  // No goes first and must leave no map behind; if it did, the second pass would also have to ask
  // about replacing it.
  for (bool yes : {false, true}) {
    t.dialogs.Clear();
    t.dialogs.yesNoAnswers.push_back(yes);
    t.Import("drei.tmx", "drei.map");
    ASSERT_EQ(t.dialogs.Count("question"), 1);
    // The name for the map was asked for first and is calls[0], so the offer to merge is the
    // second call.
    EXPECT_EQ(t.dialogs.calls[1].title, QString::fromUtf8("Ebenen zusammenführen"));
    const QString question = t.dialogs.Texts("question")[0];
    EXPECT_TRUE(question.contains(QString::fromUtf8("- mehr als zwei Kachelebenen: 1-mal, Ebene \"C\" [*]"))) << question.toStdString();
    EXPECT_TRUE(question.endsWith(QString::fromUtf8("\n\nEbenen zusammenführen?"))) << question.toStdString();
    EXPECT_EQ(t.dir.Exists("drei.map"), yes);
  }
  // The dialogs are cleared at the start of each pass, so what is left here belongs to the pass
  // answered with Yes.
  ASSERT_EQ(t.dialogs.Count("message"), 1);
  // Merged cells need pictures that the game does not have yet, so a bitmap and a tileset are
  // written under the map's name as well.
  EXPECT_EQ(t.dialogs.Texts("message")[0], QString::fromUtf8("Aus der TMX-Datei gespeichert:\ndrei.bmp\ndrei.tle\ndrei.map"));
  EXPECT_NE(t.map->mapChoice->findText("drei.map"), -1);
}

}  // namespace

namespace {

// An edge wangset in the TSX is not taken: the import goes on, and its message names what was
// left out after the files it wrote.
TEST(TmxMenu, ImportNamesTheWangSetsItLeavesOut) {
  TmxGame t;
  t.ExportWorld();
  std::string tsx = t.outside.Read("welt-kacheln.tsx");
  // Searches from the end for the closing tag, so that the inserted wangsets become the last
  // element inside the tileset.
  const size_t end = tsx.rfind("</tileset>");
  ASSERT_NE(end, std::string::npos);
  tsx.insert(end, R"(<wangsets><wangset name="Zaun" type="edge" tile="-1"/></wangsets>)");
  t.outside.Write("welt-kacheln.tsx", tsx);
  t.Import("welt.tmx", "neu.map");
  ASSERT_EQ(t.dialogs.Count("message"), 1);
  EXPECT_EQ(t.dialogs.Texts("message")[0],
            QString::fromUtf8("Aus der TMX-Datei gespeichert:\nneu.map\n\nNicht übernommen:\n"
                              "das Wang Set \"Zaun\" (Kanten) wird nicht übernommen; nur Ecken-Sets werden zu Gelände"));
  // Leaving out the wangset must not change the map, which still comes out the same as the one
  // exported.
  EXPECT_EQ(t.dir.Read("neu.map"), t.dir.Read("world.map"));
}

}  // namespace
