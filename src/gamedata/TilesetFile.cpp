// The tileset file (.tle): reader and writer.
#include <utility>

#include "gamedata/Animation.h"
#include "gamedata/AssetFiles.h"
#include "gamedata/FormatHelpers.h"
#include "gamedata/GameFolder.h"
#include "gamedata/TerrainFile.h"

using namespace formats;

bool DecodeTileset(GameData& g, std::string_view bytes, DecodeReport* r) {
  ByteReader in(bytes);
  if (!ReadVersion(in, bytes, r)) return false;
  std::string bitmap = in.ShortText();
  Integer w = Scale(in.Int16(), g.CoordScale);
  Integer h = Scale(in.Int16(), g.CoordScale);
  if (in.Overran()) Damage(r, "truncated file: the header is cut short");

  // No count and no end marker: records run to the end of the file. A record cut short reads
  // its missing bytes as zeros; a record whose Anim is 0 ends the list and is not kept.
  OneBasedList<Tile> tiles;
  // (A header that ran past the end leaves the reader's position beyond the data.)
  const unsigned char* end = reinterpret_cast<const unsigned char*>(bytes.data()) + bytes.size();
  const unsigned char* q = end - in.Remaining();
  tiles.v.reserve(static_cast<size_t>(end - q) / 6 + 2);
  const Single s = g.CoordScale;
  while (q < end) {
    size_t left = static_cast<size_t>(end - q);
    Integer v[3];
    if (!ReadIntegers(q, end, v))
      Damage(r, "truncated file: tile " + std::to_string(tiles.Count() + 1) + " is cut short");
    if (v[2] == 0) {
      if (left >= 6)
        Damage(r, "tile " + std::to_string(tiles.Count() + 1) + " has Anim 0, which ends the list (" +
                      std::to_string(left - 6) + " bytes after it ignored)");
      break;
    }
    tiles.v.push_back(Tile{v[0], v[1], v[2]});
  }
  if (s != 1)
    for (int i = 1; i <= tiles.Count(); ++i) {
      tiles[i].X = Scale(tiles[i].X, s);
      tiles[i].Y = Scale(tiles[i].Y, s);
    }

  g.TilesetBitmap = std::move(bitmap);
  g.TileWidth = w;
  g.TileHeight = h;
  g.Tiles = std::move(tiles);
  RestartAnimation(g);
  return true;
}

bool LoadTileset(GameData& g, std::string_view name) {
  if (TrimSpaces(name).empty()) {
    g.TilesetBitmap.clear();
    g.TileWidth = g.TileHeight = 0;
    g.Tiles.Clear();
    g.TilesetTerrains = TerrainSet{};
    RestartAnimation(g);
    return true;
  }
  std::string bytes;
  if (!ReadAssetFile(g.GameRoot, name, bytes)) return false;
  if (!DecodeTileset(g, bytes)) return false;
  g.TilesetName = std::string(name);
  LoadTerrains(g);
  return true;
}

std::string EncodeTileset(const GameData& g, bool* okOut) {
  bool ok = true;
  ByteWriter w;
  w.Data().reserve(6 + g.TilesetBitmap.size() + 6 * static_cast<size_t>(g.TileCount()));
  w.Byte(1);
  PutName(w, g.TilesetBitmap, ok);
  w.Int16(g.TileWidth);
  w.Int16(g.TileHeight);
  for (int i = 1; i <= g.TileCount(); ++i) {
    const Tile& t = g.Tiles[i];
    w.Int16(t.X);
    w.Int16(t.Y);
    w.Int16(t.Anim);
  }
  if (okOut) *okOut = ok;
  return std::move(w.Data());
}

bool SaveTileset(GameData& g) {
  bool ok = false;
  std::string bytes = EncodeTileset(g, &ok);
  return SaveAsset(g, g.TilesetName, bytes, ok) && SaveTerrains(g);
}
