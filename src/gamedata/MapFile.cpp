// The map file (.map): reader and writer.
#include <utility>

#include "gamedata/AssetFiles.h"
#include "gamedata/FormatHelpers.h"
#include "gamedata/GameFolder.h"

using namespace formats;

namespace {

std::string Size(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

inline Integer Int16At(const unsigned char* p) {
  return static_cast<Integer>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}

}  // namespace

bool DecodeMap(GameData& g, std::string_view bytes, bool withNames, DecodeReport* r) {
  ByteReader in(bytes);
  if (!ReadVersion(in, bytes, r)) return false;
  std::string tileset = in.ShortText();
  std::string doodads = in.ShortText();
  int w = in.Int16(), h = in.Int16();
  // A header the file cuts short would read as an empty map; refusing it keeps a damaged file
  // from being taken (and later saved) as one.
  if (in.Overran()) return Fail(r, "truncated file: the header is cut short");
  if (r) {
    r->width = w;
    r->height = h;
  }
  if (w < 0 || h < 0) return Fail(r, "invalid map size " + Size(w, h));
  // The size is checked against the file before the grid is made, so a damaged header cannot
  // ask for a grid the file does not hold.
  size_t cells = static_cast<size_t>(w) * static_cast<size_t>(h);
  if (in.Remaining() / 2 < cells)
    return Fail(r, "truncated file: a map of " + Size(w, h) + " cells needs " +
                       std::to_string(2 * cells) + " bytes of tiles, the file holds " +
                       std::to_string(in.Remaining()));

  Grid<MapCell> grid;
  if (cells > 0) grid.Reset(w, h);  // a map without cells keeps the one empty cell
  const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data()) + in.Pos();
  for (int y = 1; y <= h && cells > 0; ++y) {
    MapCell* row = &grid.At(1, y);
    for (int x = 0; x < w; ++x, p += 2) {
      Integer t = Int16At(p);
      // Every cell shows a tile; 0 marks a damaged file.
      if (t == 0) return Fail(r, "tile number 0 at cell " + Cell(x + 1, y));
      row[x].Tile = t;
    }
  }

  ByteReader rest(bytes.substr(in.Pos() + 2 * cells));
  for (;;) {
    if (rest.AtEnd()) {
      Damage(r, "truncated file: the doodad list has no end marker");
      break;
    }
    size_t left = rest.Remaining();
    int x = rest.Int16(), y = rest.Int16();
    Integer d = rest.Int16();
    if (left < 6) Damage(r, "truncated file: a doodad record is cut short");
    if (x == 0 && y == 0 && d == 0) {
      if (!rest.AtEnd())
        Damage(r, std::to_string(rest.Remaining()) + " bytes after the end marker");
      break;
    }
    // Nothing in the format keeps a record inside the map; one outside has no cell to mark.
    if (x < 1 || y < 1 || x > w || y > h) {
      Damage(r, "doodad record at " + Cell(x, y) + " lies outside the map");
      continue;
    }
    grid.At(x, y).Doodad = d;
  }

  if (withNames) {
    g.TilesetName = std::move(tileset);
    g.DoodadSetName = std::move(doodads);
  }
  g.MapWidth = static_cast<Integer>(w);
  g.MapHeight = static_cast<Integer>(h);
  g.MapCells = std::move(grid);
  return true;
}

bool LoadMap(GameData& g, std::string_view name, bool withAssets) {
  if (TrimSpaces(name).empty()) {
    if (withAssets) {
      g.DoodadSetName.clear();
      g.TilesetName.clear();
    }
    g.MapWidth = g.MapHeight = 0;
    g.MapCells.Reset(1, 1);
    if (withAssets) {
      LoadDoodadSet(g, "", MapDoodads);
      LoadTileset(g, "");
    }
    return true;
  }
  std::string bytes;
  if (!ReadAssetFile(g.GameRoot, name, bytes)) return false;
  if (!DecodeMap(g, bytes, withAssets)) return false;
  g.MapName = std::string(name);
  if (!withAssets) return true;
  std::string tileset = g.TilesetName, doodads = g.DoodadSetName;
  if (!LoadTileset(g, tileset)) return false;
  return LoadDoodadSet(g, doodads, MapDoodads);
}

std::string EncodeMap(const GameData& g, bool* okOut) {
  bool ok = true;
  int w = g.MapWidth, h = g.MapHeight;
  if (w < 0 || h < 0) ok = false;
  int cw = w > 0 ? w : 0, ch = h > 0 ? h : 0;
  if (cw == 0 || ch == 0) cw = ch = 0;  // no cells
  // The grid must cover the map; the writer never invents cells.
  if (cw > 0 && ch > 0 && (g.MapCells.W < cw || g.MapCells.H < ch)) {
    ok = false;
    cw = ch = 0;
  }
  ByteWriter out;
  std::string& s = out.Data();
  size_t doodads = 0;
  for (int y = 1; y <= ch; ++y)
    for (int x = 1; x <= cw; ++x)
      if (g.MapCells.At(x, y).Doodad != 0) ++doodads;
  s.reserve(7 + g.TilesetName.size() + g.DoodadSetName.size() + 2 * static_cast<size_t>(cw) * ch +
            6 * doodads + 6);
  out.Byte(1);
  PutName(out, g.TilesetName, ok);
  PutName(out, g.DoodadSetName, ok);
  out.Int16(g.MapWidth);
  out.Int16(g.MapHeight);
  size_t at = s.size();
  s.resize(at + 2 * static_cast<size_t>(cw) * ch);
  for (int y = 1; y <= ch; ++y) {
    const MapCell* row = &g.MapCells.At(1, y);
    for (int x = 0; x < cw; ++x) {
      uint16_t t = static_cast<uint16_t>(row[x].Tile);
      s[at++] = static_cast<char>(t & 0xFF);
      s[at++] = static_cast<char>(t >> 8);
    }
  }
  for (int y = 1; y <= ch; ++y)
    for (int x = 1; x <= cw; ++x) {
      Integer d = g.MapCells.At(x, y).Doodad;
      if (d == 0) continue;
      out.Int16(static_cast<Integer>(x));
      out.Int16(static_cast<Integer>(y));
      out.Int16(d);
    }
  out.Int16(0);
  out.Int16(0);
  out.Int16(0);
  if (okOut) *okOut = ok;
  return std::move(out.Data());
}

bool SaveMap(GameData& g) {
  bool ok = false;
  std::string bytes = EncodeMap(g, &ok);
  return SaveAsset(g, g.MapName, bytes, ok);
}
