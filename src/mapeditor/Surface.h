// Drawing surfaces: an off-screen image with a background colour, and the block transfers
// with raster operations that all drawing uses.
#pragma once
#include <QColor>
#include <QImage>

class Surface {
 public:
  QImage image;
  QColor background = Qt::black;
};
