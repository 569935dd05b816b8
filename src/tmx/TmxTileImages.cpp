// TmxTileImages: reading, keying and cutting.
#include "tmx/TmxTileImages.h"
#include "tmx/TmxQuote.h"

#include <algorithm>
#include <limits>

#include "gamedata/SafeFile.h"

const QImage& TmxTileImages::Picture(const std::string& path, int64_t trans) {
  // The colour key is part of the cache key, because the same file with another key is a different
  // picture.
  auto it = images_.find({path, trans});
  if (it != images_.end()) return it->second;
  // Read as a regular file first: a picture of any other kind (a FIFO that no one writes
  // to) would hold the import up for good.
  QImage img;
  std::string bytes;
  if (ReadWholeFile(path, bytes) && bytes.size() <= static_cast<size_t>(std::numeric_limits<int>::max()))
    img.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
  // The loop below handles rows as QRgb values and clears their alpha, which needs 32-bit pixels
  // with an alpha channel.
  if (!img.isNull()) img = img.convertToFormat(QImage::Format_ARGB32);
  if (!img.isNull() && trans >= 0) {
    const QRgb key = static_cast<QRgb>(trans) & 0xFFFFFFu;
    for (int y = 0; y < img.height(); ++y) {
      QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
      for (int x = 0; x < img.width(); ++x)
        if ((row[x] & 0xFFFFFFu) == key) row[x] = 0;
    }
  }
  // A null image is kept too, so a missing file is tried once per key. References handed out stay
  // valid, since a std::map does not move its entries when it grows.
  return images_.emplace(std::make_pair(path, trans), std::move(img)).first->second;
}

void TmxTileImages::Place(const TmxTileset& ts, const QImage& img, int id, int& x, int& y) {
  // The last column has no spacing after it, hence the added one: width 67, no margin, tiles of 16
  // and spacing 1 give 68 / 17 = 4 columns, and id 5 lands at x = 17, y = 17. At least one column
  // keeps the division by cols valid for a narrow picture.
  const int cols = std::max(1, (img.width() - ts.margin + ts.spacing) / (ts.tileWidth + ts.spacing));
  x = ts.margin + (id % cols) * (ts.tileWidth + ts.spacing);
  y = ts.margin + (id / cols) * (ts.tileHeight + ts.spacing);
}

bool TmxTileImages::Tile(int k, int id, QImage& out, std::string& why) {
  const TmxTileset& ts = doc_.tilesets[static_cast<size_t>(k)];
  const TmxTile* tile = ts.Tile(id);
  const std::string& path = ts.IsCollection() ? tile->image : ts.image;
  const QImage& img = Picture(path, ts.IsCollection() ? tile->trans : ts.trans);
  if (img.isNull()) {
    why = "das Bild " + Quote(path) + " fehlt oder ist unlesbar";
    return false;
  }
  // A collection's tile is its whole picture at its own size, which may differ from tileWidth x
  // tileHeight.
  if (ts.IsCollection()) {
    out = img;
    return true;
  }
  int x = 0, y = 0;
  Place(ts, img, id, x, y);
  // QImage::copy would fill the part outside with transparent pixels and report nothing, so this
  // has to be tested beforehand.
  if (x + ts.tileWidth > img.width() || y + ts.tileHeight > img.height()) {
    why = "die Kachel " + std::to_string(id) + " liegt außerhalb des Bildes " + Quote(path);
    return false;
  }
  out = img.copy(x, y, ts.tileWidth, ts.tileHeight);
  return true;
}
