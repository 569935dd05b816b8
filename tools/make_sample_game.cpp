// make-sample-game: draws the art of the bundled sample game "Die Quelle von Eichenau" and
// writes all of its files (bitmaps, tileset, doodad sets, maps, event maps, characters, items,
// scripts) into a game folder with the editor's own savers.
//
//   make-sample-game GAMEFOLDER [--preview MAP.bmp]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "gamedata/AssetFiles.h"
#include "gamedata/GameData.h"
#include "sample/Sample.h"

namespace fs = std::filesystem;
using namespace sample;
using art::Image;
using art::RGB;

namespace {

// ---- text ---------------------------------------------------------------------------------

// The sources are UTF-8; the game's files hold Windows-1252 bytes.
std::string W(const std::string& utf8) {
  // Decodes one UTF-8 sequence per round into cp and appends one byte for it. For example "ü" is
  // C3 BC: the lead byte gives cp = 3 and len = 2, the next byte gives (3 << 6) | 0x3C = 0xFC,
  // which is the Windows-1252 byte for "ü".
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    uint32_t cp = c;
    int len = 1;
    // The lead bytes are tested from the longest form down, because a byte such as 0xF0 would also
    // pass the tests for 0xE0 and 0xC0. The mask strips the length bits and leaves the payload.
    if (c >= 0xF0) { cp = c & 7; len = 4; }
    else if (c >= 0xE0) { cp = c & 15; len = 3; }
    else if (c >= 0xC0) { cp = c & 31; len = 2; }
    // The bound on i + k keeps a sequence cut off at the end of the string from reading past it.
    for (int k = 1; k < len && i + k < utf8.size(); ++k) cp = (cp << 6) | (utf8[i + k] & 63);
    i += size_t(len);
    // The two ranges where code point and Windows-1252 byte agree. 0x80 to 0x9F is left out
    // because Windows-1252 has other characters there, so the euro sign, the quotes, the ellipsis
    // and the dash get their own cases. What has no case becomes '?', so a new special character
    // in the texts needs a new case here.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) out.push_back(char(cp));
    else if (cp == 0x20AC) out.push_back(char(0x80));
    else if (cp == 0x201E) out.push_back(char(0x84));
    else if (cp == 0x2026) out.push_back(char(0x85));
    else if (cp == 0x201C) out.push_back(char(0x93));
    else if (cp == 0x201D) out.push_back(char(0x94));
    else if (cp == 0x2013) out.push_back(char(0x96));
    else out.push_back('?');
  }
  return out;
}

std::string N(int v) { return std::to_string(v); }

// ---- the world being laid out ------------------------------------------------------------

enum Ter { Grass, PathT, Plaza, Water, Field };

// A map under construction as parallel arrays, one entry per cell, row by row. Coordinates start
// at 1, as in the game data that ToGame fills. Terrain comes first, doodads and events go on top
// of it, and tile stays 0 until ResolveTiles derives it from the finished terrain.
struct Layout {
  int w, h;
  std::vector<Ter> ter;
  std::vector<int> tile, doodad;
  std::vector<EventCell> ev;
  std::vector<char> used;   // a doodad's footprint lies here
  std::vector<char> keep;   // keep free of trees and clutter
  std::vector<char> door;   // a house door: paths join it from the south
  std::vector<char> dock;   // a jetty: paths join it from the north
  Layout(int w_, int h_)
      : w(w_), h(h_), ter(size_t(w_ * h_), Grass), tile(size_t(w_ * h_), 0), doodad(size_t(w_ * h_), 0),
        ev(size_t(w_ * h_)), used(size_t(w_ * h_), 0), keep(size_t(w_ * h_), 0), door(size_t(w_ * h_), 0),
        dock(size_t(w_ * h_), 0) {
    // Each cell starts passable. Place blocks the footprints of solid doodads, and Village blocks
    // the water afterwards.
    for (auto& e : ev) e.Walkable = true;
  }
  bool In(int x, int y) const { return x >= 1 && y >= 1 && x <= w && y <= h; }
  // Turns 1-based coordinates into an array index without a range check, so callers test In first
  // or know that the cell exists. In a map 48 wide, (1, 1) gives 0 and (22, 18) gives 17 * 48 + 21
  // = 837.
  size_t I(int x, int y) const { return size_t((y - 1) * w + (x - 1)); }
  // Cells outside the map read as grass, so neighbours can be asked for without a test. Code that
  // wants the outside to count as part of a region has to test In itself, as Sanitize and
  // ResolveTiles do.
  Ter T(int x, int y) const { return In(x, y) ? ter[I(x, y)] : Grass; }
  EventCell& E(int x, int y) { return ev[I(x, y)]; }
  // Marks a rectangle, both corners included and clipped to the map. The mark binds the random
  // planting that looks at it; Place and Free ignore it, so things can still be put there on
  // purpose.
  void Keep(int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (In(x, y)) keep[I(x, y)] = 1;
  }
  // True when the whole rectangle lies on the map and holds no footprint, water, path or square.
  // Field counts as free, so code that must spare the field has to check the terrain or the keep
  // marks as well.
  bool Free(int x0, int y0, int x1, int y1) const {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (!In(x, y) || used[I(x, y)] || ter[I(x, y)] == Water || ter[I(x, y)] == PathT ||
            ter[I(x, y)] == Plaza)
          return false;
    return true;
  }
  // Puts doodad d on its anchor cell (the bottom-left of the sprite); the footprint (cols by
  // rows, upwards from the anchor) is taken and, unless walkable, made an obstacle.
  void Place(int x, int y, int d, int cols = 1, int rows = 1, bool walkable = false) {
    // Only the anchor cell stores the doodad number, the rest of the footprint is just marked. The
    // index is unchecked, so the anchor must lie on the map, and a doodad already there is
    // replaced without notice; random planting therefore asks Free first.
    doodad[I(x, y)] = d;
    // The footprint grows up and to the right. The inn at (24, 14) with 4 columns and 3 rows takes
    // x 24 to 27 and y 12 to 14. Parts beyond the map are dropped.
    for (int yy = y - rows + 1; yy <= y; ++yy)
      for (int xx = x; xx < x + cols; ++xx)
        if (In(xx, yy)) {
          used[I(xx, yy)] = 1;
          // A walkable doodad leaves the flag as it was; it does not open a cell that is already
          // blocked.
          if (!walkable) E(xx, yy).Walkable = false;
        }
  }
  // Draws an L: first along row y0 from x0 to x1, then along column x1 from y0 to y1, ends
  // included and in either direction. It overwrites whatever terrain is there and does not clip,
  // so both ends must lie on the map.
  void PathLine(int x0, int y0, int x1, int y1) {
    for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) ter[I(x, y0)] = PathT;
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) ter[I(x1, y)] = PathT;
  }
};

// Which border shape a region cell has, or -1 when no tile of the set fits it.
int BlobShape(const std::function<bool(int, int)>& in, int x, int y) {
  // Each flag is true when that neighbour belongs to the same region. The callback decides what a
  // cell beyond the map counts as. The result is used as an index into the tile tables, so a
  // caller must rule out -1 beforehand, which Sanitize does for a region.
  bool n = in(x, y - 1), e = in(x + 1, y), s = in(x, y + 1), w = in(x - 1, y);
  bool ne = in(x + 1, y - 1), se = in(x + 1, y + 1), sw = in(x - 1, y + 1), nw = in(x - 1, y - 1);
  // Counts the sides where the region ends: none means inside or an inner corner, one a straight
  // border, two neighbouring ones an outer corner.
  int out = !n + !e + !s + !w;
  if (out == 0) {
    // Diagonals decide only when all four sides are inside. One missing diagonal is an inner
    // corner, named after the direction of the gap; with two or more gaps there is no single tile
    // for the cell.
    int d = !ne + !se + !sw + !nw;
    if (d == 0) return BlobFull;
    if (d > 1) return -1;
    return !ne ? BlobInNE : !se ? BlobInSE : !sw ? BlobInSW : BlobInNW;
  }
  if (out == 1) {
    // On a straight border the two diagonals away from the open side must be inside. Those next to
    // the open side are not looked at, since the tile shows the border there either way.
    if (!n) return (se && sw) ? BlobN : -1;
    if (!s) return (ne && nw) ? BlobS : -1;
    if (!e) return (nw && sw) ? BlobE : -1;
    return (ne && se) ? BlobW : -1;
  }
  if (out == 2) {
    // For an outer corner the diagonal opposite to it must be inside. A strip one cell wide has
    // two opposite sides open, matches none of these four cases and ends at -1.
    if (!n && !e) return sw ? BlobNE : -1;
    if (!s && !e) return nw ? BlobSE : -1;
    if (!s && !w) return ne ? BlobSW : -1;
    if (!n && !w) return se ? BlobNW : -1;
  }
  return -1;
}

// Removes region cells that no border tile can show, until every cell fits.
void Sanitize(Layout& L, Ter t) {
  // The outside counts as region, so a lake that runs off the map gets no shore along the map's
  // edge.
  auto in = [&](int x, int y) { return !L.In(x, y) || L.T(x, y) == t; };
  // Taking a cell away changes the shape of its neighbours, also of ones already visited in this
  // pass, so passes repeat until one changes nothing. That ends, because cells are only removed
  // and never added.
  for (bool changed = true; changed;) {
    changed = false;
    for (int y = 1; y <= L.h; ++y)
      for (int x = 1; x <= L.w; ++x)
        if (L.T(x, y) == t && BlobShape(in, x, y) < 0) { L.ter[L.I(x, y)] = Grass; changed = true; }
  }
}

