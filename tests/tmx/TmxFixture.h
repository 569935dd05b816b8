// A small game for the TMX exchange tests: animated tiles, doodads with masks that reach over
// their cells, event cells, and helpers to run Tiled's programs and compare pictures.
#pragma once
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gamedata/AssetFiles.h"
#include "gamedata/GameData.h"
#include "gamedata/GameFolder.h"
#include "support/TempDir.h"
#include "tmx/TmxPictures.h"

// The tile set: 16 x 16 tiles on a grid of 4 columns (or, irregular, with a gap Tiled's grid
// cannot describe), each its own colour with a dot that shows where it was cut.
struct TmxGame {
  TempDir dir;
  std::filesystem::path root = dir.path() / "spiel";

  explicit TmxGame(bool irregular = false, bool withDoodads = true) {
    std::filesystem::create_directories(root);
    dir.Write("spiel/autoexec.skr", "BEGIN\r\nEND");
    GameData g;
    g.GameRoot = root;
    g.TilesetName = "tiles\\kacheln.tle";
    g.TilesetBitmap = "bilder\\kacheln.bmp";
    g.TileWidth = g.TileHeight = 16;
    const int anims[] = {1, 3, 4, 2, 6, 5, 2};
    QImage tiles(irregular ? 80 : 64, 32, QImage::Format_RGB32);
    tiles.fill(0x202020);
    for (int i = 0; i < 7; ++i) {
      int x = (i % 4) * 16, y = (i / 4) * 16;
      if (irregular && i >= 2) x += 16 * (i / 4 == 0 ? 1 : 0);
      for (int yy = 0; yy < 16; ++yy)
        for (int xx = 0; xx < 16; ++xx)
          tiles.setPixel(x + xx, y + yy, xx == i && yy == 2 * i ? 0xFFFFFF : 0x103050u + 0x1F0A00u * (i + 1));
      g.Tiles.Add(Tile{static_cast<Integer>(x), static_cast<Integer>(y), static_cast<Integer>(anims[i])});
    }
    Write(g.TilesetBitmap, BmpBytes(tiles));
    Write(g.TilesetName, EncodeTileset(g));

    g.MapName = "karte.map";
    g.MapWidth = 6;
    g.MapHeight = 5;
    g.MapCells.Reset(6, 5);
    for (int y = 1; y <= 5; ++y)
      for (int x = 1; x <= 6; ++x) g.MapCells(x, y).Tile = static_cast<Integer>(1 + (x * 3 + y) % 7);
    if (withDoodads) {
      g.DoodadSetName = "dinge.doo";
      g.DoodadBitmap = "bilder\\dinge.bmp";
      // Pictures in the top row, masks in the bottom row of a 128 x 64 bitmap.
      QImage d(128, 64, QImage::Format_RGB32);
      d.fill(0x000000);
      struct Sprite { int x, w, h, anim; QRgb colour; };
      const Sprite sprites[] = {{0, 16, 32, 1, 0xC04020}, {16, 32, 16, 2, 0x20C040},
                                {48, 16, 16, 4, 0x4020C0}, {64, 16, 16, 3, 0xE0E020}};
      for (int i = 0; i < 4; ++i) {
        const Sprite& s = sprites[i];
        for (int yy = 0; yy < s.h; ++yy)
          for (int xx = 0; xx < s.w; ++xx) {
            const bool opaque = (xx + yy) % 3 != 0 && xx > 1;
            d.setPixel(s.x + xx, yy, opaque ? s.colour + static_cast<QRgb>(xx) : 0x000000);
            d.setPixel(s.x + xx, 32 + yy, opaque ? 0x000000 : 0xFFFFFF);
          }
        g.Doodads.Add(Doodad{static_cast<Integer>(s.x), 0, static_cast<Integer>(s.x), 32,
                             static_cast<Integer>(s.w), static_cast<Integer>(s.h), static_cast<Integer>(s.anim)});
      }
      // A doodad without area: it draws nothing, but it is an entry of the set all the same.
      g.Doodads.Add(Doodad{0, 0, 0, 0, 0, 0, 5});
      Write(g.DoodadBitmap, BmpBytes(d));
      Write(g.DoodadSetName, EncodeDoodadSet(g));
      g.MapCells(1, 1).Doodad = 1;  // reaches above the map
      g.MapCells(6, 2).Doodad = 2;  // reaches beyond its right edge
      g.MapCells(3, 3).Doodad = 3;
      g.MapCells(3, 4).Doodad = 1;  // covers the doodad above it
      g.MapCells(4, 4).Doodad = 4;
    }
    Write(g.MapName, EncodeMap(g));

    g.EventMapName = "karte.evn";
    g.EventMapMapName = "KARTE.map";
    g.EventCells.Reset(6, 5);
    g.EventCells(2, 2).EnterScript = "skripte\\Br\xFC" "cke.skr";
    g.EventCells(2, 2).Walkable = true;
    g.EventCells(5, 1).Box = true;
    g.EventCells(1, 5).Walkable = true;
    g.EventCells(4, 3).UseScript = "a.skr";
    g.EventCells(4, 3).LeaveScript = "b.skr";
    g.EventCells(4, 3).PushScript = "c.skr";
    Write(g.EventMapName, EncodeEventMap(g));
  }

