// The TMX reader's second half: tilesets, layers and objects into the game's assets.
#include "tmx/TmxImport.h"
#include "tmx/TmxQuote.h"

#include <QImage>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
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
#include "gamedata/WindowsDevice.h"
#include "parallel/RunInParallel.h"
#include "tmx/CellBands.h"
#include "tmx/MemoryRoom.h"
#include "tmx/TmxFlatten.h"
#include "tmx/TmxMapProperties.h"
#include "tmx/TmxPictures.h"
#include "tmx/TmxProblems.h"
#include "tmx/TmxTileImages.h"

namespace {

namespace n = tmxnames;

constexpr int kMaxEntries = 32767;
// Fewer cells than this are not worth a thread of their own.
constexpr size_t kCellsPerThread = 1 << 18;
// Width of the rows that pictures without a place of their own are packed into.
constexpr int kPackWidth = 1024;

// The whole string has to be a number that fits an int: "12" gives 12, while "", "12a", " 12" and
// "99999999999" give nothing. Comparing r.ptr with the end is what refuses trailing characters.
std::optional<int> IntValue(const std::string& s) {
  int v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

// A missing property and one that is not a number look the same to the caller, so both lead to its
// fallback.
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
// blanks or dots at a part's end, which Windows drops, and the names of Windows' devices, as
// a game folder is copied to Windows too. "" when it can.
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
    if (IsWindowsDevice(part)) return "hat einen Teil, der unter Windows ein Gerät benennt (wie CON, NUL oder COM1)";
    if (to == std::string_view::npos) return {};
    from = to + 1;
  }
}

// One entry of a tileset or doodad set to be: a tile of a TMX tileset.
struct Source {
  // tileset is an index into the document's tilesets and id the tile's number within that tileset,
  // so a gid is firstGid + id.
  int tileset = 0, id = 0;
  // Sorting by tileset first makes the last key of a map of sources the one in the highest
  // tileset, which GidTable uses to find the largest gid.
  bool operator<(const Source& o) const { return tileset != o.tileset ? tileset < o.tileset : id < o.id; }
};

