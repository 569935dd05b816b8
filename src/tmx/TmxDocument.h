// What a TMX map holds that the editor's assets can take: tilesets, tile layers, tile objects
// and the event objects, read from the XML with every refusal the assets need.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tmx/TmxWangSets.h"
#include "tmx/UnwrittenVector.h"

// Property names of the exchange: the record fields the TMX form does not show on the tiles,
// the event cell's fields on the event objects (the map's own are in TmxMapProperties.h).
namespace tmxnames {
// On a tileset: the size of the bitmap the tiles were cut from; on its tiles, where.
inline constexpr const char* BitmapWidth = "BitmapWidth";
inline constexpr const char* BitmapHeight = "BitmapHeight";
inline constexpr const char* X = "X";
inline constexpr const char* Y = "Y";
inline constexpr const char* MaskX = "MaskX";
inline constexpr const char* MaskY = "MaskY";
// An animation successor no TMX animation can show (0, negative, beyond the set).
inline constexpr const char* Anim = "Anim";
// Marks the tileset holding the doodads.
inline constexpr const char* Doodads = "Doodads";
inline constexpr const char* TileLayer = "Kacheln";
inline constexpr const char* DoodadLayer = "Doodads";
inline constexpr const char* EventLayer = "Events";
// Event cell fields, as the event panel labels them (UTF-8).
inline constexpr const char* Enter = "Betreten";
inline constexpr const char* Leave = "Verlassen";
inline constexpr const char* Use = "Benutzen";
inline constexpr const char* Push = "Dr\xC3\xBC" "cken";
inline constexpr const char* Walkable = "Begehbar";
inline constexpr const char* Box = "Kiste";
// Every frame takes one step of the animation clock.
inline constexpr int FrameMs = 500;
}  // namespace tmxnames

// Custom properties of an element: name -> value as written (UTF-8).
using TmxProperties = std::map<std::string, std::string>;

// The bits of a gid that flip or rotate its tile (horizontal, vertical, anti-diagonal, and the
// hexagonal turn); the rest names the tile.
inline constexpr uint32_t kTmxFlipBits = 0xF0000000u;
inline constexpr uint32_t kTmxFlipH = 0x80000000u, kTmxFlipV = 0x40000000u, kTmxFlipD = 0x20000000u;

// How a layer is drawn, its groups' own looks composed in as Tiled does: opacities and tints
// multiplied, offsets added, hidden when any of them is.
struct TmxLook {
  double opacity = 1;
  double offsetX = 0, offsetY = 0;
  uint32_t tint = 0xFFFFFFFFu;  // ARGB; white for none
  bool visible = true;
  bool Plain() const { return opacity == 1 && offsetX == 0 && offsetY == 0 && tint == 0xFFFFFFFFu; }
};

struct TmxTile {
  int id = 0;              // local id in its tileset
  std::string image;       // image-collection tilesets: the image file (resolved path)
  int imageWidth = 0, imageHeight = 0;  // as the element states them, else as measured
  int64_t trans = -1;      // the colour key (RGB) of its image, -1 for none
  std::vector<int> frames;  // animation frames (local ids), empty for none
  TmxProperties properties;
};

struct TmxTileset {
  int firstGid = 1;
  std::string name;
  std::string source;  // an external tileset's file (resolved path); empty for one in the map
  int tileWidth = 0, tileHeight = 0;
  int spacing = 0, margin = 0, columns = 0, tileCount = 0;
  std::string image;  // an image tileset's picture (resolved path); empty for a collection
  int imageWidth = 0, imageHeight = 0;  // as the element states them, else as measured
  int64_t trans = -1;                   // the colour key (RGB) of the picture, -1 for none
  int offsetX = 0, offsetY = 0;         // <tileoffset>: where its tiles are drawn
  std::string objectAlignment;          // how tile objects stand on their point ("" as Tiled's default)
  std::vector<TmxTile> tiles;  // the <tile> elements, by id
  TmxProperties properties;
  TmxTerrains terrains;
  bool IsCollection() const { return image.empty(); }
  const TmxTile* Tile(int id) const;
  // How many gids from firstGid on all name tiles of this set (0 when its ids have gaps).
  int GidSpan() const;
  // The local ids the tileset has: 0..tileCount-1 for an image, the tiles' ids for a collection.
  std::vector<int> Ids() const;
};

