// The TMX benchmarks' big game: 256 tiles of 16 x 16 on a grid, eight doodads, and a side x side
// map of random tiles with a doodad on every tenth cell ("big.map"), written below root.
#pragma once
#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "gamedata/AssetFiles.h"
#include "gamedata/GameFolder.h"
#include "tmx/TmxPictures.h"

inline void WriteBenchAsset(const std::filesystem::path& root, const char* name, const std::string& bytes) {
  if (!WriteAssetFile(root, name, bytes)) std::abort();
}

// Returns the game data of the map as written.
inline GameData WriteBigTmxGame(const std::filesystem::path& root, int side) {
  WriteBenchAsset(root, "autoexec.skr", "BEGIN\r\nEND");
  GameData g;
  g.GameRoot = root;
  g.TilesetName = "big.tle";
  g.TilesetBitmap = "big.bmp";
  g.TileWidth = g.TileHeight = 16;
  QImage tiles(256, 256, QImage::Format_RGB32);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) tiles.setPixel(x, y, static_cast<QRgb>(x * 0x010203 + y * 0x030201));
  for (int i = 0; i < 256; ++i)
    g.Tiles.Add({static_cast<Integer>(i % 16 * 16), static_cast<Integer>(i / 16 * 16),
                 static_cast<Integer>(i % 8 == 0 ? i + 2 : i + 1)});
  WriteBenchAsset(root, "big.bmp", BmpBytes(tiles));
  WriteBenchAsset(root, "big.tle", EncodeTileset(g));
  g.DoodadSetName = "big.doo";
  g.DoodadBitmap = "dinge.bmp";
  QImage d(256, 64, QImage::Format_RGB32);
  d.fill(0xFFFFFF);
  for (int i = 0; i < 8; ++i) {
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 16; ++x) {
        d.setPixel(i * 32 + x, y, (x + y) % 2 ? 0x000000 : 0x80FF40);
        d.setPixel(i * 32 + 16 + x, y, (x + y) % 2 ? 0xFFFFFF : 0x000000);
      }
    g.Doodads.Add({static_cast<Integer>(i * 32), 0, static_cast<Integer>(i * 32 + 16), 0, 16, 32,
                   static_cast<Integer>(i + 1)});
  }
  WriteBenchAsset(root, "dinge.bmp", BmpBytes(d));
  WriteBenchAsset(root, "big.doo", EncodeDoodadSet(g));
  g.MapName = "big.map";
  g.MapWidth = g.MapHeight = static_cast<Integer>(side);
  g.MapCells.Reset(side, side);
  std::mt19937 rng(7);
  for (auto& c : g.MapCells.cells) {
    c.Tile = static_cast<Integer>(1 + rng() % 256);
    if (rng() % 10 == 0) c.Doodad = static_cast<Integer>(1 + rng() % 8);
  }
  WriteBenchAsset(root, "big.map", EncodeMap(g));
  return g;
}
