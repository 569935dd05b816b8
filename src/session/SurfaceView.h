// A widget that shows a surface: a picture box with a persistent off-screen image.
#pragma once
#include <QWidget>

#include "render/Surface.h"

class SurfaceView : public QWidget {
  Q_OBJECT
 public:
  explicit SurfaceView(QWidget* parent = nullptr);
  // The persistent image. It follows the widget's size (what was drawn stays at the top-left);
  // nothing drawn into it is seen before surface.Refresh().
  Surface surface;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
};
