// Merging layers: each picture Tiled would draw is a stamp (a picture, how it is turned and
// scaled, its opacity and tint, where it stands); each cell's stack is the stamps reaching
// into it, in drawing order, placed relative to the cell. Cells with equal stacks share one
// new tile, which is drawn once with QPainter as Tiled draws the map.
#include "tmx/TmxFlatten.h"
#include "tmx/TmxQuote.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <atomic>
#include <limits>
#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>
#include <unordered_map>

#include "parallel/RunInParallel.h"
#include "tmx/CellBands.h"
#include "tmx/MemoryRoom.h"
#include "tmx/TmxPictures.h"
#include "tmx/TmxProblems.h"
#include "tmx/TmxTileImages.h"

namespace {

constexpr int kMaxEntries = 32767;
constexpr size_t kCellsPerThread = 1 << 14;

constexpr int kPackWidth = 1024;

// What a stamp draws and how, apart from where.
struct StampKind {
  int picture;
  double m11, m12, m21, m22;  // the linear part of its transform
  double opacity;
  uint32_t tint;
  // Drawn as Tiled draws a tile: into the rectangle of its size centred on the transform's
  // origin (else with its top left corner there, as an image layer).
  bool centred;
  auto Tie() const { return std::tie(picture, m11, m12, m21, m22, opacity, tint, centred); }
  bool operator<(const StampKind& o) const { return Tie() < o.Tie(); }
};

// A stamp in a cell's stack: its kind and where its transform puts the picture's origin,
// relative to the cell's top left corner.
struct CellStamp {
  uint32_t kind;
  double dx, dy;
  bool operator==(const CellStamp& o) const {
    return kind == o.kind && std::bit_cast<uint64_t>(dx) == std::bit_cast<uint64_t>(o.dx) &&
           std::bit_cast<uint64_t>(dy) == std::bit_cast<uint64_t>(o.dy);
  }
};

// A placed stamp of an object or image layer: its kind, where, and the cells it reaches.
struct Placed {
  uint32_t kind;
  double x, y;
};

// How a gid of a tile layer is drawn relative to its own cell's top left corner.
struct GidStamp {
  uint32_t kind = 0;
  double dx = 0, dy = 0;
  QRectF bounds;  // relative to the cell's corner
};

class Flattener {
 public:
  Flattener(const TmxDocument& doc, TmxDocument* spent, TmxTileImages& images, const FlattenSources& sources,
            TmxProblems& problems, std::vector<std::string>& notes, std::string& error)
      : doc_(doc), spent_(spent), images_(images), sources_(sources), problems_(problems), notes_(notes), error_(error),
        tw_(doc.tileWidth), th_(doc.tileHeight), cells_(static_cast<size_t>(doc.width) * static_cast<size_t>(doc.height)) {}

  bool Fail(std::string why) {
    error_ = std::move(why);
    return false;
  }

