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
  QLabel* swatches[5] = {};  // LegendColour(0..4)
  QLabel* meanings[5] = {};  // LegendText(0..4)
  // "Deckkraft": 0 to 100 percent, the view's markers follow it.
  QSlider* opacitySlider = nullptr;  // MarkerOpacity

  static constexpr int kWidth = 168;

 private:
  Editor& e_;
};