struct TmxTileLayer {
  std::string name;
  GidList gids;  // width x height of the map, row by row; 0 = empty; with their flip bits
  TmxLook look;
  TmxProperties properties;
};

struct TmxImageLayer {
  std::string name;
  std::string image;  // resolved path; empty for none
  int imageWidth = 0, imageHeight = 0;
  int64_t trans = -1;
  bool repeat = false;  // repeated along either axis
  TmxLook look;
  TmxProperties properties;
};

// Plain values without a constructor, so that the millions of a large map are written first
// by the reader on all cores (TmxObject{} is all zeros).
struct TmxObject {
  double x, y, width, height, rotation;
  uint32_t gid;        // 0 for a shape; with its flip bits
  int32_t properties;  // index into its layer's properties, -1 for none
  int32_t id;
  bool hasSize;
  bool hidden;         // visible="0": Tiled does not draw it
  bool templated;      // while read: it names a template, which gives what it leaves out
};
static_assert(std::is_trivially_default_constructible_v<TmxObject>);

struct TmxObjectLayer {
  std::string name;
  TmxLook look;
  bool indexOrder = false;  // drawn in the order written, not top-down by y
  TmxProperties layerProperties;
  UnwrittenVector<TmxObject> objects;
  // Held apart, since few objects have any.
  std::vector<TmxProperties> properties;
  const TmxProperties& PropertiesOf(const TmxObject& o) const;  // an empty set when it has none
};

struct TmxDocument {
  int width = 0, height = 0, tileWidth = 0, tileHeight = 0;
  TmxProperties properties;
  std::vector<TmxTileset> tilesets;  // by firstGid
  std::vector<TmxTileLayer> tileLayers;
  std::vector<TmxObjectLayer> objectLayers;
  std::vector<TmxImageLayer> imageLayers;
  // Every layer in Tiled's drawing order, groups opened.
  enum class Kind { Tile, Object, Image };
  struct LayerRef {
    Kind kind;
    size_t index;
  };
  std::vector<LayerRef> order;
  // An infinite map: cut to the cells its chunks cover, which began at this cell.
  bool infinite = false;
  int originX = 0, originY = 0;
  // The tileset and local id of a gid (its flip bits ignored); nullopt beyond the tilesets.
  std::optional<std::pair<int, int>> Find(uint32_t gid) const;
  // The gids [first, last) that Find gives to tileset k, each naming one of its tiles (empty
  // when its ids have gaps): a tileset with a higher first gid takes over from its own.
  std::pair<uint32_t, uint32_t> GidRange(int k) const;
};

// Reads the bytes of a file a TMX names (an external tileset), by its resolved path.
using TmxFileSource = std::function<bool(const std::string& path, std::string& bytes)>;

// The text of a TMX file, in a buffer of its own.
struct TmxText {
  std::unique_ptr<char[]> bytes;
  size_t size = 0;
  // The file it was read from, kept open with its length and time of change as read, so that
  // the reader may give the text's pages back as it goes and read them again from the same
  // file should it have to start over. Null for a text with no file behind it.
  std::shared_ptr<const int> file;
  int64_t modified = 0;  // nanoseconds
};

// Reads a whole regular file, a large one in slices on all cores. False for anything but a
// regular file and for a failed read.
bool ReadTmxText(const std::string& path, TmxText& text);

// How a TMX text is read: object layers of at least piecedObjects objects are parsed in
// pieces on all cores. The outcome is the same either way, to the byte of an error message.
struct TmxReadOptions {
  size_t piecedObjects = 8192;
};

// Parses a TMX map. dir is the folder of the map file; files named in it are resolved against
// it (an external tileset's images against the tileset's folder). False with a German reason.
// The text is parsed in place: it is taken by value (move a large one in), or changed.
bool ReadTmxDocument(std::string xml, const std::string& dir, const TmxFileSource& files,
                     TmxDocument& doc, std::string& error, const TmxReadOptions& options = {});
bool ReadTmxDocument(TmxText& xml, const std::string& dir, const TmxFileSource& files, TmxDocument& doc,
                     std::string& error, const TmxReadOptions& options = {});

// The folder part of a path ("" for a bare name) and a relative path joined onto a folder.
std::string FolderOf(const std::string& path);
std::string JoinPath(const std::string& dir, const std::string& rel);