  bool Run(GameData& g, std::string& tileBitmap, std::string& doodadBitmap) {
    // A cell's hash, number and mark for the ground and the doodads, checked before they are taken.
    const size_t need = cells_ * 2 * (sizeof(uint64_t) + sizeof(uint32_t) + 1);
    if (const size_t room = MemoryRoom(); need > room)
      return Fail("das Zusammenführen der " + std::to_string(cells_) + " Zellen bräuchte " + ShownBytes(need) +
                  " Speicher, frei sind " + ShownBytes(room));
    layers_.resize(sources_.drawn.size());
    for (size_t i = 0; i < sources_.drawn.size(); ++i)
      if (!Prepare(i)) return false;
    for (size_t i = 0; i < sources_.drawn.size(); ++i) Compact(i);
    if (animated_) notes_.push_back("beim Zusammenführen stehen die Animationen still, mit ihrem ersten Bild, wie Tiled die Karte zeichnet");
    const size_t split = std::min(sources_.doodadFrom, sources_.drawn.size());
    // Ground: every cell gets a tile, the black of the view where nothing is drawn.
    // Numbers of two bytes, half the room of the layers' gids: more stacks than they can
    // number are more than the tiles a map can have.
    std::vector<uint16_t> ground, doodads;
    std::vector<size_t> groundFirst, doodadFirst;
    if (!Stacks(0, split, ground, groundFirst)) CountStacks(0, split, ground, groundFirst);
    if (groundFirst.size() > static_cast<size_t>(kMaxEntries))
      return Fail("beim Zusammenführen entstünden " + std::to_string(groundFirst.size()) +
                  " verschiedene Kacheln; mehr als 32767 lassen sich nicht übernehmen");
    if (split < sources_.drawn.size()) {
      if (!Stacks(split, sources_.drawn.size(), doodads, doodadFirst))
        CountStacks(split, sources_.drawn.size(), doodads, doodadFirst);
      if (doodadFirst.size() > static_cast<size_t>(kMaxEntries))
        return Fail("beim Zusammenführen entstünden " + std::to_string(doodadFirst.size()) +
                    " verschiedene Doodads; mehr als 32767 lassen sich nicht übernehmen");
    }
    const std::vector<QImage> tiles = Draw(0, split, groundFirst, true);
    const int cols = std::max(1, kPackWidth / tw_);
    const int rows = (static_cast<int>(tiles.size()) + cols - 1) / cols;
    if (!BitmapFits(1LL * cols * tw_, 1LL * rows * th_))
      return Fail("die " + std::to_string(tiles.size()) + " zusammengeführten Kacheln passen in kein Bild des Tilesets");
    QImage bmp(cols * tw_, std::max(1, rows * th_), QImage::Format_RGB32);
    bmp.fill(Qt::black);
    g.Tiles.Clear();
    for (size_t i = 0; i < tiles.size(); ++i) {
      const int x = static_cast<int>(i) % cols * tw_, y = static_cast<int>(i) / cols * th_;
      PlaceTile(bmp, tiles[i], x, y);
      g.Tiles.Add(Tile{static_cast<Integer>(x), static_cast<Integer>(y), static_cast<Integer>(i + 1)});
    }
    g.TileFrames = g.Tiles;
    tileBitmap = BmpBytes(bmp);
    // Doodads: one per cell where anything is drawn.
    std::vector<Integer> doodadOf;
    if (!doodadFirst.empty()) {
      const std::vector<QImage> sprites = Draw(split, sources_.drawn.size(), doodadFirst, false);
      g.Doodads.Clear();
      doodadOf.assign(sprites.size(), 0);
      std::vector<const QImage*> kept;
      for (size_t i = 0; i < sprites.size(); ++i) {
        if (sprites[i].isNull()) continue;  // nothing drawn: no doodad
        Doodad d;
        d.Width = static_cast<Integer>(tw_);
        d.Height = static_cast<Integer>(th_);
        g.Doodads.Add(d);
        doodadOf[i] = static_cast<Integer>(g.DoodadCount());
        kept.push_back(&sprites[i]);
      }
      if (g.DoodadCount() > 0) {
        QImage sheet;
        if (!PackSprites(g, sheet)) return Fail("die zusammengeführten Doodads passen in kein Bild");
        for (int i = 1; i <= g.DoodadCount(); ++i) {
          g.Doodads[i].Anim = static_cast<Integer>(i);
          PlaceSprite(sheet, *kept[static_cast<size_t>(i) - 1], g.Doodads[i]);
        }
        g.DoodadFrames = g.Doodads;
        g.DoodadSetName = "-";  // named by the caller
        doodadBitmap = BmpBytes(sheet);
      }
    }
    // The layers' data is done with: a spent document gives it back before the cells are made.
    if (spent_) {
      for (TmxTileLayer& l : spent_->tileLayers) GidList().swap(l.gids);
      for (Layer& l : layers_) UnwrittenVector<uint16_t>().swap(l.cells);
    }
    // Each band's numbers are given back as its cells are made.
    MakeCellsInBands(g.MapCells, doc_.width, doc_.height, [&](std::vector<MapCell>& cells, size_t begin, size_t end) {
      for (size_t i = begin; i < end; ++i) {
        MapCell& c = cells[i];
        c.Tile = static_cast<Integer>(ground[i] + 1);
        c.Doodad = doodads.empty() ? 0 : doodadOf[doodads[i]];
      }
      GiveBackPages(ground.data() + begin, (end - begin) * sizeof(ground[0]));
      if (!doodads.empty()) GiveBackPages(doodads.data() + begin, (end - begin) * sizeof(doodads[0]));
    });
    return true;
  }

