// Pictures of the exchange: tiles and doodad sprites cut from a bitmap as Tiled shows them, and
// back into a bitmap; PNG and BMP bytes.
#pragma once
#include <QImage>
#include <string>

#include "gamedata/GameData.h"
#include "qtsurface/SurfaceImage.h"
#include "render/Surface.h"

// The w by h rectangle at (x, y) of a bitmap as an opaque picture; what lies outside the bitmap
// is black, as the map view leaves a cell whose tile reaches beyond its bitmap.
QImage CutTile(const Surface& bitmap, int x, int y, int w, int h);
// The same from any picture, whose transparent parts show black.
QImage CutPicture(const QImage& picture, int x, int y, int w, int h);
// A doodad as the map view draws it, (view AND mask) XOR picture, in one RGBA picture: a white
// mask pixel is transparent, every other pixel opaque in the picture's colour (what it shows
// over black). Parts of the rectangles outside the bitmap leave the view as it is.
QImage SpritePicture(const Surface& bitmap, const Doodad& d);
// The reverse into a bitmap of the doodad set: the picture at (X, Y) (black where transparent)
// and the mask at (MaskX, MaskY) (white where transparent, else black); a pixel counts as
// opaque from half its alpha up. Pixels outside the
// bitmap are dropped.
void PlaceSprite(QImage& bitmap, const QImage& rgba, const Doodad& d);
// Gives every doodad of g its places in a new black bitmap: picture and mask side by side,
// packed row by row into rows of about 1024 pixels. False when they do not fit into 32767 x
// 32767 pixels.
bool PackSprites(GameData& g, QImage& bitmap);
// Whether a bitmap of w x h pixels is one the games and the import can hold: at most 32767
// pixels a side and 2^28 pixels in all.
inline bool BitmapFits(long long w, long long h) { return w <= 32767 && h <= 32767 && w * h <= (1LL << 28); }
// A picture placed into a bitmap at (x, y), its transparent parts black.
void PlaceTile(QImage& bitmap, const QImage& tile, int x, int y);

// A picture as PNG or BMP bytes (empty on failure).
std::string PngBytes(const QImage& image);
std::string BmpBytes(const QImage& image);
