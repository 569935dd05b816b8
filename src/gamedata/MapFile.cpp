// The map file (.map): reader and writer.
#include <algorithm>
#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstring>
#include <cstddef>
#include <vector>
#include <utility>

#include "gamedata/AssetFiles.h"
#include "gamedata/FormatHelpers.h"
#include "gamedata/GameFolder.h"

using namespace formats;

namespace {

std::string Size(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

// True when one of n little-endian 16-bit tile numbers at p is 0.
bool HasZeroTile(const unsigned char* p, size_t n) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  __m128i any = zero;
  for (; i + 8 <= n; i += 8)
    any = _mm_or_si128(any, _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2 * i)), zero));
  if (_mm_movemask_epi8(any) != 0) return true;
#endif
  for (; i + 4 <= n; i += 4) {
    uint64_t v;
    std::memcpy(&v, p + 2 * i, 8);
    // The lane order does not matter for "is any 16-bit lane zero".
    if ((v - 0x0001000100010001ull) & ~v & 0x8000800080008000ull) return true;
  }
  for (; i < n; ++i)
    if (Int16At(p + 2 * i) == 0) return true;
  return false;
}

// Writes n cells from the tile numbers at p: each cell its tile and no doodad. On little-endian
// machines a cell's bytes are its tile's two bytes and two zeros.
void WidenTiles(const unsigned char* p, size_t n, MapCell* out) {
  static_assert(sizeof(MapCell) == 4 && offsetof(MapCell, Tile) == 0 && offsetof(MapCell, Doodad) == 2);
  size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= n; i += 8) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2 * i));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi16(v, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 4), _mm_unpackhi_epi16(v, zero));
    }
#endif
    for (; i + 4 <= n; i += 4) {
      uint64_t v;
      std::memcpy(&v, p + 2 * i, 8);
      uint64_t lo = (v & 0xFFFF) | ((v & 0xFFFF0000ull) << 16);
      uint64_t hi = ((v >> 32) & 0xFFFF) | (((v >> 32) & 0xFFFF0000ull) << 16);
      std::memcpy(static_cast<void*>(out + i), &lo, 8);
      std::memcpy(static_cast<void*>(out + i + 2), &hi, 8);
    }
  }
  for (; i < n; ++i) out[i] = MapCell{Int16At(p + 2 * i), 0};
}

// A doodad record that names a cell of the map (0-based), and where the list goes on.
struct DoodadRecord {
  const unsigned char* next = nullptr;
  size_t x = 0, y = 0;
  Integer d = 0;
  bool found = false;  // false: the list has ended
};