 private:
  // What a drawn layer brings: for a tile layer its gids' stamps and how far they reach; for
  // an object or image layer its placed stamps, listed by the cells they reach.
  struct Layer {
    bool tiles = false;
    std::unordered_map<uint32_t, GidStamp> gids;
    int reachLeft = 0, reachRight = 0, reachUp = 0, reachDown = 0;  // in cells, from a stamp's own cell
    std::vector<Placed> placed;
    std::vector<uint32_t> start;   // per cell (and one beyond): where its entries in list begin
    std::vector<uint32_t> list;    // indexes into placed
    // A tile layer of few gids, once its own gids are given back: each cell's stamp, as an
    // index into stamps (0 for an empty cell).
    UnwrittenVector<uint16_t> cells;
    std::vector<const GidStamp*> stamps;
  };

  uint32_t KindOf(int picture, const QTransform& t, double opacity, uint32_t tint, bool centred) {
    const StampKind k{picture, t.m11(), t.m12(), t.m21(), t.m22(), opacity, tint, centred};
    auto it = kindIndex_.find(k);
    if (it != kindIndex_.end()) return it->second;
    kinds_.push_back(k);
    return kindIndex_[k] = static_cast<uint32_t>(kinds_.size() - 1);
  }

  // The picture Tiled shows for a tile: an animated one's first frame.
  bool PictureOf(int k, int id, int& picture, QSize& size) {
    const TmxTile* tile = doc_.tilesets[static_cast<size_t>(k)].Tile(id);
    if (tile && !tile->frames.empty()) {
      animated_ = true;
      id = tile->frames[0];
      if (!doc_.tilesets[static_cast<size_t>(k)].IsCollection() ? id >= doc_.tilesets[static_cast<size_t>(k)].tileCount
                                                                 : !doc_.tilesets[static_cast<size_t>(k)].Tile(id))
        return Fail("die Animation der Kachel " + std::to_string(tile->id) + " im Tileset " +
                    Quote(doc_.tilesets[static_cast<size_t>(k)].name) + " zeigt eine Kachel, die es nicht gibt");
    }
    auto it = pictureIndex_.find({k, id});
    if (it == pictureIndex_.end()) {
      QImage img;
      std::string why;
      if (!images_.Tile(k, id, img, why)) return Fail(why);
      pictures_.push_back(img.convertToFormat(QImage::Format_ARGB32_Premultiplied));
      it = pictureIndex_.emplace(std::make_pair(k, id), static_cast<int>(pictures_.size() - 1)).first;
    }
    picture = it->second;
    size = pictures_[static_cast<size_t>(picture)].size();
    return true;
  }

  // How Tiled draws a tile of size image bottom left at (0, bottom) (stretched to size, for a
  // tile object), with its flips and the tileset's offset: the transform of the rectangle of its
  // size centred on the origin.
  static QTransform CellTransform(uint32_t raw, QSizeF image, QSizeF size, QPointF offset, double bottom) {
    const QSizeF scale(size.width() / image.width(), size.height() / image.height());
    const QPointF half(size.width() / 2, size.height() / 2);
    double fx = offset.x() * scale.width() + half.x();
    double fy = bottom + offset.y() * scale.height() + half.y() - size.height();
    bool flipH = raw & kTmxFlipH, flipV = raw & kTmxFlipV;
    double rotation = 0;
    if (raw & kTmxFlipD) {
      rotation = 90;
      const bool h = flipH;
      flipH = flipV;
      flipV = !h;
      // The picture's sides trade places.
      const double halfDiff = half.y() - half.x();
      fy += halfDiff;
      fx += halfDiff;
    }
    QTransform t;
    t.translate(fx, fy);
    t.rotate(rotation);
    t.scale((flipH ? -1 : 1) * scale.width(), (flipV ? -1 : 1) * scale.height());
    return t;
  }

