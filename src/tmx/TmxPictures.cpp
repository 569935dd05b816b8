// Tiles and sprites between the game's bitmaps and Tiled's pictures.
#include "tmx/TmxPictures.h"

#include <QBuffer>
#include <QPainter>

#include <algorithm>

namespace {

// A pixel of the bitmap, or fallback where the rectangle leaves it.
QRgb At(const QImage& img, int x, int y, QRgb fallback) {
  if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return fallback;
  // Dropping the alpha byte lets SpritePicture compare with 0xFFFFFF and 0 whatever alpha the
  // picture's format gives.
  return img.pixel(x, y) & 0xFFFFFFu;
}

std::string Bytes(const QImage& image, const char* format) {
  QByteArray out;
  QBuffer buf(&out);
  buf.open(QIODevice::WriteOnly);
  if (!image.save(&buf, format)) return {};
  return out.toStdString();
}

}  // namespace

QImage CutPicture(const QImage& picture, int x, int y, int w, int h) {
  QImage tile(w, h, QImage::Format_RGB32);
  // A new QImage holds unset memory, so the black has to come first: the drawing below writes just
  // the part of the rectangle that lies on the picture, and blends transparent pixels over this
  // black.
  tile.fill(Qt::black);
  if (!picture.isNull()) {
    QPainter p(&tile);
    p.drawImage(QPoint(0, 0), picture, QRect(x, y, w, h));
  }
  return tile;
}

QImage CutTile(const Surface& bitmap, int x, int y, int w, int h) { return CutPicture(SurfaceImage(bitmap), x, y, w, h); }

QImage SpritePicture(const Surface& bitmap, const Doodad& d) {
  // An empty doodad still gives a valid 1 x 1 picture; the loops run over the real size, so that
  // pixel stays transparent.
  const int w = std::max<int>(d.Width, 1), h = std::max<int>(d.Height, 1);
  QImage out(w, h, QImage::Format_ARGB32);
  out.fill(Qt::transparent);
  const QImage picture = SurfaceImage(bitmap);
  for (int j = 0; j < d.Height; ++j) {
    QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(j));
    for (int i = 0; i < d.Width; ++i) {
      const QRgb m = At(picture, d.MaskX + i, d.MaskY + j, 0xFFFFFF);
      const QRgb p = At(picture, d.X + i, d.Y + j, 0);
      // White AND view XOR black leaves the view, so this pixel stays transparent. A white mask
      // over a coloured pixel is drawn opaque.
      if (m == 0xFFFFFF && p == 0) continue;
      line[i] = 0xFF000000u | p;
    }
  }
  return out;
}

void PlaceSprite(QImage& bitmap, const QImage& rgba, const Doodad& d) {
  const QImage src = rgba.convertToFormat(QImage::Format_ARGB32);
  for (int j = 0; j < d.Height && j < src.height(); ++j)
    for (int i = 0; i < d.Width && i < src.width(); ++i) {
      const QRgb s = src.pixel(i, j);
      // Alpha 127 gives a black picture pixel and a white mask pixel, 128 gives the colour and a
      // black mask pixel.
      const bool opaque = qAlpha(s) >= 128;
      const int px = d.X + i, py = d.Y + j, mx = d.MaskX + i, my = d.MaskY + j;
      // Picture and mask are checked apart, so a sprite partly outside still writes whatever fits.
      if (px >= 0 && py >= 0 && px < bitmap.width() && py < bitmap.height())
        bitmap.setPixel(px, py, opaque ? (0xFF000000u | s) : 0xFF000000u);
      if (mx >= 0 && my >= 0 && mx < bitmap.width() && my < bitmap.height())
        bitmap.setPixel(mx, my, opaque ? 0xFF000000u : 0xFFFFFFFFu);
    }
}

void PlaceTile(QImage& bitmap, const QImage& tile, int x, int y) {
  const QImage opaque = CutPicture(tile, 0, 0, tile.width(), tile.height());
  QPainter p(&bitmap);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(QPoint(x, y), opaque);
}

std::string PngBytes(const QImage& image) { return Bytes(image, "PNG"); }
std::string BmpBytes(const QImage& image) { return Bytes(image, "BMP"); }

bool PackSprites(GameData& g, QImage& bitmap) {
  constexpr int kPackWidth = 1024, kMax = 32767;
  int x = 0, y = 0, rowH = 0, w = 1;
  for (int i = 1; i <= g.DoodadCount(); ++i) {
    Doodad& d = g.Doodads[i];
    // The test for x > 0 lets a doodad too wide for a row have one alone: width 600 needs 1200
    // pixels, starts at 0 and widens the bitmap to 1200.
    if (x > 0 && x + 2 * d.Width > kPackWidth) {
      y += rowH;
      x = rowH = 0;
    }
    // This comes before the casts, so that no place stored as Integer exceeds 32767.
    if (x + 2 * d.Width > kMax || y + d.Height > kMax) return false;
    d.X = static_cast<Integer>(x);
    d.Y = static_cast<Integer>(y);
    d.MaskX = static_cast<Integer>(x + d.Width);
    d.MaskY = static_cast<Integer>(y);
    x += 2 * d.Width;
    w = std::max(w, x);
    rowH = std::max<int>(rowH, d.Height);
  }
  const int h = std::max(1, y + rowH);
  // Both sides can be within the limit and the area not: 20000 x 20000 is 400 million pixels,
  // above 2^28 (about 268 million).
  if (!BitmapFits(w, h)) return false;
  bitmap = QImage(w, h, QImage::Format_RGB32);
  bitmap.fill(Qt::black);
  return !bitmap.isNull();
}
