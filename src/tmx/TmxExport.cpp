// The TMX writer: the map, its tilesets as TSX files and their pictures, built with pugixml.
#include "tmx/TmxExport.h"
#include "tmx/TmxQuote.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>

#include "gamedata/AssetFiles.h"
#include "gamedata/Encoding.h"
#include "gamedata/FileBatch.h"
#include "gamedata/GameFolder.h"
#include "gamedata/SafeFile.h"
#include "parallel/MakeInOrder.h"
#include "parallel/RunInParallel.h"
#include "tmx/TmxDocument.h"
#include "tmx/TmxMapProperties.h"
#include "tmx/TmxPictures.h"
#include "tmx/TmxWangSets.h"

namespace {

namespace n = tmxnames;

// A chain longer than this is cut short in the TMX animation; the successor that import reads
// back (the second frame) is always there.
constexpr int kMaxFrames = 1024;

std::string Utf8(std::string_view text) { return Cp1252ToUtf8(text); }

void Property(pugi::xml_node props, const char* name, const std::string& value) {
  pugi::xml_node p = props.append_child("property");
  p.append_attribute("name") = name;
  p.append_attribute("value") = value.c_str();
}
void IntProperty(pugi::xml_node props, const char* name, int value) {
  pugi::xml_node p = props.append_child("property");
  p.append_attribute("name") = name;
  p.append_attribute("type") = "int";
  p.append_attribute("value") = value;
}
void BoolProperty(pugi::xml_node props, const char* name, bool value) {
  pugi::xml_node p = props.append_child("property");
  p.append_attribute("name") = name;
  p.append_attribute("type") = "bool";
  p.append_attribute("value") = value ? "true" : "false";
}

// The properties element of a node, made on first use.
pugi::xml_node Props(pugi::xml_node node) {
  pugi::xml_node p = node.child("properties");
  if (!p) p = node.prepend_child("properties");
  return p;
}

// pugixml's output straight into one string (a large map's text is tens of megabytes).
class StringWriter : public pugi::xml_writer {
 public:
  std::string text;
  void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

std::string XmlText(const pugi::xml_document& doc, size_t expected = 0) {
  StringWriter w;
  w.text.reserve(expected + 4096);
  doc.save(w, " ", pugi::format_default, pugi::encoding_utf8);
  return std::move(w.text);
}

// A large map's cells and doodads would be millions of DOM nodes and attributes in one
// document. The document holds stand-ins for them instead, and its text is cut where they
// stand, for the real content to be written in their place: the layer text (digits, commas
// and base64, nothing pugixml escapes) and the doodad objects, which pugixml prints from
// documents of their own, made on all cores.
constexpr const char* kDataStandIn = "0";
constexpr const char* kObjectsStandIn = "doodads";
// The doodad objects are printed in chunks of about this many, a round of chunks on all cores
// at a time, each from a small document of its own that is reset for the next.
constexpr size_t kObjectsPerChunk = 1024;
// The most a doodad object's line takes: its indent, four attributes of ten digits and a sign.
constexpr size_t kObjectBytes = 96;

// The entries an entry's animation shows, one per clock step, starting with itself; stops where
// the chain comes back or leaves the set.
template <typename T>
std::vector<int> Chain(const OneBasedList<T>& set, int i) {
  std::vector<int> frames{i};
  std::vector<bool> seen(static_cast<size_t>(set.Count()) + 1);
  seen[static_cast<size_t>(i)] = true;
  for (int k = set[i].Anim; set.Valid(k) && !seen[static_cast<size_t>(k)] &&
                            static_cast<int>(frames.size()) < kMaxFrames;
       k = set[k].Anim) {
    frames.push_back(k);
    seen[static_cast<size_t>(k)] = true;
  }
  return frames;
}

// The animation (and, for a successor no animation shows, the Anim property) of entry i, whose
// tile element is t.
template <typename T>
void Animation(pugi::xml_node t, const OneBasedList<T>& set, int i) {
  const int anim = set[i].Anim;
  if (!set.Valid(anim)) IntProperty(Props(t), n::Anim, anim);
  const std::vector<int> frames = Chain(set, i);
  if (frames.size() < 2) return;
  pugi::xml_node a = t.append_child("animation");
  for (int f : frames) {
    pugi::xml_node fr = a.append_child("frame");
    fr.append_attribute("tileid") = f - 1;
    fr.append_attribute("duration") = n::FrameMs;
  }
}

pugi::xml_node TilesetHead(pugi::xml_document& doc, const std::string& name, int tw, int th, int count,
                           int columns) {
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  pugi::xml_node ts = doc.append_child("tileset");
  ts.append_attribute("version") = "1.8";
  ts.append_attribute("tiledversion") = "1.8.2";
  ts.append_attribute("name") = name.c_str();
  ts.append_attribute("tilewidth") = tw;
  ts.append_attribute("tileheight") = th;
  ts.append_attribute("tilecount") = count;
  ts.append_attribute("columns") = columns;
  return ts;
}

void Image(pugi::xml_node parent, const std::string& source, int w, int h) {
  pugi::xml_node img = parent.append_child("image");
  img.append_attribute("width") = w;
  img.append_attribute("height") = h;
  img.append_attribute("source") = source.c_str();
}

struct Grid {
  int margin = 0, spacing = 0, columns = 0;
};

// Whether the tiles lie on the grid Tiled cuts from their bitmap, in its order.
bool TileGrid(const GameData& g, const Surface& bitmap, Grid& grid) {
  const int tw = g.TileWidth, th = g.TileHeight, count = g.TileCount();
  const Tile& first = g.Tiles[1];
  if (first.X != first.Y || first.X < 0) return false;
  grid.margin = first.X;
  grid.spacing = 0;
  if (count >= 2) {
    const Tile& second = g.Tiles[2];
    if (second.Y == first.Y) grid.spacing = second.X - first.X - tw;
    else if (second.X == first.X) grid.spacing = second.Y - first.Y - th;
  }
  if (grid.spacing < 0) return false;
  grid.columns = (bitmap.Width() - grid.margin + grid.spacing) / (tw + grid.spacing);
  if (grid.columns < 1) return false;
  for (int i = 1; i <= count; ++i) {
    const int c = (i - 1) % grid.columns, r = (i - 1) / grid.columns;
    const long long x = grid.margin + 1LL * c * (tw + grid.spacing), y = grid.margin + 1LL * r * (th + grid.spacing);
    if (g.Tiles[i].X != x || g.Tiles[i].Y != y || y + th > bitmap.Height()) return false;
  }
  return true;
}

// A file to write, in pieces that follow each other, or made while it is written.
struct OutFile {
  std::filesystem::path path;
  std::vector<std::string> pieces;
  FileBatch::PieceMaker make;
  bool Empty() const {
    return !make && std::all_of(pieces.begin(), pieces.end(), [](const std::string& p) { return p.empty(); });
  }
};

class Exporter {
 public:
  Exporter(const GameData& g, const Surface& tiles, const Surface& doodads, std::vector<OutFile>& files,
           std::string& error)
      : g_(g), tiles_(tiles), doodads_(doodads), files_(files), error_(error) {}

