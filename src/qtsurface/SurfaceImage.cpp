// Qt's view of a Surface.
#include "qtsurface/SurfaceImage.h"

#include <cstring>

QImage SurfaceImage(Surface& s) {
  if (s.IsEmpty()) return QImage();
  return QImage(reinterpret_cast<uchar*>(s.Row(0)), s.Width(), s.Height(), s.Stride(),
                QImage::Format_RGB32);
}

QImage SurfaceImage(const Surface& s) {
  if (s.IsEmpty()) return QImage();
  return QImage(reinterpret_cast<const uchar*>(s.Row(0)), s.Width(), s.Height(), s.Stride(),
                QImage::Format_RGB32);
}

void SetSurfaceImage(Surface& s, const QImage& picture) {
  if (picture.isNull()) {
    s.Empty();
    return;
  }
  // Through ARGB32 so that every format's colour values come out the same; the alpha byte is
  // then set, not blended.
  const QImage img = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
                         ? picture
                         : picture.convertToFormat(QImage::Format_ARGB32);
  s.Empty();
  s.Resize(img.width(), img.height());
  for (int y = 0; y < img.height(); ++y) {
    const auto* in = reinterpret_cast<const uint32_t*>(img.constScanLine(y));
    uint32_t* out = s.Row(y);
    for (int x = 0; x < img.width(); ++x) out[x] = in[x] | 0xFF000000u;
  }
}
