// Showing the frame scaled, and handing the keys on.
#include "playscreen/PlayView.h"

#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

#include "qtsurface/SurfaceImage.h"

// Paints a borrowed frame centred on black and passes key and focus events to callbacks. FrameRect
// works out the scaled rectangle from the sizes of widget and frame, taking 640 x 480 when there
// is no frame, and paintEvent draws into it.
PlayView::PlayView(QWidget* parent) : QWidget(parent) {
  setObjectName("PlayView");
  setFocusPolicy(Qt::StrongFocus);
  // Qt then leaves out clearing the background, which holds only because paintEvent fills the
  // whole widget first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(320, 240);
}

void PlayView::SetFill(bool fill) {
  fill_ = fill;
  update();
}

QRect PlayView::FrameRect() const {
  const int fw = frame_ && !frame_->IsEmpty() ? frame_->Width() : 640;
  const int fh = frame_ && !frame_->IsEmpty() ? frame_->Height() : 480;
  const int w = width(), h = height();
  if (fill_) {
    // The smaller ratio keeps the whole frame visible: in 1000 x 600 a 640 x 480 frame gets 1.25,
    // so 800 x 600 at x = 100.
    const double k = std::min(static_cast<double>(w) / fw, static_cast<double>(h) / fh);
    const int sw = static_cast<int>(fw * k), sh = static_cast<int>(fh * k);
    return QRect((w - sw) / 2, (h - sh) / 2, sw, sh);
  }
  // The largest whole factor that fits; a window smaller than the view shows it at 1.
  const int k = std::max(1, std::min(w / fw, h / fh));
  return QRect((w - fw * k) / 2, (h - fh * k) / 2, fw * k, fh * k);
}

void PlayView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  if (!frame_ || frame_->IsEmpty()) return;
  p.setRenderHint(QPainter::SmoothPixmapTransform, fill_);
  p.drawImage(FrameRect(), SurfaceImage(*frame_));
}

void PlayView::keyPressEvent(QKeyEvent* e) {
  if (keyDown) keyDown(e);
  e->accept();
}

void PlayView::keyReleaseEvent(QKeyEvent* e) {
  if (keyUp) keyUp(e);
  e->accept();
}

void PlayView::focusOutEvent(QFocusEvent* e) {
  QWidget::focusOutEvent(e);
  if (focusLost) focusLost();
}
