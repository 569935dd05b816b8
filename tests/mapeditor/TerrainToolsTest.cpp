// The terrain brush "Gelände" and the fills with a terrain on the real map view: a drag paints
// every cell it crosses with fitting edges, as one step; the fills take the chosen terrain.
#include <QComboBox>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "editing/TerrainFixture.h"
#include "gamedata/AssetFiles.h"
#include "gamedata/TerrainFile.h"
#include "mapeditor/FillAllTool.h"
#include "mapeditor/FloodFillTool.h"
#include "mapeditor/MapView.h"
#include "mapeditor/TerrainBrushTool.h"
#include "mapeditor/ToolRegistry.h"
#include "session/Repaint.h"
#include "session/RepaintTurn.h"
#include "support/PanelHarness.h"

using namespace fixture;
using namespace terrainfixture;

namespace {

constexpr int kTile = 16;

// An 8 x 6 map of grass on the terrain fixture's 31 tiles (tile t at ((t - 1) % 8 * 16,
// (t - 1) / 8 * 16) of the bitmap), its terrains in the file beside the tileset.
struct TerrainGame : PanelHarness {
  TerrainGame() {
    WriteBitmap("tiles.bmp", 128, 64);
    GameData set;
    AddTerrains(set);
    std::vector<Tile> tiles;
    for (int i = 0; i < set.TileCount(); ++i) tiles.push_back({Integer(i % 8 * 16), Integer(i / 8 * 16), Integer(i + 1)});
    dir.Write("gelaende.tle", TilesetBytes("tiles.bmp", 16, 16, tiles));
    dir.Write("gelaende.tle.terrains", EncodeTerrains(set.TilesetTerrains));
    dir.Write("wiese.map", MapBytes("gelaende.tle", "", 8, 6, std::vector<int>(48, 1)));
    Add(game.MapList, {"wiese.map"});
    Add(game.TilesetList, {"gelaende.tle"});
    ShowFirstMap();
  }
  static QPoint Cell(int x, int y) { return {(x - 1) * kTile + 8, (y - 1) * kTile + 8}; }
  // The brush's button asks which terrain it paints; the answer is the terrain n.
  void ChooseTerrain(int n) {
    dialogs.chooseAnswers = {n - 1};
    Tool(MapToolIndex<TerrainBrushTool>())->click();
  }
  QToolButton* Tool(int index) { return map->toolButtons[static_cast<size_t>(index)]; }
  int TileAt(int x, int y) const { return game.MapCells(x, y).Tile; }
  bool CornersAgree() const {
    for (const std::string& row : CornerRows(game))
      if (row.find('?') != std::string::npos) return false;
    return true;
  }
};

TEST(TerrainTools, TheBrushIsTheSeventhToolAndListsTheTilesetsTerrains) {
  TerrainGame t;
  ASSERT_EQ(t.map->toolButtons.size(), MapTools().size());
  EXPECT_EQ(MapToolIndex<TerrainBrushTool>(), 6);
  EXPECT_EQ(t.Tool(6)->toolTip().left(8), QString::fromUtf8("Gelände:"));
  EXPECT_TRUE(t.Tool(6)->isEnabled()) << "the brush needs no tile";
  t.ChooseTerrain(kWeg);
  EXPECT_EQ(t.dialogs.lastChoiceItems, (QStringList{"Gras", "Weg", "Wasser"}));
  EXPECT_EQ(t.editor.tools.terrain, kWeg);
  EXPECT_TRUE(t.Tool(6)->toolTip().endsWith(QString::fromUtf8("(gewählt: Weg)")));
  EXPECT_TRUE(t.Tool(6)->isChecked());
  // Cancelled, the choice stays as it was.
  t.dialogs.chooseAnswers = {std::nullopt};
  t.Tool(6)->click();
  EXPECT_EQ(t.editor.tools.terrain, kWeg);
}

TEST(TerrainTools, AFastDragPaintsEveryCellBetweenAsOneStep) {
  TerrainGame t;
  const std::string before = EncodeMap(t.game);
  t.ChooseTerrain(kWeg);
  t.SendMouse(QEvent::MouseButtonPress, t.Cell(2, 3), Qt::LeftButton, Qt::LeftButton);
  t.SendMouse(QEvent::MouseMove, t.Cell(7, 3), Qt::NoButton, Qt::LeftButton);  // five cells in one jump
  t.SendMouse(QEvent::MouseButtonRelease, t.Cell(7, 3), Qt::LeftButton, Qt::NoButton);
  for (int x = 2; x <= 7; ++x) EXPECT_EQ(t.TileAt(x, 3), PathTile(15)) << x;
  EXPECT_EQ(t.TileAt(1, 2), PathTile(4)) << "the corner above left of the path";
  EXPECT_EQ(t.TileAt(4, 4), PathTile(1 | 2)) << "the edge below it";
  EXPECT_TRUE(t.CornersAgree());
  // The view shows the painted tiles (tile 16 lies at (112, 16) of the bitmap).
  EXPECT_EQ(t.view->surface.Pixel(4 * kTile + 3, 2 * kTile + 5), static_cast<Colour>(((112 + 3) << 16) | ((16 + 5) << 8) | 0x40));
  EXPECT_EQ(t.editor.History.Steps(), 1u);
  EXPECT_EQ(t.editor.History.UndoLabel(), "Gelände");
  const std::string after = EncodeMap(t.game);
  ASSERT_TRUE(UndoEdit(t.editor));
  EXPECT_EQ(EncodeMap(t.game), before);
  ASSERT_TRUE(RedoEdit(t.editor));
  EXPECT_EQ(EncodeMap(t.game), after);
}

TEST(TerrainTools, WithoutATerrainTheBrushPaintsNothing) {
  TerrainGame t;
  t.dialogs.chooseAnswers = {std::nullopt};
  t.Tool(6)->click();
  t.SendMouse(QEvent::MouseButtonPress, t.Cell(3, 3), Qt::LeftButton, Qt::LeftButton);
  t.SendMouse(QEvent::MouseButtonRelease, t.Cell(3, 3), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(t.TileAt(3, 3), 1);
  EXPECT_FALSE(t.editor.History.CanUndo());
}

TEST(TerrainTools, TheFillsPaintTheChosenTerrainAndATileChosenAgainEndsThat) {
  TerrainGame t;
  // A wall of stone down the map parts the grass in two; each part is filled on its own.
  for (int y = 1; y <= 6; ++y) t.game.MapCells(5, y).Tile = kStone;
  t.ChooseTerrain(kWeg);
  t.Tool(MapToolIndex<FloodFillTool>())->click();
  t.SendMouse(QEvent::MouseButtonPress, t.Cell(2, 2), Qt::LeftButton, Qt::LeftButton);
  t.SendMouse(QEvent::MouseButtonRelease, t.Cell(2, 2), Qt::LeftButton, Qt::NoButton);
  t.ChooseTerrain(kWasser);
  t.Tool(MapToolIndex<FloodFillTool>())->click();
  t.SendMouse(QEvent::MouseButtonPress, t.Cell(7, 4), Qt::LeftButton, Qt::LeftButton);
  t.SendMouse(QEvent::MouseButtonRelease, t.Cell(7, 4), Qt::LeftButton, Qt::NoButton);
  for (int y = 1; y <= 6; ++y)
    for (int x = 1; x <= 8; ++x)
      ASSERT_EQ(t.TileAt(x, y), x < 5 ? PathTile(15) : x == 5 ? kStone : WaterTile(15)) << x << "," << y;
  EXPECT_EQ(t.editor.History.Steps(), 2u);
  EXPECT_EQ(t.editor.History.UndoLabel(), "Füllen");

  // Fill all asks first; with Yes every cell is water.
  t.dialogs.yesNoAnswers = {true};
  t.Tool(MapToolIndex<FillAllTool>())->click();
  ASSERT_EQ(t.dialogs.Count("question"), 1);
  EXPECT_TRUE(t.dialogs.Texts("question")[0].contains(QString::fromUtf8("Gelände")));
  for (const MapCell& c : t.game.MapCells.cells) ASSERT_EQ(c.Tile, WaterTile(15));
  EXPECT_EQ(t.editor.History.Steps(), 3u);

  // A tile chosen in the palette: the fill paints tiles again.
  t.map->OnPaletteClicked(1);
  EXPECT_EQ(t.editor.tools.terrain, 0);
  t.Tool(MapToolIndex<FloodFillTool>())->click();
  t.SendMouse(QEvent::MouseButtonPress, t.Cell(1, 1), Qt::LeftButton, Qt::LeftButton);
  t.SendMouse(QEvent::MouseButtonRelease, t.Cell(1, 1), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(t.TileAt(8, 6), 2);
}

}  // namespace
