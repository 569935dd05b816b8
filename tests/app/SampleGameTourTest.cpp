// A tour of the bundled sample game in the real windows: open it, choose its map and walk
// through every mode, as a new user would. With ZV_SHOT_DIR set, each step is saved as a PNG.
#include <QComboBox>
#include <QImage>
#include <QMouseEvent>
#include <QToolButton>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "support/WorkspaceFixture.h"
#include "mapeditor/MapView.h"
#include "mapeditor/TerrainBrushTool.h"
#include "mapeditor/ToolRegistry.h"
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
      s.main().modeEntries[m]->trigger();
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

namespace {

// Whether every two neighbouring cells whose tiles have terrains agree on the corners they share.
bool CornersAgree(const GameData& g) {
  const auto& tiles = g.TilesetTerrains.Tiles;
  auto corners = [&](int x, int y) -> const TerrainTile* {
    auto it = tiles.find(g.MapCells(x, y).Tile);
    return it == tiles.end() ? nullptr : &it->second;
  };
  for (int y = 1; y <= g.MapHeight; ++y)
    for (int x = 1; x <= g.MapWidth; ++x) {
      const TerrainTile* a = corners(x, y);
      if (!a) continue;
      if (x < g.MapWidth)
        if (const TerrainTile* b = corners(x + 1, y))
          if (a->Corners[TopRight] != b->Corners[TopLeft] || a->Corners[BottomRight] != b->Corners[BottomLeft])
            return false;
      if (y < g.MapHeight)
        if (const TerrainTile* b = corners(x, y + 1))
          if (a->Corners[BottomLeft] != b->Corners[TopLeft] || a->Corners[BottomRight] != b->Corners[TopRight])
            return false;
    }
  return true;
}

}  // namespace

// The README's first steps with terrains: a path dragged across the clearing's grass and a pond
// beside it, every edge and corner fitting, each stroke one step.
TEST(SampleGameTour, APathAndAPondPaintedWithTheTerrainBrush) {
  Session s;
  ASSERT_TRUE(s.OpenSampleGame());
  s.main().resize(1000, 700);
  MapPanel& panel = *s.main().mapPanel;
  const int index = panel.mapChoice->findText("karten\\lichtung.map");
  ASSERT_GE(index, 0);
  panel.mapChoice->setCurrentIndex(index);
  emit panel.mapChoice->activated(index);
  MapView& view = *s.main().mapView;
  view.resize(800, 600);
  auto drag = [&](const char* terrain, int y, int x0, int x1) {
    s.dialogs.chooseAnswers = {std::string_view(terrain) == "Weg" ? 1 : 2};
    panel.toolButtons[static_cast<size_t>(MapToolIndex<TerrainBrushTool>())]->click();  // "Gelände" asks which terrain
    auto send = [&](QEvent::Type type, int x, Qt::MouseButtons held) {
      const QPointF at((x - 1) * 32 + 16, (y - 1) * 32 + 16);
      QMouseEvent ev(type, at, QPointF(view.mapToGlobal(at.toPoint())), Qt::LeftButton, held, {});
      QApplication::sendEvent(&view, &ev);
    };
    send(QEvent::MouseButtonPress, x0, Qt::LeftButton);
    // Moves two cells at a time, as a quick hand does, the last one onto x1.
    for (int x = x0 + 2; x < x1; x += 2) send(QEvent::MouseMove, x, Qt::LeftButton);
    send(QEvent::MouseMove, x1, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, x1, Qt::NoButton);
  };
  const GameData& g = s.game;
  const int path = g.TilesetTerrains.Terrains[1].Tile, water = g.TilesetTerrains.Terrains[2].Tile;
  drag("Weg", 8, 2, 18);
  for (int x = 2; x <= 18; ++x) ASSERT_EQ(g.MapCells(x, 8).Tile, path) << x;
  drag("Wasser", 4, 3, 6);
  drag("Wasser", 5, 3, 6);
  for (int x = 3; x <= 6; ++x) EXPECT_EQ(g.MapCells(x, 4).Tile, water) << x;
  EXPECT_TRUE(CornersAgree(g));
  EXPECT_EQ(s.editor.History.Steps(), 3u);
  EXPECT_EQ(s.dialogs.lastChoiceItems, (QStringList{"Gras", "Weg", "Wasser"}));
  EXPECT_EQ(s.dialogs.Count("choose"), 3);
  QApplication::processEvents();
  Shot(s.main(), "terrain-path-and-pond");
}