// Chooses the ground tile of each cell from the terrain, the door marks and the dock marks, so it
// has to run after the last change to any of them. Water and square must already have shapes that
// BlobShape knows. The village flag lets flowers grow outside the wooded strips.
void ResolveTiles(Layout& L, const Tileset& ts, std::mt19937& rng, bool village) {
  std::uniform_real_distribution<float> u(0, 1);
  for (int y = 1; y <= L.h; ++y)
    for (int x = 1; x <= L.w; ++x) {
      int& t = L.tile[L.I(x, y)];
      switch (L.T(x, y)) {
        case Water:
          t = ts.lake[BlobShape([&](int a, int b) { return !L.In(a, b) || L.T(a, b) == Water; }, x, y)];
          break;
        case Plaza:
          t = ts.plaza[BlobShape([&](int a, int b) { return !L.In(a, b) || L.T(a, b) == Plaza; }, x, y)];
          break;
        // Odd rows carry sprouts and even rows bare soil, which gives furrows: in the village
        // field, rows 29, 31 and 33 are planted.
        case Field: t = (y % 2) ? ts.fieldSprouts : ts.field; break;
        case PathT: {
          // A path connects to path, to the square and to the map's edge, so that a road leading
          // off the map does not end in a stub.
          auto joins = [&](int a, int b) {
            if (!L.In(a, b)) return true;
            Ter o = L.T(a, b);
            return o == PathT || o == Plaza;
          };
          // Builds a set of flags with one bit per joined side, and the set is the index into
          // ts.path. The road cell (22, 1) gets PathN from the map's edge and PathS from the road
          // below. A door counts only when it lies north of the cell and a jetty only when it lies
          // south, as neither of them is path terrain.
          int m = (joins(x, y - 1) || (L.In(x, y - 1) && L.door[L.I(x, y - 1)]) ? PathN : 0) |
                  (joins(x + 1, y) ? PathE : 0) |
                  (joins(x, y + 1) || (L.In(x, y + 1) && L.dock[L.I(x, y + 1)]) ? PathS : 0) |
                  (joins(x - 1, y) ? PathW : 0);
          t = ts.path[m];
          break;
        }
        case Grass: {
          // One number is drawn per grass cell and compared with rising limits, so each share is
          // the difference between two limits: 7% and 6% tufts, 3% pebbles, 4% clover. Then come
          // 4% mushrooms in the forest, or 5% white, 3% red and 2% blue flowers in the village.
          float r = u(rng);
          // Even on the village map the top eight rows and a strip two cells wide along the other
          // edges count as forest floor.
          bool forest = y <= 8 || x <= 2 || x >= L.w - 1 || y >= L.h - 1 || !village;
          if (r < 0.07f) t = ts.grassTufts;
          else if (r < 0.13f) t = ts.grassTufts2;
          else if (r < 0.16f) t = ts.grassPebbles;
          else if (r < 0.20f) t = ts.clover;
          else if (forest && r < 0.24f) t = ts.mushrooms;
          else if (!forest && r < 0.25f) t = ts.flowersWhite;
          else if (!forest && r < 0.28f) t = ts.flowersRed;
          else if (!forest && r < 0.30f) t = ts.flowersBlue;
          else t = ts.grass;
          break;
        }
      }
    }
}

// Scatters trees where the density asks for them.
void Forest(Layout& L, const VillageDoodads& d, std::mt19937& rng, const std::function<float(int, int)>& density) {
  // Walks the map row by row and plants as it goes, so a wide tree marks its right cell as used
  // before the loop reaches it. The density is a chance per cell: 0 plants nothing, 0.85 plants
  // about 85 of 100 free cells.
  std::uniform_real_distribution<float> u(0, 1);
  for (int y = 1; y <= L.h; ++y)
    for (int x = 1; x <= L.w; ++x) {
      // Cells passed over here draw no random number. Changing the marks or the terrain therefore
      // shifts the draws for the cells after them and gives a different forest from the same seed.
      if (L.keep[L.I(x, y)] || !L.Free(x, y, x, y)) continue;
      if (u(rng) >= density(x, y)) continue;
      // Below 0.05 an apple tree, up to 0.3 an oak, both two cells wide. If the cell to the right
      // is missing, kept or taken, the same number falls through to the first kind of fir. The
      // test x < L.w must stay in front, because keep is indexed without a check.
      float kind = u(rng);
      if (kind < 0.3f && x < L.w && !L.keep[L.I(x + 1, y)] && L.Free(x + 1, y, x + 1, y))
        L.Place(x, y, kind < 0.05f ? d.apple : d.oak, 2, 1);
      else
        L.Place(x, y, kind < 0.65f ? d.fir : d.fir2, 1, 1);
    }
}

// Fills a game data grid from the layout.
void ToGame(const Layout& L, GameData& g) {
  // Sets only the map size and the two grids and leaves names, tiles and doodads in g alone, so
  // one GameData can take several layouts in turn. Reset gives the grids their new size before the
  // cells are written with the same 1-based coordinates.
  g.MapWidth = Integer(L.w);
  g.MapHeight = Integer(L.h);
  g.MapCells.Reset(L.w, L.h);
  g.EventCells.Reset(L.w, L.h);
  for (int y = 1; y <= L.h; ++y)
    for (int x = 1; x <= L.w; ++x) {
      g.MapCells(x, y).Tile = Integer(L.tile[L.I(x, y)]);
      g.MapCells(x, y).Doodad = Integer(L.doodad[L.I(x, y)]);
      g.EventCells(x, y) = L.ev[L.I(x, y)];
    }
}

// ---- the game's content ------------------------------------------------------------------

struct Places {
  // Positions that Village decides and MakeScripts writes into the scripts, so that a script names
  // the very cell its object stands on. They are 0 until Village has run.
  int chestForestX = 0, chestForestY = 0, chestHouseX = 0, chestHouseY = 0;
  int jettyX = 0, jettyEndY = 0;
};

const char* kTileset = "tiles\\landschaft.tle";

// Grass, path and water for the terrain brush: the two corner sets of the tileset, and a few
// grass tiles that painting grass now and then takes instead of the plain one.
TerrainSet VillageTerrains(const Tileset& ts) {
  // The numbers follow the order of the entries in set.Terrains, so the two have to be changed
  // together.
  enum { Gras = 1, Weg = 2, Wasser = 3 };
  TerrainSet set;
  set.Name = "Landschaft";
  set.Tile = ts.grass;
  set.Terrains = {{"Gras", 0x54923a, ts.grass}, {"Weg", 0xa47a50, ts.dirt}, {"Wasser", 0x285eaa, ts.lake[BlobFull]}};
  // Bit k of bits says whether corner k shows the other terrain or grass. With bits = 5, binary
  // 0101, corners 0 and 2 are the other terrain. Tiles are keyed by tile number, so adding a
  // number a second time replaces its first entry.
  auto add = [&](int tile, int bits, Byte other, double weight) {
    TerrainTile t;
    for (int k = 0; k < 4; ++k) t.Corners[size_t(k)] = (bits >> k & 1) ? other : Byte(Gras);
    t.Weight = weight;
    set.Tiles[tile] = t;
  };
  // The 16 values of b run through each mix of two terrains at four corners, from 0 (grass
  // everywhere) to 15 (the other terrain everywhere).
  for (int b = 0; b < 16; ++b) {
    add(ts.pathCorner[b], b, Weg, 1);
    add(ts.waterCorner[b], b, Wasser, 1);
  }
  // With bits 0 all four corners are grass, so the terrain passed as other has no effect. The
  // small weights set these tiles against the plain ones, which weigh 1.
  for (int variant : {ts.grassTufts, ts.grassTufts2, ts.grassPebbles, ts.clover}) add(variant, 0, Weg, 0.1);
  for (int variant : {ts.flowersWhite, ts.flowersRed, ts.flowersBlue, ts.mushrooms}) add(variant, 0, Weg, 0.02);
  return set;
}
const char* kDoodads = "doodads\\dorf.doo";
const char* kFigures = "doodads\\figuren.doo";
const char* kItemIcons = "doodads\\gegenstaende.doo";
const char* kVillageMap = "karten\\eichenau.map";
const char* kVillageEvents = "karten\\eichenau.evn";
const char* kClearingMap = "karten\\lichtung.map";
const char* kClearingEvents = "karten\\lichtung.evn";

