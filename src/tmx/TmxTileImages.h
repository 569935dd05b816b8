// The pictures of a TMX map: tileset pictures and image layers read once each, as regular
// files only, with their colour keys applied, and tiles cut from them as Tiled cuts them.
#pragma once
#include <QImage>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "tmx/TmxDocument.h"

class TmxTileImages {
 public:
  explicit TmxTileImages(const TmxDocument& doc) : doc_(doc) {}

  // The picture at a resolved path (ARGB32), the colour trans (RGB, -1 for none) made
  // transparent; a null image when it is missing, no regular file or unreadable.
  const QImage& Picture(const std::string& path, int64_t trans);
  // The picture of tile id of tileset k. False with a German reason when it cannot be had.
  bool Tile(int k, int id, QImage& out, std::string& why);
  // Where Tiled cuts tile id from an image tileset's picture.
  static void Place(const TmxTileset& ts, const QImage& img, int id, int& x, int& y);

 private:
  const TmxDocument& doc_;
  std::map<std::pair<std::string, int64_t>, QImage> images_;
};
