// Under the event panel: what each marker colour means, and the markers' opacity.
#include "panels/EventLegend.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QSlider>
#include <algorithm>

#include "render/EventMarkers.h"
#include "session/Editor.h"
#include "session/RepaintTurn.h"

namespace {

constexpr int kRow = 16, kSwatch = 12;

const char* const kMeanings[5] = {"Nicht begehbar", "Kiste", "Begehbar, mit Skript",
                                  "Nicht begehbar, mit Skript", "Kiste, mit Skript"};

// The marker's pattern as the view shows it: its colour on every other pixel.
QPixmap Swatch(Colour c, int size) {
  QImage img(size, size, QImage::Format_RGB32);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      img.setPixel(x, y, (x + y) % 2 == 0 ? (0xFF000000u | c) : 0xFFFFFFFFu);
  return QPixmap::fromImage(img);
}

}  // namespace

EventLegend::EventLegend(Editor& e, QWidget* parent) : QWidget(parent), e_(e) {
  setObjectName("EventLegend");
  // A text longer than the narrow panel is wide goes on in a second line instead of being cut;
  // the rows below move down by what it takes.
  const auto place = [](QLabel* l, int x, int y, int w) {
    l->setWordWrap(true);
    const int h = std::max(kRow, l->heightForWidth(w));
    l->setGeometry(x, y, w, h);
    l->setToolTip(l->text());
    return y + h;
  };
  int y = 0;
  for (int i = 0; i < 5; ++i) {
    swatches[i] = new QLabel(this);
    swatches[i]->setObjectName(QStringLiteral("LegendColour(%1)").arg(i));
    swatches[i]->setPixmap(Swatch(kEventMarkerColours[i], kSwatch));
    swatches[i]->setGeometry(0, y + 2, kSwatch, kSwatch);
    meanings[i] = new QLabel(QString::fromUtf8(kMeanings[i]), this);
    meanings[i]->setObjectName(QStringLiteral("LegendText(%1)").arg(i));
    y = place(meanings[i], kSwatch + 6, y, kWidth - kSwatch - 6);
  }
  auto* caption = new QLabel(QStringLiteral("Deckkraft der Markierungen:"), this);
  caption->setObjectName("OpacityCaption");
  y = place(caption, 0, y + 2, kWidth);
  opacitySlider = new QSlider(Qt::Horizontal, this);
  opacitySlider->setObjectName("MarkerOpacity");
  opacitySlider->setRange(0, 100);
  opacitySlider->setSingleStep(10);
  opacitySlider->setPageStep(25);
  opacitySlider->setValue(e.viewOptions.markerOpacity);
  opacitySlider->setGeometry(0, y + 2, kWidth, 22);
  opacitySlider->setToolTip(QStringLiteral("%1 %").arg(opacitySlider->value()));
  connect(opacitySlider, &QSlider::valueChanged, this, [this](int v) {
    e_.viewOptions.markerOpacity = v;
    opacitySlider->setToolTip(QStringLiteral("%1 %").arg(v));
    RepaintView(e_);
  });
  resize(kWidth, opacitySlider->geometry().bottom() + 1);
}