// The next record inside the map at q, past the end marker, records outside the map or cut
// short, and the end of the file, with their damage reported. The usual record, whole and
// inside the map, is read by the caller's short way.
[[gnu::noinline]] DoodadRecord NextUnusualRecord(const unsigned char* q, const unsigned char* end,
                                                 int w, int h, DecodeReport* r) {
  for (;;) {
    if (q >= end) {
      Damage(r, "truncated file: the doodad list has no end marker");
      return {};
    }
    Integer rec[3];
    if (!ReadIntegers(q, end, rec)) Damage(r, "truncated file: a doodad record is cut short");
    const int x = rec[0], y = rec[1];
    if (x == 0 && y == 0 && rec[2] == 0) {
      if (q < end) Damage(r, std::to_string(end - q) + " bytes after the end marker");
      return {};
    }
    // Nothing in the format keeps a record inside the map; one outside has no cell to mark.
    if (x < 1 || y < 1 || x > w || y > h) {
      Damage(r, "doodad record at " + Cell(x, y) + " lies outside the map");
      continue;
    }
    return {q, static_cast<size_t>(x - 1), static_cast<size_t>(y - 1), rec[2], true};
  }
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

  const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data()) + in.Pos();
  // Every cell shows a tile; 0 marks a damaged file. The scan only reads, so a damaged file
  // leaves the loaded map as it was.
  if (HasZeroTile(p, cells))
    for (size_t i = 0; i < cells; ++i)
      if (Int16At(p + 2 * i) == 0)
        return Fail(r, "tile number 0 at cell " + Cell(static_cast<int>(i % w) + 1,
                                                        static_cast<int>(i / w) + 1));

  // Nothing below can fail any more, so the map is filled in place (reusing the grid's
  // storage when it is large enough).
  if (withNames) {
    g.TilesetName = std::move(tileset);
    g.DoodadSetName = std::move(doodads);
  }
  g.MapWidth = static_cast<Integer>(w);
  g.MapHeight = static_cast<Integer>(h);
  Grid<MapCell>& grid = g.MapCells;
  if (cells > 0) {
    grid.W = w;
    grid.H = h;
    grid.cells.resize(cells);  // costs nothing when the grid already had this size
    grid.Renew();              // the cells are another map's now
  } else {
    grid.Reset(1, 1);  // a map without cells keeps the one empty cell
  }
  MapCell* out = grid.cells.data();

  // One pass over the cells: each row is built from its tiles and then takes its doodad
  // records while it is still in the cache. Records apply in file order; one for a row not
  // built yet waits for it, and those after it wait behind it. The saver writes them in row
  // order, so they never wait long.
  const unsigned char* const end = reinterpret_cast<const unsigned char*>(bytes.data()) + bytes.size();
  const size_t uw = static_cast<size_t>(w), uh = static_cast<size_t>(h);
  auto next = [&](const unsigned char* q) {
    if (end - q >= 6) {
      const size_t x = static_cast<size_t>(Int16At(q)) - 1, y = static_cast<size_t>(Int16At(q + 2)) - 1;
      if (x < uw && y < uh) return DoodadRecord{q + 6, x, y, Int16At(q + 4), true};
    }
    return NextUnusualRecord(q, end, w, h, r);
  };
  DoodadRecord rec = next(p + 2 * cells);
  for (size_t row = 0; row < uh && uw > 0; ++row) {
    WidenTiles(p + 2 * row * uw, uw, out + row * uw);
    while (rec.found && rec.y <= row) {
      out[rec.y * uw + rec.x].Doodad = rec.d;
      rec = next(rec.next);
    }
  }
  // A map without cells reads its records for their damage only.
  while (rec.found) rec = next(rec.next);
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
  FileBytes bytes;
  if (!ReadAssetFile(g.GameRoot, name, bytes)) return false;
  if (!DecodeMap(g, bytes.view(), withAssets)) return false;
  g.MapName = std::string(name);
  if (!withAssets) return true;
  std::string tileset = g.TilesetName, doodads = g.DoodadSetName;
  if (!LoadTileset(g, tileset)) return false;
  return LoadDoodadSet(g, doodads, MapDoodads);
}

namespace {

inline char* Put16(char* o, Integer v) {
  uint16_t u = static_cast<uint16_t>(v);
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(o, &u, 2);
  } else {
    o[0] = static_cast<char>(u & 0xFF);
    o[1] = static_cast<char>(u >> 8);
  }
  return o + 2;
}

}  // namespace