  // A tile layer of a spent document with fewer gids than two bytes can number: its cells in
  // two bytes each, made in bands on all cores, each band's gids given back as it goes.
  void Compact(size_t i) {
    const TmxDocument::LayerRef& r = sources_.drawn[i];
    Layer& layer = layers_[i];
    if (!spent_ || r.kind != TmxDocument::Kind::Tile || layer.gids.size() >= std::numeric_limits<uint16_t>::max())
      return;
    // A layer drawn twice is not there twice to give back.
    for (size_t j = 0; j < sources_.drawn.size(); ++j)
      if (j != i && sources_.drawn[j].kind == r.kind && sources_.drawn[j].index == r.index) return;
    GidList& gids = spent_->tileLayers[r.index].gids;
    std::unordered_map<uint32_t, uint16_t> index;
    layer.stamps.push_back(nullptr);
    for (const auto& [raw, stamp] : layer.gids) {
      index.emplace(raw, static_cast<uint16_t>(layer.stamps.size()));
      layer.stamps.push_back(&stamp);
    }
    layer.cells.resize(cells_);
    const size_t runs = RunsFor(cells_, kCellsPerThread);
    RunInParallel(runs, [&](size_t t) {
      const size_t begin = cells_ * t / runs, end = cells_ * (t + 1) / runs;
      uint32_t last = 0;
      uint16_t lastIndex = 0;
      constexpr size_t kSlice = 1 << 14;
      for (size_t from = begin; from < end; from += kSlice) {
        const size_t to = std::min(end, from + kSlice);
        for (size_t c = from; c < to; ++c) {
          const uint32_t raw = gids[c];
          if ((raw & ~kTmxFlipBits) == 0) {
            layer.cells[c] = 0;
            continue;
          }
          if (raw != last || !lastIndex) {
            last = raw;
            lastIndex = index.at(raw);
          }
          layer.cells[c] = lastIndex;
        }
        GiveBackPages(gids.data() + from, (to - from) * sizeof(uint32_t));
      }
    });
    GidList().swap(gids);
  }

