// One cell of a side panel's palette.
#include "panels/PaletteCell.h"

#include <QMouseEvent>
#include <QPainter>

PaletteCell::PaletteCell(QWidget* parent) : SurfaceView(parent) { setMouseTracking(true); }

void PaletteCell::SetBorder(bool on) {
  if (border_ == on) return;
  border_ = on;
  update();
}

void PaletteCell::paintEvent(QPaintEvent* event) {
  SurfaceView::paintEvent(event);
  if (!border_) return;
  // The border lies over the cell's edge; the picture starts inside it at (2, 2).
  QPainter p(this);
  p.setPen(Qt::black);
  p.setBrush(Qt::NoBrush);
  p.drawRect(0, 0, width() - 1, height() - 1);
}

void PaletteCell::mousePressEvent(QMouseEvent* event) {
  emit mousePressed(event->button());
  event->accept();
}

void PaletteCell::mouseReleaseEvent(QMouseEvent* event) {
  const Qt::MouseButton button = event->button();
  const bool inside = rect().contains(event->position().toPoint());
  emit mouseReleased(button);
  if (button == Qt::LeftButton && inside) emit clicked();
  event->accept();
}

void PaletteCell::mouseMoveEvent(QMouseEvent* event) {
  emit mouseMoved(event->buttons());
  event->accept();
}