  bool Fail(std::string why) {
    error_ = std::move(why);
    return false;
  }

  // withEvents: the event map of g too.
  bool Run(const std::filesystem::path& out, LayerEncoding encoding, bool withEvents) {
    if (g_.MapWidth <= 0 || g_.MapHeight <= 0) return Fail("die Karte hat keine Zellen");
    if (g_.TileWidth <= 0 || g_.TileHeight <= 0) return Fail("das Tileset hat keine Kachelgröße");
    if (withEvents && (g_.EventCells.W != g_.MapWidth || g_.EventCells.H != g_.MapHeight))
      return Fail("die Event Map " + Quote(Utf8(g_.EventMapName)) + " hat eine andere Größe als die Karte");
    // One look at every cell: whether it can be written, and the doodads of each row.
    doodadsInRow_.assign(static_cast<size_t>(g_.MapHeight), 0);
    for (int y = 1; y <= g_.MapHeight; ++y)
      for (int x = 1; x <= g_.MapWidth; ++x) {
        const MapCell& c = g_.MapCells(x, y);
        if (!g_.Tiles.Valid(c.Tile))
          return Fail("Zelle " + std::to_string(x) + ", " + std::to_string(y) + " zeigt die Kachel " +
                      std::to_string(c.Tile) + ", die das Tileset nicht hat");
        if (c.Doodad != 0 && !g_.Doodads.Valid(c.Doodad))
          return Fail("Zelle " + std::to_string(x) + ", " + std::to_string(y) + " zeigt das Doodad " +
                      std::to_string(c.Doodad) + ", das das Doodad Set nicht hat");
        doodadsInRow_[static_cast<size_t>(y - 1)] += c.Doodad != 0;
      }
    dir_ = out.parent_path();
    const std::string stem = out.stem().string();
    const std::string tileStem = stem + "-kacheln", dooStem = stem + "-doodads";
    TileTileset(tileStem);
    const bool withDoodads = !g_.DoodadSetName.empty();
    if (withDoodads) DoodadTileset(dooStem);
    files_.push_back({out, {}, Map(tileStem + ".tsx", withDoodads ? dooStem + ".tsx" : "", encoding, withEvents)});
    return true;
  }

