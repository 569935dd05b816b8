// RefreshPanels: the controls of the side panels filled from the data model.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include "support/PanelHarness.h"
#include "mapeditor/PipetteTool.h"
#include "mapeditor/SelectTool.h"
#include "mapeditor/ToolRegistry.h"
#include "panels/PanelSupport.h"
#include "session/Cursors.h"
#include "session/SurfaceView.h"
#include "workspace/RefreshPanels.h"

using namespace fixture;

// Calls FillFileCombo and RefreshPanels on real controls and reads back what they show. Each panel
// test fills the data model, picks the mode and calls RefreshPanels; its second argument, when
// true, keeps the file lists, the view's ranges and the palette's position as they are. The
// controls send their change signals while being filled, so Refreshing has to be on during the
// call and off after it.
TEST(RefreshPanels, FileListsSelectTheLastNameEqualIgnoringCase) {
  struct Case {
    const char* name;
    // Zero-based row of the combo, although the list counts from 1; -1 means no selection. The
    // whole name is compared, so "dorf.map" finds row 2 and not "sub\dorf.map" in row 3.
    int selected;
  } cases[] = {{"Wald.map", 1}, {"WALD.MAP", 1}, {"dorf.map", 2}, {"höhle.map", -1},
               {"", -1},        {"sub\\Dorf.map", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QComboBox combo;
    OneBasedList<std::string> list;
    Add(list, {"alt.map", "wald.map", "Dorf.map", "sub\\dorf.map"});
    // Must be gone after the call: four rows are expected, not five.
    combo.addItem("old entry");
    FillFileCombo(&combo, list, c.name);
    EXPECT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.itemText(3), "sub\\dorf.map");
    EXPECT_EQ(combo.currentIndex(), c.selected);
  }
  // Two entries that differ only in case: the later one stays selected.
  QComboBox combo;
  OneBasedList<std::string> list;
  // Rows 0 and 2 both match "dorf.MAP", and the later one wins.
  Add(list, {"Dorf.map", "x.map", "DORF.map"});
  FillFileCombo(&combo, list, "dorf.MAP");
  EXPECT_EQ(combo.currentIndex(), 2);
}

TEST(RefreshPanels, TheGuardIsOnWhileControlsAreFilledAndOffAfterwards) {
  PanelHarness t;
  fixture::Add(t.game.MapList, {"a.map", "b.map"});
  t.game.MapName = "b.map";
  t.game.MapWidth = 7;
  std::vector<bool> seen;
  // These handlers run in the middle of the refresh and note whether the guard was on at that
  // moment.
  QObject::connect(t.map->mapChoice, &QComboBox::currentIndexChanged,
                   [&] { seen.push_back(t.editor.Refreshing); });
  QObject::connect(t.map->mapWidthBox, &QLineEdit::textChanged, [&] { seen.push_back(t.editor.Refreshing); });
  RefreshPanels(t.editor, false);
  // Without a single signal the loop below would check nothing.
  ASSERT_FALSE(seen.empty());
  for (bool s : seen) EXPECT_TRUE(s);
  EXPECT_FALSE(t.editor.Refreshing);
  // Callers that set the guard around the call find it off afterwards.
  t.editor.Refreshing = true;
  RefreshPanels(t.editor, true);
  // The guard is switched off rather than put back to its earlier value, so a caller cannot rely
  // on it after the call.
  EXPECT_FALSE(t.editor.Refreshing);
}