class Builder {
 public:
  // spent: the document itself, when the caller gives it up (its layers' data may then go).
  Builder(const TmxDocument& doc, TmxDocument* spent, const TmxImportOptions& options, TmxImportedAssets& out,
          std::string& error)
      : doc_(doc), spent_(spent), options_(options), out_(out), error_(error), images_(doc) {}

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
    if (!ReadNames(mapName, base)) return false;
    g.MapName = mapName;
    g.TileWidth = static_cast<Integer>(doc_.tileWidth);
    g.TileHeight = static_cast<Integer>(doc_.tileHeight);
    g.MapWidth = static_cast<Integer>(doc_.width);
    g.MapHeight = static_cast<Integer>(doc_.height);
    // The cells are made from the layers (see Tiles, FlattenTmx).
    if (doc_.infinite)
      Note("die unendliche Karte ist auf ihre Stücke zugeschnitten: Zellen " + std::to_string(doc_.originX) + ", " +
           std::to_string(doc_.originY) + " bis " + std::to_string(doc_.originX + doc_.width - 1) + ", " +
           std::to_string(doc_.originY + doc_.height - 1) + " (wie Tiled sie zählt)");
    if (!Classify()) return false;
    if (options_.flatten) {
      for (const TmxTileset& ts : doc_.tilesets)
        if (!ts.terrains.cornerSets.empty())
          Note("die Gelände (Wang Sets) des Tilesets " + Quote(ts.name) +
               " sind beim Zusammenführen nicht übernommen: die neuen Kacheln sind andere");
      FlattenSources sources{drawn_, doodadFrom_};
      if (!FlattenTmx(doc_, spent_, images_, sources, g, out_.tileBitmap, out_.doodadBitmap, problems_, out_.warnings, error_))
        return false;
      madeDoodads_ = !g.DoodadSetName.empty();
    } else if (!Tiles() || !Doodads()) {
      return false;
    }
    if (!Events()) return false;
    ApplyNames();
    if (!problems_.Empty()) {
      out_.flattenWouldHelp = !options_.flatten && problems_.AllFlatten();
      return Fail(problems_.Text());
    }
    return true;
  }

 private:
  void Note(std::string text) { out_.warnings.push_back(std::move(text)); }

  // The map's own properties (see TmxMapProperties), read before anything is built.
  bool ReadNames(const std::string& mapName, const std::string& base) {
    const std::vector<TmxMapProperty>& table = TmxMapProperties();
    const auto kept = [this](const TmxMapProperty& p) -> std::optional<std::string> {
      auto it = doc_.properties.find(p.name);
      return it == doc_.properties.end() ? std::nullopt : Utf8ToCp1252(it->second);
    };
    // A map brought in under another name than the one it was exported from gets files of its
    // own where the table says so; its tileset and doodad set stay shared with that map.
    bool renamed = false;
    for (const TmxMapProperty& p : table)
      if (p.read == TmxPropertyRead::Named)
        if (const auto from = kept(p)) renamed = renamed || !SameFile(*from, mapName);
    names_.assign(table.size(), {});
    for (size_t i = 0; i < table.size(); ++i) {
      const TmxMapProperty& p = table[i];
      std::string& value = names_[i];
      switch (p.read) {
        case TmxPropertyRead::Named: value = mapName; break;
        case TmxPropertyRead::OwnIfRenamed:
          if (renamed) {
            value = base + p.fallback;
            break;
          }
          [[fallthrough]];
        case TmxPropertyRead::File:
          if (!Name(p.name, base + p.fallback, value)) return false;
          break;
        case TmxPropertyRead::SpellingOfMap: {
          const auto spelling = kept(p);
          value = spelling && SameFile(*spelling, mapName) ? *spelling : mapName;
          break;
        }
      }
    }
    return true;
  }

  // The names into the game data, those of parts the import did not make left empty.
  void ApplyNames() {
    const std::vector<TmxMapProperty>& table = TmxMapProperties();
    for (size_t i = 0; i < table.size(); ++i) {
      const TmxMapPart part = table[i].part;
      const bool made = part == TmxMapPart::Map || (part == TmxMapPart::Doodads && madeDoodads_) ||
                        (part == TmxMapPart::Events && events_);
      out_.data.*table[i].field = made ? names_[i] : std::string();
    }
  }

  // A name the map's properties keep, in the games' text, or the fallback.
  bool Name(const char* property, const std::string& fallback, std::string& out) {
    auto it = doc_.properties.find(property);
    if (it == doc_.properties.end()) {
      out = fallback;
      return true;
    }
    return FileName(it->second, property, out);
  }

  // The limit of 255 applies after the conversion: an "ä" takes two bytes in UTF-8 but counts as
  // one here. Event scripts pass through this as well as file names; what is just the label for
  // the message.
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

  // Which layer becomes what: the first visible tile layer the map, the second (or one object
  // layer of tile objects) the doodads, the object layer "Events" the event map. Hidden layers
  // and object layers of shapes only are left out with a note; what else the assets cannot
  // show is a problem. With flatten, every visible layer is drawn, from the one marked
  // "zarvenia-doodads" on into the doodads.
  bool Classify() {
    std::vector<const TmxTileLayer*> tiles;
    for (const TmxDocument::LayerRef& r : doc_.order) {
      if (r.kind == TmxDocument::Kind::Object) {
        const TmxObjectLayer& l = doc_.objectLayers[r.index];
        if (l.name == n::EventLayer) {
          if (events_) problems_.Add("zwei Ebenen \"Events\"", P::Layer(l.name), false);
          events_ = &l;
          continue;
        }
        if (!l.look.visible) {
          Note("die verborgene Ebene " + Quote(l.name) + " ist ausgelassen");
          continue;
        }
        size_t shapes = 0;
        for (const TmxObject& o : l.objects) shapes += o.gid == 0;
        if (shapes == l.objects.size()) {
          Note("die Objektebene " + Quote(l.name) + " hat nur Formen und ist ausgelassen");
          continue;
        }
        if (shapes) Note(std::to_string(shapes) + " Formen in der Objektebene " + Quote(l.name) + " sind ausgelassen");
      } else if (r.kind == TmxDocument::Kind::Tile) {
        if (!doc_.tileLayers[r.index].look.visible) {
          Note("die verborgene Ebene " + Quote(doc_.tileLayers[r.index].name) + " ist ausgelassen");
          continue;
        }
        tiles.push_back(&doc_.tileLayers[r.index]);
      } else {
        const TmxImageLayer& l = doc_.imageLayers[r.index];
        if (!l.look.visible || l.image.empty()) {
          Note("die " + std::string(l.look.visible ? "leere" : "verborgene") + " Bildebene " + Quote(l.name) + " ist ausgelassen");
          continue;
        }
      }
      if (IsDoodadLayer(r) && doodadFrom_ == SIZE_MAX) doodadFrom_ = drawn_.size();
      drawn_.push_back(r);
    }
    if (tiles.empty()) return Fail("die Karte hat keine sichtbare Kachelebene");
    // Tiled's own drawing of a tint that is itself see-through follows no rule of layers that
    // could be merged the same way.
    for (const TmxDocument::LayerRef& r : drawn_)
      if ((LookOf(r).tint >> 24) != 0xFF) problems_.Add("Tönungen, die selbst durchsichtig sind", P::Layer(LayerName(r)), false);
    if (options_.flatten) return true;
    for (const TmxDocument::LayerRef& r : drawn_) {
      const std::string name = LayerName(r);
      if (r.kind == TmxDocument::Kind::Image) {
        problems_.Add("Bildebenen", P::Layer(name), true);
        continue;
      }
      const bool tile = r.kind == TmxDocument::Kind::Tile;
      if (tile && !ground_) {
        ground_ = &doc_.tileLayers[r.index];
      } else if (tile && doodadTiles_) {
        problems_.Add("mehr als zwei Kachelebenen", P::Layer(name), true);
        continue;
      } else if (doodadTiles_ || doodadObjects_) {
        problems_.Add("mehr als eine Ebene für Doodads", P::Layer(name), true);
        continue;
      } else if (tile) {
        doodadTiles_ = &doc_.tileLayers[r.index];
      } else {
        doodadObjects_ = &doc_.objectLayers[r.index];
      }
      const TmxLook& look = LookOf(r);
      if (look.opacity != 1) problems_.Add("Deckkraft einer Ebene", P::Layer(name), true);
      if (look.offsetX != 0 || look.offsetY != 0) problems_.Add("Versatz einer Ebene", P::Layer(name), true);
      if (look.tint != 0xFFFFFFFFu) problems_.Add("Tönung einer Ebene", P::Layer(name), true);
    }
    return true;
  }

  bool IsDoodadLayer(const TmxDocument::LayerRef& r) const {
    const TmxProperties* p = r.kind == TmxDocument::Kind::Tile     ? &doc_.tileLayers[r.index].properties
                             : r.kind == TmxDocument::Kind::Object ? &doc_.objectLayers[r.index].layerProperties
                                                                   : &doc_.imageLayers[r.index].properties;
    auto it = p->find("zarvenia-doodads");
    return it != p->end() && (it->second == "true" || it->second == "1");
  }
  const std::string& LayerName(const TmxDocument::LayerRef& r) const {
    return r.kind == TmxDocument::Kind::Tile     ? doc_.tileLayers[r.index].name
           : r.kind == TmxDocument::Kind::Object ? doc_.objectLayers[r.index].name
                                                 : doc_.imageLayers[r.index].name;
  }
  const TmxLook& LookOf(const TmxDocument::LayerRef& r) const {
    return r.kind == TmxDocument::Kind::Tile     ? doc_.tileLayers[r.index].look
           : r.kind == TmxDocument::Kind::Object ? doc_.objectLayers[r.index].look
                                                 : doc_.imageLayers[r.index].look;
  }

  // The successor of entry s among the entries numbered by number: its Anim property, or the
  // second frame of its animation, or itself.
  void Successor(const Source& s, const std::map<Source, int>& number, Integer& anim) {
    anim = static_cast<Integer>(number.at(s));
    if (s.tileset < 0) return;
    const TmxTileset& ts = doc_.tilesets[static_cast<size_t>(s.tileset)];
    const TmxTile* t = ts.Tile(s.id);
    if (!t) return;
    if (auto a = IntProperty(t->properties, n::Anim)) {
      anim = static_cast<Integer>(std::clamp(*a, -32768, 32767));
      return;
    }
    if (t->frames.empty()) return;
    const std::string place = "Kachel " + std::to_string(s.id) + " im Tileset " + Quote(ts.name);
    if (t->frames[0] != s.id) {
      problems_.Add("Animationen, die nicht mit ihrer eigenen Kachel beginnen", place, false);
      return;
    }
    if (t->frames.size() < 2) return;
    auto it = number.find(Source{s.tileset, t->frames[1]});
    if (it == number.end()) {
      problems_.Add("Animationen, die eine Kachel zeigen, die es nicht gibt", place, false);
      return;
    }
    anim = static_cast<Integer>(it->second);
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
      return Fail(std::string("mehr als 32767 ") + what + " lassen sich nicht übernehmen (" + std::to_string(list.size()) + ")");
    return true;
  }

  // Missing and non-numeric values both count as absent, so after a true result the callers may
  // dereference IntProperty for these names.
  static bool HasAll(const TmxProperties& p, std::initializer_list<const char*> names) {
    for (const char* name : names)
      if (!IntProperty(p, name)) return false;
    return true;
  }

  bool NewBitmap(const std::string& tileset, int w, int h, QImage& bmp, const char* what) {
    if (w < 1 || h < 1 || !BitmapFits(w, h))
      return Fail(std::string("das Bild ") + what + " im Tileset " + Quote(tileset) + " hätte eine ungültige Größe");
    bmp = QImage(w, h, QImage::Format_RGB32);
    bmp.fill(Qt::black);
    return true;
  }

  // The picture of one entry: a tile of a TMX tileset, or the black of an empty cell.
  bool TilePicture(const Source& s, QImage& out) {
    if (s.tileset < 0) {
      out = QImage(doc_.tileWidth, doc_.tileHeight, QImage::Format_ARGB32);
      out.fill(Qt::black);
      return true;
    }
    std::string why;
    return images_.Tile(s.tileset, s.id, out, why) || Fail(why);
  }

  // Flipped cells and empty ones of a tile layer, and the tilesets its cells use: runs of
  // cells on all cores, each keeping its first flipped cells.
  struct LayerUse {
    std::set<int> tilesets;
    bool empty = false;
  };
  LayerUse Scan(const TmxTileLayer& layer) {
    const size_t count = layer.gids.size();
    const size_t runs = RunsFor(count, kCellsPerThread);
    struct Run {
      std::vector<char> used;
      bool empty = false;
      size_t flipped = 0;
      std::vector<size_t> first;
    };
    std::vector<Run> found(runs, Run{std::vector<char>(doc_.tilesets.size()), false, 0, {}});
    RunInParallel(runs, [&](size_t t) {
      Run& run = found[t];
      uint32_t lo = 1, hi = 0;
      for (size_t i = count * t / runs; i < count * (t + 1) / runs; ++i) {
        const uint32_t raw = layer.gids[i], gid = raw & ~kTmxFlipBits;
        if (raw & kTmxFlipBits) {
          if (run.first.size() < 3) run.first.push_back(i);
          ++run.flipped;
        }
        if (gid >= lo && gid < hi) continue;  // the tileset of the cell before
        if (gid == 0) {
          run.empty = true;
          continue;
        }
        const int k = doc_.Find(gid)->first;
        run.used[static_cast<size_t>(k)] = 1;
        std::tie(lo, hi) = doc_.GidRange(k);
      }
    });
    LayerUse use;
    for (const Run& run : found) {
      use.empty = use.empty || run.empty;
      for (size_t i = 0; i < run.used.size(); ++i)
        if (run.used[i]) use.tilesets.insert(static_cast<int>(i));
      for (size_t k = 0; k < run.flipped; ++k)
        problems_.Add("gespiegelte oder gedrehte Kacheln",
                      k < run.first.size() ? P::Cell(layer.name, run.first[k], doc_.width) : std::string(), true);
    }
    return use;
  }

  // A tileset whose tiles the game would draw elsewhere than Tiled does.
  void CheckOffset(int k) {
    if (!offsetChecked_.insert(k).second) return;
    const TmxTileset& ts = doc_.tilesets[static_cast<size_t>(k)];
    if (ts.offsetX != 0 || ts.offsetY != 0) problems_.Add("Kachelversatz (<tileoffset>) eines Tilesets", "Tileset " + Quote(ts.name), true);
  }

  bool Tiles() {
    GameData& g = out_.data;
    const TmxTileLayer& layer = *ground_;
    const LayerUse use = Scan(layer);
    std::set<int> used = use.tilesets;
    std::vector<Source> list;
    std::map<Source, int> number;
    if (!Number(used, list, number, "Kacheln")) return false;
    Terrains(used, number);
    // An empty cell shows what lies beneath, the black of the view: a black tile of its own.
    if (use.empty) {
      list.push_back({-1, 0});
      number[list.back()] = static_cast<int>(list.size());
      if (static_cast<int>(list.size()) > kMaxEntries) return Fail("mehr als 32767 Kacheln lassen sich nicht übernehmen");
    }
    for (int i : used) {
      const TmxTileset& ts = doc_.tilesets[static_cast<size_t>(i)];
      CheckOffset(i);
      if (!ts.IsCollection() && (ts.tileWidth != doc_.tileWidth || ts.tileHeight != doc_.tileHeight))
        SizeProblem("Tileset " + Quote(ts.name));
    }
    g.Tiles.Clear();
    QImage bmp;
    const TmxTileset* first = used.empty() ? nullptr : &doc_.tilesets[static_cast<size_t>(*used.begin())];
    const std::string firstName = first ? first->name : layer.name;
    if (used.size() == 1 && !use.empty && !first->IsCollection()) {
      // One picture cut on a grid: the picture itself becomes the bitmap.
      const QImage& img = images_.Picture(first->image, first->trans);
      if (img.isNull()) return Fail("das Bild " + Quote(first->image) + " fehlt oder ist unlesbar");
      if (!NewBitmap(firstName, img.width(), img.height(), bmp, "der Kacheln")) return false;
      PlaceTile(bmp, img, 0, 0);
      for (const Source& s : list) {
        int x = 0, y = 0;
        TmxTileImages::Place(*first, img, s.id, x, y);
        if (x + first->tileWidth > img.width() || y + first->tileHeight > img.height())
          return Fail("die Kachel " + std::to_string(s.id) + " liegt außerhalb des Bildes " + Quote(first->image));
        g.Tiles.Add(Tile{static_cast<Integer>(x), static_cast<Integer>(y), 0});
      }
    } else {
      std::vector<QImage> pictures;
      for (const Source& s : list) {
        QImage p;
        if (!TilePicture(s, p)) return false;
        if (s.tileset >= 0 && doc_.tilesets[static_cast<size_t>(s.tileset)].IsCollection() &&
            (p.width() != doc_.tileWidth || p.height() != doc_.tileHeight))
          SizeProblem("Kachel " + std::to_string(s.id) + " im Tileset " + Quote(doc_.tilesets[static_cast<size_t>(s.tileset)].name));
        pictures.push_back(std::move(p));
      }
      // Back to the places the pictures were cut from, where the tileset remembers them.
      bool placed = used.size() == 1 && !use.empty && HasAll(first->properties, {n::BitmapWidth, n::BitmapHeight});
      for (const Source& s : list) placed = placed && HasAll(first->Tile(s.id)->properties, {n::X, n::Y});
      if (placed) {
        if (!NewBitmap(firstName, *IntProperty(first->properties, n::BitmapWidth),
                       *IntProperty(first->properties, n::BitmapHeight), bmp, "der Kacheln"))
          return false;
        for (size_t i = 0; i < list.size(); ++i) {
          const TmxProperties& p = first->Tile(list[i].id)->properties;
          const int x = *IntProperty(p, n::X), y = *IntProperty(p, n::Y);
          if (x < -32768 || y < -32768 || x > 32767 || y > 32767)
            return Fail("eine Kachel im Tileset " + Quote(first->name) + " hat eine ungültige Lage");
          PlaceTile(bmp, pictures[i], x, y);
          g.Tiles.Add(Tile{static_cast<Integer>(x), static_cast<Integer>(y), 0});
        }
      } else {
        const int cols = std::max(1, kPackWidth / doc_.tileWidth);
        const int rows = (static_cast<int>(list.size()) + cols - 1) / cols;
        if (!NewBitmap(firstName, cols * doc_.tileWidth, rows * doc_.tileHeight, bmp, "der Kacheln")) return false;
        for (size_t i = 0; i < list.size(); ++i) {
          const int x = static_cast<int>(i) % cols * doc_.tileWidth, y = static_cast<int>(i) / cols * doc_.tileHeight;
          PlaceTile(bmp, pictures[i], x, y);
          g.Tiles.Add(Tile{static_cast<Integer>(x), static_cast<Integer>(y), 0});
        }
      }
    }
    for (size_t i = 0; i < list.size(); ++i) Successor(list[i], number, g.Tiles[static_cast<int>(i) + 1].Anim);
    g.TileFrames = g.Tiles;
    out_.tileBitmap = BmpBytes(bmp);
    const std::vector<Integer> byGid = GidTable(number);
    // Where the document is spent, each band's gids are given back as its cells are made: the
    // layer and the cells never lie in memory side by side whole (a map's cells and its layer
    // are each twice the size of its file).
    uint32_t* const gids = spent_ ? spent_->tileLayers[static_cast<size_t>(ground_ - doc_.tileLayers.data())].gids.data() : nullptr;
    MakeCellsInBands(g.MapCells, doc_.width, doc_.height, [&](std::vector<MapCell>& cells, size_t begin, size_t end) {
      for (size_t i = begin; i < end; ++i) {
        const uint32_t gid = layer.gids[i] & ~kTmxFlipBits;
        // Every gid of the layer is in the table when there is one: its tilesets are the ones numbered.
        cells[i].Tile = static_cast<Integer>(gid < byGid.size() ? byGid[gid] : EntryOf(byGid, number, gid));
      }
      if (gids) GiveBackPages(gids + begin, (end - begin) * sizeof *gids);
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

  // A table from gid to entry number for EntryOf (gid 0 the black of empty cells, where there
  // is one): the gids of one map are few, unless a tileset starts far up; then the table stays
  // empty and each gid finds its tileset.
  std::vector<Integer> GidTable(const std::map<Source, int>& number) const {
    std::vector<Integer> byGid;
    if (number.empty()) return byGid;
    const auto last = number.rbegin()->first;
    if (last.tileset >= 0 && doc_.tilesets[static_cast<size_t>(last.tileset)].firstGid + last.id > (1 << 22)) return byGid;
    for (const auto& [src, k] : number) {
      const size_t gid = src.tileset < 0 ? 0
                                         : static_cast<size_t>(doc_.tilesets[static_cast<size_t>(src.tileset)].firstGid) +
                                               static_cast<size_t>(src.id);
      if (gid >= byGid.size()) byGid.resize(gid + 1);
      byGid[gid] = static_cast<Integer>(k);
    }
    return byGid;
  }

  // The entry number of a gid that names one of the numbered entries.
  int EntryOf(const std::vector<Integer>& byGid, const std::map<Source, int>& number, uint32_t gid) const {
    if (gid < byGid.size()) return byGid[gid];
    if (gid == 0) return number.at({-1, 0});
    const auto f = doc_.Find(gid);
    return number.at({f->first, f->second});
  }

  void SizeProblem(const std::string& place) {
    problems_.Add("Kacheln einer anderen Größe als die Karte (" + std::to_string(doc_.tileWidth) + " x " +
                      std::to_string(doc_.tileHeight) + ")",
                  place, true);
  }

  // Where the doodads come from: the second tile layer or the one object layer of tile objects.
  struct Placement {
    // Cell coordinates, counted from 1.
    int x, y;
    uint32_t gid;
    const TmxObject* object = nullptr;  // a tile object, whose size must be its picture's
  };

  // Why a tile object stands on no cell of the map, or nullptr when it does.
  const char* Misplaced(const TmxObject& o) const {
    const double cx = o.x / doc_.tileWidth, cy = o.y / doc_.tileHeight;
    if (cx != std::floor(cx) || cy != std::floor(cy))
      return "Kachelobjekte, die nicht mit der linken unteren Ecke auf einer Zellecke stehen";
    if (cx < 0 || cy < 1 || cx >= doc_.width || cy > doc_.height) return "Kachelobjekte außerhalb der Karte";
    return nullptr;
  }

  // Each doodad's cell, in its layer's order: the tiles of the doodad layer, and the tile
  // objects standing with their corner on a cell corner inside the map. Gone through again
  // where it is needed rather than kept, since a large map has hundreds of thousands.
  template <class Fn>
  void ForEachPlacement(Fn&& fn) const {
    if (doodadTiles_) {
      const TmxTileLayer& layer = *doodadTiles_;
      for (size_t i = 0; i < layer.gids.size(); ++i)
        if (layer.gids[i] & ~kTmxFlipBits)
          fn(Placement{static_cast<int>(i % static_cast<size_t>(doc_.width)) + 1,
                       static_cast<int>(i / static_cast<size_t>(doc_.width)) + 1, layer.gids[i] & ~kTmxFlipBits});
    } else if (doodadObjects_) {
      for (const TmxObject& o : doodadObjects_->objects)
        if (o.gid && !Misplaced(o))
          fn(Placement{static_cast<int>(o.x / doc_.tileWidth) + 1, static_cast<int>(o.y / doc_.tileHeight),
                       o.gid & ~kTmxFlipBits, &o});
    }
  }

  // The tilesets the doodads use, with what is wrong about the tile objects that bring them.
  void DoodadPlacements(std::set<int>& used) {
    if (doodadTiles_) {
      used = Scan(*doodadTiles_).tilesets;
    } else if (doodadObjects_) {
      const TmxObjectLayer& layer = *doodadObjects_;
      const std::string name = layer.name;
      for (const TmxObject& o : layer.objects) {
        if (!o.gid) continue;
        if (o.gid & kTmxFlipBits) problems_.Add("gespiegelte oder gedrehte Kacheln", P::Object(name, o.id, o.x, o.y), true);
        if (o.rotation != 0) problems_.Add("gedrehte Kachelobjekte", P::Object(name, o.id, o.x, o.y), true);
        if (const char* why = Misplaced(o)) problems_.Add(why, P::Object(name, o.id, o.x, o.y), true);
      }
      std::vector<char> usedBy(doc_.tilesets.size());
      uint32_t lo = 1, hi = 0;
      ForEachPlacement([&](const Placement& p) {
        if (p.gid >= lo && p.gid < hi) return;  // the tileset of the doodad before
        const int k = doc_.Find(p.gid)->first;
        usedBy[static_cast<size_t>(k)] = 1;
        std::tie(lo, hi) = doc_.GidRange(k);
      });
      for (size_t i = 0; i < usedBy.size(); ++i)
        if (usedBy[i]) {
          used.insert(static_cast<int>(i));
          const std::string& align = doc_.tilesets[i].objectAlignment;
          if (!align.empty() && align != "unspecified" && align != "bottomleft")
            problems_.Add("Kachelobjekte, die nicht unten links ausgerichtet sind", "Tileset " + Quote(doc_.tilesets[i].name), true);
        }
    }
  }

  bool Doodads() {
    GameData& g = out_.data;
    std::set<int> used;
    DoodadPlacements(used);
    for (int k : used) CheckOffset(k);
    for (size_t i = 0; i < doc_.tilesets.size(); ++i)
      if (doc_.tilesets[i].properties.count(n::Doodads)) used.insert(static_cast<int>(i));
    if (used.empty()) return true;
    madeDoodads_ = true;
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
      if (!NewBitmap(first.name, *IntProperty(first.properties, n::BitmapWidth),
                     *IntProperty(first.properties, n::BitmapHeight), bmp, "der Doodads"))
        return false;
      for (size_t i = 0; i < list.size(); ++i) {
        const TmxProperties& p = first.Tile(list[i].id)->properties;
        Doodad& d = g.Doodads[static_cast<int>(i) + 1];
        d.X = static_cast<Integer>(std::clamp(*IntProperty(p, n::X), -32768, 32767));
        d.Y = static_cast<Integer>(std::clamp(*IntProperty(p, n::Y), -32768, 32767));
        d.MaskX = static_cast<Integer>(std::clamp(*IntProperty(p, n::MaskX), -32768, 32767));
        d.MaskY = static_cast<Integer>(std::clamp(*IntProperty(p, n::MaskY), -32768, 32767));
      }
    } else if (!PackSprites(g, bmp)) {
      return Fail("die Doodads passen nicht in ein Bild von höchstens 32767 x 32767 Pixeln");
    }
    for (int i = 1; i <= g.DoodadCount(); ++i) PlaceSprite(bmp, pictures[static_cast<size_t>(i) - 1], g.Doodads[i]);
    WarnHalfTransparent(pictures, g);
    for (size_t i = 0; i < list.size(); ++i) Successor(list[i], number, g.Doodads[static_cast<int>(i) + 1].Anim);
    for (int i = 1; i <= g.DoodadCount(); ++i)
      if (g.Doodads[i] == Doodad{})
        return Fail("das Doodad " + std::to_string(i) + " hätte nur Nullen und ließe sich nicht speichern");
    g.DoodadFrames = g.Doodads;
    out_.doodadBitmap = BmpBytes(bmp);
    const std::vector<Integer> byGid = GidTable(number);
    ForEachPlacement([&](const Placement& p) {
      const int d = EntryOf(byGid, number, p.gid);
      const Doodad& dd = g.Doodads[d];
      const std::string cell = "Zelle " + std::to_string(p.x - 1) + ", " + std::to_string(p.y - 1);
      if (p.object && p.object->hasSize && (p.object->width != dd.Width || p.object->height != dd.Height))
        problems_.Add("gestreckte Kachelobjekte", P::Object(doodadObjects_->name, p.object->id, p.object->x, p.object->y), true);
      MapCell& c = g.MapCells(p.x, p.y);
      if (c.Doodad != 0) problems_.Add("Zellen mit zwei Doodads", cell, true);
      c.Doodad = static_cast<Integer>(d);
    });
    return true;
  }

  // The game draws a doodad's pixel whole or not at all (from half its alpha up): a picture
  // with pixels in between shows harder edges than in Tiled.
  void WarnHalfTransparent(const std::vector<QImage>& pictures, const GameData& g) {
    int count = 0;
    for (size_t i = 0; i < pictures.size(); ++i) {
      const QImage p = pictures[i].convertToFormat(QImage::Format_ARGB32);
      bool half = false;
      const int w = std::min<int>(p.width(), g.Doodads[static_cast<int>(i) + 1].Width);
      const int h = std::min<int>(p.height(), g.Doodads[static_cast<int>(i) + 1].Height);
      for (int y = 0; y < h && !half; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(p.constScanLine(y));
        for (int x = 0; x < w && !half; ++x) half = qAlpha(row[x]) != 0 && qAlpha(row[x]) != 255;
      }
      count += half;
    }
    if (count)
      Note(std::to_string(count) + " Doodads haben halb durchsichtige Pixel; das Spiel zeigt jedes Pixel ganz oder "
           "gar nicht (ab halber Deckkraft)");
  }

  // An empty value counts as false. Other spellings, such as "TRUE" or "yes", are refused.
  bool Bool(const std::string& v, const std::string& what, bool& out) {
    if (v == "true" || v == "1") out = true;
    else if (v == "false" || v == "0" || v.empty()) out = false;
    else return Fail("die Eigenschaft " + Quote(what) + " ist weder true noch false: " + Quote(v));
    return true;
  }

  // The cells an event object covers: those its rectangle reaches into, or for a point the
  // one it lies in. Empty when it lies outside the map.
  bool CoveredCells(const TmxObject& o, int& x0, int& y0, int& x1, int& y1) const {
    const double tw = doc_.tileWidth, th = doc_.tileHeight;
    const double left = std::min(o.x, o.x + o.width), top = std::min(o.y, o.y + o.height);
    const double w = std::abs(o.width), h = std::abs(o.height);
    x0 = static_cast<int>(std::floor(left / tw));
    y0 = static_cast<int>(std::floor(top / th));
    x1 = w > 0 ? static_cast<int>(std::ceil((left + w) / tw)) - 1 : x0;
    y1 = h > 0 ? static_cast<int>(std::ceil((top + h) / th)) - 1 : y0;
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, doc_.width - 1);
    y1 = std::min(y1, doc_.height - 1);
    return x0 <= x1 && y0 <= y1;
  }

  bool Events() {
    GameData& g = out_.data;
    const TmxObjectLayer* layer = events_;
    if (!layer) return true;
    g.EventCells.Reset(doc_.width, doc_.height);
    std::vector<bool> seen(g.EventCells.cells.size());
    for (const TmxObject& o : layer->objects) {
      if (!std::isfinite(o.x + o.y + o.width + o.height)) continue;
      int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      if (!CoveredCells(o, x0, y0, x1, y1)) {
        problems_.Add("Event-Objekte außerhalb der Karte", P::Object(layer->name, o.id, o.x, o.y), false);
        continue;
      }
      EventCell e;
      bool sound = true;
      for (const auto& [key, value] : layer->PropertiesOf(o)) {
        bool ok = true;
        if (key == n::Enter) ok = Text(value, key, e.EnterScript);
        else if (key == n::Leave) ok = Text(value, key, e.LeaveScript);
        else if (key == n::Use) ok = Text(value, key, e.UseScript);
        else if (key == n::Push) ok = Text(value, key, e.PushScript);
        else if (key == n::Walkable) ok = Bool(value, key, e.Walkable);
        else if (key == n::Box) ok = Bool(value, key, e.Box);
        else {
          problems_.Add("unbekannte Eigenschaften von Event-Objekten", P::Object(layer->name, o.id, o.x, o.y) + ": " + Quote(key), false);
          sound = false;
        }
        if (!ok) return false;
      }
      // Every cell the rectangle covers gets its event.
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          const size_t k = static_cast<size_t>(y) * static_cast<size_t>(doc_.width) + static_cast<size_t>(x);
          if (seen[k]) problems_.Add("Zellen mit zwei Event-Objekten", "Zelle " + std::to_string(x) + ", " + std::to_string(y), false);
          seen[k] = true;
          if (sound) g.EventCells(x + 1, y + 1) = e;
        }
    }
    return true;
  }

  using P = TmxProblems;
  const TmxDocument& doc_;
  TmxDocument* spent_;
  const TmxImportOptions& options_;
  TmxImportedAssets& out_;
  std::string& error_;
  TmxTileImages images_;
  TmxProblems problems_;
  std::set<int> offsetChecked_;
  std::vector<std::string> names_;  // the map's properties as read, by TmxMapProperties()
  bool madeDoodads_ = false;
  // What Classify found.
  std::vector<TmxDocument::LayerRef> drawn_;  // the layers drawn, in order
  size_t doodadFrom_ = SIZE_MAX;              // with flatten: the first of drawn_ that goes into the doodads
  const TmxTileLayer* ground_ = nullptr;
  const TmxTileLayer* doodadTiles_ = nullptr;
  const TmxObjectLayer* doodadObjects_ = nullptr;
  const TmxObjectLayer* events_ = nullptr;
};

