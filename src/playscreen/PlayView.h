// The game's picture in the play window: the 640 x 480 frame scaled by a whole factor or to
// fill the widget, on black; the keys go to whoever listens.
#pragma once
#include <QImage>
#include <QWidget>
#include <functional>

#include "render/Surface.h"

class QKeyEvent;

class PlayView : public QWidget {
  Q_OBJECT
 public:
  explicit PlayView(QWidget* parent = nullptr);

  // The frame to show (kept by its owner; shown as it is at the next paint).
  void SetFrame(const Surface* frame) { frame_ = frame; }
  // Whole-factor scaling keeps pixel art sharp; filling uses all the room, smoothly.
  void SetFill(bool fill);
  bool Fill() const { return fill_; }
  // Where the frame lies in the widget at its size now.
  QRect FrameRect() const;

  std::function<void(QKeyEvent*)> keyDown, keyUp;
  std::function<void()> focusLost;

  QSize sizeHint() const override { return QSize(640, 480); }

 protected:
  void paintEvent(QPaintEvent*) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  // Tab and Backtab are the game's too, never a move to another control.
  bool focusNextPrevChild(bool) override { return false; }

 private:
  const Surface* frame_ = nullptr;
  bool fill_ = false;
};
