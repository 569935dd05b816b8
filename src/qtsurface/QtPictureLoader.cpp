// The desktop's picture loader: every bitmap a game holds is decoded by Qt's image readers.
#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include "qtsurface/SurfaceImage.h"
#include "render/Surface.h"

bool LoadPictureBytes(Surface& s, std::string_view bytes) {
  s.Empty();
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  const QImage img = reader.read();
  if (img.isNull()) return false;
  SetSurfaceImage(s, img);
  return true;
}