 private:
  void Add(const std::string& rel, std::string bytes) { files_.push_back({dir_ / rel, {std::move(bytes)}, {}}); }

  void TileTileset(const std::string& stem) {
    const int tw = g_.TileWidth, th = g_.TileHeight, count = g_.TileCount();
    pugi::xml_document doc;
    Grid grid;
    pugi::xml_node ts;
    if (TileGrid(g_, tiles_, grid)) {
      ts = TilesetHead(doc, n::TileLayer, tw, th, count, grid.columns);
      if (grid.spacing) ts.append_attribute("spacing") = grid.spacing;
      if (grid.margin) ts.append_attribute("margin") = grid.margin;
      Image(ts, stem + ".png", tiles_.Width(), tiles_.Height());
      Add(stem + ".png", PngBytes(SurfaceImage(tiles_)));
      for (int i = 1; i <= count; ++i) {
        pugi::xml_node t = ts.append_child("tile");
        t.append_attribute("id") = i - 1;
        WriteTmxTileWeight(t, g_.TilesetTerrains, i);
        Animation(t, g_.Tiles, i);
        if (!t.first_child() && !t.attribute("probability")) ts.remove_child(t);
      }
    } else {
      ts = CollectionHead(doc, n::TileLayer, tw, th, count, tiles_);
      for (int i = 1; i <= count; ++i) {
        const Tile& tile = g_.Tiles[i];
        pugi::xml_node t = ts.append_child("tile");
        t.append_attribute("id") = i - 1;
        WriteTmxTileWeight(t, g_.TilesetTerrains, i);
        pugi::xml_node props = Props(t);
        IntProperty(props, n::X, tile.X);
        IntProperty(props, n::Y, tile.Y);
        const std::string png = stem + "/" + std::to_string(i) + ".png";
        Image(t, png, tw, th);
        Add(png, PngBytes(CutTile(tiles_, tile.X, tile.Y, tw, th)));
        Animation(t, g_.Tiles, i);
      }
    }
    WriteTmxWangSets(ts, g_.TilesetTerrains);
    Add(stem + ".tsx", XmlText(doc));
  }

  // An image-collection tileset, with the size of the bitmap its pictures were cut from.
  static pugi::xml_node CollectionHead(pugi::xml_document& doc, const char* name, int tw, int th, int count,
                                       const Surface& bitmap) {
    pugi::xml_node ts = TilesetHead(doc, name, tw, th, count, 0);
    pugi::xml_node props = Props(ts);
    IntProperty(props, n::BitmapWidth, bitmap.Width());
    IntProperty(props, n::BitmapHeight, bitmap.Height());
    pugi::xml_node grid = ts.append_child("grid");
    grid.append_attribute("orientation") = "orthogonal";
    grid.append_attribute("width") = 1;
    grid.append_attribute("height") = 1;
    return ts;
  }

  void DoodadTileset(const std::string& stem) {
    const int count = g_.DoodadCount();
    int maxW = 1, maxH = 1;
    for (int i = 1; i <= count; ++i) {
      maxW = std::max<int>(maxW, g_.Doodads[i].Width);
      maxH = std::max<int>(maxH, g_.Doodads[i].Height);
    }
    pugi::xml_document doc;
    pugi::xml_node ts = CollectionHead(doc, n::DoodadLayer, maxW, maxH, count, doodads_);
    BoolProperty(Props(ts), n::Doodads, true);
    for (int i = 1; i <= count; ++i) {
      const Doodad& d = g_.Doodads[i];
      pugi::xml_node t = ts.append_child("tile");
      t.append_attribute("id") = i - 1;
      pugi::xml_node props = Props(t);
      IntProperty(props, n::X, d.X);
      IntProperty(props, n::Y, d.Y);
      IntProperty(props, n::MaskX, d.MaskX);
      IntProperty(props, n::MaskY, d.MaskY);
      const QImage sprite = SpritePicture(doodads_, d);
      // A doodad without area still needs a picture in Tiled; its size travels beside it.
      if (sprite.width() != d.Width || sprite.height() != d.Height) {
        IntProperty(props, "Width", d.Width);
        IntProperty(props, "Height", d.Height);
      }
      const std::string png = stem + "/" + std::to_string(i) + ".png";
      Image(t, png, sprite.width(), sprite.height());
      Add(png, PngBytes(sprite));
      Animation(t, g_.Doodads, i);
    }
    Add(stem + ".tsx", XmlText(doc));
  }

