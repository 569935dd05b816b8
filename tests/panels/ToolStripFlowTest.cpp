// The tool strips wrap into rows: however many tools are registered, every button lies inside its
// panel, the controls below the strip keep their distance from it, and a strip whose tools fit
// in one row keeps the buttons where they always were.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <algorithm>
#include <vector>

#include "mapeditor/ToolRegistry.h"
#include "panels/PanelSupport.h"
#include "panels/ToolStripFlow.h"
#include "support/PanelHarness.h"

namespace {

// A strip of count tools (the map tools over and over) at (8, 90) on a panel width pixels wide,
// as the map panel builds it, with a control 6 pixels below the strip's single row.
struct Strip {
  QWidget panel;
  QFrame* strip = new QFrame(&panel);
  QWidget* below = new QWidget(&panel);
  std::vector<ToolEntry> tools;
  std::vector<QToolButton*> buttons;

  Strip(int count, int width) {
    panel.resize(width, 800);
    for (int i = 0; i < count; ++i) tools.push_back(MapTools()[static_cast<size_t>(i) % MapTools().size()]);
    strip->setGeometry(8, 90, count * kButtonSize + 2, kButtonSize + 2);
    MakeToolStrip(strip, "Malbutt", tools, buttons);
    below->setGeometry(8, 120, 24, 24);
  }
  QRect OnPanel(const QWidget* w) const { return QRect(w->mapTo(&panel, QPoint(0, 0)), w->size()); }
};

TEST(ToolStripFlow, EveryButtonLiesInsideThePanelInItsOrder) {
  // 185: the panels' width in Mainedit at its smallest size; narrower: a splitter dragged left.
  for (int width : {185, 120, 60}) {
    for (int count : {1, 4, 7, 8, 9, 14, 15, 30}) {
      SCOPED_TRACE("width " + std::to_string(width) + ", " + std::to_string(count) + " tools");
      Strip s(count, width);
      FitToolStrip(&s.panel, s.strip, s.buttons);
      const int perRow = (width - 8 - 2) / kButtonSize;
      for (int i = 0; i < count; ++i) {
        const QRect r = s.OnPanel(s.buttons[static_cast<size_t>(i)]);
        EXPECT_TRUE(s.panel.rect().contains(r)) << "button " << i << " at " << r.x() << "," << r.y();
        EXPECT_TRUE(s.strip->geometry().contains(r)) << "button " << i << " outside its strip";
        // Row by row, from the left: reading order is the registry's order.
        EXPECT_EQ(r.topLeft(), QPoint(9 + (i % perRow) * kButtonSize, 91 + (i / perRow) * kButtonSize)) << i;
      }
      const int rows = (count + perRow - 1) / perRow;
      EXPECT_EQ(s.strip->height(), rows * kButtonSize + 2);
      EXPECT_EQ(s.below->y() - (s.strip->y() + s.strip->height()), 6) << "the control below keeps its distance";
    }
  }
}

TEST(ToolStripFlow, AWiderPanelTakesTheRowsBack) {
  Strip s(9, 100);
  FitToolStrip(&s.panel, s.strip, s.buttons);
  ASSERT_GT(s.strip->height(), kButtonSize + 2);
  s.panel.resize(400, 800);
  FitToolStrip(&s.panel, s.strip, s.buttons);
  EXPECT_EQ(s.strip->geometry(), QRect(8, 90, 9 * kButtonSize + 2, kButtonSize + 2));
  EXPECT_EQ(s.below->y(), 120);
  EXPECT_EQ(s.OnPanel(s.buttons[8]).topLeft(), QPoint(9 + 8 * kButtonSize, 91));
}

// The registered tools in the panels as designed: the strips stay where they were, the first row's
// buttons too (all of them while they fit in one row), the controls below move by the rows
// added; a panel narrowed by the splitter and widened again gets them back there.
TEST(ToolStripFlow, TheRegisteredToolsKeepTheirPlaces) {
  PanelHarness t;
  t.Show();
  struct Panel {
    int mode;
    QWidget* panel;
    QWidget* strip;
    std::vector<QToolButton*>& buttons;
    QPoint stripAt;
    QWidget* below;
    int belowY;
  };
  const Panel panels[] = {
      {0, t.map, t.map->toolStrip, t.map->toolButtons, QPoint(8, 90), t.map->tilesOption, 120},
      {3, t.events, t.events->toolStrip, t.events->toolButtons, QPoint(8, 66), t.events->enterCaption, 96},
  };
  for (const Panel& p : panels) {
    SCOPED_TRACE(p.panel->objectName().toStdString());
    t.main->ShowPanel(p.mode);  // a hidden panel hears of its new size when it is shown
    const QSize designed = p.panel->size();
    const int count = static_cast<int>(p.buttons.size());
    const int perRow = std::min(count, (designed.width() - p.stripAt.x() - 2) / kButtonSize);
    const int rows = (count + perRow - 1) / perRow;
    for (int width : {designed.width(), 60, designed.width()}) {
      p.panel->resize(width, designed.height());
      if (width < designed.width()) {
        EXPECT_GT(p.strip->height(), rows * kButtonSize + 2) << "narrowed: more rows";
        EXPECT_GT(p.below->y(), p.belowY + (rows - 1) * kButtonSize);
        continue;
      }
      EXPECT_EQ(p.strip->geometry(), QRect(p.stripAt, QSize(perRow * kButtonSize + 2, rows * kButtonSize + 2)));
      EXPECT_EQ(p.below->y(), p.belowY + (rows - 1) * kButtonSize);
      for (int i = 0; i < perRow; ++i)
        EXPECT_EQ(p.buttons[static_cast<size_t>(i)]->geometry(), QRect(1 + i * kButtonSize, 1, kButtonSize, kButtonSize))
            << i;
    }
  }
  EXPECT_EQ(MapTools().size() <= 7, t.map->toolStrip->height() == kButtonSize + 2)
      << "the seven map tools fit in one row, an eighth begins a second";
}

}  // namespace
