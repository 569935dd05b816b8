// The event map file (.evn): reader and writer.
#include <utility>

#include "gamedata/AssetFiles.h"
#include "gamedata/FormatHelpers.h"
#include "gamedata/GameFolder.h"

using namespace formats;

namespace {
constexpr size_t kSmallestCell = 6;  // four empty names and two flag bytes
}

bool DecodeEventMap(GameData& g, std::string_view bytes, DecodeReport* r) {
  ByteReader in(bytes);
  if (!ReadVersion(in, bytes, r)) return false;
  std::string mapName = in.ShortText();
  int w = in.Int16(), h = in.Int16();
  // As with maps: a cut-short header or a size the file cannot hold is refused before any
  // grid is made.
  if (in.Overran()) return Fail(r, "truncated file: the header is cut short");
  if (r) {
    r->width = w;
    r->height = h;
  }
  std::string size = std::to_string(w) + "x" + std::to_string(h);
  if (w < 0 || h < 0) return Fail(r, "invalid event map size " + size);
  bool hasCells = w != 0 && h != 0;
  Grid<EventCell> grid;
  if (hasCells) {
    size_t cells = static_cast<size_t>(w) * static_cast<size_t>(h);
    if (in.Remaining() / kSmallestCell < cells)
      return Fail(r, "truncated file: an event map of " + size + " cells needs at least " +
                         std::to_string(kSmallestCell * cells) + " bytes, the file holds " +
                         std::to_string(in.Remaining()));
    grid.Reset(w, h);
    for (int y = 1; y <= h; ++y)
      for (int x = 1; x <= w; ++x) {
        EventCell& c = grid.At(x, y);
        c.EnterScript = in.ShortText();
        c.LeaveScript = in.ShortText();
        c.UseScript = in.ShortText();
        c.PushScript = in.ShortText();
        c.Walkable = in.Byte() == 1;
        c.Box = in.Byte() == 1;
      }
    if (in.Overran()) Damage(r, "truncated file: the cell records are cut short");
  }
  if (!in.Overran() && !in.AtEnd())
    Damage(r, std::to_string(in.Remaining()) + " bytes after the last cell");

  g.EventMapMapName = std::move(mapName);
  if (hasCells) g.EventCells = std::move(grid);  // a size of 0 leaves the cells as they were
  g.EventCells.Renew();  // they belong to another event map either way
  return true;
}

bool LoadEventMap(GameData& g, std::string_view name, bool withMap) {
  if (name.empty()) {
    g.EventMapMapName.clear();
    g.EventMapName.clear();
    g.EventCells.Reset(1, 1);
    return LoadMap(g, "", true);
  }
  std::string bytes;
  if (!ReadAssetFile(g.GameRoot, name, bytes)) return false;
  if (!DecodeEventMap(g, bytes)) return false;
  g.EventMapName = std::string(name);
  if (withMap) {
    std::string map = g.EventMapMapName;
    return LoadMap(g, map, true);
  }
  // The event map now belongs to the map already loaded.
  g.EventMapMapName = g.MapName;
  return true;
}

std::string EncodeEventMap(const GameData& g, bool* okOut) {
  bool ok = g.MapWidth >= 0 && g.MapHeight >= 0;
  ByteWriter w;
  w.Byte(1);
  PutName(w, g.EventMapMapName, ok);
  // An event map always has the size of its map.
  w.Int16(g.MapWidth);
  w.Int16(g.MapHeight);
  if (g.MapWidth != 0 && g.MapHeight != 0) {
    // Cells the event grid does not reach (it should always match the map) are written empty,
    // so the file still holds one record per map cell.
    static const EventCell empty;
    for (int y = 1; y <= g.MapHeight; ++y)
      for (int x = 1; x <= g.MapWidth; ++x) {
        const EventCell& c = g.EventCells.Inside(x, y) ? g.EventCells.At(x, y) : empty;
        PutName(w, c.EnterScript, ok);
        PutName(w, c.LeaveScript, ok);
        PutName(w, c.UseScript, ok);
        PutName(w, c.PushScript, ok);
        w.Byte(c.Walkable ? 1 : 0);
        w.Byte(c.Box ? 1 : 0);
      }
  }
  if (okOut) *okOut = ok;
  return std::move(w.Data());
}

bool SaveEventMap(GameData& g) {
  bool ok = false;
  std::string bytes = EncodeEventMap(g, &ok);
  return SaveAsset(g, g.EventMapName, bytes, ok);
}