TEST(RefreshPanels, MapModeFillsTheMapPanel) {
  PanelHarness t;
  Add(t.game.MapList, {"wald.map", "dorf.map"});
  Add(t.game.TilesetList, {"gras.tle"});
  Add(t.game.DoodadSetList, {"baum.doo", "haus.doo"});
  t.game.MapName = "Dorf.map";
  t.game.TilesetName = "GRAS.tle";
  t.game.DoodadSetName = "fehlt.doo";  // deleted outside the editor
  t.game.MapWidth = 100;
  t.game.MapHeight = 20;
  t.game.Tiles.Resize(4);
  t.game.Doodads.Resize(9);
  RefreshPanels(t.editor, false);
  EXPECT_EQ(t.hscroll->maximum(), 100);
  EXPECT_EQ(t.vscroll->maximum(), 20);
  // The name "Dorf.map" matches "dorf.map" in row 1. A set missing from the list leaves its combo
  // without a selection, but still filled.
  EXPECT_EQ(t.map->mapChoice->currentIndex(), 1);
  EXPECT_EQ(t.map->tilesetChoice->currentIndex(), 0);
  EXPECT_EQ(t.map->doodadSetChoice->currentIndex(), -1);
  EXPECT_EQ(t.map->doodadSetChoice->count(), 2);
  EXPECT_EQ(t.map->mapWidthBox->text(), "100");
  EXPECT_EQ(t.map->mapHeightBox->text(), "20");
  // The palette's range follows the number of tiles, 4 here. Choosing the doodads moves it to 9 at
  // once, without another refresh.
  EXPECT_EQ(t.map->paletteBar->maximum(), 4);
  t.map->doodadsOption->setChecked(true);
  EXPECT_EQ(t.map->paletteBar->maximum(), 9);
  // A refresh that keeps the lists leaves the combos and the view's ranges alone.
  t.game.MapWidth = 5;
  t.game.MapList.Clear();
  // The cleared map list still shows two rows and the range stays at 100, while the width box does
  // take the new 5.
  RefreshPanels(t.editor, true);
  EXPECT_EQ(t.map->mapChoice->count(), 2);
  EXPECT_EQ(t.hscroll->maximum(), 100);
  EXPECT_EQ(t.map->mapWidthBox->text(), "5");
}

TEST(RefreshPanels, MapModeBringsThePaintingToolsIntoLine) {
  PanelHarness t;
  t.game.Tiles.Resize(3);
  t.game.Doodads.Resize(3);
  // The seven tools this test knows; a tool registered after them brings its own rule.
  auto enabled = [&] {
    // Turns the buttons into one letter each, so "EE--EEE" means that only tools 2 and 3 are
    // disabled.
    std::string s;
    for (size_t i = 0; i < 7 && i < t.map->toolButtons.size(); ++i)
      s += t.map->toolButtons[i]->isEnabled() ? 'E' : '-';
    return s;
  };
  // No tile chosen: only the pipette, the selection and the terrain brush, every tool off, the
  // default pointer.
  t.map->toolButtons[2]->setChecked(true);
  SetToolCursor(t.view, ToolCursor::Bucket);
  RefreshPanels(t.editor, true);
  EXPECT_EQ(enabled(), "----EEE");
  EXPECT_EQ(FirstOn(t.map->toolGroup), -1);
  EXPECT_EQ(CurrentToolCursor(t.view), ToolCursor::Arrow);

  struct Case {
    bool doodads;
    int tool;  // -1 none
    const char* enabled;
    ToolCursor cursor;
  } cases[] = {{false, 0, "EEEEEEE", ToolCursor::Pencil},  {false, 1, "EEEEEEE", ToolCursor::Pencil},
               {false, 2, "EEEEEEE", ToolCursor::Bucket},  {false, 4, "EEEEEEE", ToolCursor::Pipette},
               {false, 3, "EEEEEEE", ToolCursor::Bucket},  {false, -1, "EEEEEEE", ToolCursor::Bucket},
               {true, 0, "EE--EEE", ToolCursor::Pencil},   {true, -1, "EE--EEE", ToolCursor::Bucket}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    (c.doodads ? t.map->doodadsOption : t.map->tilesOption)->setChecked(true);
    // Chooses the second of three entries, which is valid for tiles and doodads alike.
    t.editor.SelIndex = 2;
    SwitchAllOff(t.map->toolGroup);
    if (c.tool >= 0) t.map->toolButtons[c.tool]->setChecked(true);
    // Set last, so it is the pointer the refresh finds. With no tool chosen it has to stay the
    // bucket; the arrow comes only when no tile is selected.
    SetToolCursor(t.view, ToolCursor::Bucket);  // what the view showed before
    RefreshPanels(t.editor, true);
    EXPECT_EQ(enabled(), c.enabled);
    EXPECT_EQ(CurrentToolCursor(t.view), c.cursor);
  }
  // With doodads shown, no selection still leaves the tools usable.
  t.map->doodadsOption->setChecked(true);
  t.editor.SelIndex = 0;
  RefreshPanels(t.editor, true);
  EXPECT_EQ(enabled(), "EE--EEE");
  // While the stamp window is open the tools are left as they are.
  t.editor.tools.stampShown = true;
  // Tiles without a selection would normally give "----EEE". The unchanged string shows that the
  // refresh left the buttons alone.
  t.map->tilesOption->setChecked(true);
  RefreshPanels(t.editor, true);
  EXPECT_EQ(enabled(), "EE--EEE");
}

