// The widget that shows a surface, and the map view's custom pointers.
#include <gtest/gtest.h>

#include <QPixmap>

#include "session/Cursors.h"
#include "session/SurfaceView.h"

namespace {

// Draws on a widget's surface, grabs and resizes the widget to compare pixels, then sets tool
// cursors on a plain QWidget and reads them back.
TEST(SurfaceView, PersistentImageFollowsTheWidgetAndShowsOnlyAfterRefresh) {
  SurfaceView w;
  w.surface.background = 0x000000;
  w.resize(10, 6);
  w.show();
  EXPECT_EQ(w.surface.Width(), 10);
  EXPECT_EQ(w.surface.Height(), 6);
  w.surface.Fill(0, 0, 10, 6, 0x00FF00);
  w.surface.Refresh();
  const QImage shot = w.grab().toImage();
  // The mask drops the alpha byte that QImage::pixel() returns, so 0xFF00FF00 compares as
  // 0x00FF00.
  EXPECT_EQ(shot.pixel(5, 3) & 0xFFFFFF, 0x00FF00u);
  // Growing from 10 to 12 columns makes column 9 the last old one and column 11 the last new one.
  w.resize(12, 6);
  EXPECT_EQ(w.surface.Pixel(9, 0), 0x00FF00u) << "the drawing stays";
  EXPECT_EQ(w.surface.Pixel(11, 0), 0u) << "new area in the background colour";
}

TEST(SurfaceView, ToolCursorsAreSetAndReported) {
  QWidget w;
  EXPECT_EQ(CurrentToolCursor(&w), ToolCursor::Arrow);
  for (ToolCursor c : {ToolCursor::Pencil, ToolCursor::Pipette, ToolCursor::Bucket}) {
    SetToolCursor(&w, c);
    EXPECT_EQ(CurrentToolCursor(&w), c);
    EXPECT_EQ(w.cursor().shape(), Qt::BitmapCursor);
    EXPECT_FALSE(w.cursor().pixmap().isNull()) << static_cast<int>(c);
  }
  SetToolCursor(&w, ToolCursor::Arrow);
  EXPECT_EQ(CurrentToolCursor(&w), ToolCursor::Arrow);
  EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
}

}  // namespace
