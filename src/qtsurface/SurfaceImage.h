// Qt's view of a Surface: a QImage over the surface's own pixels (no copy), and the way back.
#pragma once
#include <QImage>

#include "render/Surface.h"

// A QImage (Format_RGB32) that shows the surface's pixels in place; painting into it draws into
// the surface. It is valid while the surface keeps its size; null for an empty surface.
QImage SurfaceImage(Surface& s);
// The same, read-only: drawing into it makes Qt copy the pixels first.
QImage SurfaceImage(const Surface& s);
// Makes s a copy of the picture, any format, as opaque colour values (an alpha channel is
// dropped, not blended). A null picture empties s.
void SetSurfaceImage(Surface& s, const QImage& picture);
