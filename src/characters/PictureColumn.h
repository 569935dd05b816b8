// The picture column of the character and item editor: ten pictures with their captions and
// the scroll bar beside them, on the left of the window's client area. A click on a picture or
// its caption chooses that row; the wheel over the column scrolls it.
#pragma once
#include <QObject>

struct Editor;
class PictureBox;
class QLabel;
class QScrollBar;
class QWidget;
class Surface;

class PictureColumn : public QObject {
  Q_OBJECT
 public:
  // Places its controls on client, from top down to a margin above bottom.
  PictureColumn(Editor& e, QWidget* client, int top, int bottom);

  static constexpr int kRows = 10;
  PictureBox* pictures[kRows] = {};  // Trev(i)
  QLabel* captions[kRows] = {};      // Pel(i)
  QScrollBar* scroll = nullptr;      // VScroll1

  // DrawPalettes in character and item mode: the rows for the step of the editor, each with its
  // doodad frame cut from source and its caption; in the doodad lists the captions reach to
  // panelLeft, the left edge of the property panel.
  void Draw(const Surface& source, int panelLeft);

 signals:
  // Row k of the column was clicked, on its picture or its caption.
  void rowClicked(int k);

 protected:
  bool eventFilter(QObject* o, QEvent* ev) override;

 private:
  Editor& e_;
  QWidget* client_;
  int wheelRest_ = 0;  // wheel turns below one notch
};
