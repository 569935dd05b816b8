// The custom pointers of the map view, drawn in code.
#include "session/Cursors.h"

#include <QCursor>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QVariant>
#include <QWidget>

namespace {

constexpr const char* kProperty = "zvToolCursor";

QPixmap Canvas() {
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  return pm;
}

// The pencil and the pipette lie along the diagonal, their working end at the bottom-left
// corner, the cursor's hot spot (1, 30); they are drawn along the x axis from there.
void DrawAlongTheDiagonal(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(1, 30);
  p.rotate(-45);
  p.setPen(QPen(Qt::black, 1));
}

// Pencil: tip at the bottom-left corner (the hot spot).
QCursor MakePencil() {
  QPixmap pm = Canvas();
  QPainter p(&pm);
  DrawAlongTheDiagonal(p);
  p.setBrush(QColor(0xF2, 0xC1, 0x4E));
  p.drawRect(QRectF(8, -3.5, 20, 7));
  p.setBrush(QColor(0xE8, 0xC9, 0x9B));
  QPainterPath tip;
  tip.moveTo(0, 0);
  tip.lineTo(8, -3.5);
  tip.lineTo(8, 3.5);
  tip.closeSubpath();
  p.drawPath(tip);
  p.setBrush(QColor(0xE0, 0x70, 0x80));
  p.drawRect(QRectF(28, -3.5, 3, 7));
  p.end();
  return QCursor(pm, 1, 30);
}

// Pipette: the nozzle at the bottom-left corner.
QCursor MakePipette() {
  QPixmap pm = Canvas();
  QPainter p(&pm);
  DrawAlongTheDiagonal(p);
  p.setBrush(QColor(0xD0, 0xE8, 0xFF));
  p.drawRect(QRectF(2, -1.5, 16, 3));
  p.setBrush(QColor(0x40, 0x40, 0x40));
  p.drawRect(QRectF(18, -4, 4, 8));
  p.drawEllipse(QRectF(22, -4.5, 8, 9));
  p.end();
  return QCursor(pm, 1, 30);
}

// Paint bucket: a tilted pail with paint running out at the bottom-left.
QCursor MakeBucket() {
  QPixmap pm = Canvas();
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  p.translate(16, 14);
  p.rotate(-30);
  p.setBrush(QColor(0xC0, 0xC0, 0xC0));
  p.drawRect(QRectF(-7, -7, 14, 14));
  p.drawArc(QRectF(-5, -13, 10, 10), 0, 180 * 16);
  p.resetTransform();
  p.setBrush(QColor(0x20, 0x60, 0xE0));
  QPainterPath drop;
  drop.moveTo(9, 18);
  drop.cubicTo(4, 22, 1, 26, 2, 30);
  drop.cubicTo(4, 31, 6, 28, 6, 24);
  drop.closeSubpath();
  p.drawPath(drop);
  p.end();
  return QCursor(pm, 2, 30);
}

}  // namespace

void SetToolCursor(QWidget* w, ToolCursor c) {
  if (!w) return;
  w->setProperty(kProperty, static_cast<int>(c));
  switch (c) {
    case ToolCursor::Arrow: w->unsetCursor(); break;
    case ToolCursor::Pencil: {
      static const QCursor cur = MakePencil();
      w->setCursor(cur);
      break;
    }
    case ToolCursor::Pipette: {
      static const QCursor cur = MakePipette();
      w->setCursor(cur);
      break;
    }
    case ToolCursor::Bucket: {
      static const QCursor cur = MakeBucket();
      w->setCursor(cur);
      break;
    }
  }
}

ToolCursor CurrentToolCursor(const QWidget* w) {
  if (!w) return ToolCursor::Arrow;
  const QVariant v = w->property(kProperty);
  return v.isValid() ? static_cast<ToolCursor>(v.toInt()) : ToolCursor::Arrow;
}

QPixmap ToolPicture(ToolCursor c) {
  switch (c) {
    case ToolCursor::Pencil: return MakePencil().pixmap();
    case ToolCursor::Pipette: return MakePipette().pixmap();
    case ToolCursor::Bucket: return MakeBucket().pixmap();
    default: return QPixmap();
  }
}