// Builds the village in layers that rely on each other: lake, roads, houses, keep marks, fixed
// objects, random plants and at last the tiles. It also fills P. The random generator starts from
// a fixed seed and is shared by all the random steps, so an extra draw in one of them changes the
// later ones.
Layout Village(const Tileset& ts, const VillageDoodads& d, Places& P) {
  Layout L(48, 36);
  std::mt19937 rng(20240611);
  std::uniform_real_distribution<float> u(0, 1);

  // The lake in the south-east: rounded boxes, so that the shore runs straight for a while.
  for (int y = 1; y <= L.h; ++y)
    for (int x = 1; x <= L.w; ++x) {
      // A distance where a value below 1 is inside. Powers of three instead of two push the sides
      // outward: at 0.75 of both radii the sum is 0.84, still inside, where an ellipse would give
      // 1.13. The smallest of the three values joins the boxes into one lake.
      auto e = [&](float cx, float cy, float rx, float ry) {
        float dx = std::fabs(x - cx) / rx, dy = std::fabs(y - cy) / ry;
        return dx * dx * dx + dy * dy * dy;
      };
      if (std::min({e(39.5f, 27, 7.6f, 6.6f), e(33, 31, 4.6f, 3.4f), e(44, 33, 3.5f, 3)}) < 1) L.ter[L.I(x, y)] = Water;
    }
  // Has to run before the jetty is placed, since that looks for the first water cell of its column
  // and the shore must not move afterwards.
  Sanitize(L, Water);

  // The square, the roads and the field.
  for (int y = 15; y <= 21; ++y)
    for (int x = 17; x <= 27; ++x) L.ter[L.I(x, y)] = Plaza;
  // The roads stop one cell short of the square, which covers x 17 to 27 and y 15 to 21, because
  // PathLine would overwrite its cells. The tiles still connect, as a path joins a square beside
  // it.
  L.PathLine(22, 1, 22, 14);    // north, into the Dunkelwald
  L.PathLine(1, 18, 16, 18);    // west, the Königsstraße
  L.PathLine(8, 9, 21, 9);      // forest trail
  L.PathLine(8, 6, 8, 9);
  L.PathLine(22, 22, 22, 27);   // south
  L.PathLine(9, 27, 21, 27);
  L.PathLine(9, 27, 9, 28);     // field gate
  // East to the lake and the jetty: the jetty starts where the lake begins in its column.
  P.jettyX = 36;
  // Ends as the first water row in the jetty's column. In column 36 the large box starts at row
  // 21: (3.5 / 7.6)³ + (6 / 6.6)³ is about 0.85, while row 20 lies beyond its radius.
  int lakeTop = 1;
  while (lakeTop <= L.h && L.T(P.jettyX, lakeTop) != Water) ++lakeTop;
  L.PathLine(28, 18, P.jettyX, 18);
  // The road ends on the last land cell above the shore; the jetty takes over in the next row.
  L.PathLine(P.jettyX, 18, P.jettyX, lakeTop - 1);
  for (int y = 29; y <= 34; ++y)
    for (int x = 3; x <= 12; ++x) L.ter[L.I(x, y)] = Field;

  // Houses: anchor = bottom-left cell; the door is the middle of the bottom row.
  struct House { int x, y, d, cols, doorDx; const char* script; };
  // doorDx counts cells from the anchor to the right: the inn at x 24 with doorDx 2 has its door
  // at (26, 14). A house moved here takes door, doorstep and flower beds along, but the villagers
  // in autoexec.skr stand at fixed cells.
  const House houses[] = {
      {10, 16, d.houseRed, 3, 1, "skripte\\haustuer.skr"},
      {16, 13, d.houseBlue, 3, 1, "skripte\\buergermeister.skr"},
      {24, 14, d.inn, 4, 2, "skripte\\gasthaus.skr"},
      {30, 17, d.houseRed, 3, 1, "skripte\\fischerhuette.skr"},
      {14, 25, d.houseBlue, 3, 1, "skripte\\haustuer.skr"},
  };
  std::vector<std::pair<int, int>> beds;  // flower beds in front of the houses
  for (const House& hs : houses) {
    // Blocks the whole house, the door cell included. That is why the door carries a script for
    // pushing against it and not one for entering.
    L.Place(hs.x, hs.y, hs.d, hs.cols, 3);
    int dx = hs.x + hs.doorDx;
    L.door[L.I(dx, hs.y)] = 1;
    L.E(dx, hs.y).PushScript = hs.script;
    // Keeps trees off a margin of one column on either side, two rows above the footprint and the
    // row in front. For the house at (10, 16) that is x 9 to 13 and y 12 to 17.
    L.Keep(hs.x - 1, hs.y - 4, hs.x + hs.cols, hs.y + 1);
    // Lays a doorstep only on grass. The inn's door opens onto the square and the fisherman's onto
    // the road, and those cells stay as they are.
    if (L.T(dx, hs.y + 1) == Grass) L.PathLine(dx, hs.y + 1, dx, hs.y + 1);
    // The cells below the two ends of the front wall. They are only remembered here, because
    // ResolveTiles writes each tile and would paint over flowers set now.
    beds.push_back({hs.x, hs.y + 1});
    beds.push_back({hs.x + hs.cols - 1, hs.y + 1});
  }
  L.PathLine(11, 17, 11, 17);
  L.PathLine(15, 26, 15, 26);

  // Keep the village clear of forest.
  L.Keep(4, 10, 34, 35);
  L.Keep(5, 4, 11, 8);     // the clearing with the chest
  L.Keep(21, 1, 23, 14);   // the north road
  // This matters for the field above all: Free refuses water, path and square but accepts field,
  // so without the mark Forest could plant trees in it.
  for (int y = 1; y <= L.h; ++y)
    for (int x = 1; x <= L.w; ++x)
      if (L.T(x, y) != Grass) L.Keep(x, y, x, y);

  // Things of the village.
  L.Place(22, 18, d.well);
  L.Place(18, 17, d.stallApples, 2, 2);
  L.Place(24, 21, d.stallCloth, 2, 2);
  L.Place(26, 18, d.linden, 2, 1);
  L.Place(20, 20, d.bench);
  L.Place(24, 16, d.bench);
  L.Place(20, 17, d.crate);
  L.Place(17, 21, d.barrel);
  L.E(22, 18).UseScript = "skripte\\brunnen.skr";
  L.Place(28, 14, d.flag);
  L.Place(23, 14, d.barrel);
  L.Place(29, 16, d.crate);
  L.Place(16, 20, d.sign);
  L.E(16, 20).UseScript = "skripte\\wegweiser.skr";
  L.Place(13, 16, d.woodpile);
  // The chest's cell goes through P so that truhe_haus.skr tests and changes the doodad of this
  // very cell.
  P.chestHouseX = 9;
  P.chestHouseY = 14;
  L.Place(P.chestHouseX, P.chestHouseY, d.chest);
  L.E(P.chestHouseX, P.chestHouseY).Box = true;
  L.E(P.chestHouseX, P.chestHouseY).UseScript = "skripte\\truhe_haus.skr";
  P.chestForestX = 8;
  P.chestForestY = 5;
  L.ter[L.I(8, 5)] = Grass;
  L.Place(P.chestForestX, P.chestForestY, d.chest);
  L.E(P.chestForestX, P.chestForestY).Box = true;
  L.E(P.chestForestX, P.chestForestY).UseScript = "skripte\\truhe_wald.skr";
  L.Place(6, 6, d.stump);
  L.Place(10, 5, d.rock);

  // The field with its fence, a scarecrow and hay.
  for (int x = 2; x <= 13; ++x) {
    // The gap at x 9 is the gate, where the path from row 27 enters row 28. Posts stand at the
    // corners, x 2 and x 13, and the field of columns 3 to 12 lies just inside.
    if (x != 9) L.Place(x, 28, (x == 2 || x == 13) ? d.fencePost : d.fenceH);
    L.Place(x, 35, (x == 2 || x == 13) ? d.fencePost : d.fenceH);
  }
  for (int y = 29; y <= 34; ++y) {
    L.Place(2, y, d.fenceV);
    L.Place(13, y, d.fenceV);
  }
  L.Place(7, 32, d.scarecrow);
  L.E(7, 32).UseScript = "skripte\\vogelscheuche.skr";
  L.Place(15, 30, d.hay);
  L.Place(16, 32, d.hay);

  // By the lake: jetty, boat, camp fire, reeds and lilies.
  P.jettyEndY = lakeTop + 4;
  for (int y = lakeTop; y <= P.jettyEndY; ++y) {
    // The jetty is five cells long and walkable, and its last cell has a doodad of its own.
    // Marking the cells as used keeps reeds and lilies off them and lets them stay passable when
    // the water is blocked below.
    L.Place(P.jettyX, y, y == P.jettyEndY ? d.jettyEnd : d.jetty, 1, 1, true);
    // Lets the path cell north of the jetty draw an arm towards it; the cells under the jetty are
    // still water and would not join by themselves.
    L.dock[L.I(P.jettyX, y)] = 1;
    L.E(P.jettyX, y).Walkable = true;
  }
  // Only the outermost cell starts and ends the fishing; the rest of the jetty is plain ground to
  // walk on.
  L.E(P.jettyX, P.jettyEndY).EnterScript = "skripte\\angeln.skr";
  L.E(P.jettyX, P.jettyEndY).LeaveScript = "skripte\\steg_verlassen.skr";
  L.Place(P.jettyX + 1, P.jettyEndY - 1, d.boat, 2, 1);
  for (int y = 1; y <= L.h; ++y)
    for (int x = 1; x <= L.w; ++x) {
      if (L.T(x, y) != Water) continue;
      // Blocks the water but leaves used cells as Place set them, so the jetty stays open. The
      // boat's anchor is blocked here once more, and its second cell was blocked when it was
      // placed.
      L.E(x, y).Walkable = L.used[L.I(x, y)] && L.doodad[L.I(x, y)] != d.boat ? L.E(x, y).Walkable : false;
      if (L.used[L.I(x, y)]) continue;
      int shape = BlobShape([&](int a, int b) { return !L.In(a, b) || L.T(a, b) == Water; }, x, y);
      float r = u(rng);
      // Reeds grow in about 30% of the shore cells, though not on the straight north shore nor
      // within two columns of the jetty. Lilies take about 7% of the open water. Both use the one
      // number drawn for the cell.
      if (shape != BlobFull && shape != BlobN && std::abs(x - P.jettyX) > 2 && r < 0.3f) L.Place(x, y, d.reeds);
      else if (shape == BlobFull && r < 0.07f) L.Place(x, y, d.lilies);
    }
  // Camp fire west of the lake.
  int fx = 28, fy = 26;
  while (fx > 24 && L.T(fx + 1, fy) == Water) --fx;
  // The loop before has moved the fire west until no water lay to its right, or until column 24.
  // Logs and stump are placed relative to it and move along.
  L.Place(fx, fy, d.fire);
  L.E(fx, fy).UseScript = "skripte\\lagerfeuer.skr";
  L.Place(fx - 1, fy + 1, d.logs);
  L.Place(fx + 1, fy - 2, d.stump);

  // Events on the roads.
  L.E(1, 18).EnterScript = "skripte\\koenigsstrasse.skr";
  L.E(22, 1).EnterScript = "skripte\\dunkelwald.skr";
  L.E(22, 7).EnterScript = "skripte\\waldrand.skr";

  // Forest around the village, thick in the north.
  Forest(L, d, rng, [&](int x, int y) {
    // The rows set a base that thins out from north to south, and the edges and the north-east
    // corner can only raise it. Cell (1, 2) keeps 0.8 although the edge asks for 0.55, while (1,
    // 20) gets 0.55 from the edge alone. The keep marks still win over any density.
    float dens = 0;
    if (y <= 3) dens = 0.8f;
    else if (y <= 5) dens = 0.65f;
    else if (y <= 7) dens = 0.45f;
    else if (y <= 9) dens = 0.2f;
    if (x <= 2 || x >= L.w - 1) dens = std::max(dens, 0.55f);
    if (y >= L.h - 1) dens = std::max(dens, 0.5f);
    if (x >= 44 && y <= 18) dens = std::max(dens, 0.4f);
    return dens;
  });
  // Bushes, rocks and a few trees inside the village.
  for (int y = 10; y <= L.h; ++y)
    for (int x = 3; x <= L.w - 2; ++x) {
      // Asks for grass besides Free, since Free would let bushes into the field. Most of the
      // village is marked as kept, and this pass is meant to fill it, so the mark is looked at
      // only for firs.
      if (!L.Free(x, y, x, y) || L.T(x, y) != Grass) continue;
      bool nearWay = false;
      // Looks at the cell and its eight neighbours; anything beside a path, the square or a door
      // stays empty, so that solid plants cannot narrow the ways.
      for (int k = -1; k <= 1; ++k)
        for (int j = -1; j <= 1; ++j)
          if (L.In(x + j, y + k) && (L.T(x + j, y + k) == PathT || L.T(x + j, y + k) == Plaza || L.door[L.I(x + j, y + k)]))
            nearWay = true;
      if (nearWay) continue;
      // One number picks the kind: 3.5% bushes, 1% rocks, then 1.5% firs outside the kept area and
      // 1.5% wide trees. In a kept cell the fir's share falls through to the wide trees, which
      // need a free cell to the right and stay out of the village centre, x 14 to 30 down to row
      // 24.
      float r = u(rng);
      if (r < 0.035f) L.Place(x, y, u(rng) < 0.5f ? d.bush : d.berryBush);
      else if (r < 0.045f) L.Place(x, y, d.rock);
      else if (r < 0.06f && !L.keep[L.I(x, y)] ) L.Place(x, y, d.fir);
      else if (r < 0.075f && x < L.w && L.Free(x + 1, y, x + 1, y) && y > 11 && (x < 14 || x > 30 || y > 24))
        L.Place(x, y, u(rng) < 0.5f ? d.apple : d.oak, 2, 1);
    }
  if (L.Free(40, 13, 41, 14)) L.Place(40, 14, d.bigRock, 2, 1);
  // All terrain, doors and docks are final from here on.
  ResolveTiles(L, ts, rng, true);
  // Repaints the remembered cells after the tiles are chosen, where they are still grass; the two
  // in front of the inn lie on the square and are skipped. The colour comes from x + y: (10, 17)
  // gives 27, remainder 0, red, and (12, 17) gives 29, remainder 2, blue.
  for (auto [x, y] : beds)
    if (L.In(x, y) && L.T(x, y) == Grass)
      L.tile[L.I(x, y)] = (x + y) % 3 == 0 ? ts.flowersRed : ((x + y) % 3 == 1 ? ts.flowersWhite : ts.flowersBlue);
  return L;
}