  bool Prepare(size_t i) {
    const TmxDocument::LayerRef& r = sources_.drawn[i];
    Layer& layer = layers_[i];
    if (r.kind == TmxDocument::Kind::Tile) {
      layer.tiles = true;
      const TmxTileLayer& tl = doc_.tileLayers[r.index];
      uint32_t last = 0;
      bool any = false;
      for (const uint32_t raw : tl.gids) {
        if ((any && raw == last) || (raw & ~kTmxFlipBits) == 0) continue;
        any = true;
        last = raw;
        if (layer.gids.count(raw)) continue;
        const auto f = doc_.Find(raw & ~kTmxFlipBits);
        const TmxTileset& ts = doc_.tilesets[static_cast<size_t>(f->first)];
        int picture = 0;
        QSize size;
        if (!PictureOf(f->first, f->second, picture, size)) return false;
        QTransform t = CellTransform(raw, size, size, QPointF(ts.offsetX, ts.offsetY), th_);
        t *= QTransform::fromTranslate(tl.look.offsetX, tl.look.offsetY);
        Snap(t, true, size);
        GidStamp s;
        s.kind = KindOf(picture, t, tl.look.opacity, tl.look.tint, true);
        s.dx = t.dx();
        s.dy = t.dy();
        s.bounds = t.mapRect(Target(true, size));
        // Smooth drawing of a picture placed between pixels reaches a pixel further.
        if (!IsExact(t, true, size)) s.bounds.adjust(-1, -1, 1, 1);
        layer.reachLeft = std::max(layer.reachLeft, static_cast<int>(std::ceil(-s.bounds.left() / tw_)));
        layer.reachUp = std::max(layer.reachUp, static_cast<int>(std::ceil(-s.bounds.top() / th_)));
        layer.reachRight = std::max(layer.reachRight, static_cast<int>(std::ceil(s.bounds.right() / tw_)) - 1);
        layer.reachDown = std::max(layer.reachDown, static_cast<int>(std::ceil(s.bounds.bottom() / th_)) - 1);
        layer.gids.emplace(raw, s);
      }
      return true;
    }
    if (r.kind == TmxDocument::Kind::Image) {
      const TmxImageLayer& il = doc_.imageLayers[r.index];
      if (il.repeat) problems_.Add("wiederholte Bildebenen", TmxProblems::Layer(il.name), false);
      const QImage& img = images_.Picture(il.image, il.trans);
      if (img.isNull()) return Fail("das Bild " + Quote(il.image) + " der Ebene " + Quote(il.name) + " fehlt oder ist unlesbar");
      pictures_.push_back(img.convertToFormat(QImage::Format_ARGB32_Premultiplied));
      QTransform t = QTransform::fromTranslate(il.look.offsetX, il.look.offsetY);
      Snap(t, false, img.size());
      Place(layer, KindOf(static_cast<int>(pictures_.size() - 1), t, il.look.opacity, il.look.tint, false), t, img.size(),
            false);
    } else {
      const TmxObjectLayer& ol = doc_.objectLayers[r.index];
      std::vector<const TmxObject*> objects;
      for (const TmxObject& o : ol.objects)
        if (o.gid && !o.hidden) objects.push_back(&o);
      // Tiled draws a layer's objects top down unless told to keep their order.
      if (!ol.indexOrder)
        std::stable_sort(objects.begin(), objects.end(), [](const TmxObject* a, const TmxObject* b) { return a->y < b->y; });
      for (const TmxObject* o : objects) {
        const auto f = doc_.Find(o->gid & ~kTmxFlipBits);
        const TmxTileset& ts = doc_.tilesets[static_cast<size_t>(f->first)];
        int picture = 0;
        QSize size;
        if (!PictureOf(f->first, f->second, picture, size)) return false;
        const QSizeF drawn = o->hasSize && o->width > 0 && o->height > 0 ? QSizeF(o->width, o->height) : QSizeF(size);
        // The object's point is the corner or side its tileset's alignment names.
        const QPointF align = Alignment(ts.objectAlignment, drawn);
        QTransform t = CellTransform(o->gid, size, drawn, QPointF(ts.offsetX, ts.offsetY), drawn.height() - align.y());
        t *= QTransform::fromTranslate(-align.x(), 0);
        QTransform at;
        at.translate(o->x + ol.look.offsetX, o->y + ol.look.offsetY);
        at.rotate(o->rotation);
        t *= at;
        Snap(t, true, size);
        Place(layer, KindOf(picture, t, ol.look.opacity, ol.look.tint, true), t, size, true);
      }
    }
    // The cells' lists, in the order placed.
    layer.start.assign(cells_ + 1, 0);
    for (const auto& [cell, index] : pending_) ++layer.start[cell + 1];
    for (size_t c = 0; c < cells_; ++c) layer.start[c + 1] += layer.start[c];
    layer.list.resize(pending_.size());
    std::vector<uint32_t> fill(layer.start.begin(), layer.start.end() - 1);
    for (const auto& [cell, index] : pending_) layer.list[fill[cell]++] = index;
    pending_.clear();
    return true;
  }