// Both tools stay enabled without a tile, but only the selection stays chosen; the pipette is
// switched off. The pointer returns to the arrow either way.
TEST(RefreshPanels, WithoutATileOnlyTheSelectionStaysChosen) {
  struct Case {
    const char* tool;
    // Looked up by type, so the test does not depend on the order in which the tools are
    // registered.
    int index;
    int chosenAfter;
  } cases[] = {{"selection", MapToolIndex<SelectTool>(), MapToolIndex<SelectTool>()},
               {"pipette", MapToolIndex<PipetteTool>(), -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    PanelHarness t;
    t.game.Tiles.Resize(3);
    t.map->toolButtons[c.index]->setChecked(true);
    SetToolCursor(t.view, ToolCursor::Pipette);
    RefreshPanels(t.editor, true);
    EXPECT_EQ(FirstOn(t.map->toolGroup), c.chosenAfter);
    EXPECT_EQ(CurrentToolCursor(t.view), ToolCursor::Arrow);
  }
}

TEST(RefreshPanels, TilesetModeShowsTheSelectedTile) {
  PanelHarness t;
  t.editor.EditMode = 1;
  Add(t.game.TilesetList, {"a.tle", "b.tle"});
  Add(t.game.BitmapList, {"bild.bmp", "Karte.JPG"});
  t.game.TilesetName = "B.TLE";
  t.game.TilesetBitmap = "karte.jpg";
  t.game.TileWidth = 24;
  t.game.TileHeight = -3;
  t.game.Tiles.Add({40, 8, 2});
  // Negative values are to be shown as they are, not clamped or blanked.
  t.game.Tiles.Add({-5, 16, 1});
  t.editor.tilesetPicture.Resize(200, 120);
  SetToolCursor(t.view, ToolCursor::Pencil);
  // The maximum goes up first, because a scroll bar limits its value to its range.
  t.tileset->paletteBar->setMaximum(9);
  t.tileset->paletteBar->setValue(1);
  // Counts from 1, so this is the tile at -5, 16; 0 would mean none.
  t.editor.SelIndex = 2;
  RefreshPanels(t.editor, false);
  EXPECT_EQ(CurrentToolCursor(t.view), ToolCursor::Arrow);
  EXPECT_EQ(t.hscroll->maximum(), 200);
  EXPECT_EQ(t.vscroll->maximum(), 120);
  EXPECT_EQ(t.tileset->tilesetChoice->currentIndex(), 1);
  EXPECT_EQ(t.tileset->bitmapChoice->currentIndex(), 1);
  EXPECT_EQ(t.tileset->tileWidthBox->text(), "24");
  EXPECT_EQ(t.tileset->tileHeightBox->text(), "-3");
  // The range becomes the tile count and the position returns to 0, because this refresh does not
  // keep the lists.
  EXPECT_EQ(t.tileset->paletteBar->maximum(), 2);
  EXPECT_EQ(t.tileset->paletteBar->value(), 0);
  EXPECT_EQ(t.tileset->tileXBox->text(), "-5");
  EXPECT_EQ(t.tileset->tileYBox->text(), "16");
  EXPECT_EQ(t.tileset->animBox->text(), "1");
  // Only a full refresh puts the palette back to the top.
  t.tileset->paletteBar->setValue(1);
  // With only two tiles, an index of 3 has to blank the boxes instead of reading past the end.
  t.editor.SelIndex = 3;  // beyond the last tile
  RefreshPanels(t.editor, true);
  EXPECT_EQ(t.tileset->paletteBar->value(), 1);
  EXPECT_EQ(t.tileset->tileXBox->text(), "");
  EXPECT_EQ(t.tileset->tileYBox->text(), "");
  EXPECT_EQ(t.tileset->animBox->text(), "");
}

TEST(RefreshPanels, DoodadModeShowsPictureOrMaskPosition) {
  PanelHarness t;
  t.editor.EditMode = 2;
  Add(t.game.DoodadSetList, {"baum.doo"});
  Add(t.game.BitmapList, {"baum.bmp"});
  t.game.DoodadSetName = "baum.doo";
  t.game.DoodadBitmap = "BAUM.bmp";
  // Every number differs except the first and last, so the boxes show which field they read: 1, 2
  // is the picture's position, 3, 4 the mask's, 5, 6 the size they share, and the final 1 the
  // animation.
  t.game.Doodads.Add({1, 2, 3, 4, 5, 6, 1});
  t.editor.doodadPicture.Resize(64, 32);
  t.editor.SelIndex = 1;
  RefreshPanels(t.editor, false);
  EXPECT_EQ(t.hscroll->maximum(), 64);
  EXPECT_EQ(t.vscroll->maximum(), 32);
  EXPECT_EQ(t.doodads->doodadSetChoice->currentIndex(), 0);
  EXPECT_EQ(t.doodads->bitmapChoice->currentIndex(), 0);
  EXPECT_EQ(t.doodads->paletteBar->maximum(), 1);
  EXPECT_EQ(t.doodads->animBox->text(), "1");
  EXPECT_EQ(t.doodads->xBox->text(), "1");
  EXPECT_EQ(t.doodads->yBox->text(), "2");
  EXPECT_EQ(t.doodads->widthBox->text(), "5");
  EXPECT_EQ(t.doodads->heightBox->text(), "6");
  // Switches the position boxes to the mask. Width and height have no second pair.
  t.doodads->rectangleOptions[1]->setChecked(true);
  RefreshPanels(t.editor, true);
  EXPECT_EQ(t.doodads->xBox->text(), "3");
  EXPECT_EQ(t.doodads->yBox->text(), "4");
  t.editor.SelIndex = 0;
  RefreshPanels(t.editor, true);
  for (QLineEdit* box : {t.doodads->animBox, t.doodads->xBox, t.doodads->yBox,
                         t.doodads->widthBox, t.doodads->heightBox})
    EXPECT_EQ(box->text(), "");
}

namespace {

// A 64 x 160 strip whose pixels tell where they came from.
void MakeStrip(Surface& s) {
  s.Resize(64, 160);
  for (int y = 0; y < 160; ++y)
    for (int x = 0; x < 64; ++x) s.SetPixel(x, y, static_cast<Colour>((x << 8) | y));
}

}  // namespace

TEST(RefreshPanels, EventModeOffersNothingAndEveryScript) {
  PanelHarness t;
  t.editor.EditMode = 3;
  // The refresh in this mode fits the marker strip to the tile size, so it needs a picture to work
  // from.
  MakeStrip(t.editor.markerStrip);
  Add(t.game.EventMapList, {"wald.evn"});
  Add(t.game.MapList, {"x.map", "wald.map"});
  t.game.EventMapName = "Wald.evn";
  t.game.EventMapMapName = "wald.map";
  t.game.MapWidth = 30;
  t.game.MapHeight = 12;
  t.game.Scripts.Add({"BEGIN", "tuer.skr"});
  t.game.Scripts.Add({"BEGIN", "sub\\kiste.skr"});
  // The checks are set beforehand, so finding them off shows that the refresh cleared them.
  t.events->walkableCheck->setChecked(true);
  t.events->chestCheck->setChecked(true);
  t.events->toolButtons[3]->setChecked(true);
  RefreshPanels(t.editor, false);
  EXPECT_EQ(t.hscroll->maximum(), 30);
  EXPECT_EQ(t.vscroll->maximum(), 12);
  EXPECT_EQ(t.events->eventMapChoice->currentIndex(), 0);
  EXPECT_EQ(t.events->mapChoice->currentIndex(), 1);
  for (QComboBox* c : {t.events->enterScriptChoice, t.events->leaveScriptChoice, t.events->useScriptChoice, t.events->pushScriptChoice}) {
    // "Nichts" takes row 0 and two scripts follow, so script n stands in row n.
    ASSERT_EQ(c->count(), 3);
    EXPECT_EQ(c->itemText(0), "Nichts");
    EXPECT_EQ(c->itemText(2), "sub\\kiste.skr");
    EXPECT_EQ(c->currentIndex(), 0);
  }
  EXPECT_FALSE(t.events->walkableCheck->isChecked());
  EXPECT_FALSE(t.events->chestCheck->isChecked());
  // Tool 3 gives the pipette, tools 0 and 1 the pencil and tool 2 the arrow.
  EXPECT_EQ(CurrentToolCursor(t.view), ToolCursor::Pipette);
  for (int tool : {0, 1})
  {
    t.events->toolButtons[tool]->setChecked(true);
    RefreshPanels(t.editor, false);
    EXPECT_EQ(CurrentToolCursor(t.view), ToolCursor::Pencil);
  }
  t.events->toolButtons[2]->setChecked(true);
  RefreshPanels(t.editor, false);
  EXPECT_EQ(CurrentToolCursor(t.view), ToolCursor::Arrow);

  // A refresh that keeps the lists changes nothing at all in this mode.
  t.events->enterScriptChoice->setCurrentIndex(2);
  t.events->walkableCheck->setChecked(true);
  t.game.Scripts.Clear();
  t.game.MapWidth = 3;
  // The model has changed, yet the selection, rows, checks and ranges have to stay. Map mode
  // differs here, since it still updates its size boxes.
  RefreshPanels(t.editor, true);
  EXPECT_EQ(t.events->enterScriptChoice->currentIndex(), 2);
  EXPECT_EQ(t.events->enterScriptChoice->count(), 3);
  EXPECT_TRUE(t.events->walkableCheck->isChecked());
  EXPECT_EQ(t.hscroll->maximum(), 30);
  EXPECT_FALSE(t.editor.Refreshing);
}

// The strip has two columns and five rows of 32 by 32. Each side grows with the tile but never
// falls below 32: tiles of 48 by 20 give cells of 48 by 32 and a strip of 96 by 160, tiles of 20
// by 33 give 64 by 165.
TEST(RefreshPanels, EventMarkerStripFollowsTheTileSize) {
  struct Case {
    int tw, th, w, h;
  } cases[] = {{32, 32, 64, 160}, {16, 8, 64, 160}, {48, 40, 96, 200}, {48, 20, 96, 160},
               {20, 33, 64, 165}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tw) + "x" + std::to_string(c.th));
    PanelHarness t;
    t.editor.EditMode = 3;
    MakeStrip(t.editor.markerStrip);
    t.game.TileWidth = c.tw;
    t.game.TileHeight = c.th;
    RefreshPanels(t.editor, false);
    // The size is asserted before pixels are read at positions that depend on it.
    ASSERT_EQ(t.editor.fittedMarkers.Width(), c.w);
    ASSERT_EQ(t.editor.fittedMarkers.Height(), c.h);
    // The mask column starts at the view's pitch, and so does every marker row.
    const int px = c.tw > 32 ? c.tw : 32, py = c.th > 32 ? c.th : 32;
    // For 48 by 40 tiles, pixel 48, 120 comes from 32, 96, the corner of the second column's
    // fourth cell. The check below takes its neighbour across that corner: 47, 119 scales to 31.3,
    // 95.2 and so reads 31, 95.
    EXPECT_EQ(t.editor.fittedMarkers.Pixel(px, 3 * py), t.editor.markerStrip.Pixel(32, 96));
    EXPECT_EQ(t.editor.fittedMarkers.Pixel(px - 1, 3 * py - 1), t.editor.markerStrip.Pixel(31, 95));
    EXPECT_EQ(t.editor.fittedMarkers.Pixel(0, 0), t.editor.markerStrip.Pixel(0, 0));
  }
}