// The small map on which the fights take place: waldrand.skr and dunkelwald.skr name it in
// FIGHTINIT. It has a random generator of its own, so changes to the village do not alter it.
Layout Clearing(const Tileset& ts, const VillageDoodads& d) {
  Layout L(20, 15);
  std::mt19937 rng(7);
  // Leaves rows 5 to 12 open over the full width as the ground for the fight. The rock and the
  // stump inside it are placed by hand further down, which the mark does not prevent.
  for (int x = 1; x <= L.w; ++x) { L.Keep(x, 5, x, 12); }
  L.Keep(1, 1, 0, 0);
  // Dense wood in the top three rows and a little less in the bottom two. The side columns ask for
  // trees as well, but because of the kept rows they only get them in rows 4 and 13.
  Forest(L, d, rng, [](int x, int y) {
    if (y <= 3) return 0.85f;
    if (y >= 14 || x <= 1 || x >= 20) return 0.7f;
    return 0.0f;
  });
  L.Place(4, 12, d.rock);
  L.Place(16, 6, d.stump);
  L.Place(10, 4, d.bigRock, 2, 1);
  ResolveTiles(L, ts, rng, false);
  return L;
}

// Characters: number order is the order here.
std::vector<Character> MakeCharacters(const Figures& f) {
  // The position of a row, counted from 1, is the number scripts use: ADDCHARACTER 1 to 3 are the
  // heroes, ADDNPC 4 to 6 the villagers, ADDENEMY 7 to 9 the foes. The last two columns are item
  // numbers, such as 20 and 23 for the slime's own attack and skin. New rows belong at the end.
  struct Row { const char* key; const char* name; int hp, mp, ep, str, wis, con, dex, ini, wep, arm; };
  const Row rows[] = {
      {"held", "Alrik", 40, 6, 0, 8, 4, 7, 6, 6, 1, 2},
      {"magierin", "Elwyn", 26, 30, 0, 3, 11, 4, 5, 7, 1, 2},
      {"kriegerin", "Brunhild", 52, 0, 0, 11, 2, 9, 5, 4, 1, 2},
      {"wirtin", "Wirtin Marta", 20, 0, 0, 3, 5, 4, 4, 3, 1, 2},
      {"fischer", "Fischer Jost", 24, 0, 0, 5, 4, 5, 6, 4, 1, 2},
      {"buergermeister", "Bürgermeister Gotthold", 22, 8, 0, 3, 8, 4, 3, 2, 1, 2},
      {"schleim", "Schleim", 14, 0, 6, 4, 1, 3, 3, 2, 20, 23},
      {"wolf", "Grauwolf", 22, 0, 14, 7, 1, 4, 8, 9, 21, 22},
      {"raeuber", "Waldräuber", 30, 4, 25, 8, 3, 6, 7, 6, 3, 9},
  };
  std::vector<Character> out;
  for (const Row& r : rows) {
    const FigurePictures& p = f.of.at(r.key);
    Character c;
    c.Name = W(r.name);
    // Current and maximum values are set together, so each character starts at full strength.
    c.HP = c.MaxHP = Integer(r.hp);
    c.MP = c.MaxMP = Integer(r.mp);
    c.EP = Integer(r.ep);
    c.Str = Integer(r.str);
    c.Wis = Integer(r.wis);
    c.Con = Integer(r.con);
    c.Dex = Integer(r.dex);
    c.Ini = Integer(r.ini);
    c.StdWep = Integer(r.wep);
    c.StdArm = Integer(r.arm);
    c.DooDown = Integer(p.down);
    c.DooLeft = Integer(p.left);
    c.DooRight = Integer(p.right);
    c.DooUp = Integer(p.up);
    c.DooDownAni = Integer(p.downAni);
    c.DooLeftAni = Integer(p.leftAni);
    c.DooRightAni = Integer(p.rightAni);
    c.DooUpAni = Integer(p.upAni);
    out.push_back(c);
  }
  return out;
}

// Item numbers used by the scripts.
enum ItemNo {
  // Counts up from 1 in the order of the rows in MakeItems. Both lists must change together, or
  // scripts would hand out the wrong item and the weapon and armour numbers in MakeCharacters
  // would point elsewhere.
  IFaust = 1, IHaut, ISchwert, IAxt, IStab, IFeuerball, IEislanze, IHeilung, ILeder, IKette, IRobe,
  IHeiltrank, IManatrank, ISchluessel, IBrot, IGold, IFisch, IBrief, IKraeuter, ISchleimschlag,
  IZaehne, IFell, ISchleimhaut
};

std::vector<Item> MakeItems(const ItemIcons& ic) {
  // In these rows type 1 goes with weapons, 2 with spells, 3 with armour and 0 with everything
  // else. The number column is the stock at the start of the game, for example 30 gold coins.
  // Fists, skin and the beasts' natural weapons are invisible and have stock 0.
  struct Row { const char* name; int type, value, number; bool visible; const char* icon, *script, *fight; };
  const char* attack = "skripte\\kampf\\angriff.skr";
  const Row rows[] = {
      {"Faust", 1, 2, 0, false, "faust", "", attack},
      {"Haut", 3, 0, 0, false, "haut", "", ""},
      {"Kurzschwert", 1, 6, 1, true, "schwert", "", attack},
      {"Streitaxt", 1, 9, 0, true, "axt", "", attack},
      {"Eichenstab", 1, 3, 1, true, "stab", "", attack},
      {"Feuerball", 2, 12, 1, true, "feuerball", "", "skripte\\kampf\\feuerball.skr"},
      {"Eislanze", 2, 8, 0, true, "eis", "", "skripte\\kampf\\eislanze.skr"},
      {"Heilung", 2, 20, 1, true, "heilung", "skripte\\gegenstaende\\heilung.skr", "skripte\\kampf\\heilung.skr"},
      {"Lederrüstung", 3, 3, 1, true, "leder", "", ""},
      {"Kettenhemd", 3, 6, 0, true, "kette", "", ""},
      {"Magierrobe", 3, 2, 1, true, "robe", "", ""},
      {"Heiltrank", 0, 25, 3, true, "heiltrank", "skripte\\gegenstaende\\heiltrank.skr", "skripte\\gegenstaende\\heiltrank.skr"},
      {"Manatrank", 0, 15, 1, true, "manatrank", "skripte\\gegenstaende\\manatrank.skr", "skripte\\gegenstaende\\manatrank.skr"},
      {"Alter Schlüssel", 0, 0, 0, true, "schluessel", "skripte\\gegenstaende\\schluessel.skr", ""},
      {"Brot", 0, 10, 2, true, "brot", "skripte\\gegenstaende\\brot.skr", "skripte\\gegenstaende\\brot.skr"},
      {"Goldmünzen", 0, 0, 30, true, "gold", "skripte\\gegenstaende\\gold.skr", ""},
      {"Fisch", 0, 8, 0, true, "fisch", "skripte\\gegenstaende\\fisch.skr", ""},
      {"Brief des Bürgermeisters", 0, 0, 0, true, "brief", "skripte\\gegenstaende\\brief.skr", ""},
      {"Heilkräuter", 0, 12, 0, true, "kraeuter", "skripte\\gegenstaende\\kraeuter.skr", "skripte\\gegenstaende\\kraeuter.skr"},
      {"Schleimschlag", 1, 3, 0, false, "schleim", "", "skripte\\kampf\\schleim.skr"},
      {"Reißzähne", 1, 6, 0, false, "klauen", "", "skripte\\kampf\\biss.skr"},
      {"Fell", 3, 2, 0, false, "fell", "", ""},
      {"Schleimhaut", 3, 1, 0, false, "haut", "", ""},
  };
  std::vector<Item> out;
  for (const Row& r : rows) {
    Item it;
    it.Name = W(r.name);
    it.ItemType = Byte(r.type);
    it.Value = Integer(r.value);
    it.Number = Integer(r.number);
    it.Visible = r.visible;
    it.Doodad = Integer(ic.of.at(r.icon));
    it.Script = r.script;
    it.FightScript = r.fight;
    out.push_back(it);
  }
  return out;
}

