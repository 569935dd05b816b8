// The pictures of the side panels' picture buttons, drawn in code.
#include "panels/PanelIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

// Paints a button picture with a few pen and brush calls on a transparent 16 by 16 pixmap, so the
// panels need no image files. PanelIconOf translates the icon named in the tool table into a kind,
// and MakePictureButton passes the kind to PanelIconPicture. Nothing is kept between calls: each
// one paints a new picture. As a QPixmap is used, the GUI application object must exist before the
// first call.
QIcon PanelIconPicture(PanelIcon kind) {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  // Hard edges keep shapes this small crisp.
  p.setRenderHint(QPainter::Antialiasing, false);
  const QPen dark(QColor(40, 40, 40));
  p.setPen(dark);
  switch (kind) {
    case PanelIcon::NewAsset:
      p.setBrush(Qt::white);
      // With a one pixel pen drawRect covers one pixel more than its width and height, here x 3 to
      // 12 and y 2 to 14.
      p.drawRect(3, 2, 9, 12);
      p.setPen(QColor(200, 150, 0));
      // The three strokes of the star cross at (13, 3), over the sheet's upper right corner.
      p.drawLine(11, 1, 15, 5);
      p.drawLine(15, 1, 11, 5);
      p.drawLine(13, 0, 13, 6);
      break;
    case PanelIcon::Pencil:
      p.setBrush(QColor(240, 200, 60));
      p.drawPolygon(QPolygon({QPoint(3, 12), QPoint(11, 4), QPoint(13, 6), QPoint(5, 14)}));
      p.setBrush(dark.color());
      // The dark tip shares the edge from (3, 12) to (5, 14) with the shaft.
      p.drawPolygon(QPolygon({QPoint(3, 12), QPoint(5, 14), QPoint(2, 15)}));
      break;
    case PanelIcon::Line:
      p.setPen(QPen(dark.color(), 2));
      p.drawLine(2, 13, 13, 2);
      break;
    case PanelIcon::Bucket:
      p.setBrush(QColor(120, 120, 220));
      p.drawPolygon(QPolygon({QPoint(3, 7), QPoint(8, 2), QPoint(13, 7), QPoint(8, 12)}));
      p.setPen(QColor(30, 30, 200));
      p.drawLine(13, 8, 13, 13);
      p.drawLine(14, 9, 14, 12);
      break;
    case PanelIcon::FillAll:
      p.setBrush(QColor(120, 120, 220));
      p.drawRect(2, 2, 12, 12);
      break;
    case PanelIcon::Pipette:
      p.setPen(QPen(dark.color(), 2));
      p.drawLine(3, 13, 10, 6);
      p.setBrush(dark.color());
      p.drawEllipse(10, 2, 4, 4);
      break;
    case PanelIcon::Select:
      p.setPen(QPen(dark.color(), 1, Qt::DashLine));
      // No fill, so the button's face shows through the frame.
      p.setBrush(Qt::NoBrush);
      p.drawRect(2, 3, 11, 9);
      break;
    case PanelIcon::Tiles:
      p.setBrush(QColor(90, 170, 90));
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
  // The painter must let go of the pixmap before the icon takes it.
  p.end();
  return QIcon(pm);
}

PanelIcon PanelIconOf(ToolIcon icon) {
  switch (icon) {
    case ToolIcon::Pencil: return PanelIcon::Pencil;
    case ToolIcon::Line: return PanelIcon::Line;
    case ToolIcon::Bucket: return PanelIcon::Bucket;
    case ToolIcon::FillAll: return PanelIcon::FillAll;
    case ToolIcon::Pipette: return PanelIcon::Pipette;
    case ToolIcon::Select: return PanelIcon::Select;
  }
  // Reached only by a value outside the listed icons; the switch has no default.
  return PanelIcon::Pencil;
}