// Two bitmap files that show the same pixels: a bitmap written by another program differs in
// its header, not in what the game shows.
bool SamePicture(const std::string& a, const std::string& b) {
  // A file that cannot be decoded counts as different. Converting both to RGB32 evens out colour
  // depth, palette and alpha before the pixels are compared.
  QImage x, y;
  if (!x.loadFromData(reinterpret_cast<const uchar*>(a.data()), static_cast<int>(a.size())) ||
      !y.loadFromData(reinterpret_cast<const uchar*>(b.data()), static_cast<int>(b.size())))
    return false;
  return x.convertToFormat(QImage::Format_RGB32) == y.convertToFormat(QImage::Format_RGB32);
}

struct Planned {
  std::string name;
  std::string bytes;
  bool picture;          // a bitmap, the same when its pixels are
  bool removal = false;  // a file of an earlier import that this one leaves stale
  // Or the bytes made while written (size of them), for a file too large to hold twice.
  FileBatch::PieceMaker make = {};
  size_t size = 0;
  // Whether old holds the same bytes.
  bool Same(const std::string& old) const {
    if (!make) return old == bytes || (picture && SamePicture(old, bytes));
    if (old.size() != size) return false;
    size_t at = 0;
    std::string why;
    return make(
        [&](std::string_view piece) {
          const bool same = old.compare(at, piece.size(), piece) == 0;
          at += piece.size();
          return same;
        },
        why);
  }
};

}  // namespace