// One script before it is written: the path inside the game folder with backslashes, and the lines
// as UTF-8 without line ends. WriteScript converts both.
struct ScriptText {
  std::string name;
  std::vector<std::string> lines;
};

// Returns the scripts as text, with item numbers, doodad numbers and positions filled in from the
// other builders. Nothing here checks the script language itself, so a mistake shows up only when
// the game runs. The lines that begin with an apostrophe are comments of the scripts and end up in
// the files.
std::vector<ScriptText> MakeScripts(const VillageDoodads& d, const ItemIcons& ic, const Places& P) {
  const std::string item = N(0);
  auto I = [](int n) { return N(n); };
  // The expression by which a script reads how many of an item the party has: num(IGold) is "[data
  // item,16,NUMBER]". With "+50" behind it, it serves as the new value in a CHANGE line.
  auto num = [](int n) { return "[data item," + N(n) + ",NUMBER]"; };
  std::vector<ScriptText> s;

  // The villagers get NPC numbers 1 to 3 in the order in which they are added, and KILLNPC 3 in
  // the mayor's script relies on that. The fisherman stands one column right of the road to the
  // jetty, wherever that lies; the other cells are literals that have to fit the layout.
  s.push_back({"autoexec.skr", {
      "BEGIN",
      "' Die Quelle von Eichenau – Startskript.",
      "' Es wird beim Spielstart ausgeführt: Karte und Ereignisse laden, den Helden",
      "' erschaffen, die Dorfbewohner aufstellen und die Spielvariablen setzen.",
      "LOADMAP \"karten\\eichenau.map\"\\ALLES",
      "LOADEVENTS \"karten\\eichenau.evn\"",
      "LOADDOODADS \"doodads\\figuren.doo\"\\CHARCTER",
      "PLAYAMBIENT \"musik\\eichenau.mid\"",
      "SAVING ON",
      "",
      "' Der Held tritt der Party bei; der Spieler darf ihn umbenennen.",
      "ADDCHARACTER 1",
      "INPUTTEXT \"Wie heißt du, Wanderer?\"\\\"Alrik\"",
      "IF [text]\\<>\\\"\"",
      "  CHANGE PARTY\\1\\NAME\\[text]",
      "ENDIF",
      "",
      "' Die Dorfbewohner: NPC 1 Wirtin, NPC 2 Fischer, NPC 3 Bürgermeister.",
      "ADDNPC 4",
      "CHANGE NPC\\1\\POS_X\\25",
      "CHANGE NPC\\1\\POS_Y\\15",
      "CHANGE NPC\\1\\DIRECTION\\[down]",
      "CHANGE NPC\\1\\SCRIPT\\\"skripte\\wirtin.skr\"",
      "ADDNPC 5",
      "CHANGE NPC\\2\\POS_X\\" + N(P.jettyX + 1),
      "CHANGE NPC\\2\\POS_Y\\19",
      "CHANGE NPC\\2\\DIRECTION\\[left]",
      "CHANGE NPC\\2\\SCRIPT\\\"skripte\\fischer.skr\"",
      "ADDNPC 6",
      "CHANGE NPC\\3\\POS_X\\21",
      "CHANGE NPC\\3\\POS_Y\\19",
      "CHANGE NPC\\3\\DIRECTION\\[down]",
      "CHANGE NPC\\3\\SCRIPT\\\"skripte\\buergermeister.skr\"",
      "",
      "' Spielvariablen: A Auftrag des Bürgermeisters (0 neu, 1 angenommen, 2 Wölfe besiegt,",
      "' 3 belohnt), B gefangene Fische, C geöffnete Truhen, D Brunhild dabei, E Elwyn dabei.",
      "' J ist ein Zwischenspeicher: eine Variable liest sich in ihrer eigenen Zuweisung nicht",
      "' (\"C [c]+1\" ergäbe stets 1), darum zählt ein Skript über \"J [c]\" und \"C [j]+1\".",
      "A 0",
      "B 0",
      "C 0",
      "D 0",
      "E 0",
      "",
      "SETPOS 3\\18",
      "SETDIRECTION [right]",
      "SFX ZOOMIN\\800\\IN",
      "MSG \"Willkommen in Eichenau, \" [data party,1,NAME] \"! Bürgermeister Gotthold erwartet dich am Marktplatz.\"",
      "END"}});

  // Negative damage heals, here by 5 to 8 points. Members 2 and 3 are addressed only after the
  // party has been counted, since they join in the course of the game.
  s.push_back({"skripte\\brunnen.skr", {
      "BEGIN",
      "' Der Dorfbrunnen (Benutzen): frisches Wasser heilt jedes Party-Mitglied ein wenig.",
      "PLAYSOUND \"sound\\wasser.wav\"",
      "MSG \"Du schöpfst kühles Wasser aus dem Brunnen und trinkst.\"",
      "DAMAGE PARTY\\1\\-8\\-5\\POPUP",
      "IF [count players]\\>=\\2",
      "  DAMAGE PARTY\\2\\-8\\-5\\POPUP",
      "ENDIF",
      "IF [count players]\\>=\\3",
      "  DAMAGE PARTY\\3\\-8\\-5\\POPUP",
      "ENDIF",
      "END"}});

  const std::string fxw = N(P.chestForestX), fyw = N(P.chestForestY);
  // The chest remembers its state through the map itself. The first use swaps the closed doodad
  // for the open one, so the next comparison fails and the contents are not given twice. The swap
  // and the test must therefore name the same two doodads.
  s.push_back({"skripte\\truhe_wald.skr", {
      "BEGIN",
      "' Die Truhe auf der Waldlichtung. Ist sie noch zu, wird sie geöffnet (anderes Doodad)",
      "' und ihr Inhalt kommt ins Inventar.",
      "IF [data map," + fxw + "," + fyw + ",DOODAD]\\=\\" + N(d.chest),
      "  CHANGE MAP\\" + fxw + "\\" + fyw + "\\DOODAD\\" + N(d.chestOpen),
      "  CHANGE ITEM\\" + I(IAxt) + "\\NUMBER\\" + num(IAxt) + "+1",
      "  CHANGE ITEM\\" + I(IHeiltrank) + "\\NUMBER\\" + num(IHeiltrank) + "+2",
      "  J [c]",
      "  C [j]+1",
      "  PLAYSOUND \"sound\\truhe.wav\"",
      "  MSG \"In der Truhe liegen eine Streitaxt und zwei Heiltränke!\"",
      "ELSE",
      "  MSG \"Die Truhe ist leer.\"",
      "ENDIF",
      "END"}});

  const std::string hx = N(P.chestHouseX), hy = N(P.chestHouseY);
  // Works like the chest in the forest, but sets the number of keys to 1 instead of adding to it;
  // haustuer.skr sets it back to 0 once the key has opened a door.
  s.push_back({"skripte\\truhe_haus.skr", {
      "BEGIN",
      "' Die Kiste hinter dem roten Haus enthält einen alten Schlüssel.",
      "IF [data map," + hx + "," + hy + ",DOODAD]\\=\\" + N(d.chest),
      "  CHANGE MAP\\" + hx + "\\" + hy + "\\DOODAD\\" + N(d.chestOpen),
      "  CHANGE ITEM\\" + I(ISchluessel) + "\\NUMBER\\1",
      "  J [c]",
      "  C [j]+1",
      "  MSG \"Unter alten Lumpen findest du einen rostigen Schlüssel.\"",
      "ELSE",
      "  MSG \"Nur Spinnweben.\"",
      "ENDIF",
      "END"}});

  s.push_back({"skripte\\wegweiser.skr", {
      "BEGIN",
      "' Der Wegweiser am Marktplatz (Benutzen).",
      "MSG \"Norden: Dunkelwald / Osten: Spiegelsee / Westen: Königsstraße\"",
      "END"}});

  // Each purchase tests the purse before it takes the price, so the gold does not drop below 0.
  // The choice 0 for "nothing" matches no branch. The night's rest heals each member present with
  // a value far above the hit points in MakeCharacters and sets the magic points to their maximum.
  s.push_back({"skripte\\gasthaus.skr", {
      "BEGIN",
      "' Gasthaus \"Zum Goldenen Krug\" (gegen die Tür drücken): ein kleiner Laden mit Auswahlliste.",
      "' Der Wert des gewählten Eintrags steht danach in [listitemval].",
      "MSG \"Willkommen im Goldenen Krug! Du hast \" [str " + num(IGold) + "] \" Goldmünzen.\"",
      "ADDLISTITEM \"Heiltrank (10 Gold)\"\\1\\" + N(ic.of.at("heiltrank")),
      "ADDLISTITEM \"Manatrank (15 Gold)\"\\2\\" + N(ic.of.at("manatrank")),
      "ADDLISTITEM \"Brot (2 Gold)\"\\3\\" + N(ic.of.at("brot")),
      "ADDLISTITEM \"Übernachten (5 Gold)\"\\4",
      "ADDLISTITEM \"Nichts, danke\"\\0",
      "SHOWLIST",
      "IF [listitemval]\\=\\1",
      "  IF " + num(IGold) + "\\>=\\10",
      "    CHANGE ITEM\\" + I(IGold) + "\\NUMBER\\" + num(IGold) + "-10",
      "    CHANGE ITEM\\" + I(IHeiltrank) + "\\NUMBER\\" + num(IHeiltrank) + "+1",
      "    MSG \"Ein Heiltrank, bitte sehr!\"",
      "  ELSE",
      "    MSG \"Das kannst du dir nicht leisten.\"",
      "  ENDIF",
      "ENDIF",
      "IF [listitemval]\\=\\2",
      "  IF " + num(IGold) + "\\>=\\15",
      "    CHANGE ITEM\\" + I(IGold) + "\\NUMBER\\" + num(IGold) + "-15",
      "    CHANGE ITEM\\" + I(IManatrank) + "\\NUMBER\\" + num(IManatrank) + "+1",
      "    MSG \"Ein Manatrank, frisch aus dem Keller!\"",
      "  ELSE",
      "    MSG \"Das kannst du dir nicht leisten.\"",
      "  ENDIF",
      "ENDIF",
      "IF [listitemval]\\=\\3",
      "  IF " + num(IGold) + "\\>=\\2",
      "    CHANGE ITEM\\" + I(IGold) + "\\NUMBER\\" + num(IGold) + "-2",
      "    CHANGE ITEM\\" + I(IBrot) + "\\NUMBER\\" + num(IBrot) + "+1",
      "    MSG \"Frisches Brot, noch warm.\"",
      "  ENDIF",
      "ENDIF",
      "IF [listitemval]\\=\\4",
      "  IF " + num(IGold) + "\\>=\\5",
      "    CHANGE ITEM\\" + I(IGold) + "\\NUMBER\\" + num(IGold) + "-5",
      "    SFX VWHIPE\\1500\\OUT",
      "    DAMAGE PARTY\\1\\-999\\-999",
      "    CHANGE PARTY\\1\\MP\\[data party,1,MAXMP]",
      "    IF [count players]\\>=\\2",
      "      DAMAGE PARTY\\2\\-999\\-999",
      "      CHANGE PARTY\\2\\MP\\[data party,2,MAXMP]",
      "    ENDIF",
      "    IF [count players]\\>=\\3",
      "      DAMAGE PARTY\\3\\-999\\-999",
      "      CHANGE PARTY\\3\\MP\\[data party,3,MAXMP]",
      "    ENDIF",
      "    SFX VWHIPE\\1500\\IN",
      "    MSG \"Ihr habt tief und fest geschlafen. Alle sind wieder bei Kräften.\"",
      "  ELSE",
      "    MSG \"Ohne Geld kein Bett!\"",
      "  ENDIF",
      "ENDIF",
      "END"}});

  s.push_back({"skripte\\wirtin.skr", {
      "BEGIN",
      "' Die Wirtin Marta (NPC) schickt den Spieler in ihren Laden.",
      "MSG \"Marta: Hungrig, \" [data party,1,NAME] \"? Komm herein!\"",
      "RUNSCRIPT \"skripte\\gasthaus.skr\"",
      "END"}});

  // A runs from 0 to 3: this script takes it from 0 to 1 and from 2 to 3, and dunkelwald.skr from
  // 1 to 2 after the fight. With ascending tests, a talk at 2 would set 3 and go straight on to
  // the text for 3. The same script hangs on the NPC and on the door of the house, so it still
  // answers once the NPC is gone.
  s.push_back({"skripte\\buergermeister.skr", {
      "BEGIN",
      "' Der Bürgermeister vergibt den Auftrag. Variable A merkt sich den Stand; die Fälle",
      "' stehen absteigend, damit ein gerade gesetzter Wert nicht sofort weiterzählt.",
      "IF [a]\\=\\3",
      "  MSG \"Gotthold: Eichenau steht tief in deiner Schuld, \" [data party,1,NAME] \".\"",
      "ENDIF",
      "IF [a]\\=\\2",
      "  MSG \"Gotthold: Die Quelle sprudelt wieder! Nimm diese 50 Goldmünzen als Dank.\"",
      "  CHANGE ITEM\\" + I(IGold) + "\\NUMBER\\" + num(IGold) + "+50",
      "  AWARD ALL\\30\\30\\MSG",
      "  A 3",
      "  SHOWMOVIE 3000",
      "  MSG \"Gotthold: Jetzt wird gefeiert! Du findest mich zu Hause.\"",
      "  ' Der Bürgermeister (NPC 3) verlässt den Marktplatz; seine Tür führt weiter hierher.",
      "  KILLNPC 3",
      "ENDIF",
      "IF [a]\\=\\1",
      "  MSG \"Gotthold: Die Wölfe heulen noch immer im Norden. Nimm Gefährten mit!\"",
      "ENDIF",
      "IF [a]\\=\\0",
      "  MSG \"Gotthold: Seit die Wölfe im Dunkelwald hausen, ist unsere Quelle versiegt.\"",
      "  MSG \"Gotthold: Vertreibe sie, und das Dorf wird es dir lohnen. Hier, mein Brief für die Wachen.\"",
      "  CHANGE ITEM\\" + I(IBrief) + "\\NUMBER\\1",
      "  A 1",
      "ENDIF",
      "END"}});

  // The pay is worked out from the number of fish, so the gold must be raised before the fish are
  // set to 0. Four fish bring 12 coins.
  s.push_back({"skripte\\fischer.skr", {
      "BEGIN",
      "' Fischer Jost (NPC) kauft Fische: drei Goldmünzen das Stück.",
      "IF " + num(IFisch) + "\\>\\0",
      "  MSG \"Jost: \" [str " + num(IFisch) + "] \" Fische! Dafür gebe ich dir gern ein paar Münzen.\"",
      "  CHANGE ITEM\\" + I(IGold) + "\\NUMBER\\" + num(IGold) + "+(" + num(IFisch) + "*3)",
      "  CHANGE ITEM\\" + I(IFisch) + "\\NUMBER\\0",
      "ELSE",
      "  MSG \"Jost: Am Ende des Stegs beißen sie am besten. Bring mir, was du fängst!\"",
      "ENDIF",
      "END"}});

  // Brunhild joins only once the mayor's task has been accepted, A at least 1. D then keeps her
  // from being added a second time.
  s.push_back({"skripte\\fischerhuette.skr", {
      "BEGIN",
      "' Die Fischerhütte (gegen die Tür drücken): hier wohnt Brunhild, die Tochter des Fischers.",
      "IF [d]\\=\\0",
      "  IF [a]\\>=\\1",
      "    MSG \"Brunhild: Vater erzählte mir von den Wölfen. Ich kämpfe an deiner Seite!\"",
      "    ADDCHARACTER 3",
      "    D 1",
      "  ELSE",
      "    MSG \"Niemand öffnet. Drinnen schleift jemand eine Axt.\"",
      "  ENDIF",
      "ELSE",
      "  MSG \"Die Hütte riecht nach Fisch und Teer.\"",
      "ENDIF",
      "END"}});

  // Two houses share this script, and the key is used up at the first door tried. After that both
  // answer that they are locked.
  s.push_back({"skripte\\haustuer.skr", {
      "BEGIN",
      "' Verschlossene Türen (gegen die Tür drücken). Der alte Schlüssel öffnet eine davon.",
      "IF " + num(ISchluessel) + "\\>\\0",
      "  MSG \"Der alte Schlüssel passt! Im Schrank steht ein Manatrank.\"",
      "  CHANGE ITEM\\" + I(IManatrank) + "\\NUMBER\\" + num(IManatrank) + "+1",
      "  CHANGE ITEM\\" + I(ISchluessel) + "\\NUMBER\\0",
      "ELSE",
      "  MSG \"Die Tür ist verschlossen.\"",
      "ENDIF",
      "END"}});

  s.push_back({"skripte\\lagerfeuer.skr", {
      "BEGIN",
      "' Das Lagerfeuer am See (Benutzen): beim ersten Mal schließt sich Elwyn an,",
      "' danach rastet die Party hier.",
      "IF [e]\\=\\0",
      "  MSG \"Elwyn: Gegen Wölfe hilft nur Feuer – und davon verstehe ich etwas. Ich komme mit!\"",
      "  ADDCHARACTER 2",
      "  E 1",
      "ELSE",
      "  MSG \"Ihr rastet am Feuer und kommt wieder zu Kräften.\"",
      "  SFX VWHIPE\\800\\OUT",
      "  DAMAGE PARTY\\1\\-20\\-15",
      "  IF [count players]\\>=\\2",
      "    DAMAGE PARTY\\2\\-20\\-15",
      "    CHANGE PARTY\\2\\MP\\[data party,2,MAXMP]",
      "  ENDIF",
      "  IF [count players]\\>=\\3",
      "    DAMAGE PARTY\\3\\-20\\-15",
      "  ENDIF",
      "  SFX VWHIPE\\800\\IN",
      "ENDIF",
      "END"}});

  // Of the three possible numbers only 1 means no catch. B is raised by way of J, for the reason
  // given in autoexec.skr.
  s.push_back({"skripte\\angeln.skr", {
      "BEGIN",
      "' Das Ende des Stegs (Betreten): angeln. Variable B zählt die gefangenen Fische.",
      "SETDIRECTION [down]",
      "MSG \"Du wirfst die Angel aus...\"",
      "IF [random 1,3]\\=\\1",
      "  MSG \"Nichts beißt an.\"",
      "ELSE",
      "  PLAYSOUND \"sound\\platsch.wav\"",
      "  CHANGE ITEM\\" + I(IFisch) + "\\NUMBER\\" + num(IFisch) + "+1",
      "  J [b]",
      "  B [j]+1",
      "  MSG \"Ein Fisch! Heute hast du schon \" [str [b]] \" gefangen.\"",
      "ENDIF",
      "END"}});

  s.push_back({"skripte\\steg_verlassen.skr", {
      "BEGIN",
      "' Beim Verlassen des Stegendes.",
      "MSG \"Du packst die Angel ein.\"",
      "END"}});

  s.push_back({"skripte\\koenigsstrasse.skr", {
      "BEGIN",
      "' Der westliche Kartenrand: hier geht es (noch) nicht weiter.",
      "MSG \"Die Königsstraße führt in die weite Welt. Doch erst braucht Eichenau deine Hilfe.\"",
      "SETACTOR 0\\[right]\\2\\3\\walk",
      "END"}});

  // Two of the six numbers start a fight, and the draw is made again whenever the cell is entered.
  // Saving is off during the fight and comes back on only after a victory; the other branch leads
  // to the end of the game.
  s.push_back({"skripte\\waldrand.skr", {
      "BEGIN",
      "' Am Waldrand (Betreten) lauert manchmal ein Schleim: ein Zufallskampf.",
      "IF [random 1,6]\\>=\\5",
      "  MSG \"Ein Schleim quillt aus dem Unterholz!\"",
      "  SAVING OFF",
      "  FIGHTINIT \"karten\\lichtung.map\"",
      "  ADDENEMY 7",
      "  ADDENEMY 7",
      "  FIGHTSTART 10",
      "  IF [alldead]\\=\\1",
      "    RUNSCRIPT \"skripte\\niederlage.skr\"",
      "  ELSE",
      "    AWARD ALL\\5\\10\\MSG",
      "    FIGHTEND",
      "    SAVING ON",
      "  ENDIF",
      "ENDIF",
      "END"}});

  // The fight takes place only while A is 1. The victory sets A to 2, which earns the reward from
  // the mayor and also keeps the wolves from coming back. A party of three meets a robber as a
  // third enemy.
  s.push_back({"skripte\\dunkelwald.skr", {
      "BEGIN",
      "' Der Weg in den Dunkelwald (Betreten): der Kampf gegen die Wölfe.",
      "IF [a]\\=\\1",
      "  MSG \"Ein Rudel Wölfe stellt sich dir in den Weg!\"",
      "  SAVING OFF",
      "  SFX ZOOMOUT\\600\\OUT",
      "  FIGHTINIT \"karten\\lichtung.map\"",
      "  ADDENEMY 8",
      "  ADDENEMY 8",
      "  IF [count players]\\>=\\3",
      "    ADDENEMY 9",
      "  ENDIF",
      "  FIGHTSTART",
      "  IF [alldead]\\=\\1",
      "    RUNSCRIPT \"skripte\\niederlage.skr\"",
      "  ELSE",
      "    AWARD ALL\\20\\30\\MSG",
      "    A 2",
      "    FIGHTEND",
      "    SAVING ON",
      "    MSG \"Die Wölfe fliehen. Berichte dem Bürgermeister davon!\"",
      "  ENDIF",
      "ELSE",
      "  MSG \"Der Wald ist finster und still. Hier hast du nichts mehr zu suchen.\"",
      "  SETACTOR 0\\[down]\\2\\2\\walk",
      "ENDIF",
      "END"}});

  s.push_back({"skripte\\niederlage.skr", {
      "BEGIN",
      "' Die Party ist besiegt: das Spiel ist aus.",
      "MSG \"Deine Gefährten sind gefallen... Eichenau wartet vergeblich auf Rettung.\"",
      "SFX VWHIPE\\2000\\OUT",
      "GAMEOVER",
      "END"}});

  s.push_back({"skripte\\vogelscheuche.skr", {
      "BEGIN",
      "' Die Vogelscheuche (Benutzen) stellt ein Rätsel; die Antwort steht danach in [text].",
      "MSG \"Die Vogelscheuche flüstert: Was hat Wurzeln, die niemand sieht, ist höher als Bäume und wächst doch nie?\"",
      "INPUTTEXT \"Rätsel der Vogelscheuche\"",
      "IF [text]\\=\\\"Berg\"",
      "  MSG \"Richtig! Nimm diese Heilkräuter.\"",
      "  CHANGE ITEM\\" + I(IKraeuter) + "\\NUMBER\\" + num(IKraeuter) + "+3",
      "ELSE",
      "  MSG \"Falsch! Die Antwort lautet: der Berg.\"",
      "ENDIF",
      "END"}});

  // Item scripts (used outside a fight, and the potions in a fight too).
  s.push_back({"skripte\\gegenstaende\\heiltrank.skr", {
      "BEGIN",
      "' Heiltrank: der gewählte Charakter bekommt 20 bis 30 Lebenspunkte zurück.",
      "IF " + num(IHeiltrank) + "\\>\\0",
      "  SELECTUSER",
      "  DAMAGE USER\\-30\\-20\\POPUP",
      "  CHANGE ITEM\\" + I(IHeiltrank) + "\\NUMBER\\" + num(IHeiltrank) + "-1",
      "ELSE",
      "  MSG \"Du hast keinen Heiltrank mehr.\"",
      "ENDIF",
      "END"}});
  // Follows the pattern of the other things to eat and drink: test that one is left, let the
  // player choose a character, apply the effect, then take one away. Without the test the number
  // could fall below 0.
  s.push_back({"skripte\\gegenstaende\\manatrank.skr", {
      "BEGIN",
      "' Manatrank: 15 Magiepunkte für den gewählten Charakter.",
      "IF " + num(IManatrank) + "\\>\\0",
      "  SELECTUSER",
      "  CHANGE USER\\MP\\[data user,MP]+15",
      "  CHANGE ITEM\\" + I(IManatrank) + "\\NUMBER\\" + num(IManatrank) + "-1",
      "  MSG [data user,NAME] \" fühlt neue Zauberkraft.\"",
      "ENDIF",
      "END"}});
  s.push_back({"skripte\\gegenstaende\\brot.skr", {
      "BEGIN",
      "' Brot: ein paar Lebenspunkte.",
      "IF " + num(IBrot) + "\\>\\0",
      "  SELECTUSER",
      "  DAMAGE USER\\-12\\-8\\POPUP",
      "  CHANGE ITEM\\" + I(IBrot) + "\\NUMBER\\" + num(IBrot) + "-1",
      "ENDIF",
      "END"}});
  s.push_back({"skripte\\gegenstaende\\fisch.skr", {
      "BEGIN",
      "' Fisch: roh gegessen hilft er nur wenig.",
      "IF " + num(IFisch) + "\\>\\0",
      "  SELECTUSER",
      "  DAMAGE USER\\-4\\-2\\POPUP",
      "  CHANGE ITEM\\" + I(IFisch) + "\\NUMBER\\" + num(IFisch) + "-1",
      "  MSG \"Roher Fisch... nicht gerade lecker.\"",
      "ENDIF",
      "END"}});
  s.push_back({"skripte\\gegenstaende\\kraeuter.skr", {
      "BEGIN",
      "' Heilkräuter: heilen den gewählten Charakter.",
      "IF " + num(IKraeuter) + "\\>\\0",
      "  SELECTUSER",
      "  DAMAGE USER\\-15\\-10\\POPUP",
      "  CHANGE ITEM\\" + I(IKraeuter) + "\\NUMBER\\" + num(IKraeuter) + "-1",
      "ENDIF",
      "END"}});
  // Using the key merely shows this text. What opens a door is haustuer.skr, which looks at the
  // number of keys.
  s.push_back({"skripte\\gegenstaende\\schluessel.skr", {
      "BEGIN",
      "MSG \"Ein alter, rostiger Schlüssel. Vielleicht passt er in eine Tür im Dorf.\"",
      "END"}});
  s.push_back({"skripte\\gegenstaende\\brief.skr", {
      "BEGIN",
      "MSG \"Der Brief trägt das Siegel von Eichenau: Der Überbringer handelt in meinem Auftrag. – Gotthold\"",
      "END"}});
  s.push_back({"skripte\\gegenstaende\\gold.skr", {
      "BEGIN",
      "MSG \"Du zählst deine Münzen: \" [str " + num(IGold) + "] \" Gold.\"",
      "END"}});
  // Outside a fight nobody is acting yet, so the caster is chosen first and the magic points are
  // tested before a target is asked for. In kampf/heilung.skr the acting character is already the
  // user, and the spell heals 20 to 30 instead of 15 to 25.
  s.push_back({"skripte\\gegenstaende\\heilung.skr", {
      "BEGIN",
      "' Der Heilzauber außerhalb des Kampfes: erst den Zaubernden, dann das Ziel wählen.",
      "SELECTUSER",
      "IF [data user,MP]\\>=\\5",
      "  SELECTTARGET FRIEND",
      "  CHANGE USER\\MP\\[data user,MP]-5",
      "  DAMAGE TARGET\\-25\\-15\\POPUP",
      "ELSE",
      "  MSG \"Nicht genug Magiepunkte!\"",
      "ENDIF",
      "END"}});

  // Fight scripts.
  s.push_back({"skripte\\kampf\\angriff.skr", {
      "BEGIN",
      "' Angriff mit der Waffe: Trefferwurf mit der Geschicklichkeit, Schaden nach Stärke",
      "' und Waffenstärke des Angreifers.",
      "SELECTTARGET FOE",
      "IF [probe [data user,DEX],5]\\=\\1",
      "  DAMAGE TARGET\\[data user,STR]\\[data user,STR]+[data item,[data user,WEP],VALUE]\\POPUP",
      "ELSE",
      "  MSG [data user,NAME] \" verfehlt das Ziel!\"",
      "ENDIF",
      "END"}});
  // The two neighbouring string literals around the coordinates have no comma between them and
  // form one script line; a comma there would break the command in two. With Elwyn's wisdom of 11
  // the damage lies between 11 + 8 = 19 and 22 + 12 = 34.
  s.push_back({"skripte\\kampf\\feuerball.skr", {
      "BEGIN",
      "' Feuerball: kostet 6 Magiepunkte; eine Flamme fliegt vom Zaubernden zum Ziel.",
      "SELECTTARGET FOE",
      "IF [data user,MP]\\>=\\6",
      "  CHANGE USER\\MP\\[data user,MP]-6",
      "  ADDVOODOO [data npc,[data user,NPC],POS_X]\\[data npc,[data user,NPC],POS_Y]\\"
      "[data npc,[data target,NPC],POS_X]\\[data npc,[data target,NPC],POS_Y]\\600\\" + N(d.fire),
      "  DAMAGE TARGET\\[data user,WIS]+8\\([data user,WIS]*2)+12\\POPUP",
      "ELSE",
      "  MSG \"Nicht genug Magiepunkte!\"",
      "ENDIF",
      "END"}});
  // Needs no choice of target, since it strikes all foes at once. Elwyn, with wisdom 11, does 4 to
  // 15 points to each.
  s.push_back({"skripte\\kampf\\eislanze.skr", {
      "BEGIN",
      "' Eislanze: trifft jeden Gegner, kostet 8 Magiepunkte.",
      "IF [data user,MP]\\>=\\8",
      "  CHANGE USER\\MP\\[data user,MP]-8",
      "  SFX HWHIPE\\400\\IN",
      "  DAMAGE ALLFOE\\4\\[data user,WIS]+4\\POPUP",
      "ELSE",
      "  MSG \"Nicht genug Magiepunkte!\"",
      "ENDIF",
      "END"}});
  s.push_back({"skripte\\kampf\\heilung.skr", {
      "BEGIN",
      "' Der Heilzauber im Kampf: ein Verbündeter bekommt Lebenspunkte zurück.",
      "SELECTTARGET FRIEND",
      "IF [data user,MP]\\>=\\5",
      "  CHANGE USER\\MP\\[data user,MP]-5",
      "  DAMAGE TARGET\\-30\\-20\\POPUP",
      "ELSE",
      "  MSG \"Nicht genug Magiepunkte!\"",
      "ENDIF",
      "END"}});
  s.push_back({"skripte\\kampf\\schleim.skr", {
      "BEGIN",
      "' Der Schleim wirft sich auf ein zufälliges Party-Mitglied.",
      "SELECTTARGET FOE",
      "DAMAGE TARGET\\1\\[data user,STR]\\POPUP",
      "END"}});
  // The attacker's dexterity is tested against that of the target, unlike the attack with a
  // weapon, which is tested against a fixed 5. With strength 7 the wolf bites for 5 to 11 points.
  s.push_back({"skripte\\kampf\\biss.skr", {
      "BEGIN",
      "' Der Wolf beißt zu, wenn seine Geschicklichkeit die des Ziels übertrifft.",
      "SELECTTARGET FOE",
      "IF [probe [data user,DEX],[data target,DEX]]\\=\\1",
      "  DAMAGE TARGET\\[data user,STR]-2\\[data user,STR]+4\\POPUP",
      "ELSE",
      "  MSG [data user,NAME] \" schnappt ins Leere.\"",
      "ENDIF",
      "END"}});
  (void)item;
  return s;
}

