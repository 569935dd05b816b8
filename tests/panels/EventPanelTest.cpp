// The event panel: choosing an event map and its map, the script lists and check boxes that the
// event tools paint, and what a new event map's file holds before and after its map is chosen.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "editing/EventCellsEdit.h"
#include "panels/EventLegend.h"
#include "render/EventMarkers.h"
#include "session/EditorState.h"
#include "session/Repaint.h"
#include "session/SavePrompt.h"
#include "support/PanelHarness.h"

using namespace fixture;

namespace {

// Picks an entry as a user would: setCurrentIndex from code does not send activated, so it is sent
// by hand to reach the panel's handler.
void Choose(QComboBox* c, const char* text) {
  c->setCurrentIndex(c->findText(text));
  emit c->activated(c->currentIndex());
}

// The bytes of one cell in an event map file: four script names, of which only the first is
// filled, then the walkable flag and a second flag left at 0. The flags are built with a count of
// 1 because a zero byte in a plain literal would end the string.
std::string Cell(const std::string& enter, bool walkable) {
  return Name(enter) + Name("") + Name("") + Name("") + std::string(1, walkable ? 1 : 0) +
         std::string(1, 0);
}

// A game with a 2 x 1 map "klein.map", a 25 x 15 map "gross.map", an event map on the small
// one and two scripts.
struct EventGame : PanelHarness {
  EventGame() {
    WriteBitmap("tiles.bmp", 32, 16);
    dir.Write("set.tle", TilesetBytes("tiles.bmp", 16, 16, {{0, 0, 1}, {16, 0, 2}}));
    dir.Write("klein.map", MapBytes("set.tle", "", 2, 1, {1, 2}));
    dir.Write("gross.map", MapBytes("set.tle", "", 25, 15, std::vector<int>(25 * 15, 1)));
    // After the leading byte come the map's name, its width and height, and the cells. The script
    // is spelled "Tor.skr" here but "tor.skr" in the list, so the two differ in case.
    dir.Write("klein.evn",
              "\x01" + Name("klein.map") + I16(2) + I16(1) + Cell("Tor.skr", true) + Cell("", false));
    dir.Write("tor.skr", "BEGIN\r\nEND");
    dir.Write("truhe.skr", "BEGIN\r\nEND");
    Add(game.MapList, {"gross.map", "klein.map"});
    Add(game.TilesetList, {"set.tle"});
    Add(game.EventMapList, {"klein.evn"});
    Add(game.ScriptList, {"tor.skr", "truhe.skr"});
    Add(game.BitmapList, {"tiles.bmp"});
    // The mode is entered through its menu entry, as a user does it, and only after the lists are
    // filled: the tests read the choosers straight afterwards without another refresh.
    main->modeEntries[kEventMode]->trigger();
  }
  // Saves by way of the save question and returns the bytes on disk. The answer has to be queued
  // before the question is asked.
  std::string Saved(const std::string& name) {
    dialogs.yesNoAnswers.push_back(true);
    EXPECT_TRUE(AskSaveChanges(editor, true));
    return dir.Read(name);
  }
};

TEST(EventPanel, ChoosingAnEventMapLoadsItsMapAndResetsTheSettings) {
  EventGame t;
  EXPECT_EQ(t.events->enterScriptChoice->count(), 3) << "\"Nichts\" and the two scripts";
  EXPECT_EQ(t.events->enterScriptChoice->itemText(0), "Nichts");
  Choose(t.events->eventMapChoice, "klein.evn");
  EXPECT_EQ(t.game.EventMapName, "klein.evn");
  EXPECT_EQ(t.game.MapName, "klein.map");
  EXPECT_EQ(t.game.MapWidth, 2);
  // The event map names only its map, so this width shows that the whole chain was followed:
  // klein.evn, klein.map, set.tle, tiles.bmp.
  EXPECT_EQ(t.editor.tilesetPicture.Width(), 32) << "the map's tileset bitmap";
  EXPECT_EQ(t.events->mapChoice->currentText(), "klein.map");
  EXPECT_EQ(t.hscroll->maximum(), 2);
  EXPECT_FALSE(t.editor.Modified);
  for (QComboBox* c : {t.events->enterScriptChoice, t.events->leaveScriptChoice, t.events->useScriptChoice, t.events->pushScriptChoice})
    EXPECT_EQ(c->currentIndex(), 0);
  EXPECT_EQ(t.editor.tools.eventSettings, EventCell{}) << "four times no script, not walkable";
}

TEST(EventPanel, TheSettingsAreWhatTheEventPencilPaintsAndThePipetteFillsBack) {
  EventGame t;
  Choose(t.events->eventMapChoice, "klein.evn");
  Choose(t.events->enterScriptChoice, "truhe.skr");
  Choose(t.events->pushScriptChoice, "tor.skr");
  EXPECT_EQ(t.events->enterScriptChoice->toolTip(), "truhe.skr") << "a long name can be read in full";
  t.events->walkableCheck->setChecked(true);
  const EventCell s = t.editor.tools.eventSettings;
  EXPECT_EQ(s.EnterScript, "truhe.skr");
  EXPECT_EQ(s.PushScript, "tor.skr");
  // The first entry, "Nichts", stands for an empty script name, not for a script called that.
  EXPECT_EQ(s.LeaveScript, "");
  EXPECT_TRUE(s.Walkable);
  EXPECT_FALSE(s.Box);

  // What the pencil does with them: one cell written, one step back.
  auto paint = std::make_unique<EventCellsEdit>("Stift");
  // Cells count from 1, so this is the right one of the two. It is empty in klein.evn, which is
  // why the undo below has to bring back a default EventCell.
  paint->Set(t.game, 2, 1, t.editor.tools.eventSettings);
  // Set has already changed the cell by now; Record takes ownership of the finished edit, and
  // paint is empty after the move.
  t.editor.History.Record(std::move(paint));
  EXPECT_EQ(t.game.EventCells(2, 1), s);
  ASSERT_TRUE(UndoEdit(t.editor));
  EXPECT_EQ(t.game.EventCells(2, 1), EventCell{});

  // The pipette: names match ignoring case; one not in the lists keeps the list's choice.
  EventCell picked;
  picked.EnterScript = "TOR.SKR";
  // This name is not in the list, so the push chooser stays on "tor.skr" from above. An empty name
  // is different: it does move a chooser, to entry 0.
  picked.PushScript = "weg.skr";
  picked.Box = true;
  t.editor.tools.TakeEventSettings(picked);
  EXPECT_EQ(t.events->enterScriptChoice->currentText(), "tor.skr");
  EXPECT_EQ(t.events->pushScriptChoice->currentText(), "tor.skr");
  EXPECT_EQ(t.events->leaveScriptChoice->currentIndex(), 0);
  EXPECT_FALSE(t.events->walkableCheck->isChecked());
  EXPECT_TRUE(t.events->chestCheck->isChecked());
}

TEST(EventPanel, TheLegendNamesEachMarkerColourAndTheSliderLetsTheMapShowThrough) {
  EventGame t;
  t.Show();
  EventLegend* legend = t.events->legend;
  ASSERT_TRUE(legend->isVisibleTo(t.events));
  // Each kind of cell, its marker's colour, and what the legend says about that colour.
  struct Case {
    bool walkable, box;
    const char* script;
    const char* meaning;
  };
  // The expected texts are spelled out, while the row comes from EventMarkerRow, so the order of
  // the legend's rows is checked against the markers' own numbering. A box reads "Kiste" in both
  // its cases here, once walkable and once not.
  const Case cases[] = {
      {false, false, "", "Nicht begehbar"},
      {false, true, "", "Kiste"},
      {true, false, "a.skr", "Begehbar, mit Skript"},
      {false, false, "a.skr", "Nicht begehbar, mit Skript"},
      {true, true, "a.skr", "Kiste, mit Skript"},
  };
  for (const Case& c : cases) {
    EventCell cell;
    cell.Walkable = c.walkable;
    cell.Box = c.box;
    cell.UseScript = c.script;
    const int row = EventMarkerRow(cell);
    // The row indexes meanings, swatches and the colour table, so a cell without a marker has to
    // stop the test first.
    ASSERT_GE(row, 0);
    EXPECT_EQ(legend->meanings[row]->text(), QString::fromUtf8(c.meaning));
    const QImage swatch = legend->swatches[row]->pixmap().toImage();
    // QImage::pixel returns the alpha in the top byte; the mask removes it because the table holds
    // plain RGB.
    EXPECT_EQ(swatch.pixel(0, 0) & 0xFFFFFF, kEventMarkerColours[row]) << c.meaning;
  }

  // Cell 2 of klein.evn cannot be walked on: red on every other pixel, over tile 2.
  Choose(t.events->eventMapChoice, "klein.evn");
  // Tiles are 16 pixels wide, so x = 16 is the first pixel of cell 2.
  EXPECT_EQ(t.view->surface.Pixel(16, 0), kEventMarkerColours[0]);
  legend->opacitySlider->setValue(0);
  EXPECT_EQ(t.editor.viewOptions.markerOpacity, 0);
  EXPECT_EQ(t.view->surface.Pixel(16, 0), 0x100040u) << "the tile's own pixel";
  legend->opacitySlider->setValue(50);
  // Half marker, half tile: red (255 + 16) / 2 = 135.5 becomes 136, which is 0x88, and blue (0 +
  // 64) / 2 = 32, which is 0x20.
  EXPECT_EQ(t.view->surface.Pixel(16, 0), 0x880020u);
  EXPECT_FALSE(t.editor.Modified) << "a way of looking, not an edit";
}

// The legend's texts are longer than the panel is wide: each shows whole, in as many lines as
// it takes, the rows never overlap, and the panel holds the whole legend with its slider.
TEST(EventPanel, TheLegendShowsEveryTextWhole) {
  EventGame t;
  // The labels get their final sizes from the layout once the window is shown; measuring before
  // that would compare with provisional ones.
  t.Show();
  EventLegend* legend = t.events->legend;
  int below = 0;
  const QList<QLabel*> labels = legend->findChildren<QLabel*>();
  for (QLabel* l : labels) {
    if (l->text().isEmpty()) continue;  // a colour swatch
    // Measures the text wrapped at the label's present width. The height of 1000 only leaves room,
    // so the result is the height the text really needs.
    const QRect needs = l->fontMetrics().boundingRect(QRect(0, 0, l->width(), 1000),
                                                      Qt::TextWordWrap, l->text());
    EXPECT_LE(needs.width(), l->width()) << l->text().toStdString();
    EXPECT_LE(needs.height(), l->height()) << l->text().toStdString() << " is cut";
    // Compares each text with the lower edge of the one before it, which relies on findChildren
    // returning the labels from top to bottom.
    EXPECT_GE(l->y(), below) << l->text().toStdString() << " overlaps the row above";
    // QRect::bottom() is the last row inside the rectangle, y + height - 1, so the next free row
    // is one further.
    below = l->geometry().bottom() + 1;
    EXPECT_TRUE(legend->rect().contains(l->geometry())) << l->text().toStdString();
  }
  EXPECT_GE(legend->opacitySlider->y(), below) << "the slider stands below the texts";
  // The legend's own rectangle starts at (0, 0); mapTo moves it into the panel's coordinates so
  // that the two can be compared.
  const QRect inPanel(legend->mapTo(t.events, QPoint(0, 0)), legend->size());
  EXPECT_TRUE(t.events->rect().contains(inPanel));
}

TEST(EventPanel, ChoosingItsMapEmptiesTheCellsAtTheMapsSizeInOneStep) {
  EventGame t;
  Choose(t.events->eventMapChoice, "klein.evn");
  // A full copy, since choosing another map replaces the grid and the undo has to restore every
  // cell, including the script in cell 1.
  const Grid<EventCell> before = t.game.EventCells;
  Choose(t.events->mapChoice, "klein.map");
  EXPECT_FALSE(t.editor.History.CanUndo()) << "the map it already names: nothing";

  Choose(t.events->mapChoice, "gross.map");
  EXPECT_EQ(t.game.MapName, "gross.map");
  EXPECT_EQ(t.game.EventMapMapName, "gross.map");
  // The grid takes the size of the chosen map, 25 x 15, and cell (1, 1), which held "Tor.skr", is
  // empty: events are not carried over to another map.
  EXPECT_EQ(t.game.EventCells.W, 25);
  EXPECT_EQ(t.game.EventCells.H, 15);
  EXPECT_EQ(t.game.EventCells(1, 1), EventCell{});
  EXPECT_TRUE(t.editor.Modified);
  EXPECT_EQ(t.hscroll->maximum(), 25);

  ASSERT_TRUE(UndoEdit(t.editor));
  EXPECT_EQ(t.game.MapName, "klein.map");
  EXPECT_EQ(t.game.EventMapMapName, "klein.map");
  EXPECT_EQ(t.game.MapWidth, 2);
  EXPECT_EQ(t.game.EventCells, before) << "the events come back";
  EXPECT_EQ(t.events->mapChoice->currentText(), "klein.map");
  ASSERT_TRUE(RedoEdit(t.editor));
  EXPECT_EQ(t.game.EventCells.W, 25);
}

TEST(EventPanel, ANewEventMapBelongsToNoMapUntilItsMapIsChosen) {
  EventGame t;
  // The map of the map mode before: its size must not reach the new file.
  t.main->modeEntries[kMapMode]->trigger();
  Choose(t.map->mapChoice, "gross.map");
  ASSERT_EQ(t.game.MapWidth, 25);
  t.main->modeEntries[kEventMode]->trigger();
  // The name is queued before the click, because the handler asks for it at once. The panel adds
  // the extension itself.
  t.dialogs.inputAnswers.push_back(QString("Neu"));
  QTest::mouseClick(t.events->newEventMapButton, Qt::LeftButton);
  ASSERT_EQ(t.game.EventMapName, "Neu.evn");
  // The length is given because the text contains zero bytes; without it the string would end
  // after the first byte. The six bytes are the leading 1, an empty map name in one byte and two
  // 16-bit sizes of 0.
  EXPECT_EQ(t.Saved("neu.evn"), std::string("\x01\x00\x00\x00\x00\x00", 6));

  // The same after another event map with its map was loaded.
  Choose(t.events->eventMapChoice, "klein.evn");
  t.dialogs.inputAnswers.push_back(QString("Zwei"));
  QTest::mouseClick(t.events->newEventMapButton, Qt::LeftButton);
  ASSERT_EQ(t.game.EventMapName, "Zwei.evn");
  EXPECT_EQ(t.Saved("zwei.evn"), std::string("\x01\x00\x00\x00\x00\x00", 6));

  Choose(t.events->mapChoice, "klein.map");
  std::string cells;
  // One empty cell for each of the 2 x 1 cells of klein.map. Nothing of klein.evn, loaded earlier
  // on the same map, may turn up here.
  for (int i = 0; i < 2; ++i) cells += Cell("", false);
  EXPECT_EQ(t.Saved("zwei.evn"), "\x01" + Name("klein.map") + I16(2) + I16(1) + cells);
}

TEST(EventPanel, AfterAModeSwitchThePanelsShowNoMapOfBefore) {
  EventGame t;
  t.main->modeEntries[kMapMode]->trigger();
  Choose(t.map->mapChoice, "gross.map");
  t.hscroll->setValue(20);
  t.vscroll->setValue(10);
  // Map mode is already active; triggering its entry again still drops the map, so the size boxes
  // fall to 0 and the scroll bars go back to the start.
  t.main->modeEntries[kMapMode]->trigger();
  EXPECT_EQ(t.map->mapWidthBox->text(), "0");
  EXPECT_EQ(t.map->mapHeightBox->text(), "0");
  EXPECT_EQ(t.hscroll->value(), 0);

  Choose(t.map->mapChoice, "gross.map");
  // Both bars are moved well past what a 1 x 1 map can use, so a position kept from the old map
  // would show.
  t.hscroll->setValue(20);
  t.vscroll->setValue(10);
  t.dialogs.yesNoAnswers.push_back(false);  // not saved
  t.dialogs.inputAnswers.push_back(QString("Leer"));
  QTest::mouseClick(t.map->newMapButton, Qt::LeftButton);
  ASSERT_EQ(t.game.MapName, "Leer.map");
  EXPECT_EQ(t.hscroll->value(), 0) << "a new 1 x 1 map is shown from its first cell";
  EXPECT_EQ(t.vscroll->value(), 0);
}

}  // namespace
