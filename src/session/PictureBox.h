// A picture box that reports clicks: a surface view with an optional fixed single border.
// Used for the splash picture and the picture column of Blaedit.
#pragma once
#include "session/SurfaceView.h"

class PictureBox : public SurfaceView {
  Q_OBJECT
 public:
  explicit PictureBox(QWidget* parent = nullptr);
  void SetBorder(bool fixedSingle);
  bool Border() const { return border_; }

 signals:
  // A press and release of the left button inside the box.
  void clicked();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  bool border_ = false;
  bool pressed_ = false;
};