// ---- preview -----------------------------------------------------------------------------

// The whole map as the map view draws it at zoom 1: tiles copied, doodads masked with AND and
// painted with XOR, lower rows over higher ones.
Image Compose(const GameData& g, const Image& tiles, const Image& doodads) {
  // Works in two passes, the ground first and then the doodads, because a doodad may reach over
  // cells above and beside its own and would otherwise be covered by their tiles. It needs the
  // same pictures that the tile and doodad positions in g refer to.
  const int TW = g.TileWidth, TH = g.TileHeight;
  Image out(g.MapWidth * TW, g.MapHeight * TH);
  for (int y = 1; y <= g.MapHeight; ++y)
    for (int x = 1; x <= g.MapWidth; ++x) {
      const Tile& t = g.Tiles[g.MapCells(x, y).Tile];
      for (int j = 0; j < TH; ++j)
        for (int i = 0; i < TW; ++i) out.Set((x - 1) * TW + i, (y - 1) * TH + j, tiles.At(t.X + i, t.Y + j));
    }
  for (int y = 1; y <= g.MapHeight; ++y)
    for (int x = 1; x <= g.MapWidth; ++x) {
      int n = g.MapCells(x, y).Doodad;
      // 0 stands for a cell without a doodad; numbers beyond the loaded set are skipped too.
      if (n < 1 || n > g.DoodadCount()) continue;
      const Doodad& d = g.Doodads[n];
      // A doodad stands on the bottom edge of its cell and grows upwards. One 96 pixels high in
      // row 3, with tiles of 32, starts at 96 - 96 = 0, the top of the map.
      int ox = (x - 1) * TW, oy = TH * y - d.Height;
      for (int j = 0; j < d.Height; ++j)
        for (int i = 0; i < d.Width; ++i) {
          // Tall doodads in the upper rows start above the picture and wide ones can stick out on
          // the right; those pixels are dropped.
          if (!out.In(ox + i, oy + j)) continue;
          RGB& p = out.At(ox + i, oy + j);
          RGB m = doodads.At(d.MaskX + i, d.MaskY + j), c = doodads.At(d.X + i, d.Y + j);
          // Where the mask is white and the colour black, the ground stays: (p & 255) ^ 0 = p.
          // Where the mask is black, the ground is erased and the doodad's own colour appears: 0 ^
          // c = c.
          p = RGB{uint8_t((p.r & m.r) ^ c.r), uint8_t((p.g & m.g) ^ c.g), uint8_t((p.b & m.b) ^ c.b)};
        }
    }
  return out;
}