bool BuildTmxAssets(const TmxDocument& doc, std::string_view name, const TmxImportOptions& options,
                    TmxImportedAssets& out, std::string& error) {
  out = TmxImportedAssets{};
  Builder b(doc, nullptr, options, out, error);
  return b.Run(name);
}

bool BuildTmxAssets(TmxDocument&& doc, std::string_view name, const TmxImportOptions& options,
                    TmxImportedAssets& out, std::string& error) {
  out = TmxImportedAssets{};
  bool built = false;
  {
    Builder b(doc, &doc, options, out, error);
    built = b.Run(name);
  }
  // A large document takes milliseconds to give back: done beside the work that follows.
  RunInBackground([spent = std::make_shared<TmxDocument>(std::move(doc))]() mutable { spent.reset(); });
  return built;
}

namespace {

bool Import(const std::filesystem::path& root, const std::filesystem::path& in, std::string_view name,
            const TmxImportOptions& options, TmxImportReport& report, std::string& error) {
  report = TmxImportReport{};
  std::vector<std::string>& written = report.written;
  std::vector<std::string>& unchanged = report.unchanged;
  TmxText xml;
  if (!ReadTmxText(in.string(), xml)) {
    error = "die Datei " + in.string() + " lässt sich nicht lesen";
    return false;
  }
  TmxDocument doc;
  const TmxFileSource files = [](const std::string& path, std::string& bytes) { return ReadWholeFile(path, bytes); };
  if (!ReadTmxDocument(xml, in.parent_path().string(), files, doc, error)) return false;
  // The text goes before the assets are built, so that it never lies beside the map's cells;
  // the document, which takes milliseconds to give back, goes beside the work that follows.
  xml = TmxText{};
  TmxImportedAssets a;
  const bool built = BuildTmxAssets(std::move(doc), name, options, a, error);
  report.warnings = a.warnings;
  report.flattenWouldHelp = a.flattenWouldHelp;
  if (!built) return false;
  GameData& g = a.data;
  g.GameRoot = root;

  // Each encoder says for itself whether its names fit.
  bool tilesetOk = true, doodadsOk = true, mapOk = true, eventsOk = true;
  std::vector<Planned> plan;
  plan.push_back({g.TilesetBitmap, a.tileBitmap, true});
  plan.push_back({g.TilesetName, EncodeTileset(g, &tilesetOk), false});
  // A tileset without terrains has no terrain file, as its saver keeps it: one left beside it by
  // an earlier import would bring back terrains that are not this tileset's.
  const std::string terrainFile = TerrainFileName(g.TilesetName);
  if (!g.TilesetTerrains.Empty()) plan.push_back({terrainFile, EncodeTerrains(g.TilesetTerrains), false});
  else if (AssetFileExists(root, terrainFile)) plan.push_back({terrainFile, {}, false, true});
  if (!g.DoodadSetName.empty()) {
    plan.push_back({g.DoodadBitmap, a.doodadBitmap, true});
    plan.push_back({g.DoodadSetName, EncodeDoodadSet(g, &doodadsOk), false});
  }
  // The map's file is made while it is written, straight from its cells.
  Planned map{g.MapName, {}, false};
  map.make = [&g](const FileBatch::PieceSink& sink, std::string&) { return WriteMap(g, sink); };
  map.size = EncodedMapSize(g, &mapOk);
  plan.push_back(std::move(map));
  if (!g.EventMapName.empty()) plan.push_back({g.EventMapName, EncodeEventMap(g, &eventsOk), false});
  if (!tilesetOk || !doodadsOk || !mapOk || !eventsOk) {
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
    if (p.bytes.empty() && !p.removal && !p.make) {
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
    if (p.removal) {
      replaced.push_back(p.name);
    } else if (const AssetProblem there = AssetFileProblem(root, p.name);
               there == AssetProblem::None || there == AssetProblem::Unreadable) {
      // A file that is there but cannot be read is still there: it is replaced, never taken for new.
      if (there == AssetProblem::None && ReadAssetFile(root, p.name, old) && p.Same(old)) {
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
    report.existing = replaced;
    return false;
  }
  // All files or none: a file that cannot be written puts back the ones written before it.
  FileBatch batch;
  for (const Planned* p : todo) {
    if (p->removal) batch.AddRemoval(root, p->name);
    else if (p->make) batch.AddAsset(root, p->name, p->make);
    else batch.AddAsset(root, p->name, p->bytes);
  }
  if (!batch.Commit()) {
    error = Quote(Cp1252ToUtf8(todo[batch.failed()]->name)) + " lässt sich nicht schreiben: " + batch.error();
    unchanged.clear();
    return false;
  }
  for (const Planned* p : todo) (p->removal ? report.removed : written).push_back(p->name);
  return true;
}

}  // namespace

bool ImportTmx(const std::filesystem::path& root, const std::filesystem::path& in, std::string_view name,
               const TmxImportOptions& options, TmxImportReport& report, std::string& error) {
  try {
    return Import(root, in, name, options, report, error);
  } catch (const std::bad_alloc&) {
    // Nothing is written before every file is made: a map too large for the memory left is
    // refused like any other.
    report = TmxImportReport{};
    error = "für diese Karte reicht der Speicher nicht (frei sind " + ShownBytes(MemoryRoom()) + ")";
    return false;
  }
}

bool ImportTmx(const std::filesystem::path& root, const std::filesystem::path& in, std::string_view name,
               const TmxImportOptions& options, std::vector<std::string>& written,
               std::vector<std::string>& unchanged, std::string& error, std::vector<std::string>* existing,
               std::vector<std::string>* warnings) {
  TmxImportReport report;
  const bool ok = ImportTmx(root, in, name, options, report, error);
  written = std::move(report.written);
  unchanged = std::move(report.unchanged);
  if (existing) *existing = std::move(report.existing);
  if (warnings) *warnings = std::move(report.warnings);
  return ok;
}
