// The TMX reader's second half: tilesets, layers and objects into the game's assets.
#include "tmx/TmxImport.h"

#include <QImage>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <thread>
#include <tuple>

#include "gamedata/AssetFiles.h"
#include "gamedata/Encoding.h"
#include "gamedata/FileBatch.h"
#include "gamedata/GameFolder.h"
#include "gamedata/SafeFile.h"
#include "gamedata/TerrainFile.h"
#include "gamedata/Text.h"
#include "tmx/MemoryRoom.h"
#include "parallel/RunInParallel.h"
#include "tmx/TmxPictures.h"

namespace {

namespace n = tmxnames;

constexpr int kMaxEntries = 32767;
constexpr long long kMaxBitmapPixels = 1LL << 28;
// Fewer cells than this are not worth a thread of their own.
constexpr size_t kCellsPerThread = 1 << 18;
// Width of the rows that pictures without a place of their own are packed into.
constexpr int kPackWidth = 1024;

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::optional<int> IntValue(const std::string& s) {
  int v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<int> IntProperty(const TmxProperties& p, const char* name) {
  auto it = p.find(name);
  if (it == p.end()) return std::nullopt;
  return IntValue(it->second);
}

// Whether two asset names name one file: case and the kind of slash do not matter.
bool SameFile(std::string a, std::string b) {
  std::replace(a.begin(), a.end(), '\\', '/');
  std::replace(b.begin(), b.end(), '\\', '/');
  return EqualsNoCase(a, b);
}

// Why an asset name (game text) cannot name a file the games could have: empty parts, parts
// of blanks or dots only, control characters, the characters Windows keeps out of file names,
// and blanks or dots at a part's end, which Windows drops. "" when it can.
std::string NameFault(std::string_view name) {
  if (name.empty()) return "ist leer";
  size_t from = 0;
  while (true) {
    const size_t to = name.find_first_of("\\/", from);
    const std::string_view part = name.substr(from, to == std::string_view::npos ? std::string_view::npos : to - from);
    if (part == "..") {
      // Left to the rule that keeps names inside the game folder, which names it so.
    } else if (part.find_first_not_of(" .") == std::string_view::npos)
      return part.empty() ? "hat einen leeren Teil" : "hat einen Teil nur aus Leerzeichen oder Punkten";
    else if (part.back() == ' ' || part.back() == '.') return "hat einen Teil, der auf ein Leerzeichen oder einen Punkt endet";
    for (const char c : part) {
      const auto u = static_cast<unsigned char>(c);
      if (u < 0x20 || u == 0x7F) return "enthält ein Steuerzeichen";
      if (std::string_view("<>:\"|?*").find(c) != std::string_view::npos)
        return std::string("enthält das Zeichen ") + c + ", das Windows in Dateinamen nicht zulässt";
    }
    if (to == std::string_view::npos) return {};
    from = to + 1;
  }
}

// One entry of a tileset or doodad set to be: a tile of a TMX tileset.
struct Source {
  int tileset = 0, id = 0;
  bool operator<(const Source& o) const { return tileset != o.tileset ? tileset < o.tileset : id < o.id; }
};

class Builder {
 public:
  Builder(const TmxDocument& doc, TmxImportedAssets& out, std::string& error) : doc_(doc), out_(out), error_(error) {}

  bool Fail(std::string why) {
    error_ = std::move(why);
    return false;
  }

  bool Run(std::string_view name) {
    GameData& g = out_.data;
    std::string mapName(name);
    if (!EndsWithNoCase(mapName, ".map")) mapName += ".map";
    const std::string base = mapName.substr(0, mapName.size() - 4);
    if (const std::string why = NameFault(base); !why.empty())
      return Fail("der Name der Karte " + Quote(Cp1252ToUtf8(name)) + " " + why);
    if (!Name(n::TilesetName, base + ".tle", g.TilesetName) ||
        !Name(n::TilesetBitmap, base + ".bmp", g.TilesetBitmap) ||
        !Name(n::DoodadSetName, base + ".doo", dooName_) ||
        !Name(n::DoodadBitmap, base + "-doodads.bmp", dooBitmap_) ||
        !Name(n::EventMapName, base + ".evn", evnName_))
      return false;
    g.MapName = mapName;
    g.TileWidth = static_cast<Integer>(doc_.tileWidth);
    g.TileHeight = static_cast<Integer>(doc_.tileHeight);
    g.MapWidth = static_cast<Integer>(doc_.width);
    g.MapHeight = static_cast<Integer>(doc_.height);
    g.MapCells.Reset(doc_.width, doc_.height);
    return Tiles() && Doodads() && Events();
  }

 private:
  // A name the map's properties keep, in the games' text, or the fallback.
  bool Name(const char* property, const std::string& fallback, std::string& out) {
    auto it = doc_.properties.find(property);
    if (it == doc_.properties.end()) {
      out = fallback;
      return true;
    }
    return FileName(it->second, property, out);
  }

  bool Text(const std::string& utf8, const std::string& what, std::string& out) {
    auto t = Utf8ToCp1252(utf8);
    if (!t) return Fail("der Wert von " + Quote(what) + " hat Zeichen, die Windows-1252 nicht kennt: " + Quote(utf8));
    if (t->size() > 255) return Fail("der Name in " + Quote(what) + " ist länger als 255 Zeichen");
    out = std::move(*t);
    return true;
  }

  // A file name the map's properties keep.
  bool FileName(const std::string& utf8, const std::string& what, std::string& out) {
    if (!Text(utf8, what, out)) return false;
    if (const std::string why = NameFault(out); !why.empty())
      return Fail("der Name in " + Quote(what) + " " + why + ": " + Quote(utf8));
    return true;
  }

  const QImage& Picture(const std::string& path) {
    auto it = images_.find(path);
    if (it != images_.end()) return it->second;
    // Read as a regular file first: a picture of any other kind (a FIFO that no one writes
    // to) would hold the import up for good.
    QImage img;
    std::string bytes;
    if (ReadWholeFile(path, bytes) && bytes.size() <= static_cast<size_t>(std::numeric_limits<int>::max()))
      img.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
    if (!img.isNull()) img = img.convertToFormat(QImage::Format_ARGB32);
    return images_.emplace(path, std::move(img)).first->second;
  }

  // The picture of one TMX tile, or a null image with error set.
  bool TilePicture(const Source& s, QImage& out) {
    const TmxTileset& ts = doc_.tilesets[static_cast<size_t>(s.tileset)];
    const std::string& path = ts.IsCollection() ? ts.Tile(s.id)->image : ts.image;
    const QImage& img = Picture(path);
    if (img.isNull()) return Fail("das Bild " + Quote(path) + " fehlt oder ist unlesbar");
    if (ts.IsCollection()) {
      out = img;
      return true;
    }
    int x = 0, y = 0;
    Place(ts, img, s.id, x, y);
    if (x + ts.tileWidth > img.width() || y + ts.tileHeight > img.height())
      return Fail("die Kachel " + std::to_string(s.id) + " liegt außerhalb des Bildes " + Quote(path));
    out = img.copy(x, y, ts.tileWidth, ts.tileHeight);
    return true;
  }

  // Where Tiled cuts tile id from an image tileset.
  static int Columns(const TmxTileset& ts, const QImage& img) {
    return std::max(1, (img.width() - ts.margin + ts.spacing) / (ts.tileWidth + ts.spacing));
  }
  static void Place(const TmxTileset& ts, const QImage& img, int id, int& x, int& y) {
    const int cols = Columns(ts, img);
    x = ts.margin + (id % cols) * (ts.tileWidth + ts.spacing);
    y = ts.margin + (id / cols) * (ts.tileHeight + ts.spacing);
  }

  // The successor of entry s among the entries numbered by number: its Anim property, or the
  // second frame of its animation, or itself.
  bool Successor(const Source& s, const std::map<Source, int>& number, Integer& anim) {
    const TmxTileset& ts = doc_.tilesets[static_cast<size_t>(s.tileset)];
    const TmxTile* t = ts.Tile(s.id);
    anim = static_cast<Integer>(number.at(s));
    if (!t) return true;
    if (auto a = IntProperty(t->properties, n::Anim)) {
      anim = static_cast<Integer>(std::clamp(*a, -32768, 32767));
      return true;
    }
    if (t->frames.empty()) return true;
    if (t->frames[0] != s.id)
      return Fail("die Animation der Kachel " + std::to_string(s.id) + " im Tileset " + Quote(ts.name) +
                  " beginnt nicht mit der Kachel selbst; das lässt sich nicht übernehmen");
    if (t->frames.size() < 2) return true;
    auto it = number.find(Source{s.tileset, t->frames[1]});
    if (it == number.end())
      return Fail("die Animation der Kachel " + std::to_string(s.id) + " im Tileset " + Quote(ts.name) +
                  " zeigt eine Kachel, die es nicht gibt");
    anim = static_cast<Integer>(it->second);
    return true;
  }

  // The entries of a set made of whole tilesets, numbered from 1 in gid order.
  bool Number(const std::set<int>& tilesets, std::vector<Source>& list, std::map<Source, int>& number,
              const char* what) {
    for (int i : tilesets)
      for (int id : doc_.tilesets[static_cast<size_t>(i)].Ids()) {
        list.push_back({i, id});
        number[{i, id}] = static_cast<int>(list.size());
      }
    if (static_cast<int>(list.size()) > kMaxEntries)
      return Fail(std::string("mehr als 32767 ") + what + " lassen sich nicht übernehmen");
    return true;
  }

  static bool HasAll(const TmxProperties& p, std::initializer_list<const char*> names) {
    for (const char* name : names)
      if (!IntProperty(p, name)) return false;
    return true;
  }

  bool NewBitmap(const TmxTileset& ts, int w, int h, QImage& bmp, const char* what) {
    if (w < 1 || h < 1 || w > kMaxEntries || h > kMaxEntries || 1LL * w * h > kMaxBitmapPixels)
      return Fail(std::string("das Bild ") + what + " im Tileset " + Quote(ts.name) + " hätte eine ungültige Größe");
    bmp = QImage(w, h, QImage::Format_RGB32);
    bmp.fill(Qt::black);
    return true;
  }

  bool Tiles() {
    GameData& g = out_.data;
    const TmxTileLayer& layer = doc_.tileLayers[0];
    // The tilesets the cells use, and the first empty cell: runs of cells on all cores.
    const size_t runs = RunsFor(layer.gids.size(), kCellsPerThread);
    std::vector<std::vector<char>> usedBy(runs, std::vector<char>(doc_.tilesets.size()));
    std::vector<size_t> empty(runs, layer.gids.size());
    RunInParallel(runs, [&](size_t t) {
      uint32_t lo = 1, hi = 0;
      for (size_t i = layer.gids.size() * t / runs; i < layer.gids.size() * (t + 1) / runs; ++i) {
        const uint32_t gid = layer.gids[i];
        if (gid >= lo && gid < hi) continue;  // the tileset of the cell before
        if (gid == 0) {
          empty[t] = i;
          return;
        }
        const int k = doc_.Find(gid)->first;
        usedBy[t][static_cast<size_t>(k)] = 1;
        std::tie(lo, hi) = doc_.GidRange(k);
      }
    });
    for (const size_t i : empty)
      if (i < layer.gids.size())
        return Fail("die Kachelebene " + Quote(layer.name) + " hat eine leere Zelle (" +
                    std::to_string(i % static_cast<size_t>(doc_.width) + 1) + ", " +
                    std::to_string(i / static_cast<size_t>(doc_.width) + 1) +
                    "); jede Zelle der Karte braucht eine Kachel");
    std::set<int> used;
    for (const std::vector<char>& u : usedBy)
      for (size_t i = 0; i < u.size(); ++i)
        if (u[i]) used.insert(static_cast<int>(i));
    std::vector<Source> list;
    std::map<Source, int> number;
    if (!Number(used, list, number, "Kacheln")) return false;
    Terrains(used, number);
    for (int i : used) {
      const TmxTileset& ts = doc_.tilesets[static_cast<size_t>(i)];
      if (!ts.IsCollection() && (ts.tileWidth != doc_.tileWidth || ts.tileHeight != doc_.tileHeight))
        return SizeFail(ts);
    }
    g.Tiles.Clear();
    QImage bmp;
    const TmxTileset& first = doc_.tilesets[static_cast<size_t>(*used.begin())];
    if (used.size() == 1 && !first.IsCollection()) {
      // One picture cut on a grid: the picture itself becomes the bitmap.
      const QImage& img = Picture(first.image);
      if (img.isNull()) return Fail("das Bild " + Quote(first.image) + " fehlt oder ist unlesbar");
      if (!NewBitmap(first, img.width(), img.height(), bmp, "der Kacheln")) return false;
      PlaceTile(bmp, img, 0, 0);
      for (const Source& s : list) {
        int x = 0, y = 0;
        Place(first, img, s.id, x, y);
        if (x + first.tileWidth > img.width() || y + first.tileHeight > img.height())
          return Fail("die Kachel " + std::to_string(s.id) + " liegt außerhalb des Bildes " + Quote(first.image));
        g.Tiles.Add(Tile{static_cast<Integer>(x), static_cast<Integer>(y), 0});
      }
    } else {
      std::vector<QImage> pictures;
      for (const Source& s : list) {
        QImage p;
        if (!TilePicture(s, p)) return false;
        if (p.width() != doc_.tileWidth || p.height() != doc_.tileHeight)
          return SizeFail(doc_.tilesets[static_cast<size_t>(s.tileset)]);
        pictures.push_back(std::move(p));
      }
      // Back to the places the pictures were cut from, where the tileset remembers them.
      bool placed = used.size() == 1 && HasAll(first.properties, {n::BitmapWidth, n::BitmapHeight});
      for (const Source& s : list)
        placed = placed && HasAll(first.Tile(s.id)->properties, {n::X, n::Y});
      if (placed) {
        if (!NewBitmap(first, *IntProperty(first.properties, n::BitmapWidth),
                       *IntProperty(first.properties, n::BitmapHeight), bmp, "der Kacheln"))
          return false;
        for (size_t i = 0; i < list.size(); ++i) {
          const TmxProperties& p = first.Tile(list[i].id)->properties;
          const int x = *IntProperty(p, n::X), y = *IntProperty(p, n::Y);
          if (x < -32768 || y < -32768 || x > 32767 || y > 32767)
            return Fail("eine Kachel im Tileset " + Quote(first.name) + " hat eine ungültige Lage");
          PlaceTile(bmp, pictures[i], x, y);
          g.Tiles.Add(Tile{static_cast<Integer>(x), static_cast<Integer>(y), 0});
        }
      } else {
        const int cols = std::max(1, kPackWidth / doc_.tileWidth);
        const int rows = (static_cast<int>(list.size()) + cols - 1) / cols;
        if (!NewBitmap(first, cols * doc_.tileWidth, rows * doc_.tileHeight, bmp, "der Kacheln")) return false;
        for (size_t i = 0; i < list.size(); ++i) {
          const int x = static_cast<int>(i) % cols * doc_.tileWidth, y = static_cast<int>(i) / cols * doc_.tileHeight;
          PlaceTile(bmp, pictures[i], x, y);
          g.Tiles.Add(Tile{static_cast<Integer>(x), static_cast<Integer>(y), 0});
        }
      }
    }
    for (size_t i = 0; i < list.size(); ++i)
      if (!Successor(list[i], number, g.Tiles[static_cast<int>(i) + 1].Anim)) return false;
    g.TileFrames = g.Tiles;
    out_.tileBitmap = BmpBytes(bmp);
    const std::vector<Integer> byGid = GidTable(number);
    RunInParallel(runs, [&](size_t t) {
      const size_t begin = layer.gids.size() * t / runs, end = layer.gids.size() * (t + 1) / runs;
      if (byGid.empty()) {
        for (size_t i = begin; i < end; ++i)
          g.MapCells.cells[i].Tile = static_cast<Integer>(EntryOf(byGid, number, layer.gids[i]));
      } else {
        // Every gid of the layer is in the table: its tilesets are the ones numbered.
        for (size_t i = begin; i < end; ++i) g.MapCells.cells[i].Tile = byGid[layer.gids[i]];
      }
    });
    return true;
  }

  // The corner wangsets of the tilesets in use become the tileset's terrains.
  void Terrains(const std::set<int>& used, const std::map<Source, int>& number) {
    std::vector<std::pair<int, const TmxTerrains*>> sets;
    for (int i : used) sets.push_back({i, &doc_.tilesets[static_cast<size_t>(i)].terrains});
    out_.data.TilesetTerrains = BuildTmxTerrains(
        sets,
        [&number](int tileset, int id) {
          auto it = number.find(Source{tileset, id});
          return it == number.end() ? 0 : it->second;
        },
        out_.warnings);
  }

  // A table from gid to entry number for EntryOf: the gids of one map are few, unless a
  // tileset starts far up; then the table stays empty and each gid finds its tileset.
  std::vector<Integer> GidTable(const std::map<Source, int>& number) const {
    std::vector<Integer> byGid;
    if (number.empty()) return byGid;
    const auto last = number.rbegin()->first;
    if (doc_.tilesets[static_cast<size_t>(last.tileset)].firstGid + last.id > (1 << 22)) return byGid;
    for (const auto& [src, k] : number) {
      const size_t gid = static_cast<size_t>(doc_.tilesets[static_cast<size_t>(src.tileset)].firstGid) +
                         static_cast<size_t>(src.id);
      if (gid >= byGid.size()) byGid.resize(gid + 1);
      byGid[gid] = static_cast<Integer>(k);
    }
    return byGid;
  }

  // The entry number of a gid that names one of the numbered entries.
  int EntryOf(const std::vector<Integer>& byGid, const std::map<Source, int>& number, uint32_t gid) const {
    if (gid < byGid.size()) return byGid[gid];
    const auto f = doc_.Find(gid);
    return number.at({f->first, f->second});
  }

  bool SizeFail(const TmxTileset& ts) {
    return Fail("das Tileset " + Quote(ts.name) + " hat Kacheln einer anderen Größe als die Karte (" +
                std::to_string(doc_.tileWidth) + " x " + std::to_string(doc_.tileHeight) +
                "); Kacheln verschiedener Größe lassen sich nicht übernehmen");
  }

  // Where the doodads come from: the second tile layer or the one object layer of tile objects.
  struct Placement {
    int x, y;
    uint32_t gid;
    const TmxObject* object = nullptr;  // a tile object, whose size must be its picture's
  };

  bool DoodadPlacements(std::vector<Placement>& places, std::set<int>& used) {
    const TmxObjectLayer* objects = nullptr;
    for (const TmxObjectLayer& l : doc_.objectLayers) {
      if (l.name == n::EventLayer) continue;
      bool tiles = false;
      for (const TmxObject& o : l.objects) {
        if (!o.gid)
          return Fail("die Objektebene " + Quote(l.name) + " hat ein Objekt ohne Kachel; nur Kachelobjekte werden zu Doodads");
        tiles = true;
      }
      if (!tiles) continue;
      if (objects || doc_.tileLayers.size() > 1)
        return Fail("die Karte hat mehr als eine Ebene für Doodads (" + Quote(l.name) + ")");
      objects = &l;
    }
    if (doc_.tileLayers.size() > 1) {
      const TmxTileLayer& layer = doc_.tileLayers[1];
      for (size_t i = 0; i < layer.gids.size(); ++i)
        if (layer.gids[i])
          places.push_back({static_cast<int>(i % static_cast<size_t>(doc_.width)) + 1,
                            static_cast<int>(i / static_cast<size_t>(doc_.width)) + 1, layer.gids[i]});
    } else if (objects) {
      places.reserve(objects->objects.size());
      for (const TmxObject& o : objects->objects) {
        const double cx = o.x / doc_.tileWidth, cy = o.y / doc_.tileHeight;
        if (cx != std::floor(cx) || cy != std::floor(cy) || cx < 0 || cy < 1 || cx >= doc_.width || cy > doc_.height)
          return Fail("ein Kachelobjekt in " + Quote(objects->name) + " bei " + std::to_string(o.x) + ", " +
                      std::to_string(o.y) + " steht nicht mit der linken unteren Ecke auf einer Zelle der Karte");
        places.push_back({static_cast<int>(cx) + 1, static_cast<int>(cy), o.gid, &o});
      }
    }
    std::vector<char> usedBy(doc_.tilesets.size());
    uint32_t lo = 1, hi = 0;
    for (const Placement& p : places) {
      if (p.gid >= lo && p.gid < hi) continue;  // the tileset of the doodad before
      const int k = doc_.Find(p.gid)->first;
      usedBy[static_cast<size_t>(k)] = 1;
      std::tie(lo, hi) = doc_.GidRange(k);
    }
    for (size_t i = 0; i < usedBy.size(); ++i)
      if (usedBy[i]) used.insert(static_cast<int>(i));
    return true;
  }

  bool Doodads() {
    GameData& g = out_.data;
    std::vector<Placement> places;
    std::set<int> used;
    if (!DoodadPlacements(places, used)) return false;
    for (size_t i = 0; i < doc_.tilesets.size(); ++i)
      if (doc_.tilesets[i].properties.count(n::Doodads)) used.insert(static_cast<int>(i));
    if (used.empty()) return true;
    g.DoodadSetName = dooName_;
    g.DoodadBitmap = dooBitmap_;
    std::vector<Source> list;
    std::map<Source, int> number;
    if (!Number(used, list, number, "Doodads")) return false;
    std::vector<QImage> pictures;
    g.Doodads.Clear();
    for (const Source& s : list) {
      QImage p;
      if (!TilePicture(s, p)) return false;
      const TmxTile* t = doc_.tilesets[static_cast<size_t>(s.tileset)].Tile(s.id);
      Doodad d;
      d.Width = static_cast<Integer>(std::min(p.width(), kMaxEntries));
      d.Height = static_cast<Integer>(std::min(p.height(), kMaxEntries));
      if (t) {
        if (auto w = IntProperty(t->properties, "Width")) d.Width = static_cast<Integer>(std::clamp(*w, 0, kMaxEntries));
        if (auto h = IntProperty(t->properties, "Height")) d.Height = static_cast<Integer>(std::clamp(*h, 0, kMaxEntries));
      }
      g.Doodads.Add(d);
      pictures.push_back(std::move(p));
    }
    const TmxTileset& first = doc_.tilesets[static_cast<size_t>(*used.begin())];
    bool placed = used.size() == 1 && first.IsCollection() && HasAll(first.properties, {n::BitmapWidth, n::BitmapHeight});
    for (const Source& s : list) placed = placed && HasAll(first.Tile(s.id)->properties, {n::X, n::Y, n::MaskX, n::MaskY});
    QImage bmp;
    if (placed) {
      if (!NewBitmap(first, *IntProperty(first.properties, n::BitmapWidth), *IntProperty(first.properties, n::BitmapHeight),
                     bmp, "der Doodads"))
        return false;
      for (size_t i = 0; i < list.size(); ++i) {
        const TmxProperties& p = first.Tile(list[i].id)->properties;
        Doodad& d = g.Doodads[static_cast<int>(i) + 1];
        d.X = static_cast<Integer>(std::clamp(*IntProperty(p, n::X), -32768, 32767));
        d.Y = static_cast<Integer>(std::clamp(*IntProperty(p, n::Y), -32768, 32767));
        d.MaskX = static_cast<Integer>(std::clamp(*IntProperty(p, n::MaskX), -32768, 32767));
        d.MaskY = static_cast<Integer>(std::clamp(*IntProperty(p, n::MaskY), -32768, 32767));
      }
    } else {
      // Picture and mask side by side, packed row by row.
      int x = 0, y = 0, rowH = 0, w = 1;
      for (int i = 1; i <= g.DoodadCount(); ++i) {
        Doodad& d = g.Doodads[i];
        if (x > 0 && x + 2 * d.Width > kPackWidth) {
          y += rowH;
          x = rowH = 0;
        }
        if (x + 2 * d.Width > kMaxEntries || y + d.Height > kMaxEntries)
          return Fail("die Doodads passen nicht in ein Bild von höchstens 32767 x 32767 Pixeln");
        d.X = static_cast<Integer>(x);
        d.Y = static_cast<Integer>(y);
        d.MaskX = static_cast<Integer>(x + d.Width);
        d.MaskY = static_cast<Integer>(y);
        x += 2 * d.Width;
        w = std::max(w, x);
        rowH = std::max<int>(rowH, d.Height);
      }
      if (!NewBitmap(first, w, std::max(1, y + rowH), bmp, "der Doodads")) return false;
    }
    for (int i = 1; i <= g.DoodadCount(); ++i) PlaceSprite(bmp, pictures[static_cast<size_t>(i) - 1], g.Doodads[i]);
    for (size_t i = 0; i < list.size(); ++i)
      if (!Successor(list[i], number, g.Doodads[static_cast<int>(i) + 1].Anim)) return false;
    for (int i = 1; i <= g.DoodadCount(); ++i)
      if (g.Doodads[i] == Doodad{})
        return Fail("das Doodad " + std::to_string(i) + " hätte nur Nullen und ließe sich nicht speichern");
    g.DoodadFrames = g.Doodads;
    out_.doodadBitmap = BmpBytes(bmp);
    const std::vector<Integer> byGid = GidTable(number);
    for (const Placement& p : places) {
      const int d = EntryOf(byGid, number, p.gid);
      const Doodad& dd = g.Doodads[d];
      if (p.object && p.object->hasSize && (p.object->width != dd.Width || p.object->height != dd.Height))
        return Fail("das Kachelobjekt auf Zelle " + std::to_string(p.x) + ", " + std::to_string(p.y) +
                    " ist gestreckt; Doodads werden in ihrer eigenen Größe gezeichnet");
      MapCell& c = g.MapCells(p.x, p.y);
      if (c.Doodad != 0)
        return Fail("die Zelle " + std::to_string(p.x) + ", " + std::to_string(p.y) +
                    " hätte zwei Doodads; eine Zelle trägt höchstens eins");
      c.Doodad = static_cast<Integer>(d);
    }
    return true;
  }

  bool Bool(const std::string& v, const std::string& what, bool& out) {
    if (v == "true" || v == "1") out = true;
    else if (v == "false" || v == "0" || v.empty()) out = false;
    else return Fail("die Eigenschaft " + Quote(what) + " ist weder true noch false: " + Quote(v));
    return true;
  }

  bool Events() {
    GameData& g = out_.data;
    const TmxObjectLayer* layer = nullptr;
    for (const TmxObjectLayer& l : doc_.objectLayers)
      if (l.name == n::EventLayer) {
        if (layer) return Fail("die Karte hat zwei Ebenen " + Quote(n::EventLayer));
        layer = &l;
      }
    if (!layer) return true;
    g.EventMapName = evnName_;
    g.EventMapMapName = g.MapName;
    // The event map's own spelling of its map's name, where it names the same file.
    auto kept = doc_.properties.find(n::EventMapMapName);
    if (kept != doc_.properties.end() && Utf8ToCp1252(kept->second) &&
        SameFile(*Utf8ToCp1252(kept->second), g.MapName))
      g.EventMapMapName = *Utf8ToCp1252(kept->second);
    g.EventCells.Reset(doc_.width, doc_.height);
    std::vector<bool> seen(g.EventCells.cells.size());
    for (const TmxObject& o : layer->objects) {
      const double cx = (o.x + o.width / 2) / doc_.tileWidth, cy = (o.y + o.height / 2) / doc_.tileHeight;
      if (!(cx >= 0 && cy >= 0 && cx < doc_.width && cy < doc_.height))
        return Fail("ein Event-Objekt bei " + std::to_string(o.x) + ", " + std::to_string(o.y) + " liegt außerhalb der Karte");
      const int x = static_cast<int>(cx) + 1, y = static_cast<int>(cy) + 1;
      const size_t k = static_cast<size_t>(y - 1) * doc_.width + (x - 1);
      if (seen[k])
        return Fail("die Zelle " + std::to_string(x) + ", " + std::to_string(y) + " hat zwei Event-Objekte");
      seen[k] = true;
      EventCell& e = g.EventCells(x, y);
      for (const auto& [key, value] : layer->PropertiesOf(o)) {
        bool ok = true;
        if (key == n::Enter) ok = Text(value, key, e.EnterScript);
        else if (key == n::Leave) ok = Text(value, key, e.LeaveScript);
        else if (key == n::Use) ok = Text(value, key, e.UseScript);
        else if (key == n::Push) ok = Text(value, key, e.PushScript);
        else if (key == n::Walkable) ok = Bool(value, key, e.Walkable);
        else if (key == n::Box) ok = Bool(value, key, e.Box);
        else
          return Fail("das Event-Objekt auf Zelle " + std::to_string(x) + ", " + std::to_string(y) +
                      " hat die unbekannte Eigenschaft " + Quote(key));
        if (!ok) return false;
      }
    }
    return true;
  }

  const TmxDocument& doc_;
  TmxImportedAssets& out_;
  std::string& error_;
  std::string dooName_, dooBitmap_, evnName_;
  std::map<std::string, QImage> images_;
};

// Two bitmap files that show the same pixels: a bitmap written by another program differs in
// its header, not in what the game shows.
bool SamePicture(const std::string& a, const std::string& b) {
  QImage x, y;
  if (!x.loadFromData(reinterpret_cast<const uchar*>(a.data()), static_cast<int>(a.size())) ||
      !y.loadFromData(reinterpret_cast<const uchar*>(b.data()), static_cast<int>(b.size())))
    return false;
  return x.convertToFormat(QImage::Format_RGB32) == y.convertToFormat(QImage::Format_RGB32);
}

struct Planned {
  std::string name;
  std::string bytes;
  bool picture;  // a bitmap, the same when its pixels are
};

}  // namespace

bool BuildTmxAssets(const TmxDocument& doc, std::string_view name, TmxImportedAssets& out,
                    std::string& error) {
  out = TmxImportedAssets{};
  Builder b(doc, out, error);
  return b.Run(name);
}

namespace {

bool Import(const std::filesystem::path& root, const std::filesystem::path& in, std::string_view name,
            const TmxImportOptions& options, std::vector<std::string>& written,
            std::vector<std::string>& unchanged, std::string& error, std::vector<std::string>* existing,
            std::vector<std::string>* warnings) {
  written.clear();
  unchanged.clear();
  if (existing) existing->clear();
  if (warnings) warnings->clear();
  TmxText xml;
  if (!ReadTmxText(in.string(), xml)) {
    error = "die Datei " + in.string() + " lässt sich nicht lesen";
    return false;
  }
  TmxDocument doc;
  const TmxFileSource files = [](const std::string& path, std::string& bytes) { return ReadWholeFile(path, bytes); };
  if (!ReadTmxDocument(xml, in.parent_path().string(), files, doc, error)) return false;
  // The text and the document of a large map take milliseconds to give back: done beside
  // the work that follows, each as soon as it is no longer needed.
  const std::jthread freeingText([](TmxText) {}, std::move(xml));
  TmxImportedAssets a;
  if (!BuildTmxAssets(doc, name, a, error)) return false;
  if (warnings) *warnings = a.warnings;
  const std::jthread freeingDocument([](TmxDocument) {}, std::move(doc));
  GameData& g = a.data;
  g.GameRoot = root;

  bool ok = true;
  std::vector<Planned> plan;
  plan.push_back({g.TilesetBitmap, a.tileBitmap, true});
  plan.push_back({g.TilesetName, EncodeTileset(g, &ok), false});
  if (!g.TilesetTerrains.Empty()) plan.push_back({TerrainFileName(g.TilesetName), EncodeTerrains(g.TilesetTerrains), false});
  if (!g.DoodadSetName.empty()) {
    plan.push_back({g.DoodadBitmap, a.doodadBitmap, true});
    plan.push_back({g.DoodadSetName, EncodeDoodadSet(g, &ok), false});
  }
  plan.push_back({g.MapName, EncodeMap(g, &ok), false});
  if (!g.EventMapName.empty()) plan.push_back({g.EventMapName, EncodeEventMap(g, &ok), false});
  if (!ok) {
    error = "ein Name ist länger als 255 Zeichen und lässt sich nicht speichern";
    return false;
  }
  std::set<std::string> names;
  for (const Planned& p : plan) {
    const std::string shown = Cp1252ToUtf8(p.name);
    if (!names.insert(LowerCase(p.name)).second) {
      error = "zwei Dateien bekämen denselben Namen " + Quote(shown);
      return false;
    }
    if (p.bytes.empty()) {
      error = "das Bild " + Quote(shown) + " lässt sich nicht erzeugen";
      return false;
    }
    if (!ResolveForWrite(root, p.name)) {
      error = "der Name " + Quote(shown) + " führt aus dem Spielordner hinaus";
      return false;
    }
  }
  std::vector<const Planned*> todo;
  std::vector<std::string> replaced;
  for (const Planned& p : plan) {
    std::string old;
    if (AssetFileExists(root, p.name) && ReadAssetFile(root, p.name, old)) {
      if (old == p.bytes || (p.picture && SamePicture(old, p.bytes))) {
        unchanged.push_back(p.name);
        continue;
      }
      replaced.push_back(p.name);
    }
    todo.push_back(&p);
  }
  if (!replaced.empty() && !options.replace) {
    error = Quote(Cp1252ToUtf8(replaced.front())) + " gibt es schon im Spiel; ersetzen nur auf Wunsch (--replace)";
    unchanged.clear();
    if (existing) *existing = replaced;
    return false;
  }
  // All files or none: a file that cannot be written puts back the ones written before it.
  FileBatch batch;
  for (const Planned* p : todo) batch.AddAsset(root, p->name, p->bytes);
  if (!batch.Commit()) {
    error = Quote(Cp1252ToUtf8(todo[batch.failed()]->name)) + " lässt sich nicht schreiben: " + batch.error();
    unchanged.clear();
    return false;
  }
  for (const Planned* p : todo) written.push_back(p->name);
  return true;
}

}  // namespace

bool ImportTmx(const std::filesystem::path& root, const std::filesystem::path& in, std::string_view name,
               const TmxImportOptions& options, std::vector<std::string>& written,
               std::vector<std::string>& unchanged, std::string& error, std::vector<std::string>* existing,
               std::vector<std::string>* warnings) {
  try {
    return Import(root, in, name, options, written, unchanged, error, existing, warnings);
  } catch (const std::bad_alloc&) {
    // Nothing is written before every file is made: a map too large for the memory left is
    // refused like any other.
    written.clear();
    unchanged.clear();
    error = "für diese Karte reicht der Speicher nicht (frei sind " + ShownBytes(MemoryRoom()) + ")";
    return false;
  }
}
