// Reading a TMX map into a TmxDocument, with pugixml; layer data through LayerData.
#include "tmx/TmxDocument.h"
#include "tmx/TmxQuote.h"

#include <fcntl.h>
#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <pugixml.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <thread>
#include <tuple>

#include "gamedata/SafeFile.h"
#include "tmx/LayerData.h"
#include "tmx/TmxJson.h"
#include "tmx/MemoryRoom.h"
#include "tmx/ObjectLayerCuts.h"
#include "parallel/RunInParallel.h"

namespace {

constexpr uint32_t kFlipBits = kTmxFlipBits;
constexpr int kMaxSide = 32767;
// Fewer objects or cells than these are not worth a thread of their own.
constexpr size_t kObjectsPerThread = 4096;
constexpr size_t kCellsPerThread = 1 << 18;

// Less of a file than this is not worth a thread of its own.
constexpr size_t kReadPerThread = 1 << 20;

// A whole-number attribute; missing gives fallback, text that is no integer gives nullopt.
std::optional<long long> IntAttr(const pugi::xml_node& n, const char* name, long long fallback) {
  const pugi::xml_attribute a = n.attribute(name);
  if (!a) return fallback;
  const char* s = a.value();
  const char* end = s + std::strlen(s);
  long long v = 0;
  auto r = std::from_chars(s, end, v);
  if (r.ec != std::errc() || r.ptr != end) return std::nullopt;
  return v;
}

// A short run of decimal digits and nothing else, as most numbers of a map are: read by hand,
// since objects bring hundreds of thousands of them. nullopt for anything else.
inline std::optional<long long> PlainDigits(const char* s) {
  long long v = 0;
  const char* p = s;
  const char* limit = s + 15;
  for (; p < limit && static_cast<unsigned char>(*p - '0') < 10; ++p) v = v * 10 + (*p - '0');
  if (p == s || *p) return std::nullopt;
  return v;
}

std::optional<double> Real(const char* s) {
  if (const auto whole = PlainDigits(s)) return static_cast<double>(*whole);
  const char* end = s + std::strlen(s);
  double v = 0;
  auto r = std::from_chars(s, end, v);
  if (r.ec != std::errc() || r.ptr != end) return std::nullopt;
  return v;
}

// Whether an attribute's name is name: compared in line, since every object has several.
inline bool Named(const char* key, std::string_view name) {
  for (size_t i = 0; i < name.size(); ++i)
    if (key[i] != name[i]) return false;
  return key[name.size()] == '\0';
}

// count object elements among first and the siblings after it, to be read into the layer's
// objects from index on.
struct ObjectRun {
  pugi::xml_node first;
  size_t index = 0, count = 0;
};

class Reader {
 public:
  Reader(const TmxFileSource& files, std::string& error) : files_(files), error_(error) {}

  bool Fail(std::string why) {
    error_ = std::move(why);
    return false;
  }

  // Reads a whole-number attribute into v within [lo, hi].
  bool Int(const pugi::xml_node& n, const char* name, long long fallback, long long lo, long long hi,
           int& v) {
    const auto r = IntAttr(n, name, fallback);
    if (!r || *r < lo || *r > hi)
      return Fail("<" + std::string(n.name()) + "> hat ein ungültiges Attribut " + name + "=" +
                  Quote(n.attribute(name).value()));
    v = static_cast<int>(*r);
    return true;
  }

  // An image element: its file, its size (measured from the file when not given) and its
  // colour key.
  bool Image(const pugi::xml_node& img, const std::string& dir, const std::string& what, std::string& path,
             int& width, int& height, int64_t& trans) {
    if (!*img.attribute("source").value())
      return Fail(what + " ist eingebettet; nur Bilddateien werden gelesen");
    path = JoinPath(dir, img.attribute("source").value());
    if (!Int(img, "width", 0, 0, 1 << 20, width) || !Int(img, "height", 0, 0, 1 << 20, height)) return false;
    if (const char* t = img.attribute("trans").value(); *t) {
      const auto c = Colour(t);
      if (!c) return Fail(what + " hat einen ungültigen Farbschlüssel trans=" + Quote(t));
      trans = *c & 0xFFFFFF;
    }
    if (width == 0 || height == 0) {
      // Tiled measures a picture it is given without its size; so does the import.
      std::string bytes;
      if (files_(path, bytes)) {
        QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
        QBuffer buffer(&data);
        QImageReader reader(&buffer);
        const QSize size = reader.size();
        if (size.isValid()) {
          if (width == 0) width = size.width();
          if (height == 0) height = size.height();
        }
      }
    }
    return true;
  }

  // A colour as Tiled writes it: "#RRGGBB" or "#AARRGGBB" (the '#' may be missing), as ARGB.
  static std::optional<uint32_t> Colour(std::string_view t) {
    if (!t.empty() && t[0] == '#') t.remove_prefix(1);
    if (t.size() != 6 && t.size() != 8) return std::nullopt;
    uint32_t v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v, 16);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
    return t.size() == 6 ? 0xFF000000u | v : v;
  }

