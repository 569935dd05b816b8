// A tour of the bundled sample game in the real windows: open it, choose its map and walk
// through every mode, as a new user would. With ZV_SHOT_DIR set, each step is saved as a PNG.
#include <QComboBox>
#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "support/WorkspaceFixture.h"
#include "mapeditor/MapView.h"
#include "panels/MapPanel.h"

namespace {

void Shot(QWidget& w, const char* name) {
  const char* dir = std::getenv("ZV_SHOT_DIR");
  if (!dir) return;
  QApplication::processEvents();
  w.grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
}

// How many distinct colours the map view shows: a drawn map has many, a blank view one.
int Colours(const QImage& img) {
  QSet<QRgb> seen;
  for (int y = 0; y < img.height(); y += 3)
    for (int x = 0; x < img.width(); x += 3) seen.insert(img.pixel(x, y));
  return seen.size();
}

}  // namespace

TEST(SampleGameTour, OpensTheSampleMapAndEveryMode) {
  Session s;
  ASSERT_TRUE(s.OpenSampleGame());
  ASSERT_EQ(s.windows->form1->gameList->count(), 1);
  ASSERT_TRUE(s.main().isVisible());
  s.main().resize(1000, 700);

  QComboBox* maps = s.main().mapPanel->mapChoice;
  const int index = maps->findText("karten\\eichenau.map");
  ASSERT_GE(index, 0);
  maps->setCurrentIndex(index);
  emit maps->activated(index);
  EXPECT_EQ(s.dialogs.calls.size(), 0u) << "the sample map loads without a message";
  EXPECT_EQ(s.game.MapWidth, 48);
  EXPECT_GT(s.game.TileCount(), 0);
  EXPECT_GT(s.game.DoodadCount(), 0);
  QApplication::processEvents();
  EXPECT_GT(Colours(s.main().mapView->grab().toImage()), 50) << "the map view shows the map";
  Shot(s.main(), "mode0-map");

  const char* names[] = {"mode0", "mode1", "mode2", "mode3", "mode4", "mode5", "mode6"};
  for (int m = 0; m < 7; ++m) {
    SCOPED_TRACE(m);
    s.dialogs.yesNoAnswers = {false};
    if (s.main().isVisible())
      s.main().MnuMode[m]->trigger();
    else if (s.script().isVisible())
      s.script().findChild<QAction*>("MnuMode(" + QString::number(m) + ")")->trigger();
    else
      s.bla().findChild<QAction*>("MnuMode(" + QString::number(m) + ")")->trigger();
    EXPECT_EQ(s.editor.EditMode, m);
    QWidget& shown = m <= 3 ? static_cast<QWidget&>(s.main())
                            : m == 4 ? static_cast<QWidget&>(s.script()) : s.bla();
    EXPECT_TRUE(shown.isVisible());
    Shot(shown, names[m]);
  }
  // The script and character modes found the game's scripts, characters and items.
  EXPECT_GT(s.game.ScriptCount(), 10);
  EXPECT_GT(s.game.ItemCount(), 5);
}
