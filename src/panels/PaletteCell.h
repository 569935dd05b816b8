// One cell of a side panel's palette: a picture box that can carry a single-line border and
// reports clicks and pointer moves.
#pragma once
#include "session/SurfaceView.h"

class PaletteCell : public SurfaceView {
  Q_OBJECT
 public:
  explicit PaletteCell(QWidget* parent = nullptr);
  void SetBorder(bool on);
  bool HasBorder() const { return border_; }

 signals:
  void clicked();                                // left button pressed and released on the cell
  void mouseMoved(Qt::MouseButtons buttons);     // any pointer move over the cell
  void mousePressed(Qt::MouseButton button);
  void mouseReleased(Qt::MouseButton button);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  bool border_ = false;
};