  // A layer's own look composed onto its group's.
  bool Look(const pugi::xml_node& l, const TmxLook& parent, TmxLook& look) {
    look = parent;
    const auto real = [&](const char* name, double fallback, double& v) {
      const pugi::xml_attribute a = l.attribute(name);
      if (!a) {
        v = fallback;
        return true;
      }
      const auto r = Real(a.value());
      if (!r || !std::isfinite(*r)) return Fail("<" + std::string(l.name()) + "> hat ein ungültiges Attribut " + name + "=" + Quote(a.value()));
      v = *r;
      return true;
    };
    double opacity = 1, dx = 0, dy = 0, visible = 1;
    if (!real("opacity", 1, opacity) || !real("offsetx", 0, dx) || !real("offsety", 0, dy) || !real("visible", 1, visible))
      return false;
    look.opacity *= std::clamp(opacity, 0.0, 1.0);
    look.offsetX += dx;
    look.offsetY += dy;
    look.visible = look.visible && visible != 0;
    if (const char* t = l.attribute("tintcolor").value(); *t) {
      const auto c = Colour(t);
      if (!c) return Fail("<" + std::string(l.name()) + "> hat eine ungültige Tönung tintcolor=" + Quote(t));
      uint32_t mixed = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t a = (look.tint >> shift) & 0xFF, b = (*c >> shift) & 0xFF;
        mixed |= ((a * b + 127) / 255) << shift;
      }
      look.tint = mixed;
    }
    return true;
  }

  static void Properties(const pugi::xml_node& n, TmxProperties& out) {
    for (const pugi::xml_node p : n.child("properties").children("property")) {
      const pugi::xml_attribute v = p.attribute("value");
      out[p.attribute("name").value()] = v ? v.value() : p.text().get();
    }
  }

  bool Tileset(const pugi::xml_node& t, const std::string& dir, TmxTileset& ts) {
    ts.name = t.attribute("name").value();
    ReadTmxTerrains(t, ts.terrains);
    if (!Int(t, "tilewidth", 0, 1, kMaxSide, ts.tileWidth) ||
        !Int(t, "tileheight", 0, 1, kMaxSide, ts.tileHeight) ||
        !Int(t, "spacing", 0, 0, kMaxSide, ts.spacing) || !Int(t, "margin", 0, 0, kMaxSide, ts.margin) ||
        !Int(t, "columns", 0, 0, kMaxSide, ts.columns) ||
        !Int(t, "tilecount", -1, -1, 1 << 24, ts.tileCount))
      return false;
    Properties(t, ts.properties);
    if (const pugi::xml_node off = t.child("tileoffset"))
      if (!Int(off, "x", 0, -kMaxSide, kMaxSide, ts.offsetX) || !Int(off, "y", 0, -kMaxSide, kMaxSide, ts.offsetY))
        return false;
    ts.objectAlignment = t.attribute("objectalignment").value();
    if (const pugi::xml_node img = t.child("image"))
      if (!Image(img, dir, "das Bild des Tilesets " + Quote(ts.name), ts.image, ts.imageWidth, ts.imageHeight, ts.trans))
        return false;
    for (const pugi::xml_node tile : t.children("tile")) {
      TmxTile tt;
      if (!Int(tile, "id", -1, 0, 1 << 24, tt.id)) return false;
      Properties(tile, tt.properties);
      if (const pugi::xml_node img = tile.child("image"))
        if (!Image(img, dir, "ein Bild im Tileset " + Quote(ts.name), tt.image, tt.imageWidth, tt.imageHeight, tt.trans))
          return false;
      for (const pugi::xml_node f : tile.child("animation").children("frame")) {
        int id = 0;
        if (!Int(f, "tileid", -1, 0, 1 << 24, id)) return false;
        tt.frames.push_back(id);
      }
      if (ts.image.empty() && tt.image.empty()) continue;  // a tile that only carries data
      ts.tiles.push_back(std::move(tt));
    }
    std::sort(ts.tiles.begin(), ts.tiles.end(), [](const TmxTile& a, const TmxTile& b) { return a.id < b.id; });
    for (size_t i = 1; i < ts.tiles.size(); ++i)
      if (ts.tiles[i].id == ts.tiles[i - 1].id)
        return Fail("das Tileset " + Quote(ts.name) + " hat die Kachel " + std::to_string(ts.tiles[i].id) + " zweimal");
    if (!ts.image.empty()) {
      if (ts.tileCount < 0) {
        // Without a stated count, as many as the picture's grid holds.
        const int cols = ts.columns > 0 ? ts.columns
                                        : std::max(0, (ts.imageWidth - ts.margin + ts.spacing) / (ts.tileWidth + ts.spacing));
        const int rows = std::max(0, (ts.imageHeight - ts.margin + ts.spacing) / (ts.tileHeight + ts.spacing));
        ts.tileCount = cols * rows;
      }
      for (const TmxTile& tt : ts.tiles)
        if (!tt.image.empty())
          return Fail("das Tileset " + Quote(ts.name) + " mischt ein Gesamtbild mit Einzelbildern");
    } else {
      ts.tileCount = static_cast<int>(ts.tiles.size());
    }
    return true;
  }

  bool TilesetRef(const pugi::xml_node& t, const std::string& dir, TmxDocument& doc) {
    TmxTileset ts;
    if (!Int(t, "firstgid", -1, 1, 0x0FFFFFFF, ts.firstGid)) return false;
    const char* source = t.attribute("source").value();
    if (*source) {
      const std::string path = JoinPath(dir, source);
      std::string bytes;
      if (!files_(path, bytes)) return Fail("das Tileset " + Quote(source) + " lässt sich nicht lesen");
      if (LooksLikeTmxJson(bytes)) {
        std::string xml, why;
        if (!TmxJsonToXml(bytes, xml, why)) return Fail("das Tileset " + Quote(source) + ": " + why);
        bytes = std::move(xml);
      }
      pugi::xml_document tsx;
      const pugi::xml_parse_result r = tsx.load_buffer(bytes.data(), bytes.size());
      if (!r) return Fail("das Tileset " + Quote(source) + " ist kein gültiges XML: " + r.description());
      const pugi::xml_node root = tsx.child("tileset");
      if (!root) return Fail("die Datei " + Quote(source) + " enthält kein <tileset>");
      const int first = ts.firstGid;
      if (!Tileset(root, FolderOf(path), ts)) return false;
      ts.firstGid = first;
      ts.source = path;
    } else if (!Tileset(t, dir, ts)) {
      return false;
    }
    doc.tilesets.push_back(std::move(ts));
    return true;
  }

  bool Layer(const pugi::xml_node& l, const TmxLook& parent, TmxDocument& doc) {
    TmxTileLayer layer;
    layer.name = l.attribute("name").value();
    if (!Look(l, parent, layer.look)) return false;
    Properties(l, layer.properties);
    const pugi::xml_node data = l.child("data");
    if (!data) return Fail("die Ebene " + Quote(layer.name) + " hat keine Daten");
    const size_t count = static_cast<size_t>(doc.width) * static_cast<size_t>(doc.height);
    // Checked before anything is unpacked: the gids of this layer and those before it, and
    // the map's cells and file bytes that the import makes of them (six bytes a cell).
    const size_t need = count * 4 * (doc.tileLayers.size() + 1) + count * 6;
    if (const size_t room = MemoryRoom(); need > room)
      return Fail("die Ebene " + Quote(layer.name) + " hat " + std::to_string(count) + " Zellen (" +
                  std::to_string(doc.width) + " x " + std::to_string(doc.height) + "); ihr Import bräuchte " +
                  ShownBytes(need) + " Speicher, frei sind " + ShownBytes(room));
    std::string why;
    if (doc.infinite) {
      if (!Chunks(data, layer, doc)) return false;
    } else {
      int w = 0, h = 0;
      if (!Int(l, "width", doc.width, 0, kMaxSide, w) || !Int(l, "height", doc.height, 0, kMaxSide, h)) return false;
      if (w != doc.width || h != doc.height)
        return Fail("die Ebene " + Quote(layer.name) + " hat eine andere Größe als die Karte");
      if (data.child("chunk")) return Fail("die Ebene " + Quote(layer.name) + " ist in Stücken, die Karte aber nicht unendlich");
      // The text lies in the reader's own buffer and is done with once read: a large layer's
      // text goes as its gids come.
      if (!DecodeLayerData(data.text().get(), data.attribute("encoding").value(),
                           data.attribute("compression").value(), count, layer.gids, why, true))
        return Fail("die Daten der Ebene " + Quote(layer.name) + " sind unlesbar: " + why);
    }
    // Every gid must name a tile: checked in runs of cells on all cores, each run up to its
    // first fault, of which the first run's is the first in the layer.
    const size_t runs = RunsFor(count, kCellsPerThread);
    std::vector<size_t> fault(runs, count);
    RunInParallel(runs, [&](size_t t) {
      // The gids of one tileset form a range; most cells fall into the last one found.
      uint32_t lo = 1, hi = 0;
      for (size_t i = count * t / runs; i < count * (t + 1) / runs; ++i) {
        const uint32_t gid = layer.gids[i] & ~kFlipBits;
        if (gid >= lo && gid < hi) continue;
        if (!gid) {
          layer.gids[i] = 0;  // flipping nothing leaves nothing, as Tiled reads it
          continue;
        }
        const auto f = doc.Find(gid);
        if (!f) {
          fault[t] = i;
          return;
        }
        std::tie(lo, hi) = doc.GidRange(f->first);
      }
    });
    for (const size_t i : fault)
      if (i != count) return GidFail(layer.gids[i] & ~kFlipBits, layer.name);
    doc.order.push_back({TmxDocument::Kind::Tile, doc.tileLayers.size()});
    doc.tileLayers.push_back(std::move(layer));
    return true;
  }

  // The cells an infinite map's chunks cover, over all its tile layers (groups included).
  static void ChunkBounds(const pugi::xml_node& parent, long long& x0, long long& y0, long long& x1, long long& y1,
                          int depth = 0) {
    if (depth > 100) return;  // refused when the layers are read
    for (const pugi::xml_node n : parent.children()) {
      if (Named(n.name(), "group")) ChunkBounds(n, x0, y0, x1, y1, depth + 1);
      if (!Named(n.name(), "layer")) continue;
      for (const pugi::xml_node c : n.child("data").children("chunk")) {
        const auto x = IntAttr(c, "x", 0), y = IntAttr(c, "y", 0), w = IntAttr(c, "width", 0), h = IntAttr(c, "height", 0);
        if (!x || !y || !w || !h || *w <= 0 || *h <= 0 || std::llabs(*x) > (1LL << 30) || std::llabs(*y) > (1LL << 30) ||
            *w > kMaxSide || *h > kMaxSide)
          continue;  // reported when the layer is read
        x0 = std::min(x0, *x);
        y0 = std::min(y0, *y);
        x1 = std::max(x1, *x + *w);
        y1 = std::max(y1, *y + *h);
      }
    }
  }

  // An infinite map's layer: its chunks placed into the cells of the map's cut.
  bool Chunks(const pugi::xml_node& data, TmxTileLayer& layer, const TmxDocument& doc) {
    layer.gids.assign(static_cast<size_t>(doc.width) * static_cast<size_t>(doc.height), 0);
    GidList chunk;
    for (const pugi::xml_node c : data.children("chunk")) {
      int x = 0, y = 0, w = 0, h = 0;
      if (!Int(c, "x", 0, -(1 << 30), 1 << 30, x) || !Int(c, "y", 0, -(1 << 30), 1 << 30, y) ||
          !Int(c, "width", 0, 1, kMaxSide, w) || !Int(c, "height", 0, 1, kMaxSide, h))
        return false;
      std::string why;
      if (!DecodeLayerData(c.text().get(), data.attribute("encoding").value(), data.attribute("compression").value(),
                           static_cast<size_t>(w) * static_cast<size_t>(h), chunk, why))
        return Fail("die Daten der Ebene " + Quote(layer.name) + " sind unlesbar: " + why);
      for (int r = 0; r < h; ++r)
        for (int k = 0; k < w; ++k)
          layer.gids[static_cast<size_t>(y - doc.originY + r) * static_cast<size_t>(doc.width) +
                     static_cast<size_t>(x - doc.originX + k)] =
              chunk[static_cast<size_t>(r) * static_cast<size_t>(w) + static_cast<size_t>(k)];
    }
    return true;
  }

  bool ImageLayer(const pugi::xml_node& l, const TmxLook& parent, const std::string& dir, TmxDocument& doc) {
    TmxImageLayer layer;
    layer.name = l.attribute("name").value();
    if (!Look(l, parent, layer.look)) return false;
    Properties(l, layer.properties);
    layer.repeat = l.attribute("repeatx").as_int() != 0 || l.attribute("repeaty").as_int() != 0;
    if (const pugi::xml_node img = l.child("image"); img && *img.attribute("source").value())
      if (!Image(img, dir, "das Bild der Ebene " + Quote(layer.name), layer.image, layer.imageWidth, layer.imageHeight,
                 layer.trans))
        return false;
    doc.order.push_back({TmxDocument::Kind::Image, doc.imageLayers.size()});
    doc.imageLayers.push_back(std::move(layer));
    return true;
  }

  bool GidFail(uint32_t gid, const std::string& layer) { return Fail(GidFault(gid, layer)); }
  static std::string GidFault(uint32_t gid, const std::string& layer) {
    return "die Kachelnummer " + std::to_string(gid) + " in " + Quote(layer) + " gehört zu keinem Tileset";
  }

  // The object layer g, its objects read from its children.
  bool ObjectGroup(const pugi::xml_node& g, const TmxLook& parent, TmxDocument& doc) {
    TmxLook look;
    if (!Look(g, parent, look)) return false;
    // Runs of kObjectsPerThread objects, each run begun at its first node.
    std::vector<ObjectRun> runs;
    size_t count = 0;
    for (pugi::xml_node o = g.first_child(); o; o = o.next_sibling()) {
      if (!Named(o.name(), "object")) continue;
      if (count % kObjectsPerThread == 0) runs.push_back({o, count, 0});
      ++runs.back().count;
      ++count;
    }
    const size_t threads = std::min(runs.size(), Cores());
    if (!Objects(g, runs, count, threads, doc)) return false;
    doc.objectLayers.back().look = look;
    return true;
  }

  // The object layer g of the text without its objects, which were read from pieces of the
  // text before: their gids are checked against the tilesets here, on all cores. False at any
  // fault (the text is then read whole, which reports it).
  bool ObjectGroup(const pugi::xml_node& g, const TmxLook& parent, TmxObjectLayer& layer, TmxDocument& doc) {
    if (!Look(g, parent, layer.look)) return false;
    const size_t count = layer.objects.size();
    const size_t threads = RunsFor(count, kObjectsPerThread);
    std::vector<char> sound(threads);
    RunInParallel(threads, [&](size_t t) {
      uint32_t lo = 1, hi = 0;
      for (size_t i = count * t / threads; i < count * (t + 1) / threads; ++i)
        if (!KnownGid(layer.objects[i].gid, doc, lo, hi)) return;
      sound[t] = 1;
    });
    if (std::find(sound.begin(), sound.end(), 0) != sound.end()) return false;
    layer.name = g.attribute("name").value();
    Properties(g, layer.layerProperties);
    layer.indexOrder = std::string_view(g.attribute("draworder").value()) == "index";
    doc.order.push_back({TmxDocument::Kind::Object, doc.objectLayers.size()});
    doc.objectLayers.push_back(std::move(layer));
    return true;
  }

  // Reads the count objects of the layer g, given as runs, into a new object layer: the
  // document is only read from here on, so the runs are read on as many threads, each thread
  // over a share of them. Every thread stops at its first fault; the first thread with one
  // holds the first fault in document order, which is the one reported.
  bool Objects(const pugi::xml_node& g, const std::vector<ObjectRun>& runs, size_t count, size_t threads,
               TmxDocument& doc) {
    TmxObjectLayer layer;
    layer.name = g.attribute("name").value();
    layer.objects.resize(count);
    std::vector<std::string> faults(threads);
    // The objects' properties, by the index of their object, as each thread found them.
    std::vector<std::vector<std::pair<size_t, TmxProperties>>> found(threads);
    // The objects that name a template, with their elements.
    std::vector<std::vector<std::pair<size_t, pugi::xml_node>>> templated(threads);
    const auto run = [&](size_t t) {
      // The gids of one tileset form a range; most objects fall into the last one found.
      uint32_t lo = 1, hi = 0;
      for (size_t r = runs.size() * t / threads; r < runs.size() * (t + 1) / threads && faults[t].empty(); ++r) {
        pugi::xml_node o = runs[r].first;
        for (size_t i = 0; i < runs[r].count && faults[t].empty(); ++i, o = o.next_sibling()) {
          while (!Named(o.name(), "object")) o = o.next_sibling();
          const size_t k = runs[r].index + i;
          faults[t] = ReadObject(o, &doc, layer.name, lo, hi, layer.objects[k]);
          if (layer.objects[k].templated) templated[t].emplace_back(k, o);
          if (o.child("properties")) {
            found[t].emplace_back(k, TmxProperties{});
            Properties(o, found[t].back().second);
          }
        }
      }
    };
    RunInParallel(threads, run);
    for (std::string& fault : faults)
      if (!fault.empty()) return Fail(std::move(fault));
    for (auto& list : found)
      for (auto& [k, properties] : list) {
        layer.objects[k].properties = static_cast<int32_t>(layer.properties.size());
        layer.properties.push_back(std::move(properties));
      }
    for (const auto& list : templated)
      for (const auto& [k, o] : list)
        if (!Templated(o, doc, layer, k)) return false;
    Properties(g, layer.layerProperties);
    layer.indexOrder = std::string_view(g.attribute("draworder").value()) == "index";
    doc.order.push_back({TmxDocument::Kind::Object, doc.objectLayers.size()});
    doc.objectLayers.push_back(std::move(layer));
    return true;
  }

  // An object that names a template: what it leaves out taken from the template's object, its
  // tile from the template's tileset (one of the map's, or else added to them).
  bool Templated(const pugi::xml_node& o, TmxDocument& doc, TmxObjectLayer& layer, size_t k) {
    const std::string path = JoinPath(dir_, o.attribute("template").value());
    Template& t = templates_[path];
    if (!t.read) {
      t.read = true;
      std::string bytes;
      if (!files_(path, bytes)) return Fail("die Vorlage " + Quote(o.attribute("template").value()) + " lässt sich nicht lesen");
      if (LooksLikeTmxJson(bytes)) {
        std::string xml, why;
        if (!TmxJsonToXml(bytes, xml, why)) return Fail("die Vorlage " + Quote(o.attribute("template").value()) + ": " + why);
        bytes = std::move(xml);
      }
      const pugi::xml_parse_result r = t.xml.load_buffer(bytes.data(), bytes.size());
      if (!r) return Fail("die Vorlage " + Quote(o.attribute("template").value()) + " ist kein gültiges XML: " + r.description());
      t.object = t.xml.child("template").child("object");
      if (!t.object) return Fail("die Vorlage " + Quote(o.attribute("template").value()) + " enthält kein <object>");
      if (const pugi::xml_node ts = t.xml.child("template").child("tileset")) {
        int first = 0;
        if (!Int(ts, "firstgid", -1, 1, 0x0FFFFFFF, first)) return false;
        t.firstGid = static_cast<uint32_t>(first);
        const std::string source = JoinPath(FolderOf(path), ts.attribute("source").value());
        for (const TmxTileset& m : doc.tilesets)
          if (!m.source.empty() && m.source == source) t.mapFirstGid = static_cast<uint32_t>(m.firstGid);
        if (!t.mapFirstGid) {
          // A tileset the map does not use yet: it joins the map's after their last gid.
          uint32_t next = 1;
          for (const TmxTileset& m : doc.tilesets) {
            const int span = m.IsCollection() ? (m.tiles.empty() ? 0 : m.tiles.back().id + 1) : m.tileCount;
            next = std::max(next, static_cast<uint32_t>(m.firstGid) + static_cast<uint32_t>(std::max(span, 1)));
          }
          pugi::xml_document ref;
          pugi::xml_node n = ref.append_child("tileset");
          n.append_attribute("firstgid") = next;
          n.append_attribute("source") = ts.attribute("source").value();
          if (!TilesetRef(n, FolderOf(path), doc)) return false;
          t.mapFirstGid = next;
        }
      }
    }
    if (!t.object) return Fail("die Vorlage " + Quote(o.attribute("template").value()) + " lässt sich nicht lesen");
    // The template's object with the instance's own attributes over it.
    pugi::xml_document merged;
    pugi::xml_node m = merged.append_copy(t.object);
    m.remove_attribute("template");
    if (pugi::xml_attribute g = m.attribute("gid"); g && !o.attribute("gid") && t.firstGid) {
      const uint32_t gid = static_cast<uint32_t>(g.as_ullong());
      const uint32_t local = (gid & ~kFlipBits) - t.firstGid;
      g.set_value(static_cast<unsigned long long>((gid & kFlipBits) | (t.mapFirstGid + local)));
    }
    for (const pugi::xml_attribute a : o.attributes()) {
      if (Named(a.name(), "template")) continue;
      pugi::xml_attribute into = m.attribute(a.name());
      if (!into) into = m.append_attribute(a.name());
      into.set_value(a.value());
    }
    uint32_t lo = 1, hi = 0;
    TmxObject& obj = layer.objects[k];
    const int32_t properties = obj.properties;
    if (std::string fault = ReadObject(m, &doc, layer.name, lo, hi, obj); !fault.empty()) return Fail(std::move(fault));
    TmxProperties all;
    Properties(t.object, all);
    if (properties >= 0)
      for (auto& [key, value] : layer.properties[static_cast<size_t>(properties)]) all[key] = value;
    obj.properties = properties;
    if (properties >= 0) layer.properties[static_cast<size_t>(properties)] = std::move(all);
    else if (!all.empty()) {
      obj.properties = static_cast<int32_t>(layer.properties.size());
      layer.properties.push_back(std::move(all));
    }
    return true;
  }

  // Whether gid is none or names a tile of doc's tilesets; [lo, hi) is the range of gids of the
  // tileset last found, which it moves.
  static bool KnownGid(uint32_t gid, const TmxDocument& doc, uint32_t& lo, uint32_t& hi) {
    gid &= ~kFlipBits;
    if (!gid || (gid >= lo && gid < hi)) return true;
    const auto f = doc.Find(gid);
    if (!f) return false;
    std::tie(lo, hi) = doc.GidRange(f->first);
    return true;
  }

  // Reads one object element into obj; the fault, or "" when it is sound. Without doc (the
  // tilesets not read yet), its gid is not looked up. Runs on several threads at once: it
  // only reads the document.
  static std::string ReadObject(const pugi::xml_node& o, const TmxDocument* doc, const std::string& layerName,
                                uint32_t& lo, uint32_t& hi, TmxObject& obj) {
    obj = TmxObject{};
    obj.properties = -1;
    // One pass over the attributes: a large map has hundreds of thousands of objects.
    bool bad = false, badGid = false, hasGid = false;
    int sized = 0;
    for (const pugi::xml_attribute a : o.attributes()) {
      const char* key = a.name();
      double* into = nullptr;
      if (Named(key, "gid")) {
        if (hasGid) continue;  // the first one counts, as for every other attribute read
        hasGid = true;
        const char* v = a.value();
        std::optional<long long> gid = PlainDigits(v);
        if (!gid) {
          const char* end = v + std::strlen(v);
          long long any = 0;
          auto r = std::from_chars(v, end, any);
          if (r.ec == std::errc() && r.ptr == end) gid = any;
        }
        badGid = !gid || *gid < 0 || *gid > 0xFFFFFFFFLL;
        obj.gid = badGid ? 0 : static_cast<uint32_t>(*gid);
      } else if (Named(key, "x")) into = &obj.x;
      else if (Named(key, "y")) into = &obj.y;
      else if (Named(key, "width")) into = &obj.width, ++sized;
      else if (Named(key, "height")) into = &obj.height, ++sized;
      else if (Named(key, "rotation")) into = &obj.rotation;
      else if (Named(key, "id")) {
        const auto id = PlainDigits(a.value());
        obj.id = id && *id <= std::numeric_limits<int32_t>::max() ? static_cast<int32_t>(*id) : 0;
      } else if (Named(key, "template")) obj.templated = true;
      else if (Named(key, "visible")) obj.hidden = Real(a.value()).value_or(1) == 0;
      if (into) {
        const auto v = Real(a.value());
        if (v) *into = *v;
        else bad = true;
      }
    }
    if (badGid) return "ein Objekt in " + Quote(layerName) + " hat eine ungültige gid";
    if ((obj.gid & ~kFlipBits) == 0) obj.gid = 0;  // a flipped nothing is a shape
    if (doc && !KnownGid(obj.gid, *doc, lo, hi)) return GidFault(obj.gid & ~kFlipBits, layerName);
    if (!std::isfinite(obj.x) || !std::isfinite(obj.y) || !std::isfinite(obj.width) || !std::isfinite(obj.height) ||
        !std::isfinite(obj.rotation))
      bad = true;
    if (bad) return "ein Objekt in " + Quote(layerName) + " hat eine ungültige Lage oder Größe";
    obj.hasSize = sized == 2;
    return {};
  }

 std::string dir_;  // the map's folder, which templates are found from

 private:
  struct Template {
    bool read = false;
    pugi::xml_document xml;
    pugi::xml_node object;
    uint32_t firstGid = 0, mapFirstGid = 0;
  };
  const TmxFileSource& files_;
  std::string& error_;
  std::map<std::string, Template> templates_;
};

}  // namespace