bool WriteScript(const fs::path& root, const ScriptText& s) {
  std::string text;
  for (size_t i = 0; i < s.lines.size(); ++i) {
    // Converts line by line and ends each line, the last one included, with CR LF.
    text += W(s.lines[i]);
    text += "\r\n";
  }
  // The names use backslashes for the game; as slashes they name real subfolders on systems where
  // a backslash is an ordinary character in a file name.
  std::string rel = s.name;
  for (char& c : rel)
    if (c == '\\') c = '/';
  fs::path p = root / rel;
  fs::create_directories(p.parent_path());
  // Binary mode keeps the bytes as built. In text mode Windows would turn the LF of each CR LF
  // into another CR LF.
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(text.data(), std::streamsize(text.size()));
  return bool(f);
}

// Hands the result back so that the caller can collect it with &=. The program goes on after a
// failure and reports each one, instead of stopping at the first.
bool Check(bool ok, const char* what) {
  if (!ok) std::fprintf(stderr, "make-sample-game: %s failed\n", what);
  return ok;
}

}  // namespace

// Order matters in three places: the pictures and sets come before the maps that use their
// numbers, Village runs before MakeScripts because it fills places, and the folders exist before
// anything is written. One GameData is refilled for each file to be saved. The exit code is 2 for
// missing arguments, 1 if any file failed and 0 otherwise.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make-sample-game GAMEFOLDER [--preview MAP.bmp]\n");
    return 2;
  }
  fs::path root = argv[1];
  std::string preview;
  // Stops one short of the end, because the option needs a value after it; if it is given twice,
  // the later value counts.
  for (int i = 2; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--preview") == 0) preview = argv[i + 1];

  // The streams that write the music and the sounds do not create folders, so these have to exist
  // by then.
  for (const char* dir : {"bilder", "tiles", "doodads", "karten", "skripte", "skripte/kampf",
                          "skripte/gegenstaende", "musik", "sound"})
    fs::create_directories(root / dir);

  Tileset ts = BuildTileset();
  VillageDoodads md = BuildMapDoodads();
  Figures figs = BuildFigures();
  ItemIcons icons = BuildItemIcons();
  // Rendered once and kept, since it serves both the bitmap file and the preview.
  Image doodadImg = md.sheet.Render();

  bool ok = true;
  ok &= Check(art::WriteBmp(root / "bilder/landschaft.bmp", ts.img), "bilder\\landschaft.bmp");
  ok &= Check(art::WriteBmp(root / "bilder/dorf.bmp", doodadImg), "bilder\\dorf.bmp");
  ok &= Check(art::WriteBmp(root / "bilder/figuren.bmp", figs.sheet.Render()), "bilder\\figuren.bmp");
  ok &= Check(art::WriteBmp(root / "bilder/gegenstaende.bmp", icons.sheet.Render()), "bilder\\gegenstaende.bmp");

  GameData g;
  g.GameRoot = root;
  // Tileset.
  g.TilesetName = kTileset;
  g.TilesetBitmap = "bilder\\landschaft.bmp";
  g.TileWidth = g.TileHeight = 32;
  g.Tiles.Clear();
  for (const Tile& t : ts.tiles) g.Tiles.Add(t);
  g.TilesetTerrains = VillageTerrains(ts);
  ok &= Check(SaveTileset(g), kTileset);
  // Doodad sets; the saver writes the map's set, so each set passes through it in turn.
  auto saveSet = [&](const char* name, const char* bitmap, const DoodadSheet& sheet) {
    // Sets name, bitmap and entries together, because the saver takes all of them from g. Clearing
    // first keeps the entries of the previous set out of this one.
    g.DoodadSetName = name;
    g.DoodadBitmap = bitmap;
    g.Doodads.Clear();
    for (const Doodad& d : sheet.Doodads()) g.Doodads.Add(d);
    ok &= Check(SaveDoodadSet(g), name);
  };
  saveSet(kFigures, "bilder\\figuren.bmp", figs.sheet);
  saveSet(kItemIcons, "bilder\\gegenstaende.bmp", icons.sheet);
  // The village set goes last so that it stays in g: the maps are saved with it, and the preview
  // looks its doodads up there.
  saveSet(kDoodads, "bilder\\dorf.bmp", md.sheet);

  // Maps and their event maps.
  Places places;
  auto saveMap = [&](const Layout& L, const char* map, const char* events) {
    // Replaces the grid and the names together, and writes the map and its event map from the same
    // state. The event map also names the map it belongs to.
    ToGame(L, g);
    g.MapName = map;
    g.EventMapName = events;
    g.EventMapMapName = map;
    ok &= Check(SaveMap(g), map);
    ok &= Check(SaveEventMap(g), events);
  };
  Layout clearing = Clearing(ts, md);
  saveMap(clearing, kClearingMap, kClearingEvents);
  // Fills places, which the scripts further down read; in the other order they would point at cell
  // (0, 0).
  Layout village = Village(ts, md, places);
  saveMap(village, kVillageMap, kVillageEvents);

  // Characters and items.
  g.CharDoodadSetName = kFigures;
  // The order in which entries are added is the numbering scripts rely on, so the list is emptied
  // first.
  g.Characters.Clear();
  for (const Character& c : MakeCharacters(figs)) g.Characters.Add(c);
  ok &= Check(SaveCharacters(g), "chars.dat");
  g.ItemDoodadSetName = kItemIcons;
  g.Items.Clear();
  for (const Item& it : MakeItems(icons)) g.Items.Add(it);
  ok &= Check(SaveItems(g), "items.dat");

  for (const ScriptText& s : MakeScripts(md, icons, places)) ok &= Check(WriteScript(root, s), s.name.c_str());
  auto writeFile = [&](const char* rel, const std::string& bytes) {
    std::ofstream f(root / rel, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), std::streamsize(bytes.size()));
    ok &= Check(bool(f), rel);
  };
  // These names have to match the ones in the PLAYAMBIENT and PLAYSOUND lines of the scripts,
  // which spell them with backslashes.
  writeFile("musik/eichenau.mid", VillageMidi());
  writeFile("sound/wasser.wav", WaterWav());
  writeFile("sound/platsch.wav", SplashWav());
  writeFile("sound/truhe.wav", CreakWav());

  if (!preview.empty()) {
    // Puts the village into the grid again, so that the preview does not depend on which map was
    // saved last. The set in g and doodadImg both come from md.sheet, so positions and picture
    // agree.
    ToGame(village, g);
    ok &= Check(art::WriteBmp(preview, Compose(g, ts.img, doodadImg)), "preview");
  }
  return ok ? 0 : 1;
}