  // The map file, made while it is written: the document's text around its stand-ins, the
  // layer text band by band and the doodad objects chunk by chunk, so that neither the layer's
  // text nor the objects' ever lie in memory whole.
  FileBatch::PieceMaker Map(const std::string& tileTsx, const std::string& dooTsx, LayerEncoding encoding,
                            bool withEvents) {
    const int W = g_.MapWidth, H = g_.MapHeight, TW = g_.TileWidth, TH = g_.TileHeight;
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node map = doc.append_child("map");
    map.append_attribute("version") = "1.8";
    map.append_attribute("tiledversion") = "1.8.2";
    map.append_attribute("orientation") = "orthogonal";
    map.append_attribute("renderorder") = "right-down";
    map.append_attribute("width") = W;
    map.append_attribute("height") = H;
    map.append_attribute("tilewidth") = TW;
    map.append_attribute("tileheight") = TH;
    map.append_attribute("infinite") = 0;
    pugi::xml_attribute nextLayer = map.append_attribute("nextlayerid");
    pugi::xml_attribute nextObject = map.append_attribute("nextobjectid");
    pugi::xml_node props = map.append_child("properties");
    for (const TmxMapProperty& p : TmxMapProperties())
      if (p.part == TmxMapPart::Map || (p.part == TmxMapPart::Doodads && !dooTsx.empty()) ||
          (p.part == TmxMapPart::Events && withEvents))
        Property(props, p.name, Utf8(g_.*p.field));

    pugi::xml_node ts = map.append_child("tileset");
    ts.append_attribute("firstgid") = 1;
    ts.append_attribute("source") = tileTsx.c_str();
    const int dooFirst = 1 + g_.TileCount();
    if (!dooTsx.empty()) {
      pugi::xml_node d = map.append_child("tileset");
      d.append_attribute("firstgid") = dooFirst;
      d.append_attribute("source") = dooTsx.c_str();
    }

    int layerId = 1, objectId = 1;
    pugi::xml_node layer = map.append_child("layer");
    layer.append_attribute("id") = layerId++;
    layer.append_attribute("name") = n::TileLayer;
    layer.append_attribute("width") = W;
    layer.append_attribute("height") = H;
    pugi::xml_node data = layer.append_child("data");
    data.append_attribute("encoding") = EncodingAttribute(encoding);
    if (*CompressionAttribute(encoding)) data.append_attribute("compression") = CompressionAttribute(encoding);
    data.append_child(pugi::node_pcdata).set_value(kDataStandIn);

    const int firstDoodadId = objectId;
    bool objects = false;
    if (!dooTsx.empty()) {
      pugi::xml_node group = map.append_child("objectgroup");
      group.append_attribute("id") = layerId++;
      group.append_attribute("name") = n::DoodadLayer;
      group.append_attribute("draworder") = "index";
      size_t count = 0;
      for (const int n : doodadsInRow_) count += static_cast<size_t>(n);
      objectId += static_cast<int>(count);
      objects = count > 0;
      if (objects) group.append_child(pugi::node_comment).set_value(kObjectsStandIn);
    }
    if (withEvents) {
      pugi::xml_node group = map.append_child("objectgroup");
      group.append_attribute("id") = layerId++;
      group.append_attribute("name") = n::EventLayer;
      for (int y = 1; y <= H; ++y)
        for (int x = 1; x <= W; ++x) {
          const EventCell& e = g_.EventCells(x, y);
          if (e == EventCell{}) continue;
          pugi::xml_node obj = group.append_child("object");
          obj.append_attribute("id") = objectId++;
          obj.append_attribute("x") = (x - 1) * TW;
          obj.append_attribute("y") = (y - 1) * TH;
          obj.append_attribute("width") = TW;
          obj.append_attribute("height") = TH;
          pugi::xml_node p = obj.append_child("properties");
          Property(p, n::Enter, Utf8(e.EnterScript));
          Property(p, n::Leave, Utf8(e.LeaveScript));
          Property(p, n::Use, Utf8(e.UseScript));
          Property(p, n::Push, Utf8(e.PushScript));
          BoolProperty(p, n::Walkable, e.Walkable);
          BoolProperty(p, n::Box, e.Box);
        }
    }
    nextLayer = layerId;
    nextObject = objectId;
    auto parts = std::make_shared<const Parts>(Cut(XmlText(doc), objects));
    return [this, parts, encoding, firstDoodadId, dooFirst](const FileBatch::PieceSink& sink, std::string&) {
      const GameData& g = g_;
      const int W = g.MapWidth;
      const LayerGids gidsOf = [&g, W](size_t first, std::span<uint32_t> out) {
        size_t x = first % static_cast<size_t>(W), y = first / static_cast<size_t>(W);
        for (uint32_t& gid : out) {
          gid = static_cast<uint32_t>(g.MapCells(static_cast<int>(x) + 1, static_cast<int>(y) + 1).Tile);
          if (++x == static_cast<size_t>(W)) x = 0, ++y;
        }
      };
      return sink(parts->head) &&
             WriteLayerData(static_cast<size_t>(W) * static_cast<size_t>(g.MapHeight), W, encoding, gidsOf, sink) &&
             sink(parts->middle) && (!parts->objects || WriteDoodadObjects(firstDoodadId, dooFirst, sink)) &&
             sink(parts->end);
    };
  }