const TmxProperties& TmxObjectLayer::PropertiesOf(const TmxObject& o) const {
  static const TmxProperties none;
  return o.properties >= 0 && static_cast<size_t>(o.properties) < properties.size()
             ? properties[static_cast<size_t>(o.properties)]
             : none;
}

const TmxTile* TmxTileset::Tile(int id) const {
  // Ids usually run 0, 1, 2, ...: then a tile stands at its own index.
  if (id >= 0 && static_cast<size_t>(id) < tiles.size() && tiles[static_cast<size_t>(id)].id == id)
    return &tiles[static_cast<size_t>(id)];
  auto it = std::lower_bound(tiles.begin(), tiles.end(), id, [](const TmxTile& t, int i) { return t.id < i; });
  return it != tiles.end() && it->id == id ? &*it : nullptr;
}

int TmxTileset::GidSpan() const {
  if (!IsCollection()) return tileCount;
  return !tiles.empty() && tiles.back().id + 1 == static_cast<int>(tiles.size()) ? static_cast<int>(tiles.size()) : 0;
}

std::vector<int> TmxTileset::Ids() const {
  std::vector<int> ids;
  if (IsCollection()) {
    for (const TmxTile& t : tiles) ids.push_back(t.id);
  } else {
    for (int i = 0; i < tileCount; ++i) ids.push_back(i);
  }
  return ids;
}

