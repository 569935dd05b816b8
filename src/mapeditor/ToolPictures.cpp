// The pictures of the tool buttons.
#include "mapeditor/ToolPictures.h"

#include <QPainter>
#include <QPixmap>

namespace {
// Each drawing function paints one button picture in 16 by 16 coordinates, and ToolButtonIcon runs
// the one a tool names on a clear pixmap. The dark pen is set beforehand, so a picture that
// chooses no pen of its own gets dark outlines.
const QColor kDark(40, 40, 40);
}

void DrawPencilPicture(QPainter& p) {
  p.setBrush(QColor(240, 200, 60));
  p.drawPolygon(QPolygon({QPoint(3, 12), QPoint(11, 4), QPoint(13, 6), QPoint(5, 14)}));
  p.setBrush(kDark);
  p.drawPolygon(QPolygon({QPoint(3, 12), QPoint(5, 14), QPoint(2, 15)}));
}

void DrawLinePicture(QPainter& p) {
  p.setPen(QPen(kDark, 2));
  p.drawLine(2, 13, 13, 2);
}

void DrawBucketPicture(QPainter& p) {
  p.setBrush(QColor(120, 120, 220));
  p.drawPolygon(QPolygon({QPoint(3, 7), QPoint(8, 2), QPoint(13, 7), QPoint(8, 12)}));
  p.setPen(QColor(30, 30, 200));
  p.drawLine(13, 8, 13, 13);
  p.drawLine(14, 9, 14, 12);
}

void DrawFillAllPicture(QPainter& p) {
  p.setBrush(QColor(120, 120, 220));
  p.drawRect(2, 2, 12, 12);
}

void DrawPipettePicture(QPainter& p) {
  p.setPen(QPen(kDark, 2));
  p.drawLine(3, 13, 10, 6);
  p.setBrush(kDark);
  p.drawEllipse(10, 2, 4, 4);
}

void DrawSelectPicture(QPainter& p) {
  p.setPen(QPen(kDark, 1, Qt::DashLine));
  p.setBrush(Qt::NoBrush);
  p.drawRect(2, 3, 11, 9);
}

QIcon ToolButtonIcon(const ToolAbout& tool) {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(kDark));
  if (tool.drawPicture) tool.drawPicture(p);
  // Painting ends before the icon takes the pixmap, so the icon gets the finished picture. A tool
  // without a drawing function gets a fully clear one.
  p.end();
  return QIcon(pm);
}
