// make-icons OUTDIR: draws the icons of the editor and the player at the sizes of the desktop's
// icon theme (hicolor), as OUTDIR/SIZExSIZE/apps/NAME.png.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

// A little map: grass, a path of stone and water under a rounded frame, as both programs show.
void DrawTiles(QPainter& p, double s) {
  QPainterPath frame;
  frame.addRoundedRect(QRectF(s * 0.04, s * 0.04, s * 0.92, s * 0.92), s * 0.16, s * 0.16);
  p.setClipPath(frame);
  const QColor grass(58, 140, 64), grassDark(44, 112, 50), stone(150, 140, 120), water(52, 110, 190);
  const int n = 4;
  const double t = s / n;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      QColor c = (x + y) % 2 ? grass : grassDark;
      if (y == 2 || (x == 1 && y < 2)) c = stone;
      if (x == 3 && y == 3) c = water;
      p.fillRect(QRectF(x * t, y * t, t + 0.5, t + 0.5), c);
    }
  p.setClipping(false);
  p.setPen(QPen(QColor(30, 40, 30), std::max(1.0, s / 32)));
  p.setBrush(Qt::NoBrush);
  p.drawPath(frame);
}

// The icon of a program: the map, then what marks the program over it.
template <typename Mark>
QImage Icon(int size, Mark mark) {
  QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  DrawTiles(p, size);
  mark(p, static_cast<double>(size));
  return img;
}

// A pencil across the map, point at the lower left.
void DrawPencil(QPainter& p, double s) {
  p.translate(s * 0.5, s * 0.5);
  p.rotate(45);
  const double w = s * 0.16, l = s * 0.62;
  p.setPen(QPen(QColor(40, 30, 20), std::max(1.0, s / 48)));
  p.setBrush(QColor(240, 190, 60));
  p.drawRect(QRectF(-w / 2, -l / 2, w, l * 0.8));
  p.setBrush(QColor(230, 120, 120));
  p.drawRect(QRectF(-w / 2, -l / 2 - w * 0.6, w, w * 0.6));
  QPainterPath tip;
  tip.moveTo(-w / 2, l * 0.3);
  tip.lineTo(w / 2, l * 0.3);
  tip.lineTo(0, l * 0.55);
  tip.closeSubpath();
  p.setBrush(QColor(235, 215, 175));
  p.drawPath(tip);
}

// The sign of playing over the map.
void DrawPlaySign(QPainter& p, double s) {
  QPainterPath play;
  play.moveTo(s * 0.36, s * 0.26);
  play.lineTo(s * 0.76, s * 0.5);
  play.lineTo(s * 0.36, s * 0.74);
  play.closeSubpath();
  p.setPen(QPen(QColor(30, 30, 30), std::max(1.0, s / 40)));
  p.setBrush(QColor(250, 250, 245));
  p.drawPath(play);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-icons OUTDIR\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    const QString dir = QStringLiteral("%1/%2x%2/apps").arg(out).arg(size);
    if (!QDir().mkpath(dir)) return 1;
    if (!Icon(size, DrawPencil).save(dir + "/zarvenia-editor.png")) return 1;
    if (!Icon(size, DrawPlaySign).save(dir + "/zarvenia-player.png")) return 1;
  }
  return 0;
}
