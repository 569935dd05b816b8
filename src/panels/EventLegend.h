// Under the event panel: what each marker colour means, and the markers' opacity.
#pragma once
#include <QWidget>

struct Editor;
class QLabel;
class QSlider;

class EventLegend : public QWidget {
  Q_OBJECT
 public:
  EventLegend(Editor& e, QWidget* parent);
  // One row a marker colour, top to bottom in the marker strip's order.
  QLabel* Colour[5] = {};
  QLabel* Meaning[5] = {};
  // "Deckkraft": 0 to 100 percent, the view's markers follow it.
  QSlider* Opacity = nullptr;

  static constexpr int kWidth = 168;

 private:
  Editor& e_;
};