namespace {

// What a map's file holds of its grid: the cells it writes (none for a map without cells, or
// one whose grid does not cover it) and how many of them have a doodad.
struct MapExtent {
  int w = 0, h = 0;
  size_t doodads = 0;
};

MapExtent Extent(const GameData& g, bool& ok) {
  MapExtent e;
  const int w = g.MapWidth, h = g.MapHeight;
  if (w < 0 || h < 0) ok = false;
  e.w = w > 0 ? w : 0;
  e.h = h > 0 ? h : 0;
  if (e.w == 0 || e.h == 0) e.w = e.h = 0;  // no cells
  // The grid must cover the map; the writer never invents cells.
  if (e.w > 0 && (g.MapCells.W < e.w || g.MapCells.H < e.h)) {
    ok = false;
    e.w = e.h = 0;
  }
  const MapCell* const base = g.MapCells.cells.data();
  const size_t stride = static_cast<size_t>(g.MapCells.W);
  for (int y = 0; y < e.h; ++y) {
    const MapCell* row = base + static_cast<size_t>(y) * stride;
    for (int x = 0; x < e.w; ++x) e.doodads += row[x].Doodad != 0;
  }
  return e;
}

// Rows of a map's file are made into a buffer of about this many bytes at a time.
constexpr size_t kMapPiece = 1 << 20;

bool WriteMapBytes(const GameData& g, const MapExtent& e, bool& ok, const std::function<bool(std::string_view)>& sink) {
  ByteWriter head;
  head.Byte(1);
  PutName(head, g.TilesetName, ok);
  PutName(head, g.DoodadSetName, ok);
  head.Int16(g.MapWidth);
  head.Int16(g.MapHeight);
  if (!sink(head.Data())) return false;
  // Rows are walked through local pointers: the byte stores below may alias anything, and
  // going through the grid's accessors would reload it on every cell.
  const MapCell* const base = g.MapCells.cells.data();
  const size_t stride = static_cast<size_t>(g.MapCells.W);
  const size_t cw = static_cast<size_t>(e.w);
  const int rows = static_cast<int>(std::clamp<size_t>(kMapPiece / std::max<size_t>(6 * cw, 1), 1, 1 << 15));
  std::string buffer(std::min<size_t>(static_cast<size_t>(rows) * 6 * cw, 6 * cw * static_cast<size_t>(e.h)) + 6, '\0');
  for (int y0 = 0; y0 < e.h; y0 += rows) {
    const int y1 = std::min(e.h, y0 + rows);
    char* o = buffer.data();
    for (int y = y0; y < y1; ++y) {
      const MapCell* row = base + static_cast<size_t>(y) * stride;
      for (size_t x = 0; x < cw; ++x) o = Put16(o, row[x].Tile);
    }
    if (!sink(std::string_view(buffer.data(), static_cast<size_t>(o - buffer.data())))) return false;
  }
  for (int y0 = 0; y0 < e.h; y0 += rows) {
    const int y1 = std::min(e.h, y0 + rows);
    char* o = buffer.data();
    for (int y = y0; y < y1; ++y) {
      const MapCell* row = base + static_cast<size_t>(y) * stride;
      for (size_t x = 0; x < cw; ++x) {
        // Written for every cell and kept only where there is a doodad: no branch to mispredict
        // on maps with scattered doodads. The buffer has room for one spare record.
        Integer d = row[x].Doodad;
        Put16(o, static_cast<Integer>(x + 1));
        Put16(o + 2, static_cast<Integer>(y + 1));
        Put16(o + 4, d);
        o += d != 0 ? 6 : 0;
      }
    }
    if (o != buffer.data() && !sink(std::string_view(buffer.data(), static_cast<size_t>(o - buffer.data())))) return false;
  }
  static const char kEnd[6] = {};
  return sink(std::string_view(kEnd, 6));  // end marker
}

}  // namespace

std::string EncodeMap(const GameData& g, bool* okOut) {
  bool ok = true;
  const MapExtent e = Extent(g, ok);
  std::string s;
  s.reserve(5 + 2 * 256 + 2 * static_cast<size_t>(e.w) * static_cast<size_t>(e.h) + 6 * e.doodads + 6);
  WriteMapBytes(g, e, ok, [&s](std::string_view piece) {
    s += piece;
    return true;
  });
  if (okOut) *okOut = ok;
  return s;
}

size_t EncodedMapSize(const GameData& g, bool* okOut) {
  bool ok = true;
  const MapExtent e = Extent(g, ok);
  ByteWriter head;
  head.Byte(1);
  PutName(head, g.TilesetName, ok);
  PutName(head, g.DoodadSetName, ok);
  if (okOut) *okOut = ok;
  return head.Data().size() + 4 + 2 * static_cast<size_t>(e.w) * static_cast<size_t>(e.h) + 6 * e.doodads + 6;
}

bool WriteMap(const GameData& g, const std::function<bool(std::string_view)>& sink, bool* okOut) {
  bool ok = true;
  const MapExtent e = Extent(g, ok);
  const bool written = WriteMapBytes(g, e, ok, sink);
  if (okOut) *okOut = ok;
  return written;
}

bool SaveMap(GameData& g) {
  bool ok = false;
  std::string bytes = EncodeMap(g, &ok);
  return SaveAsset(g, g.MapName, bytes, ok);
}
