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
    Colour[i] = new QLabel(this);
    Colour[i]->setObjectName(QStringLiteral("LegendColour(%1)").arg(i));
    Colour[i]->setPixmap(Swatch(kEventMarkerColours[i], kSwatch));
    Colour[i]->setGeometry(0, y + 2, kSwatch, kSwatch);
    Meaning[i] = new QLabel(QString::fromUtf8(kMeanings[i]), this);
    Meaning[i]->setObjectName(QStringLiteral("LegendText(%1)").arg(i));
    y = place(Meaning[i], kSwatch + 6, y, kWidth - kSwatch - 6);
  }
  auto* caption = new QLabel(QStringLiteral("Deckkraft der Markierungen:"), this);
  caption->setObjectName("OpacityCaption");
  y = place(caption, 0, y + 2, kWidth);
  Opacity = new QSlider(Qt::Horizontal, this);
  Opacity->setObjectName("MarkerOpacity");
  Opacity->setRange(0, 100);
  Opacity->setSingleStep(10);
  Opacity->setPageStep(25);
  Opacity->setValue(e.viewOptions.markerOpacity);
  Opacity->setGeometry(0, y + 2, kWidth, 22);
  Opacity->setToolTip(QStringLiteral("%1 %").arg(Opacity->value()));
  connect(Opacity, &QSlider::valueChanged, this, [this](int v) {
    e_.viewOptions.markerOpacity = v;
    Opacity->setToolTip(QStringLiteral("%1 %").arg(v));
    RepaintView(e_);
  });
  resize(kWidth, Opacity->geometry().bottom() + 1);
}
