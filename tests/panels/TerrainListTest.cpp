// The tileset panel's "Gelände" list and the corners on the tileset sheet: new, rename, colour
// and delete, a click on a corner and a right-click, each one step that undo takes back; the
// terrains are saved with the tileset.
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "gamedata/AssetFiles.h"
#include "gamedata/GameFolder.h"
#include "gamedata/TerrainFile.h"
#include "panels/TerrainList.h"
#include "panels/TilesetPanel.h"
#include "panels/TilesetSheet.h"
#include "session/EditorState.h"
#include "session/Repaint.h"
#include "session/SavePrompt.h"
#include "support/PanelHarness.h"

using namespace fixture;

namespace {

// Three 16 x 16 tiles side by side, the tileset shown in tileset mode, the sheet at 2x.
struct TerrainPanelGame : PanelHarness {
  TerrainPanelGame() {
    WriteBitmap("tiles.bmp", 48, 16);
    dir.Write("set.tle", TilesetBytes("tiles.bmp", 16, 16, {{0, 0, 1}, {16, 0, 2}, {32, 0, 3}}));
    Add(game.TilesetList, {"set.tle"});
    Show();
    LoadFirst(kTilesetMode);
    sheet = main->sheet;
    terrains = sheet->terrainList;
    sheet->zoomChoice->setCurrentIndex(1);
    dialogs.Clear();
  }
  TerrainList* terrains;
  TilesetSheet* sheet;

