// The sample game in the real windows with what a new user reaches for first: the tileset
// sheet with the grid, a selection of cells, the tileset and event modes and Blaedit. With
// ZV_SHOT_DIR set, each view is saved there as editor-*.png.
#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QMouseEvent>
#include <QToolButton>
#include <cstdlib>
#include <gtest/gtest.h>

#include "support/WorkspaceFixture.h"
#include "mapeditor/MapView.h"
#include "panels/EventLegend.h"
#include "panels/EventPanel.h"
#include "panels/MapPanel.h"
#include "panels/TilesetPanel.h"
#include "panels/TilesetSheet.h"
#include "mapeditor/SelectTool.h"
#include "mapeditor/ToolRegistry.h"

namespace {

void Shot(QWidget& w, const char* name) {
  QApplication::processEvents();
  if (const char* dir = std::getenv("ZV_SHOT_DIR"))
    w.grab().save(QString::fromUtf8(dir) + "/editor-" + name + ".png");
}

void Choose(QComboBox* list, const QString& text) {
  const int i = list->findText(text);
  ASSERT_GE(i, 0) << text.toStdString();
  list->setCurrentIndex(i);
  emit list->activated(i);
}

void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
  QMouseEvent ev(type, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton, held, {});
  QApplication::sendEvent(w, &ev);
}

}  // namespace

TEST(EditorTour, SheetGridSelectionTilesetEventsAndBlaeditOnTheSampleGame) {
  Session s;
  ASSERT_TRUE(s.OpenSampleGame());
  Mainedit& m = s.main();
  ASSERT_TRUE(m.isVisible());
  m.resize(1200, 760);

  // Map mode: the sheet beside the view, the grid over both, a selection of cells.
  Choose(m.mapPanel->mapChoice, "karten\\eichenau.map");
  m.gridEntry->trigger();
  EXPECT_TRUE(m.gridEntry->isChecked());
  m.mapPanel->toolButtons[MapToolIndex<SelectTool>()]->click();
  QWidget* view = m.mapView;
  const int tw = s.game.TileWidth, th = s.game.TileHeight;
  Mouse(view, QEvent::MouseButtonPress, {3 * tw + 4, 2 * th + 4}, Qt::LeftButton);
  Mouse(view, QEvent::MouseMove, {8 * tw + 4, 6 * th + 4}, Qt::LeftButton);
  Mouse(view, QEvent::MouseButtonRelease, {8 * tw + 4, 6 * th + 4}, Qt::NoButton);
  EXPECT_TRUE(s.editor.selection.active);
  EXPECT_TRUE(m.sheet->isVisible());
  EXPECT_GT(m.sheet->canvas->width(), 0);
  const QRect sheet(m.sheet->mapTo(&m, QPoint(0, 0)), m.sheet->size());
  const QRect mapView(view->mapTo(&m, QPoint(0, 0)), view->size());
  EXPECT_FALSE(sheet.intersects(mapView)) << "the dock stands beside the view";
  Shot(m, "map-sheet-grid-selection");

  // Tileset mode on the map's tileset.
  m.modeEntries[1]->trigger();
  Choose(m.tilesetPanel->tilesetChoice, "tiles\\landschaft.tle");
  EXPECT_GT(s.game.TileCount(), 0);
  Shot(m, "tileset");

  // Event mode: the legend under the panel.
  m.modeEntries[3]->trigger();
  if (m.eventPanel->eventMapChoice->count() > 0) {
    m.eventPanel->eventMapChoice->setCurrentIndex(0);
    emit m.eventPanel->eventMapChoice->activated(0);
  }
  EXPECT_TRUE(m.eventPanel->legend->isVisible());
  Shot(m, "events-legend");

  // Blaedit, its first character chosen.
  s.dialogs.yesNoAnswers = {false};
  m.modeEntries[5]->trigger();
  ASSERT_TRUE(s.bla().isVisible());
  Shot(s.bla(), "blaedit");
}
