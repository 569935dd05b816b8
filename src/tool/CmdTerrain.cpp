// paint-terrain: a rectangle of cells painted with a terrain exactly as the editor's brush does.
#include <string>

#include "editing/TerrainBrush.h"
#include "gamedata/AssetFiles.h"
#include "gamedata/Encoding.h"
#include "gamedata/TerrainFile.h"
#include "tool/Commands.h"
#include "tool/ToolOutput.h"

namespace {

// Turns the paint-terrain arguments into cell changes in a loaded map and saves it. The checks go
// from the command line to the game folder, the map, the terrain and the cell bounds, because each
// later one needs what an earlier one has loaded. The new tiles go into the map in memory, and
// SaveMap comes last, so a refusal before it asks for no write. A bad command line or folder gives
// 2, a failing map, terrain, cell or save gives 1.
std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

}  // namespace

int CmdPaintTerrain(const Args& args) {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (args.size() != 7) {
    PrintError("paint-terrain", UsageLine("paint-terrain"));
    return 2;
  }
  if (!ParseInt(args[3], x1) || !ParseInt(args[4], y1) || !ParseInt(args[5], x2) || !ParseInt(args[6], y2)) {
    PrintError("paint-terrain", "the cells are whole numbers (X1 Y1 X2 Y2, from 1); " + UsageLine("paint-terrain"));
    return 2;
  }
  GameData g;
  if (!OpenGameArgument("paint-terrain", args[0], g)) return 2;
  // PrintError converts from Windows-1252, so both names must be game text before they appear in a
  // message.
  const std::string map = FsNameToText(args[1]), terrainName = FsNameToText(args[2]);
  if (!LoadMap(g, map, true)) {
    PrintError("paint-terrain", "the map " + Quoted(map) + " does not load");
    return 1;
  }
  const int terrain = g.TilesetTerrains.Find(terrainName);
  if (terrain == 0) {
    std::string why;
    // Loaded again just for the reason in the message; the lookup is not repeated.
    if (g.TilesetTerrains.Unreadable) LoadTerrains(g, &why);
    PrintError("paint-terrain", "the tileset " + Quoted(g.TilesetName) + " has no terrain " + Quoted(terrainName) +
                                    (why.empty() ? "" : " (its terrain file: " + why + ")"));
    return 1;
  }
  // Each end is tested by itself, so on a map 20 wide the columns 5 and 3 pass in that order,
  // while 0 or 21 is refused.
  for (int v : {x1, x2})
    if (v < 1 || v > g.MapWidth) {
      PrintError("paint-terrain", "column " + std::to_string(v) + " lies beyond the map (1 to " +
                                      std::to_string(g.MapWidth) + ")");
      return 1;
    }
  for (int v : {y1, y2})
    if (v < 1 || v > g.MapHeight) {
      PrintError("paint-terrain", "row " + std::to_string(v) + " lies beyond the map (1 to " +
                                      std::to_string(g.MapHeight) + ")");
      return 1;
    }
  const std::vector<StampCell> cells = PaintTerrain(g, terrain, CellRect(x1, y1, x2, y2));
  for (const StampCell& c : cells) g.MapCells(c.X, c.Y).Tile = c.Tile;
  if (!SaveMap(g)) {
    PrintError("paint-terrain", "the map " + Quoted(map) + " could not be written" +
                                    (g.SaveError.empty() ? std::string() : ": " + g.SaveError));
    return 1;
  }
  // The count is the length of the list PaintTerrain returned, not the area of the rectangle.
  PrintLine("painted " + std::to_string(cells.size()) + " cells of " + map);
  return 0;
}