  // The objects of the doodads in row order, ids from id on, as pugixml prints them at the
  // depth of an object layer's children: chunks of rows of about kObjectsPerChunk objects, a
  // round of them on all cores, each printed from its own small document into a buffer that
  // stays for the next round, and handed to sink in order.
  bool WriteDoodadObjects(int id, int dooFirst, const FileBatch::PieceSink& sink) const {
    const int W = g_.MapWidth, H = g_.MapHeight, TW = g_.TileWidth, TH = g_.TileHeight;
    std::vector<int> firstRow{1}, firstId{id};
    size_t inChunk = 0;
    for (int y = 1; y <= H; ++y) {
      inChunk += static_cast<size_t>(doodadsInRow_[static_cast<size_t>(y - 1)]);
      if (inChunk >= kObjectsPerChunk || y == H) {
        firstRow.push_back(y + 1);
        firstId.push_back(firstId.back() + static_cast<int>(inChunk));
        inChunk = 0;
      }
    }
    const size_t chunks = firstRow.size() - 1;
    int most = 0;
    for (size_t c = 0; c < chunks; ++c) most = std::max(most, firstId[c + 1] - firstId[c]);
    const size_t ahead = 2 * Cores();
    std::vector<pugi::xml_document> docs(std::min(ahead, chunks));
    return MakeInOrder(chunks, ahead, [&](size_t c, size_t slot, std::string& text) {
      pugi::xml_document& d = docs[slot];
      d.reset();
      pugi::xml_node group = d.append_child("objectgroup");
      int next = firstId[c];
      for (int y = firstRow[c]; y < firstRow[c + 1]; ++y)
        for (int x = 1; x <= W; ++x) {
          const int doodad = g_.MapCells(x, y).Doodad;
          if (doodad == 0) continue;
          pugi::xml_node o = group.append_child("object");
          o.append_attribute("id") = next++;
          o.append_attribute("gid") = dooFirst + doodad - 1;
          // Tiled gives a tile object its picture's size unless told otherwise.
          o.append_attribute("x") = (x - 1) * TW;
          o.append_attribute("y") = y * TH;
        }
      StringWriter w;
      w.text = std::move(text);
      w.text.clear();
      // Taken at its largest on first use: grown by whichever thread makes a chunk, it would
      // move from heap to heap.
      if (w.text.capacity() == 0) w.text.reserve(static_cast<size_t>(most) * kObjectBytes);
      for (const pugi::xml_node o : group.children()) o.print(w, " ", pugi::format_default, pugi::encoding_utf8, 2);
      text = std::move(w.text);
    }, sink);
  }