  void Write(const std::string& name, const std::string& bytes) const { WriteAssetFile(root, name, bytes); }
  std::string Read(const std::string& name) const {
    std::string b;
    ReadAssetFile(root, name, b);
    return b;
  }
};

// An empty game to import into.
struct EmptyGame {
  TempDir dir;
  std::filesystem::path root = dir.path();
  EmptyGame() { dir.Write("autoexec.skr", "BEGIN\r\nEND"); }
  std::string Read(const std::string& name) const {
    std::string b;
    ReadAssetFile(root, name, b);
    return b;
  }
  // The files in the game, relative, sorted.
  std::vector<std::string> Files() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root))
      if (e.is_regular_file()) out.push_back(std::filesystem::relative(e.path(), root).string());
    std::sort(out.begin(), out.end());
    return out;
  }
};

// Runs one of Tiled's programs offscreen; false (with its output in log) when it fails.
inline bool RunTiled(const QString& program, const QStringList& args, QString* log = nullptr) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, args);
  const bool done = p.waitForFinished(120000);
  if (log) *log = QString::fromLocal8Bit(p.readAll());
  return done && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A picture as it shows over the black of the map view, for comparing Tiled's pictures.
inline QImage OverBlack(const QImage& img) { return CutPicture(img, 0, 0, img.width(), img.height()); }

// The number of pixels in which two pictures of the same size differ; -1 for different sizes.
inline long long DifferentPixels(const QImage& a, const QImage& b, QPoint* first = nullptr) {
  if (a.size() != b.size()) return -1;
  const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
  long long n = 0;
  for (int j = 0; j < x.height(); ++j)
    for (int i = 0; i < x.width(); ++i)
      if ((x.pixel(i, j) & 0xFFFFFF) != (y.pixel(i, j) & 0xFFFFFF)) {
        if (n++ == 0 && first) *first = {i, j};
      }
  return n;
}

// The largest difference of one colour channel between two pictures of the same size, as they
// show over black; -1 for different sizes.
inline int LargestChannelDifference(const QImage& a, const QImage& b, QPoint* at = nullptr) {
  if (a.size() != b.size()) return -1;
  const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
  int most = 0;
  for (int j = 0; j < x.height(); ++j)
    for (int i = 0; i < x.width(); ++i) {
      const QRgb p = x.pixel(i, j), q = y.pixel(i, j);
      const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
      if (d > most) {
        most = d;
        if (at) *at = {i, j};
      }
    }
  return most;
}

// What tmxrasterizer draws of a TMX map at zoom 1, over black, with the named layers hidden.
inline QImage Rasterized(const std::filesystem::path& tmx, const std::filesystem::path& png,
                         const QStringList& hidden = {}, QString* log = nullptr) {
  QStringList args;
  for (const QString& layer : hidden) args << "--hide-layer" << layer;
  args << QString::fromStdString(tmx.string()) << QString::fromStdString(png.string());
  if (!RunTiled("tmxrasterizer", args, log)) return {};
  return OverBlack(QImage(QString::fromStdString(png.string())));
}