  // A new terrain of that name, as the user makes it.
  void New(const char* name) {
    dialogs.inputAnswers = {QString::fromUtf8(name)};
    terrains->newButton->click();
  }
  void Click(QPoint bitmap, Qt::MouseButton button = Qt::LeftButton) {
    const QPointF at(bitmap.x() * 2 + 1, bitmap.y() * 2 + 1);
    QMouseEvent press(QEvent::MouseButtonPress, at, QPointF(sheet->canvas->mapToGlobal(at.toPoint())), button, button, {});
    QApplication::sendEvent(sheet->canvas, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, QPointF(sheet->canvas->mapToGlobal(at.toPoint())), button,
                        Qt::NoButton, {});
    QApplication::sendEvent(sheet->canvas, &release);
  }
  QRgb SheetPixel(QPoint bitmap) const {
    return sheet->canvas->grab().toImage().pixel(bitmap.x() * 2 + 1, bitmap.y() * 2 + 1) & 0xFFFFFF;
  }
  const TerrainSet& Set() const { return game.TilesetTerrains; }
};

TEST(TerrainList, OpensUnderThePanelAndMakesRenamesRecoloursAndDeletesTerrainsStepByStep) {
  TerrainPanelGame t;
  EXPECT_FALSE(t.terrains->list->isVisible());
  t.terrains->openButton->click();
  ASSERT_TRUE(t.terrains->list->isVisible());
  EXPECT_GT(t.terrains->y(), t.sheet->scrollArea->y()) << "under the tileset sheet";

  t.New("Gras");
  EXPECT_EQ(t.dialogs.lastInputDefault, QString::fromUtf8("Gelände"));
  t.New("Weg");
  ASSERT_EQ(t.Set().Count(), 2);
  EXPECT_EQ(t.terrains->list->count(), 2);
  EXPECT_EQ(t.terrains->list->currentRow(), 1) << "the new terrain is chosen";
  EXPECT_EQ(t.editor.tools.cornerTerrain, 2);

  // A name that another terrain has, or none, is refused with a message; nothing changes.
  t.dialogs.inputAnswers = {QStringLiteral("gras"), QStringLiteral("  ")};
  t.terrains->renameButton->click();
  t.terrains->renameButton->click();
  EXPECT_EQ(t.dialogs.Count("message"), 2);
  EXPECT_EQ(t.Set().Terrains[1].Name, "Weg");

  t.dialogs.inputAnswers = {QString::fromUtf8("Pfad über Land")};
  t.terrains->renameButton->click();
  EXPECT_EQ(t.Set().Terrains[1].Name, "Pfad \xFC" "ber Land");
  EXPECT_EQ(t.terrains->list->item(1)->text(), QString::fromUtf8("Pfad über Land"));
  t.dialogs.inputAnswers = {QStringLiteral("#112233"), QStringLiteral("blau")};
  t.terrains->colourButton->click();
  EXPECT_EQ(t.Set().Terrains[1].Colour, 0x112233u);
  t.terrains->colourButton->click();
  EXPECT_EQ(t.Set().Terrains[1].Colour, 0x112233u) << "a colour that is none is refused";
  EXPECT_EQ(t.editor.History.Steps(), 4u) << "new, new, rename, colour";

  // Nothing chosen, there is nothing to rename; a click on a terrain lets the buttons work.
  t.terrains->list->setCurrentRow(-1);
  EXPECT_FALSE(t.terrains->deleteButton->isEnabled());
  t.terrains->list->setCurrentRow(0);
  EXPECT_TRUE(t.terrains->deleteButton->isEnabled());
  t.terrains->deleteButton->click();
  ASSERT_EQ(t.Set().Count(), 1);
  EXPECT_EQ(t.Set().Terrains[0].Name, "Pfad \xFC" "ber Land");
  EXPECT_EQ(t.editor.History.UndoLabel(), QString::fromUtf8("Gelände löschen").toStdString());
  ASSERT_TRUE(UndoEdit(t.editor));
  EXPECT_EQ(t.Set().Count(), 2);
  EXPECT_EQ(t.terrains->list->count(), 2) << "the list follows the undo";
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(UndoEdit(t.editor));
  EXPECT_TRUE(t.Set().Empty());
  EXPECT_EQ(t.terrains->list->count(), 0);
}

TEST(TerrainList, AClickOnATilesCornerOnTheSheetGivesItTheChosenTerrain) {
  TerrainPanelGame t;
  // Tile 2's bottom right corner and its middle, where no number or outline is drawn.
  const QRgb corner = t.SheetPixel({29, 13}), middle = t.SheetPixel({24, 8});
  t.Click({18, 2});
  EXPECT_EQ(t.editor.SelIndex, 2) << "with the list closed a click selects";
  t.terrains->openButton->click();
  t.New("Gras");
  t.New("Weg");
  t.terrains->list->setCurrentRow(1);
  const Integer selected = t.editor.SelIndex;

  // Tile 2's top left and bottom right corners; the top left again on tile 3.
  t.Click({18, 2});
  t.Click({30, 14});
  t.Click({35, 3});
  EXPECT_EQ(t.editor.SelIndex, selected) << "a click on a corner selects nothing";
  ASSERT_EQ(t.Set().Tiles.size(), 2u);
  EXPECT_EQ(t.Set().Tiles.at(2).Corners, (std::array<uint8_t, 4>{2, 0, 2, 0}));
  EXPECT_EQ(t.Set().Tiles.at(3).Corners, (std::array<uint8_t, 4>{2, 0, 0, 0}));
  EXPECT_NE(t.SheetPixel({29, 13}), corner) << "the corner shows its terrain's colour";
  EXPECT_EQ(t.SheetPixel({24, 8}), middle) << "the middle of the tile stays as it is";

  // A right-click clears a corner; the tile whose last corner goes leaves the set.
  t.Click({35, 3}, Qt::RightButton);
  EXPECT_EQ(t.Set().Tiles.count(3), 0u);
  EXPECT_EQ(t.editor.History.Steps(), 6u);
  ASSERT_TRUE(UndoEdit(t.editor));
  EXPECT_EQ(t.Set().Tiles.count(3), 1u);

  // Closed again, the sheet shows the bitmap and selects.
  t.terrains->openButton->click();
  EXPECT_EQ(t.SheetPixel({29, 13}), corner);

  // Saving the tileset writes the terrains beside it.
  ASSERT_TRUE(SaveTileset(t.game));
  std::string text;
  ASSERT_TRUE(ReadAssetFile(t.game.GameRoot, "set.tle.terrains", text));
  EXPECT_EQ(text,
            "terrains 1\nterrain #54923a 0 Gras\nterrain #a47a50 0 Weg\ntile 2 2 0 2 0\ntile 3 2 0 0 0\n");
}

}  // namespace