  // A stamp of an object or image layer, entered for every cell of the map it reaches.
  void Place(Layer& layer, uint32_t kind, const QTransform& t, QSize size, bool centred) {
    const QRectF b = t.mapRect(Target(centred, size));
    const auto index = static_cast<uint32_t>(layer.placed.size());
    layer.placed.push_back({kind, t.dx(), t.dy()});
    // Smooth drawing of a picture turned or placed between pixels reaches a pixel further.
    const bool exact = IsExact(t, centred, size);
    const double grow = exact ? 0 : 1;
    const int x0 = std::max(0, static_cast<int>(std::floor((b.left() - grow) / tw_)));
    const int y0 = std::max(0, static_cast<int>(std::floor((b.top() - grow) / th_)));
    const int x1 = std::min(doc_.width - 1, static_cast<int>(std::ceil((b.right() + grow) / tw_)) - 1);
    const int y1 = std::min(doc_.height - 1, static_cast<int>(std::ceil((b.bottom() + grow) / th_)) - 1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        pending_.emplace_back(static_cast<size_t>(y) * static_cast<size_t>(doc_.width) + static_cast<size_t>(x), index);
  }

  // Where in a picture of size its point lies, by the alignment's name; bottom left when none.
  static QPointF Alignment(const std::string& a, QSizeF size) {
    const double w = size.width(), h = size.height();
    if (a == "topleft") return {0, 0};
    if (a == "top") return {w / 2, 0};
    if (a == "topright") return {w, 0};
    if (a == "left") return {0, h / 2};
    if (a == "center") return {w / 2, h / 2};
    if (a == "right") return {w, h / 2};
    if (a == "bottom") return {w / 2, h};
    if (a == "bottomright") return {w, h};
    return {0, h};
  }

  // The rectangle a stamp's picture is drawn into, before its transform.
  static QRectF Target(bool centred, QSizeF size) {
    return centred ? QRectF(QPointF(-size.width() / 2, -size.height() / 2), size) : QRectF(QPointF(0, 0), size);
  }
  // Whether a stamp's pixels land on pixels: turns and flips by quarters, whole-pixel moves.
  static bool IsExact(const QTransform& f, bool centred, QSizeF size) {
    const QPointF corner = Target(centred, size).topLeft();
    return IsExact(QTransform::fromTranslate(corner.x(), corner.y()) * f);
  }
  // A picture only moved lands on whole pixels, the nearest ones (halves rounded up), as Qt
  // draws it for Tiled: t placed there.
  static void Snap(QTransform& t, bool centred, QSizeF size) {
    if (t.type() != QTransform::TxTranslate && t.type() != QTransform::TxNone) return;
    const QPointF corner = Target(centred, size).topLeft();
    const double x = std::floor(t.dx() + corner.x() + 0.5) - corner.x();
    const double y = std::floor(t.dy() + corner.y() + 0.5) - corner.y();
    t = QTransform::fromTranslate(x, y);
  }
  static bool IsExact(const QTransform& t) {
    const auto unit = [](double v) { return v == 0 || v == 1 || v == -1; };
    return unit(t.m11()) && unit(t.m12()) && unit(t.m21()) && unit(t.m22()) && t.dx() == std::floor(t.dx()) &&
           t.dy() == std::floor(t.dy());
  }

  // The stack of cell i from the drawn layers [from, to), in drawing order.
  void StackOf(size_t i, size_t from, size_t to, std::vector<CellStamp>& out) const {
    out.clear();
    const int cx = static_cast<int>(i % static_cast<size_t>(doc_.width)), cy = static_cast<int>(i / static_cast<size_t>(doc_.width));
    const QRectF cell(0, 0, tw_, th_);
    for (size_t l = from; l < to; ++l) {
      const Layer& layer = layers_[l];
      if (!layer.tiles) {
        for (uint32_t k = layer.start[i]; k < layer.start[i + 1]; ++k) {
          const Placed& p = layer.placed[layer.list[k]];
          out.push_back({p.kind, p.x - cx * tw_, p.y - cy * th_});
        }
        continue;
      }
      const TmxTileLayer& tl = doc_.tileLayers[sources_.drawn[l].index];
      const bool compact = !layer.stamps.empty();
      // Tiled draws a layer's cells row by row, each from left to right.
      for (int y = std::max(0, cy - layer.reachDown); y <= std::min(doc_.height - 1, cy + layer.reachUp); ++y)
        for (int x = std::max(0, cx - layer.reachRight); x <= std::min(doc_.width - 1, cx + layer.reachLeft); ++x) {
          const size_t at = static_cast<size_t>(y) * static_cast<size_t>(doc_.width) + static_cast<size_t>(x);
          const GidStamp* stamp = nullptr;
          if (compact) {
            stamp = layer.stamps[layer.cells[at]];
          } else if (const uint32_t raw = tl.gids[at]; (raw & ~kTmxFlipBits) != 0) {
            stamp = &layer.gids.at(raw);
          }
          if (!stamp) continue;
          const GidStamp& s = *stamp;
          const double ox = (x - cx) * tw_, oy = (y - cy) * th_;
          if (!s.bounds.translated(ox, oy).intersects(cell)) continue;
          out.push_back({s.kind, s.dx + ox, s.dy + oy});
        }
    }
  }

  static uint64_t Hash(const std::vector<CellStamp>& stack) {
    uint64_t h = 1469598103934665603ull;
    const auto mix = [&](uint64_t v) {
      h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
      h *= 1099511628211ull;
    };
    for (const CellStamp& s : stack) {
      mix(s.kind);
      mix(std::bit_cast<uint64_t>(s.dx));
      mix(std::bit_cast<uint64_t>(s.dy));
    }
    return h ^ stack.size();
  }

  // Numbers the cells' stacks from the layers [from, to): equal stacks the same number, from 0
  // in the order first met; first gives each number's first cell.
  // Numbers the cells by the stack of pictures drawn on them, in the order each stack first
  // occurs. Runs of cells on all cores number their own stacks by hash, and are merged in their
  // order; a map's cells hold no hash of their own, which would be twice the size of the map.
  // False when Number cannot hold the numbers (number and first are then unfinished).
  template <class Number>
  bool Stacks(size_t from, size_t to, std::vector<Number>& number, std::vector<size_t>& first) const {
    constexpr size_t kMost = std::numeric_limits<Number>::max();
    std::atomic<bool> fits{true};
    struct Run {
      std::unordered_map<uint64_t, uint32_t> local;
      std::vector<uint64_t> hashes;   // by local number
      std::vector<size_t> firstCell;  // by local number
      std::vector<uint32_t> global;   // by local number
      std::vector<size_t> clashes;    // cells whose stack differs from the first of their hash
    };
    const size_t runs = RunsFor(cells_, kCellsPerThread);
    std::vector<Run> found(runs);
    number.resize(cells_);
    RunInParallel(runs, [&](size_t t) {
      Run& r = found[t];
      std::vector<CellStamp> stack;
      for (size_t i = cells_ * t / runs; i < cells_ * (t + 1) / runs; ++i) {
        StackOf(i, from, to, stack);
        const uint64_t h = Hash(stack);
        auto [it, fresh] = r.local.emplace(h, static_cast<uint32_t>(r.hashes.size()));
        if (fresh) {
          r.hashes.push_back(h);
          r.firstCell.push_back(i);
        }
        if (it->second > kMost) {
          fits = false;
          return;
        }
        number[i] = static_cast<Number>(it->second);
      }
    });
    if (!fits) return false;
    std::unordered_map<uint64_t, uint32_t> byHash;
    for (Run& r : found) {
      r.global.resize(r.hashes.size());
      for (size_t k = 0; k < r.hashes.size(); ++k) {
        auto [it, fresh] = byHash.emplace(r.hashes[k], static_cast<uint32_t>(first.size()));
        if (fresh) first.push_back(r.firstCell[k]);
        r.global[k] = it->second;
      }
      r.local = {};
    }
    if (first.size() > kMost + 1) return false;
    // Equal hashes of different stacks get numbers of their own.
    RunInParallel(runs, [&](size_t t) {
      Run& r = found[t];
      std::vector<CellStamp> a, b;
      for (size_t i = cells_ * t / runs; i < cells_ * (t + 1) / runs; ++i) {
        number[i] = static_cast<Number>(r.global[number[i]]);
        const size_t rep = first[number[i]];
        if (rep == i) continue;
        StackOf(i, from, to, a);
        StackOf(rep, from, to, b);
        if (!(a == b)) r.clashes.push_back(i);
      }
    });
    std::vector<std::pair<std::vector<CellStamp>, uint32_t>> extra;
    for (const Run& r : found)
      for (const size_t i : r.clashes) {
        std::vector<CellStamp> a;
        StackOf(i, from, to, a);
        auto it = std::find_if(extra.begin(), extra.end(), [&](const auto& e) { return e.first == a; });
        if (it == extra.end()) {
          if (first.size() > kMost) return false;
          extra.emplace_back(a, static_cast<uint32_t>(first.size()));
          first.push_back(i);
          it = extra.end() - 1;
        }
        number[i] = static_cast<Number>(it->second);
      }
    return true;
  }

  // Too many stacks for short numbers, and so for the assets: counted with long ones, for the
  // refusal to say how many.
  void CountStacks(size_t from, size_t to, std::vector<uint16_t>& number, std::vector<size_t>& first) const {
    std::vector<uint16_t>().swap(number);
    first.clear();
    std::vector<uint32_t> wide;
    Stacks(from, to, wide, first);
  }

  // A picture in its stamp's tint: multiplied by the colour, its own alpha kept.
  const QImage& Tinted(int picture, uint32_t tint) {
    auto it = tinted_.find({picture, tint});
    if (it != tinted_.end()) return it->second;
    const QImage& plain = pictures_[static_cast<size_t>(picture)];
    QImage out = plain;
    {
      QPainter p(&out);
      p.setCompositionMode(QPainter::CompositionMode_Multiply);
      p.fillRect(out.rect(), QColor(qRed(tint), qGreen(tint), qBlue(tint)));
      p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
      p.drawImage(0, 0, plain);
    }
    return tinted_.emplace(std::make_pair(picture, tint), std::move(out)).first->second;
  }

  // Draws the stacks of the given first cells from the layers [from, to): for the ground over
  // the black of the view, for doodads on nothing (a null picture when nothing is drawn).
  std::vector<QImage> Draw(size_t from, size_t to, const std::vector<size_t>& first, bool ground) {
    // The tinted pictures are made before the threads share them.
    std::vector<CellStamp> stack;
    std::vector<std::vector<CellStamp>> stacks(first.size());
    for (size_t u = 0; u < first.size(); ++u) {
      StackOf(first[u], from, to, stacks[u]);
      for (const CellStamp& s : stacks[u])
        if (kinds_[s.kind].tint != 0xFFFFFFFFu) Tinted(kinds_[s.kind].picture, kinds_[s.kind].tint);
    }
    std::vector<QImage> out(first.size());
    const size_t runs = RunsFor(first.size(), 64);
    RunInParallel(runs, [&](size_t t) {
      for (size_t u = first.size() * t / runs; u < first.size() * (t + 1) / runs; ++u) {
        if (!ground && stacks[u].empty()) continue;
        QImage img(tw_, th_, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        {
          QPainter p(&img);
          for (const CellStamp& s : stacks[u]) {
            const StampKind& k = kinds_[s.kind];
            const QImage& pic = k.tint == 0xFFFFFFFFu ? pictures_[static_cast<size_t>(k.picture)]
                                                      : tinted_.at({k.picture, k.tint});
            const QTransform t(k.m11, k.m12, k.m21, k.m22, s.dx, s.dy);
            // Pixels that land on pixels are copied as they are, as Tiled copies them.
            p.setRenderHint(QPainter::SmoothPixmapTransform, !IsExact(t, k.centred, pic.size()));
            p.setTransform(t);
            p.setOpacity(k.opacity * qAlpha(k.tint) / 255.0);
            if (k.centred) p.drawImage(Target(true, pic.size()), pic, QRectF(pic.rect()));
            else p.drawImage(QPointF(0, 0), pic);
          }
        }
        if (!ground) {
          bool any = false;
          for (int y = 0; y < th_ && !any; ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            for (int x = 0; x < tw_ && !any; ++x) any = qAlpha(row[x]) >= 128;
          }
          if (!any) continue;
        }
        out[u] = img.convertToFormat(QImage::Format_ARGB32);
      }
    });
    return out;
  }

  const TmxDocument& doc_;
  TmxDocument* spent_;
  TmxTileImages& images_;
  const FlattenSources& sources_;
  TmxProblems& problems_;
  std::vector<std::string>& notes_;
  std::string& error_;
  const int tw_, th_;
  const size_t cells_;
  bool animated_ = false;
  std::vector<Layer> layers_;
  std::vector<QImage> pictures_;
  std::map<std::pair<int, int>, int> pictureIndex_;
  std::vector<StampKind> kinds_;
  std::map<StampKind, uint32_t> kindIndex_;
  std::map<std::pair<int, uint32_t>, QImage> tinted_;
  std::vector<std::pair<size_t, uint32_t>> pending_;  // (cell, placed) of the layer being prepared
};

}  // namespace

bool FlattenTmx(const TmxDocument& doc, TmxDocument* spent, TmxTileImages& images, const FlattenSources& sources,
                GameData& g, std::string& tileBitmap, std::string& doodadBitmap, TmxProblems& problems,
                std::vector<std::string>& notes, std::string& error) {
  Flattener f(doc, spent, images, sources, problems, notes, error);
  return f.Run(g, tileBitmap, doodadBitmap);
}
