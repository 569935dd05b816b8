// Fuzzes the TMX reader (the TMX form and Tiled's JSON form) and the building of assets from
// what it read, as the map is and with its layers merged, against one small tile picture and
// one external tileset in a temporary folder; the reader's object layers in pieces must read as
// the whole text does.
#include <QImage>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "gamedata/AssetFiles.h"
#include "gamedata/SafeFile.h"
#include "tmx/TmxDocument.h"
#include "tmx/TmxImport.h"
#include "tmx/TmxPictures.h"

namespace {

// The folder the fuzzed map lies in: "t.png" (two 8 x 8 tiles, the second half transparent)
// and "t.tsx" (an image tileset of it).
const std::string& Folder() {
  static const std::string dir = [] {
    const auto d = std::filesystem::temp_directory_path() / "zv-fuzz-tmx";
    std::filesystem::create_directories(d);
    QImage img(16, 8, QImage::Format_ARGB32);
    img.fill(0xFF20A040);
    for (int y = 0; y < 8; ++y)
      for (int x = 8; x < 16; ++x) img.setPixel(x, y, (x + y) % 2 ? 0x00000000 : 0xFFE02020);
    WriteFileAtomic(d / "t.png", PngBytes(img));
    WriteFileAtomic(d / "t.tsx",
                    R"(<tileset name="t" tilewidth="8" tileheight="8" tilecount="2" columns="2">)"
                    R"(<image source="t.png" width="16" height="8"/>)"
                    R"(<tile id="1"><animation><frame tileid="1" duration="1"/><frame tileid="0" duration="1"/></animation></tile>)"
                    R"(</tileset>)");
    return d.string();
  }();
  return dir;
}

// Whether two readings of one text hold the same object layers, object for object.
bool SameObjects(const TmxDocument& x, const TmxDocument& y) {
  if (x.objectLayers.size() != y.objectLayers.size()) return false;
  for (size_t l = 0; l < x.objectLayers.size(); ++l) {
    const TmxObjectLayer &a = x.objectLayers[l], &b = y.objectLayers[l];
    if (a.name != b.name || a.objects.size() != b.objects.size()) return false;
    for (size_t i = 0; i < a.objects.size(); ++i) {
      const TmxObject &p = a.objects[i], &q = b.objects[i];
      if (p.gid != q.gid || p.x != q.x || p.y != q.y || p.width != q.width || p.height != q.height ||
          p.hasSize != q.hasSize || a.PropertiesOf(p) != b.PropertiesOf(q))
        return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& dir = Folder();
  TmxDocument doc;
  std::string error;
  const TmxFileSource files = [](const std::string& path, std::string& bytes) {
    // Only files of the folder; nothing else of the system is read.
    if (path.rfind(Folder() + "/", 0) != 0 || path.find("..") != std::string::npos) return false;
    return ReadWholeFile(path, bytes);
  };
  const std::string text(reinterpret_cast<const char*>(data), size);
  const bool read = ReadTmxDocument(text, dir, files, doc, error);
  // Object layers parsed in pieces (here any with an object) read exactly as the whole text.
  TmxDocument pieced;
  std::string piecedError;
  if (ReadTmxDocument(text, dir, files, pieced, piecedError, {1}) != read || piecedError != error) std::abort();
  // So too from a file, as the import reads it: the pieces' text given back as they go, and
  // read again from the file when the whole text must be read after all.
  {
    const std::string path = dir + "/fuzzed.tmx";
    TmxText fileText;
    TmxDocument fromFile;
    std::string fileError;
    if (!WriteFileAtomic(path, text) || !ReadTmxText(path, fileText)) std::abort();
    if (ReadTmxDocument(fileText, dir, files, fromFile, fileError, {1}) != read || fileError != error) std::abort();
    if (read && !SameObjects(doc, fromFile)) std::abort();
  }
  if (read && !SameObjects(doc, pieced)) std::abort();
  if (!read) {
    if (error.empty()) std::abort();
    return 0;
  }
  // What was read holds together: every layer covers the map, every gid finds its tileset.
  for (const TmxTileLayer& l : doc.tileLayers) {
    if (l.gids.size() != static_cast<size_t>(doc.width) * static_cast<size_t>(doc.height)) std::abort();
    for (uint32_t gid : l.gids)
      if (gid && !doc.Find(gid)) std::abort();
  }
  // Pictures only from the folder.
  for (const TmxTileset& ts : doc.tilesets) {
    if (!ts.image.empty() && ts.image != dir + "/t.png") return 0;
    for (const TmxTile& t : ts.tiles)
      if (!t.image.empty() && t.image != dir + "/t.png") return 0;
  }
  for (const TmxImageLayer& l : doc.imageLayers)
    if (!l.image.empty() && l.image != dir + "/t.png") return 0;
  // As the map is, and with its layers merged: either way every cell names a tile of the set.
  for (const bool flatten : {false, true}) {
    TmxImportOptions options;
    options.flatten = flatten;
    TmxImportedAssets a;
    if (!BuildTmxAssets(doc, "fuzz", options, a, error)) {
      if (error.empty()) std::abort();
      continue;
    }
    const GameData& g = a.data;
    if (g.MapWidth != doc.width || g.MapHeight != doc.height) std::abort();
    for (const MapCell& c : g.MapCells.cells) {
      if (!g.Tiles.Valid(c.Tile)) std::abort();
      if (c.Doodad != 0 && !g.Doodads.Valid(c.Doodad)) std::abort();
    }
    if (!g.EventMapName.empty() && (g.EventCells.W != g.MapWidth || g.EventCells.H != g.MapHeight)) std::abort();
    bool ok = true;
    EncodeMap(g, &ok);
    EncodeTileset(g, &ok);
  }
  return 0;
}
