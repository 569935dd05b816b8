// The pictures of the side panels' picture buttons, drawn in code.
#include "panels/PanelIcons.h"

#include <QPainter>
#include <QPixmap>

// Draws a 16 by 16 icon for the given kind with QPainter on a transparent pixmap, so no image
// files are needed. Antialiasing is off to keep edges on whole pixels, and a case replaces the
// shared dark pen only where it wants another line colour or width.
QIcon PanelIconPicture(PanelIcon kind) {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing, false);
  const QPen dark(QColor(40, 40, 40));
  p.setPen(dark);
  switch (kind) {
    case PanelIcon::NewAsset:
      p.setBrush(Qt::white);
      p.drawRect(3, 2, 9, 12);
      p.setPen(QColor(200, 150, 0));
      p.drawLine(11, 1, 15, 5);
      p.drawLine(15, 1, 11, 5);
      p.drawLine(13, 0, 13, 6);
      break;
    case PanelIcon::Tiles:
      p.setBrush(QColor(90, 170, 90));
      // An outlined rectangle of width 6 covers 7 pixels, here 1 to 7 and 9 to 15, which leaves
      // row and column 8 free between the four squares.
      p.drawRect(1, 1, 6, 6);
      p.drawRect(9, 9, 6, 6);
      p.setBrush(QColor(170, 140, 80));
      p.drawRect(9, 1, 6, 6);
      p.drawRect(1, 9, 6, 6);
      break;
    case PanelIcon::Doodads:
      p.setBrush(QColor(40, 140, 40));
      p.drawEllipse(3, 1, 10, 9);
      p.setBrush(QColor(120, 80, 30));
      p.drawRect(7, 10, 2, 5);
      break;
    case PanelIcon::Add:
      p.setPen(QPen(QColor(0, 130, 0), 3));
      p.drawLine(8, 2, 8, 14);
      p.drawLine(2, 8, 14, 8);
      break;
    case PanelIcon::Delete:
      p.setPen(QPen(QColor(190, 0, 0), 3));
      p.drawLine(3, 3, 13, 13);
      p.drawLine(13, 3, 3, 13);
      break;
    case PanelIcon::Image:
      p.setBrush(QColor(230, 120, 40));
      p.drawRect(2, 2, 12, 12);
      break;
    case PanelIcon::Mask:
      p.setBrush(Qt::white);
      p.drawRect(2, 2, 12, 12);
      p.setBrush(Qt::black);
      p.drawEllipse(4, 4, 8, 8);
      break;
  }
  // The painter has to let go of the pixmap before the icon takes it.
  p.end();
  return QIcon(pm);
}
