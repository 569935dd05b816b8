// Window sizes and texts that would be cut: Mainedit's first start, its smallest size, and the
// tool tips that hold a whole text where a control is too narrow for it.
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QStatusBar>
#include <gtest/gtest.h>

#include "support/WorkspaceFixture.h"
#include "characters/PropertyPanel.h"
#include "characters/PictureColumn.h"
#include "mapeditor/MapView.h"
#include "mapeditor/StampForm.h"
#include "panels/TilesetPanel.h"

namespace {

// The text is readable: it fits into the control, or the tool tip holds all of it.
void ExpectWhole(const QWidget* w, const QString& text, int room) {
  if (w->fontMetrics().horizontalAdvance(text) <= room) return;
  EXPECT_EQ(w->toolTip(), text) << w->objectName().toStdString() << " cuts " << text.toStdString();
}

TEST(WholeTexts, MaineditStartsOnMostOfTheScreenCentred) {
  Session s;
  s.OpenTestGame();
  const QRect avail = s.main().screen()->availableGeometry();
  const QSize size = s.main().size();
  EXPECT_NEAR(size.width(), avail.width() * 0.8, 2);
  EXPECT_NEAR(size.height(), avail.height() * 0.8, 2);
  const QPoint centre = s.main().frameGeometry().center();
  EXPECT_NEAR(centre.x(), avail.center().x(), 2);
  EXPECT_NEAR(centre.y(), avail.center().y(), 2);
}

TEST(WholeTexts, AtItsSmallestMaineditCutsNoPanel) {
  Session s;
  s.OpenTestGame();
  Mainedit& m = s.main();
  m.resize(1, 1);
  EXPECT_EQ(m.size(), m.minimumSize());
  QApplication::processEvents();
  for (SidePanel* p : m.panels) {
    m.ShowPanel(static_cast<int>(std::find(m.panels, m.panels + 4, p) - m.panels));
    QApplication::processEvents();
    for (QWidget* c : p->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (c->isHidden()) continue;
      EXPECT_TRUE(p->rect().contains(c->geometry()))
          << p->objectName().toStdString() << " cuts " << c->objectName().toStdString() << " "
          << c->geometry().bottom() << " in " << p->height();
      // The window itself must not cut the panel's controls either: each lies above the
      // status bar, inside the window.
      const QRect shown(c->mapTo(&m, QPoint(0, 0)), c->size());
      EXPECT_TRUE(QRect(0, 0, m.width(), m.statusBar()->y()).contains(shown))
          << "the window cuts " << c->objectName().toStdString() << " at " << shown.bottom()
          << " above the status bar at " << m.statusBar()->y();
    }
  }
  EXPECT_GT(m.mapView->width(), 100) << "the view keeps some room";
}

TEST(WholeTexts, NarrowControlsHoldTheirWholeTextInTheToolTip) {
  Session s;
  s.Write("karten/eine sehr lange kartenbezeichnung.map", "x");
  s.Write("skripte/ein sehr langer ordnername/und ein langes skript.skr", "BEGIN\r\nA 1\r\nEND");
  s.Write("bilder/ein sehr langer bildname fuer tiles.bmp", "x");
  s.OpenTestGame();
  Mainedit& m = s.main();
  m.modeEntries[1]->trigger();
  TilesetPanel* t = m.tilesetPanel;
  ExpectWhole(t->bitmapCaption, "Bitmap:", t->bitmapCaption->width());
  t->bitmapChoice->setCurrentIndex(t->bitmapChoice->findText("bilder\\ein sehr langer bildname fuer tiles.bmp"));
  ASSERT_GE(t->bitmapChoice->currentIndex(), 0);
  ExpectWhole(t->bitmapChoice, t->bitmapChoice->currentText(), t->bitmapChoice->width() - 24);

  // The stamp window's title fits beside its button.
  StampForm* stamp = m.stampForm;
  // A title bar shows the close, maximise and minimise buttons beside the title: about 90
  // pixels on the usual window managers.
  EXPECT_GE(stamp->width(), stamp->fontMetrics().horizontalAdvance(stamp->windowTitle()) + 90)
      << stamp->width();

  // Scriptedit's list, and the values of the Zustand pane.
  m.modeEntries[4]->trigger();
  Scriptedit& w = s.script();
  QListWidgetItem* longest = nullptr;
  for (int i = 0; i < w.scriptList->count(); ++i)
    if (w.scriptList->item(i)->text().contains("langes skript")) longest = w.scriptList->item(i);
  ASSERT_TRUE(longest);
  EXPECT_EQ(longest->toolTip(), longest->text());
  w.scriptList->setCurrentItem(longest);
  w.stepEntry->trigger();
  w.stepEntry->trigger();
  int values = 0;
  for (QTreeWidgetItemIterator it(w.stateList); *it; ++it, ++values)
    EXPECT_EQ((*it)->toolTip(1), (*it)->text(1));
  EXPECT_GT(values, 3);
}

TEST(WholeTexts, BlaeditRowsAndPictureCaptions) {
  Session s;
  s.OpenTestGame();
  s.main().modeEntries[6]->trigger();
  Blaedit& b = s.bla();
  b.OnNewClicked();  // no name given: nothing added; the rows of an item come with one
  s.dialogs.inputAnswers = {QString("Schwert")};
  b.OnNewClicked();
  b.OnPictureClicked(0);
  ASSERT_EQ(s.editor.CharEditState, 1);
  for (int i = 0; i < 7; ++i) ExpectWhole(b.properties->captions[i], b.properties->captions[i]->text(), b.properties->captions[i]->width());
  ExpectWhole(b.column->captions[0], b.column->captions[0]->text(), b.column->captions[0]->width());
}

}  // namespace
