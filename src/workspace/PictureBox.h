// A picture box: a widget that shows a persistent off-screen surface, with an optional fixed
// single border, and reports clicks. Used for the picture column of Blaedit and wherever a
// window needs a small surface of its own.
#pragma once
#include <QWidget>

#include "mapeditor/Surface.h"

class PictureBox : public QWidget {
  Q_OBJECT
 public:
  explicit PictureBox(QWidget* parent = nullptr);
  // What the box shows. Drawing code paints into surface.image and then calls update().
  // The image follows the widget's size: growing fills the new area with the background,
  // shrinking crops; what was drawn stays where it was.
  Surface surface;
  void SetBorder(bool fixedSingle);
  bool Border() const { return border_; }
  // Fills the whole surface with its background colour.
  void Clear();

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  void FitSurface();
  bool border_ = false;
  bool pressed_ = false;
};
