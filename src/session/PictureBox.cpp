// The clickable picture box.
#include "session/PictureBox.h"

#include <QMouseEvent>
#include <QPainter>

// Draws an optional frame over the surface and turns a left press and release into clicked().
PictureBox::PictureBox(QWidget* parent) : SurfaceView(parent) {}

void PictureBox::SetBorder(bool fixedSingle) {
  if (border_ == fixedSingle) return;
  border_ = fixedSingle;
  update();
}

void PictureBox::paintEvent(QPaintEvent* ev) {
  SurfaceView::paintEvent(ev);
  if (!border_) return;
  QPainter p(this);
  p.setPen(Qt::black);
  // The one-pixel pen also draws on the right and bottom edges, so a 100 x 50 box needs a 99 x 49
  // rectangle.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void PictureBox::mousePressEvent(QMouseEvent* ev) {
  // Pressing another button cancels a pending click.
  pressed_ = ev->button() == Qt::LeftButton;
}

void PictureBox::mouseReleaseEvent(QMouseEvent* ev) {
  const bool inside = rect().contains(ev->position().toPoint());
  if (pressed_ && ev->button() == Qt::LeftButton && inside) emit clicked();
  pressed_ = false;
}
