// A widget that shows a surface.
#include "session/SurfaceView.h"

#include <QPainter>
#include <QResizeEvent>

#include "qtsurface/SurfaceImage.h"

// Paints a widget from an off-screen surface: refreshing the surface schedules a paint through
// onRefresh, and resizing the widget resizes the surface with it.
SurfaceView::SurfaceView(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  surface.onRefresh = [this] { update(); };
  surface.Resize(width(), height());
  surface.Clear();
}

void SurfaceView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // WA_OpaquePaintEvent stops Qt from erasing first, so the whole rectangle must be filled.
  p.fillRect(rect(), QColor::fromRgb(surface.background));
  if (!surface.IsEmpty()) p.drawImage(0, 0, SurfaceImage(surface));
}

void SurfaceView::resizeEvent(QResizeEvent* event) {
  surface.Resize(event->size().width(), event->size().height());
  QWidget::resizeEvent(event);
}
