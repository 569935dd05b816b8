// Reading a TMX map into a TmxDocument, with pugixml; layer data through LayerData.
#include "tmx/TmxDocument.h"

#include <fcntl.h>
#include <pugixml.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <thread>
#include <tuple>

#include "gamedata/SafeFile.h"
#include "tmx/LayerData.h"
#include "tmx/MemoryRoom.h"
#include "tmx/ObjectLayerCuts.h"
#include "parallel/RunInParallel.h"

namespace {

constexpr uint32_t kFlipBits = 0xF0000000u;
constexpr int kMaxSide = 32767;
// Fewer objects or cells than these are not worth a thread of their own.
constexpr size_t kObjectsPerThread = 4096;
constexpr size_t kCellsPerThread = 1 << 18;

// Less of a file than this is not worth a thread of its own.
constexpr size_t kReadPerThread = 1 << 20;

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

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
    if (const pugi::xml_node img = t.child("image")) {
      if (!*img.attribute("source").value())
        return Fail("das Bild des Tilesets " + Quote(ts.name) + " ist eingebettet; nur Bilddateien werden gelesen");
      ts.image = JoinPath(dir, img.attribute("source").value());
      if (!Int(img, "width", 0, 0, 1 << 20, ts.imageWidth) ||
          !Int(img, "height", 0, 0, 1 << 20, ts.imageHeight))
        return false;
    }
    for (const pugi::xml_node tile : t.children("tile")) {
      TmxTile tt;
      if (!Int(tile, "id", -1, 0, 1 << 24, tt.id)) return false;
      Properties(tile, tt.properties);
      if (const pugi::xml_node img = tile.child("image")) {
        if (!*img.attribute("source").value())
          return Fail("ein Bild im Tileset " + Quote(ts.name) + " ist eingebettet; nur Bilddateien werden gelesen");
        tt.image = JoinPath(dir, img.attribute("source").value());
        if (!Int(img, "width", 0, 0, 1 << 20, tt.imageWidth) ||
            !Int(img, "height", 0, 0, 1 << 20, tt.imageHeight))
          return false;
      }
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
      pugi::xml_document tsx;
      const pugi::xml_parse_result r = tsx.load_buffer(bytes.data(), bytes.size());
      if (!r) return Fail("das Tileset " + Quote(source) + " ist kein gültiges XML: " + r.description());
      const pugi::xml_node root = tsx.child("tileset");
      if (!root) return Fail("die Datei " + Quote(source) + " enthält kein <tileset>");
      const int first = ts.firstGid;
      if (!Tileset(root, FolderOf(path), ts)) return false;
      ts.firstGid = first;
    } else if (!Tileset(t, dir, ts)) {
      return false;
    }
    doc.tilesets.push_back(std::move(ts));
    return true;
  }

  bool Layer(const pugi::xml_node& l, TmxDocument& doc) {
    TmxTileLayer layer;
    layer.name = l.attribute("name").value();
    int w = 0, h = 0;
    if (!Int(l, "width", doc.width, 0, kMaxSide, w) || !Int(l, "height", doc.height, 0, kMaxSide, h)) return false;
    if (w != doc.width || h != doc.height)
      return Fail("die Ebene " + Quote(layer.name) + " hat eine andere Größe als die Karte");
    const pugi::xml_node data = l.child("data");
    if (!data) return Fail("die Ebene " + Quote(layer.name) + " hat keine Daten");
    if (data.child("chunk")) return Fail("unendliche Karten (Ebenen in Stücken) lassen sich nicht übernehmen");
    std::string why;
    const size_t count = static_cast<size_t>(doc.width) * static_cast<size_t>(doc.height);
    // Checked before anything is unpacked: the gids of this layer and those before it, and
    // the map's cells and file bytes that the import makes of them (six bytes a cell).
    const size_t need = count * 4 * (doc.tileLayers.size() + 1) + count * 6;
    if (const size_t room = MemoryRoom(); need > room)
      return Fail("die Ebene " + Quote(layer.name) + " hat " + std::to_string(count) + " Zellen (" +
                  std::to_string(doc.width) + " x " + std::to_string(doc.height) + "); ihr Import bräuchte " +
                  ShownBytes(need) + " Speicher, frei sind " + ShownBytes(room));
    if (!DecodeLayerData(data.text().get(), data.attribute("encoding").value(),
                         data.attribute("compression").value(), count, layer.gids, why))
      return Fail("die Daten der Ebene " + Quote(layer.name) + " sind unlesbar: " + why);
    // Every gid must name a tile, unflipped: checked in runs of cells on all cores, each run
    // up to its first fault, of which the first run's is the first in the layer.
    const size_t runs = RunsFor(count, kCellsPerThread);
    std::vector<size_t> fault(runs, count);
    RunInParallel(runs, [&](size_t t) {
      // The gids of one tileset form a range; most cells fall into the last one found.
      uint32_t lo = 1, hi = 0;
      for (size_t i = count * t / runs; i < count * (t + 1) / runs; ++i) {
        const uint32_t gid = layer.gids[i];
        if (gid >= lo && gid < hi) continue;
        if (!gid) continue;
        const auto f = (gid & kFlipBits) ? std::nullopt : doc.Find(gid);
        if (!f) {
          fault[t] = i;
          return;
        }
        std::tie(lo, hi) = doc.GidRange(f->first);
      }
    });
    for (const size_t i : fault) {
      if (i == count) continue;
      const uint32_t gid = layer.gids[i];
      return gid & kFlipBits ? FlipFail(layer.name, i, doc.width) : GidFail(gid, layer.name);
    }
    doc.tileLayers.push_back(std::move(layer));
    return true;
  }

  bool FlipFail(const std::string& layer, size_t i, int width) {
    return Fail("gespiegelte oder gedrehte Kacheln lassen sich nicht übernehmen (Ebene " + Quote(layer) +
                ", Zelle " + std::to_string(i % static_cast<size_t>(width) + 1) + ", " +
                std::to_string(i / static_cast<size_t>(width) + 1) + ")");
  }

  bool GidFail(uint32_t gid, const std::string& layer) { return Fail(GidFault(gid, layer)); }
  static std::string GidFault(uint32_t gid, const std::string& layer) {
    return "die Kachelnummer " + std::to_string(gid) + " in " + Quote(layer) + " gehört zu keinem Tileset";
  }

  // The object layer g, its objects read from its children.
  bool ObjectGroup(const pugi::xml_node& g, TmxDocument& doc) {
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
    return Objects(g, runs, count, threads, doc);
  }

  // The object layer g of the text without its objects, which were read from pieces of the
  // text before: their gids are checked against the tilesets here, on all cores. False at any
  // fault (the text is then read whole, which reports it).
  bool ObjectGroup(const pugi::xml_node& g, TmxObjectLayer& layer, TmxDocument& doc) {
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
    const auto run = [&](size_t t) {
      // The gids of one tileset form a range; most objects fall into the last one found.
      uint32_t lo = 1, hi = 0;
      for (size_t r = runs.size() * t / threads; r < runs.size() * (t + 1) / threads && faults[t].empty(); ++r) {
        pugi::xml_node o = runs[r].first;
        for (size_t i = 0; i < runs[r].count && faults[t].empty(); ++i, o = o.next_sibling()) {
          while (!Named(o.name(), "object")) o = o.next_sibling();
          const size_t k = runs[r].index + i;
          faults[t] = ReadObject(o, &doc, layer.name, lo, hi, layer.objects[k]);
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
    doc.objectLayers.push_back(std::move(layer));
    return true;
  }

  // Whether gid is none or names a tile of doc's tilesets; [lo, hi) is the range of gids of the
  // tileset last found, which it moves.
  static bool KnownGid(uint32_t gid, const TmxDocument& doc, uint32_t& lo, uint32_t& hi) {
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
      else if (Named(key, "rotation")) {
        const auto r = Real(a.value());
        if (!r) bad = true;
        else if (*r != 0) return "gedrehte Objekte lassen sich nicht übernehmen (Ebene " + Quote(layerName) + ")";
      }
      if (into) {
        const auto v = Real(a.value());
        if (v) *into = *v;
        else bad = true;
      }
    }
    if (badGid) return "ein Objekt in " + Quote(layerName) + " hat eine ungültige gid";
    if (obj.gid & kFlipBits)
      return "gespiegelte oder gedrehte Kacheln lassen sich nicht übernehmen (Objekt in " + Quote(layerName) + ")";
    if (doc && !KnownGid(obj.gid, *doc, lo, hi)) return GidFault(obj.gid, layerName);
    if (bad) return "ein Objekt in " + Quote(layerName) + " hat eine ungültige Lage oder Größe";
    obj.hasSize = sized == 2;
    return {};
  }

 private:
  const TmxFileSource& files_;
  std::string& error_;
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

// Reads the map element into doc. pieced, when given, holds the object layers parsed in
// pieces out of rest, the text map was parsed from.
bool ReadMap(Reader& rd, const pugi::xml_node& map, const std::string& dir, TmxDocument& doc,
             std::vector<PiecedLayer>* pieced = nullptr, std::string_view rest = {}) {
  const std::string orientation = map.attribute("orientation").value();
  if (orientation != "orthogonal") {
    const char* kind = orientation == "isometric" ? "isometrische"
                       : orientation == "hexagonal" ? "hexagonale"
                       : orientation == "staggered" ? "versetzte"
                                                    : "nicht rechtwinklige";
    return rd.Fail(std::string(kind) + " Karten lassen sich nicht übernehmen, nur rechtwinklige (orthogonal)");
  }
  if (map.attribute("infinite").as_int() != 0) return rd.Fail("unendliche Karten lassen sich nicht übernehmen");
  long long w = IntAttr(map, "width", 0).value_or(-1), h = IntAttr(map, "height", 0).value_or(-1);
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
  for (const pugi::xml_node n : map.children()) {
    const std::string kind = n.name();
    if (kind == "layer") {
      if (doc.tileLayers.size() == 2) return rd.Fail("mehr als zwei Kachelebenen lassen sich nicht übernehmen");
      if (!rd.Layer(n, doc)) return false;
    } else if (kind == "objectgroup") {
      PiecedLayer* layer = nullptr;
      if (pieced)
        for (PiecedLayer& p : *pieced)
          if (n.offset_debug() == static_cast<ptrdiff_t>(p.tag) + 1) layer = &p;
      if (!layer) {
        if (!rd.ObjectGroup(n, doc)) return false;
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
      if (!rd.ObjectGroup(n, layer->objects, doc)) return false;
    } else if (kind == "group") {
      return rd.Fail("Ebenengruppen lassen sich nicht übernehmen (Gruppe " + Quote(n.attribute("name").value()) + ")");
    } else if (kind == "imagelayer") {
      return rd.Fail("Bildebenen lassen sich nicht übernehmen (Ebene " + Quote(n.attribute("name").value()) + ")");
    }
  }
  if (pieced)
    for (const PiecedLayer& p : *pieced)
      if (!p.read) return false;
  if (doc.tileLayers.empty()) return rd.Fail("die Karte hat keine Kachelebene");
  return true;
}

// Reads the text with its large object layers parsed in pieces on all cores, the rest of the
// text beside them. Each thread parses one piece after the other into a document of its own,
// which keeps its memory from piece to piece, and reads the piece's objects straight away;
// their gids are checked once the rest has given the tilesets. False when any piece or the
// rest is not as the cuts suppose, and on any fault: the caller then reads the text whole,
// which finds and reports it.
bool ReadInPieces(std::string_view xml, const std::vector<ObjectLayerCut>& cuts, const std::string& dir,
                  const TmxFileSource& files, TmxDocument& doc) {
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
      size_t from = 0;
      for (const ObjectLayerCut& cut : cuts) {
        rest.append(xml.substr(from, cut.begin - from));
        from = cut.end;
      }
      rest.append(xml.substr(from));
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
      // As many objects at the piece's top as it was cut around: then every cut lies
      // between two of the layer's own objects.
      size_t n = 0;
      uint32_t lo = 1, hi = 0;
      for (const pugi::xml_node o : d.children()) {
        if (o.type() != pugi::node_element || !Named(o.name(), "object")) continue;
        if (n == p.objects || !Reader::ReadObject(o, nullptr, none, lo, hi, layer.objects[p.first + n]).empty()) {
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

// Reads the text in the buffer xml, which it changes: it is parsed in place.
bool ReadText(char* xml, size_t size, const std::string& dir, const TmxFileSource& files, TmxDocument& doc,
              std::string& error, const TmxReadOptions& options) {
  doc = TmxDocument{};
  const std::string_view text(xml, size);
  // Pieces of half as many objects: enough for the cores to take turns, few enough to be
  // worth a document each.
  const std::vector<ObjectLayerCut> cuts = CutObjectLayers(text, options.piecedObjects, std::numeric_limits<size_t>::max());
  if (!cuts.empty()) {
    if (ReadInPieces(text, cuts, dir, files, doc)) return true;
    doc = TmxDocument{};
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
  return ReadText(xml.bytes.get(), xml.size, dir, files, doc, error, options);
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
      const size_t begin = size * t / slices, end = size * (t + 1) / slices;
      size_t got = begin;
      while (got < end) {
        const ssize_t n = ::pread(fd, bytes.get() + got, end - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        got += static_cast<size_t>(n);
      }
      read[t] = 1;
    });
    char more = 0;
    ok = std::find(read.begin(), read.end(), 0) == read.end();
    if (ok && ::pread(fd, &more, 1, static_cast<off_t>(size)) == 0) {
      text.bytes = std::move(bytes);
      text.size = size;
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