  // The document's text around its stand-ins: up to the data element's stand-in, from there to
  // the line holding the objects' stand-in comment (when there is one), and the rest. "</data>" and "<!--" occur nowhere else:
  // attribute values and texts have their '<' escaped.
  struct Parts {
    std::string head, middle, end;
    bool objects = false;
  };
  static Parts Cut(const std::string& text, bool objects) {
    const size_t dataEnd = text.find("</data>");
    const size_t dataAt = dataEnd - std::strlen(kDataStandIn);
    size_t lineAt = text.size(), lineEnd = text.size();
    if (objects) {
      const size_t comment = text.find(std::string("<!--") + kObjectsStandIn + "-->", dataEnd);
      lineAt = text.rfind('\n', comment) + 1;
      lineEnd = text.find('\n', comment) + 1;
    }
    Parts p;
    p.head = text.substr(0, dataAt);
    p.middle = text.substr(dataEnd, lineAt - dataEnd);
    p.objects = objects;
    p.end = text.substr(lineEnd);
    return p;
  }

  const GameData& g_;
  const Surface& tiles_;
  const Surface& doodads_;
  std::vector<OutFile>& files_;
  std::string& error_;
  std::filesystem::path dir_;
  std::vector<int> doodadsInRow_;  // by row from the top
};

// Every file but the map is made in memory before the first is written; the map, made while it
// is written aside, can only fail as a write does.
bool WriteFiles(const std::vector<OutFile>& files, std::vector<std::filesystem::path>& written, std::string& error) {
  for (const OutFile& f : files) {
    if (f.Empty()) {
      error = "das Bild " + f.path.string() + " lässt sich nicht umwandeln";
      return false;
    }
  }
  // All files or none: a target that cannot take its file leaves every other one as it was.
  FileBatch batch;
  for (const OutFile& f : files) {
    if (f.make) batch.AddPath(f.path, f.make);
    else batch.AddPath(f.path, std::vector<std::string_view>(f.pieces.begin(), f.pieces.end()));
  }
  if (!batch.Commit()) {
    error = files[batch.failed()].path.string() + " lässt sich nicht schreiben: " + batch.error();
    return false;
  }
  for (const OutFile& f : files) written.push_back(f.path);
  return true;
}

}  // namespace

bool ExportLoadedTmx(const GameData& g, const Surface& tiles, const Surface& doodads, bool withEvents,
                     const std::filesystem::path& out, LayerEncoding encoding,
                     std::vector<std::filesystem::path>& written, std::string& error) {
  written.clear();
  std::vector<OutFile> files;
  Exporter ex(g, tiles, doodads, files, error);
  return ex.Run(out, encoding, withEvents) && WriteFiles(files, written, error);
}

bool ExportTmx(GameData& g, std::string_view mapName, const std::filesystem::path& out,
               const TmxExportOptions& o, std::vector<std::filesystem::path>& written,
               std::string& error) {
  written.clear();
  if (!LoadMap(g, mapName, true)) {
    error = "die Karte " + Quote(Utf8(mapName)) + " lässt sich mit ihrem Tileset und Doodad Set nicht laden";
    return false;
  }
  if (!o.eventMap.empty()) {
    if (!LoadEventMap(g, o.eventMap, false)) {
      error = "die Event Map " + Quote(Utf8(o.eventMap)) + " lässt sich nicht laden";
      return false;
    }
    // The load ties the event map to the map loaded; the file's own spelling is kept.
    std::string bytes;
    GameData probe;
    if (ReadAssetFile(g.GameRoot, o.eventMap, bytes) && DecodeEventMap(probe, bytes)) g.EventMapMapName = probe.EventMapMapName;
  }
  Surface tiles, doodads;
  if (!LoadPictureAsset(tiles, g.GameRoot, g.TilesetBitmap)) {
    error = "das Bild des Tilesets " + Quote(Utf8(g.TilesetBitmap)) + " lässt sich nicht laden";
    return false;
  }
  if (!LoadPictureAsset(doodads, g.GameRoot, g.DoodadBitmap)) {
    error = "das Bild des Doodad Sets " + Quote(Utf8(g.DoodadBitmap)) + " lässt sich nicht laden";
    return false;
  }
  std::vector<OutFile> files;
  Exporter ex(g, tiles, doodads, files, error);
  return ex.Run(out, o.encoding, !o.eventMap.empty()) && WriteFiles(files, written, error);
}
