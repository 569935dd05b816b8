// The picture box widget.
#include "workspace/PictureBox.h"

#include <QMouseEvent>
#include <QPainter>

// Keeps a picture in an image of the widget's size and copies it to the screen on each paint.
// Resizing and Clear go through FitSurface, which replaces the image only when its size differs. A
// click is a left press followed by a left release inside the box.
PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
  surface.background = palette().color(QPalette::Button);
  FitSurface();
}

void PictureBox::SetBorder(bool fixedSingle) {
  if (border_ == fixedSingle) return;
  border_ = fixedSingle;
  update();
}

void PictureBox::Clear() {
  FitSurface();
  surface.image.fill(surface.background);
  update();
}

void PictureBox::FitSurface() {
  // At least 1 by 1, because a QImage without area is null and cannot be painted on.
  const QSize want(std::max(1, width()), std::max(1, height()));
  if (!surface.image.isNull() && surface.image.size() == want) return;
  QImage next(want, QImage::Format_RGB32);
  next.fill(surface.background);
  if (!surface.image.isNull()) {
    QPainter p(&next);
    p.drawImage(0, 0, surface.image);
  }
  surface.image = std::move(next);
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), surface.background);
  if (!surface.image.isNull()) p.drawImage(0, 0, surface.image);
  if (border_) {
    p.setPen(Qt::black);
    // A one-pixel outline reaches one pixel past the rectangle's size, so a 100 by 50 box draws 99
    // by 49.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

void PictureBox::resizeEvent(QResizeEvent*) { FitSurface(); }

void PictureBox::mousePressEvent(QMouseEvent* ev) {
  // Pressing another button meanwhile drops the pending click.
  pressed_ = ev->button() == Qt::LeftButton;
}

void PictureBox::mouseReleaseEvent(QMouseEvent* ev) {
  if (pressed_ && ev->button() == Qt::LeftButton && rect().contains(ev->position().toPoint()))
    emit clicked();
  pressed_ = false;
}