std::optional<std::pair<int, int>> TmxDocument::Find(uint32_t gid) const {
  gid &= ~kTmxFlipBits;
  for (int i = static_cast<int>(tilesets.size()) - 1; i >= 0; --i) {
    const TmxTileset& ts = tilesets[static_cast<size_t>(i)];
    if (gid < static_cast<uint32_t>(ts.firstGid)) continue;
    const int id = static_cast<int>(gid - static_cast<uint32_t>(ts.firstGid));
    const bool has = ts.IsCollection() ? ts.Tile(id) != nullptr : id < ts.tileCount;
    if (has) return std::make_pair(i, id);
    return std::nullopt;
  }
  return std::nullopt;
}

std::pair<uint32_t, uint32_t> TmxDocument::GidRange(int k) const {
  const TmxTileset& ts = tilesets[static_cast<size_t>(k)];
  const uint32_t first = static_cast<uint32_t>(ts.firstGid);
  uint32_t last = first + static_cast<uint32_t>(ts.GidSpan());
  for (size_t i = static_cast<size_t>(k) + 1; i < tilesets.size(); ++i)
    last = std::min(last, std::max(first, static_cast<uint32_t>(tilesets[i].firstGid)));
  return {first, last};
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string JoinPath(const std::string& dir, const std::string& rel) {
  if (rel.empty() || rel[0] == '/' || dir.empty()) return rel;
  return dir + "/" + rel;
}

namespace {

// The object layers parsed in pieces, by where their elements stand in the rest of the text.
struct PiecedLayer {
  size_t tag = 0, open = 0;  // the layer's "<objectgroup" and the '>' ending it, in the rest
  TmxObjectLayer objects;    // its objects, read from the pieces
  bool read = false;
};

// Reads the layers among the children of parent, groups opened, in drawing order. False
// without a reason when a pieced layer is not as its cut supposed.
bool ReadLayers(Reader& rd, const pugi::xml_node& parent, const TmxLook& look, const std::string& dir,
                TmxDocument& doc, std::vector<PiecedLayer>* pieced, std::string_view rest, int depth = 0) {
  // Groups inside groups deeper than this are no map anyone drew.
  constexpr int kMaxGroupDepth = 100;
  if (depth > kMaxGroupDepth)
    return rd.Fail("die Ebenengruppen sind tiefer als " + std::to_string(kMaxGroupDepth) + " ineinander geschachtelt");
  for (const pugi::xml_node n : parent.children()) {
    const char* kind = n.name();
    if (Named(kind, "layer")) {
      if (!rd.Layer(n, look, doc)) return false;
    } else if (Named(kind, "objectgroup")) {
      PiecedLayer* layer = nullptr;
      if (pieced)
        for (PiecedLayer& p : *pieced)
          if (n.offset_debug() == static_cast<ptrdiff_t>(p.tag) + 1) layer = &p;
      if (!layer) {
        if (!rd.ObjectGroup(n, look, doc)) return false;
        continue;
      }
      // The element must be the one the layer was cut from, ended where the cut supposed,
      // with nothing left inside: else the pieces are not its children.
      if (layer->read || n.first_child()) return false;
      for (const pugi::xml_attribute a : n.attributes())
        for (const char* s : {a.name(), a.value()})
          if (s >= rest.data() && s < rest.data() + rest.size() &&
              static_cast<size_t>(s - rest.data()) + std::strlen(s) >= layer->open)
            return false;
      layer->read = true;
      if (!rd.ObjectGroup(n, look, layer->objects, doc)) return false;
    } else if (Named(kind, "group")) {
      TmxLook inner;
      if (!rd.Look(n, look, inner) || !ReadLayers(rd, n, inner, dir, doc, pieced, rest, depth + 1)) return false;
    } else if (Named(kind, "imagelayer")) {
      if (!rd.ImageLayer(n, look, dir, doc)) return false;
    }
  }
  return true;
}

// Reads the map element into doc. pieced, when given, holds the object layers parsed in
// pieces out of rest, the text map was parsed from.
bool ReadMap(Reader& rd, const pugi::xml_node& map, const std::string& dir, TmxDocument& doc,
             std::vector<PiecedLayer>* pieced = nullptr, std::string_view rest = {}) {
  rd.dir_ = dir;
  const std::string orientation = map.attribute("orientation").value();
  if (orientation != "orthogonal") {
    const char* kind = orientation == "isometric" ? "isometrische"
                       : orientation == "hexagonal" ? "hexagonale"
                       : orientation == "staggered" ? "versetzte"
                                                    : "nicht rechtwinklige";
    return rd.Fail(std::string(kind) + " Karten lassen sich nicht übernehmen, nur rechtwinklige (orthogonal)");
  }
  long long w = IntAttr(map, "width", 0).value_or(-1), h = IntAttr(map, "height", 0).value_or(-1);
  if (map.attribute("infinite").as_int() != 0) {
    // Cut to the cells its chunks cover.
    doc.infinite = true;
    long long x0 = std::numeric_limits<long long>::max(), y0 = x0, x1 = std::numeric_limits<long long>::min(), y1 = x1;
    Reader::ChunkBounds(map, x0, y0, x1, y1);
    w = x1 > x0 ? x1 - x0 : 0;
    h = y1 > y0 ? y1 - y0 : 0;
    doc.originX = w ? static_cast<int>(x0) : 0;
    doc.originY = h ? static_cast<int>(y0) : 0;
  }
  if (w > kMaxSide || h > kMaxSide)
    return rd.Fail("die Karte ist " + std::to_string(w) + " x " + std::to_string(h) +
                   " Zellen groß; mehr als 32767 Zellen je Seite lassen sich nicht übernehmen");
  if (w < 1 || h < 1) return rd.Fail("die Karte hat keine Zellen");
  doc.width = static_cast<int>(w);
  doc.height = static_cast<int>(h);
  if (!rd.Int(map, "tilewidth", 0, 1, kMaxSide, doc.tileWidth) ||
      !rd.Int(map, "tileheight", 0, 1, kMaxSide, doc.tileHeight))
    return false;
  rd.Properties(map, doc.properties);
  for (const pugi::xml_node t : map.children("tileset"))
    if (!rd.TilesetRef(t, dir, doc)) return false;
  std::sort(doc.tilesets.begin(), doc.tilesets.end(),
            [](const TmxTileset& a, const TmxTileset& b) { return a.firstGid < b.firstGid; });
  if (!ReadLayers(rd, map, TmxLook{}, dir, doc, pieced, rest)) return false;
  if (pieced)
    for (const PiecedLayer& p : *pieced)
      if (!p.read) return false;
  if (doc.tileLayers.empty()) return rd.Fail("die Karte hat keine Kachelebene");
  if (doc.infinite) {
    // What is placed in pixels moves with the cut.
    const double dx = static_cast<double>(doc.originX) * doc.tileWidth, dy = static_cast<double>(doc.originY) * doc.tileHeight;
    for (TmxObjectLayer& l : doc.objectLayers)
      for (TmxObject& o : l.objects) {
        o.x -= dx;
        o.y -= dy;
      }
    for (TmxImageLayer& l : doc.imageLayers) {
      l.look.offsetX -= dx;
      l.look.offsetY -= dy;
    }
  }
  return true;
}

// Reads the text with its large object layers parsed in pieces on all cores, the rest of the
// text beside them. Each thread parses one piece after the other into a document of its own,
// which keeps its memory from piece to piece, and reads the piece's objects straight away;
// their gids are checked once the rest has given the tilesets. False when any piece or the
// rest is not as the cuts suppose, and on any fault: the caller then reads the text whole,
// which finds and reports it. With giveBack, each part of the text goes back to the system
// once it is parsed or copied (it then reads as zeros), so that the text, the rest's copy and
// the objects are never all whole in memory.
bool ReadInPieces(std::string_view xml, const std::vector<ObjectLayerCut>& cuts, const std::string& dir,
                  const TmxFileSource& files, TmxDocument& doc, bool giveBack) {
  struct Piece {
    size_t layer, begin, end, objects, first;  // first: the index of its first object
  };
  std::vector<Piece> pieces;
  std::vector<PiecedLayer> pieced(cuts.size());
  size_t removed = 0;
  for (size_t c = 0; c < cuts.size(); ++c) {
    const ObjectLayerCut& cut = cuts[c];
    size_t first = 0;
    for (size_t k = 0; k < cut.pieces.size(); ++k) {
      pieces.push_back({c, cut.pieces[k], k + 1 < cut.pieces.size() ? cut.pieces[k + 1] : cut.end, cut.objects[k], first});
      first += cut.objects[k];
    }
    pieced[c].tag = cut.tag - removed;
    pieced[c].open = cut.open - removed;
    pieced[c].objects.objects.resize(first);
    removed += cut.end - cut.begin;
  }
  std::string rest;
  pugi::xml_document restDoc;
  bool restParsed = false;
  const size_t threads = std::min(Cores(), pieces.size() + 1);
  std::atomic<size_t> next{0};
  std::atomic<bool> sound{true};
  // The properties each thread found, by the index of their object.
  std::vector<std::vector<std::tuple<size_t, size_t, TmxProperties>>> found(threads);
  RunInParallel(threads, [&](size_t t) {
    if (t == 0) {
      rest.reserve(xml.size() - removed);
      // In slices, each given back once copied: the copy grows as the text shrinks.
      constexpr size_t kSlice = 1 << 20;
      const auto append = [&](size_t from, size_t to) {
        for (size_t at = from; at < to; at += kSlice) {
          const size_t n = std::min(kSlice, to - at);
          rest.append(xml.substr(at, n));
          if (giveBack) GiveBackPages(const_cast<char*>(xml.data()) + at, n);
        }
      };
      size_t from = 0;
      for (const ObjectLayerCut& cut : cuts) {
        append(from, cut.begin);
        from = cut.end;
      }
      append(from, xml.size());
      // The library ends a text at a NUL byte: a piece or rest that held one would end
      // where the whole text does not.
      restParsed = rest.find('\0') == std::string::npos && restDoc.load_buffer_inplace(rest.data(), rest.size());
    }
    pugi::xml_document d;
    const std::string none;
    for (size_t i; sound && (i = next++) < pieces.size();) {
      const Piece& p = pieces[i];
      TmxObjectLayer& layer = pieced[p.layer].objects;
      const std::string_view text = xml.substr(p.begin, p.end - p.begin);
      // The library takes a '<' at the very end of a fragment for nothing, where the whole
      // text has a tag begun and broken: a piece must end in a tag's '>'.
      const size_t last = text.find_last_not_of(" \t\r\n");
      if (last == std::string_view::npos || text[last] != '>' || text.find('\0') != std::string_view::npos ||
          !d.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_fragment, pugi::encoding_utf8)) {
        sound = false;
        return;
      }
      // The library parsed a copy of its own.
      if (giveBack) GiveBackPages(const_cast<char*>(text.data()), text.size());
      // As many objects at the piece's top as it was cut around: then every cut lies
      // between two of the layer's own objects.
      size_t n = 0;
      uint32_t lo = 1, hi = 0;
      for (const pugi::xml_node o : d.children()) {
        if (o.type() != pugi::node_element || !Named(o.name(), "object")) continue;
        if (n == p.objects || !Reader::ReadObject(o, nullptr, none, lo, hi, layer.objects[p.first + n]).empty() ||
            layer.objects[p.first + n].templated) {
          sound = false;
          return;
        }
        if (o.child("properties")) {
          found[t].emplace_back(p.layer, p.first + n, TmxProperties{});
          Reader::Properties(o, std::get<2>(found[t].back()));
        }
        ++n;
      }
      if (n != p.objects) sound = false;
    }
  });
  if (!restParsed || !sound) return false;
  std::vector<std::tuple<size_t, size_t, TmxProperties>> all;
  for (auto& f : found) std::move(f.begin(), f.end(), std::back_inserter(all));
  std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
    return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
  });
  for (auto& [c, k, properties] : all) {
    TmxObjectLayer& layer = pieced[c].objects;
    layer.objects[k].properties = static_cast<int32_t>(layer.properties.size());
    layer.properties.push_back(std::move(properties));
  }
  std::string error;
  Reader rd(files, error);
  const pugi::xml_node map = restDoc.child("map");
  return map && ReadMap(rd, map, dir, doc, &pieced, rest);
}

// The bytes [begin, end) of the file fd into to + begin; false when the file gives fewer.
bool ReadRange(int fd, char* to, size_t begin, size_t end) {
  for (size_t got = begin; got < end;) {
    const ssize_t n = ::pread(fd, to + got, end - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  return true;
}

// A file's time of change, in nanoseconds.
int64_t Modified(const struct stat& st) { return st.st_mtim.tv_sec * int64_t{1000000000} + st.st_mtim.tv_nsec; }

// Reads the file's text into xml again, as it was read before: false with a reason when the
// file is no longer the one read.
bool ReadAgain(const TmxText& text, std::string& error) {
  struct stat st {};
  if (::fstat(*text.file, &st) != 0 || static_cast<size_t>(st.st_size) != text.size || Modified(st) != text.modified ||
      !ReadRange(*text.file, text.bytes.get(), 0, text.size)) {
    error = "die Datei hat sich beim Lesen geändert";
    return false;
  }
  return true;
}

// Reads the text in the buffer xml, which it changes: it is parsed in place. With again, the
// file's text, the parts read in pieces go back to the system as they are parsed, and the
// text is read again from its file when it must be read whole after all.
bool ReadText(char* xml, size_t size, const std::string& dir, const TmxFileSource& files, TmxDocument& doc,
              std::string& error, const TmxReadOptions& options, const TmxText* again = nullptr) {
  doc = TmxDocument{};
  if (LooksLikeTmxJson(std::string_view(xml, size))) {
    // Tiled's JSON form: read as the TMX it stands for.
    std::string converted;
    if (!TmxJsonToXml(std::string_view(xml, size), converted, error)) return false;
    if (LooksLikeTmxJson(converted)) return false;
    return ReadText(converted.data(), converted.size(), dir, files, doc, error, options);
  }
  const std::string_view text(xml, size);
  // Pieces of half as many objects: enough for the cores to take turns, few enough to be
  // worth a document each.
  const std::vector<ObjectLayerCut> cuts = CutObjectLayers(text, options.piecedObjects, std::numeric_limits<size_t>::max());
  if (!cuts.empty()) {
    if (ReadInPieces(text, cuts, dir, files, doc, again != nullptr)) return true;
    doc = TmxDocument{};
    if (again && !ReadAgain(*again, error)) return false;
  }
  Reader rd(files, error);
  pugi::xml_document x;
  const pugi::xml_parse_result r = x.load_buffer_inplace(xml, size);
  if (!r) return rd.Fail(std::string("die Datei ist kein gültiges XML: ") + r.description() + " (Byte " +
                         std::to_string(r.offset) + ")");
  const pugi::xml_node map = x.child("map");
  if (!map) return rd.Fail("die Datei enthält keine <map>");
  return ReadMap(rd, map, dir, doc);
}

}  // namespace

bool ReadTmxDocument(std::string xml, const std::string& dir, const TmxFileSource& files,
                     TmxDocument& doc, std::string& error, const TmxReadOptions& options) {
  return ReadText(xml.data(), xml.size(), dir, files, doc, error, options);
}

bool ReadTmxDocument(TmxText& xml, const std::string& dir, const TmxFileSource& files, TmxDocument& doc,
                     std::string& error, const TmxReadOptions& options) {
  return ReadText(xml.bytes.get(), xml.size, dir, files, doc, error, options, xml.file ? &xml : nullptr);
}

bool ReadTmxText(const std::string& path, TmxText& text) {
  // O_NONBLOCK: a FIFO under the name must not hang; it is refused below.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (ok) {
    const size_t size = static_cast<size_t>(st.st_size);
    // Each slice is read on a core of its own: copying a large file in from the cache, and
    // the first touch of the fresh pages it goes into, then take a fraction of the time.
    const size_t slices = RunsFor(size, kReadPerThread);
    auto bytes = std::make_unique_for_overwrite<char[]>(size + 1);
    std::vector<char> read(slices);
    RunInParallel(slices, [&](size_t t) {
      read[t] = ReadRange(fd, bytes.get(), size * t / slices, size * (t + 1) / slices);
    });
    char more = 0;
    ok = std::find(read.begin(), read.end(), 0) == read.end();
    if (ok && ::pread(fd, &more, 1, static_cast<off_t>(size)) == 0) {
      text.bytes = std::move(bytes);
      text.size = size;
      text.file = std::shared_ptr<const int>(new int(fd), [](const int* f) {
        ::close(*f);
        delete f;
      });
      text.modified = Modified(st);
      return true;
    } else if (ok) {
      // The file grows while it is read: then all of it as it is now, in one go.
      std::string whole;
      ok = ReadWholeFile(path, whole);
      if (ok) {
        text.bytes = std::make_unique_for_overwrite<char[]>(whole.size() + 1);
        std::memcpy(text.bytes.get(), whole.data(), whole.size());
        text.size = whole.size();
      }
    }
  }
  ::close(fd);
  return ok;
}
