// The landscape tileset of the sample game: ground materials, dirt paths that join their
// neighbours, a cobbled square with grass edges and an animated lake with sandy shores.
#include <cmath>
#include <numbers>

#include "sample/Sample.h"

namespace sample {
using namespace art;

namespace {
// Paints a tileset pixel by pixel and records a numbered tile for each picture. BuildTileset hands
// a colour function to put, which calls it for every pixel of a slot. The plain materials compute
// a colour from the position alone, while paths, square and lake first work out a distance and
// then choose between those materials by thresholds. Since they all draw on the same Grass, their
// outer parts continue the plain grass tile. The lake functions also take a frame number, and the
// four frames are linked into a loop afterwards.
constexpr float kPi = std::numbers::pi_v<float>;
// Not freely changeable: PathTile's centre of 16, the corner radius in BlobDepth and the fixed
// flower, tuft, pebble and mushroom positions are written for 32.
constexpr int TS = 32;

// Wraps a pixel coordinate into the tile so that every texture repeats without seams.
int Wrap(int v) { return ((v % TS) + TS) % TS; }

RGB Grass(int x, int y) {
  const RGB base = Rgb(84, 146, 58);
  float low = 0.55f * PNoise(float(x), float(y), 8, TS, 11) + 0.45f * PNoise(float(x), float(y), 16, TS, 12);
  RGB c = Mix(base, Rgb(112, 156, 62), PNoise(float(x), float(y), 16, TS, 13) * 0.55f);
  float v = 0.86f + 0.22f * low;
  // A hit darkens its own pixel and the one below, so blades are at least two pixels tall. At y =
  // 0, Wrap(-1) gives 31, which carries a blade across the tile border.
  bool blade = Rand01(Wrap(x), Wrap(y), 14) < 0.09f || Rand01(Wrap(x), Wrap(y - 1), 14) < 0.09f;
  if (blade) v *= 0.8f;
  if (Rand01(Wrap(x), Wrap(y), 15) < 0.05f) v *= 1.2f;
  return Shade(c, Dither(v, x, y, 0.07f));
}

RGB Sand(int x, int y) {
  float v = 0.94f + 0.1f * PNoise(float(x), float(y), 8, TS, 21);
  float r = Rand01(Wrap(x), Wrap(y), 22);
  // One random value serves both cases, so a grain is either dark or bright, never both.
  if (r < 0.08f) v *= 0.88f;
  else if (r > 0.96f) v *= 1.07f;
  return Shade(Rgb(226, 204, 146), Dither(v, x, y, 0.05f));
}

RGB Dirt(int x, int y) {
  float v = 0.9f + 0.16f * PNoise(float(x), float(y), 8, TS, 31);
  float r = Rand01(Wrap(x), Wrap(y), 32);
  RGB c = Rgb(164, 122, 80);
  if (r < 0.05f) c = Rgb(190, 170, 140);  // pebble
  else if (r < 0.14f) v *= 0.86f;
  return Shade(c, Dither(v, x, y, 0.06f));
}

// Cobbles: a periodic Voronoi pattern of stones with mortar between them.
RGB Cobble(int x, int y) {
  // Must stay even: odd rows are shifted by half a cell, and only an even count keeps that
  // alternation intact where the pattern wraps.
  const int n = 4, cell = TS / n;
  float best = 1e9f, second = 1e9f;
  int bi = 0, bj = 0;
  float bdx = 0, bdy = 0;
  for (int j = -1; j <= n; ++j)
    for (int i = -1; i <= n; ++i) {
      // The loops reach one cell beyond the tile, and the wrapped indices give such a cell the
      // same random offsets as its twin on the opposite side. Cell -1 repeats cell 3, moved by 32
      // pixels.
      int wi = (i + n) % n, wj = (j + n) % n;
      float sx = i * cell + 1.5f + Rand01(wi, wj, 41) * (cell - 3) + ((wj & 1) ? cell * 0.5f : 0);
      float sy = j * cell + 1.5f + Rand01(wi, wj, 42) * (cell - 3);
      float dx = x + 0.5f - sx, dy = y + 0.5f - sy;
      float d = std::sqrt(dx * dx + dy * dy);
      // The old best has to move down to second, or the gap between the two would be wrong. bi and
      // bj hold wrapped indices, so a stone cut by the border has one colour on both sides.
      if (d < best) { second = best; best = d; bi = wi; bj = wj; bdx = dx; bdy = dy; }
      else if (d < second) second = d;
    }
  // Nearly equal distances mean the pixel lies between two stones. With 3.0 and 4.0 the gap is
  // 1.0, which is mortar; with 3.0 and 5.0 it is stone.
  if (second - best < 1.3f) return Shade(Rgb(92, 88, 80), Dither(0.9f + 0.1f * Rand01(x, y, 43), x, y, 0.08f));
  RGB stone = Mix(Rgb(156, 150, 138), Rgb(176, 164, 140), Rand01(bi, bj, 44));
  // Brightness falls towards the lower right of each stone, which makes it look domed.
  float v = 1.0f - 0.035f * (bdx + bdy) + 0.08f * (Rand01(bi, bj, 45) - 0.5f);
  return Shade(stone, Dither(v, x, y, 0.07f));
}

RGB Curb(int x, int y) {
  // Larger edge stones around the square.
  bool joint = (Wrap(x) % 11 == 0) || (Wrap(y) % 11 == 0);
  if (joint) return Rgb(86, 82, 76);
  // Integer division gives all pixels of a block the same indices and hence one brightness. It
  // expects x and y from 0 to 31, as put supplies them.
  return Shade(Rgb(132, 128, 122), Dither(0.95f + 0.1f * Rand01(x / 11, y / 11, 46), x, y, 0.06f));
}

RGB Water(int x, int y, int f) {
  // A quarter turn per frame: frame 4 would equal frame 0, so four frames loop without a jump.
  float ph = f * kPi * 0.5f;
  float u = x / float(TS), v = y / float(TS);
  // The factors of u and v must be whole numbers, so that each wave completes full cycles across
  // the tile and its edges match. The sum peaks at 2.1 at most, so the 1.85 threshold picks out
  // crests only.
  float wave = std::sin(2 * kPi * (u + 2 * v) + ph) + 0.6f * std::sin(2 * kPi * (3 * u - v) - ph) +
               0.5f * std::sin(2 * kPi * (2 * u + 3 * v) + 2 * ph);
  float b = 0.92f + 0.12f * PNoise(float(x), float(y), 16, TS, 51);
  RGB c = Shade(Rgb(40, 94, 170), Dither(b, x, y, 0.06f));
  if (wave > 1.85f) c = Rgb(150, 196, 236);
  else if (wave > 1.55f) c = Mix(c, Rgb(110, 166, 220), ((x + y) & 1) ? 0.7f : 0.25f);
  else if (wave < -1.5f) c = Shade(c, 0.86f);
  return c;
}

RGB Farmland(int x, int y, bool sprouts) {
  int row = Wrap(y) % 8;
  float v = 0.95f + 0.1f * PNoise(float(x), float(y), 8, TS, 61);
  RGB c = row < 3 ? Rgb(104, 70, 44) : (row < 4 ? Rgb(124, 86, 54) : Rgb(146, 104, 66));
  if (Rand01(Wrap(x), Wrap(y), 62) < 0.08f) v *= 0.85f;
  c = Shade(c, Dither(v, x, y, 0.06f));
  if (sprouts && row >= 4 && row <= 6) {
    int xx = Wrap(x) % 6;
    // Numbers the plant, so all its pixels get the same random verdict and it appears whole or not
    // at all. Column indices run from 0 to 5, and the factor 7 keeps rows apart: x = 14, y = 20
    // gives 2 + 2 * 7 = 16.
    int k = Wrap(x) / 6 + Wrap(y) / 8 * 7;
    if ((xx == 2 && row >= 4) || (row == 4 && (xx == 1 || xx == 3)))
      if (Rand01(k, 0, 63) < 0.8f) c = row == 4 ? Rgb(120, 190, 70) : Rgb(70, 140, 50);
  }
  return c;
}

float Shore(float w, int x, int y) {
  // Noise of 0.5 leaves the depth unchanged; 0 or 1 would shift it by 1.4 pixels either way.
  return w + 1.4f * (PNoise(float(x), float(y), 8, TS, 71) - 0.5f) * 2.0f;
}

// Distance (pixels) from the outside of a region into it, for each blob configuration.
float BlobDepth(int cfg, int x, int y) {
  float top = y + 0.5f, bottom = TS - 0.5f - y, left = x + 0.5f, right = TS - 0.5f - x;
  auto rounded = [](float a, float b) {
    const float R = 16;
    // Inside the corner square the depth is taken from a circle around (R, R). At a = 16 this
    // yields b, just as the minimum does, so the two formulas join smoothly. Right at the corner
    // it is negative, about -5.9, which callers treat as outside.
    if (a < R && b < R) return R - std::hypot(R - a, R - b);
    return std::min(a, b);
  };
  switch (cfg) {
    case BlobN: return top;
    case BlobE: return right;
    case BlobS: return bottom;
    case BlobW: return left;
    case BlobNE: return rounded(top, right);
    case BlobSE: return rounded(bottom, right);
    case BlobSW: return rounded(bottom, left);
    case BlobNW: return rounded(top, left);
    // Only the corner point is outside here, so depth is the distance from it. Along the tile's
    // borders this nearly equals the straight depth of the adjoining edge tiles.
    case BlobInNE: return std::hypot(top, right);
    case BlobInSE: return std::hypot(bottom, right);
    case BlobInSW: return std::hypot(bottom, left);
    case BlobInNW: return std::hypot(top, left);
    // Covers BlobFull. Any value beyond the last blend would do: edge tiles reach 31.5 at their
    // inner side, where the lake is already at full depth, so no step shows.
    default: return 99;
  }
}

// The shore and the water at depth w (pixels from the grass, shore noise added).
RGB LakeAt(float w, int x, int y, int f) {
  float line = 14.0f + 0.9f * std::sin(f * kPi * 0.5f + x * 0.35f + y * 0.35f);
  if (w < 3.5f) return Grass(x, y);
  if (w < 5.0f) return ((x + y) & 1) ? Grass(x, y) : Sand(x, y);
  if (w < line - 1.5f) return Sand(x, y);
  if (w < line) return Shade(Sand(x, y), 0.82f);  // wet sand
  if (w < line + 1.6f) return ((x + y + f) % 3) ? Rgb(214, 234, 244) : Rgb(170, 208, 232);  // foam
  RGB deep = Water(x, y, f);
  float t = std::clamp((w - line - 1.6f) / 9.0f, 0.0f, 1.0f);
  RGB shallow = Mix(Rgb(86, 156, 200), deep, 0.35f);
  return Mix(shallow, deep, Dither(t, x, y, 0.25f));
}

RGB LakeTile(int cfg, int x, int y, int f) { return LakeAt(Shore(BlobDepth(cfg, x, y), x, y), x, y, f); }

// The share of the other terrain at a pixel of a corner tile: its four corners (bit k set for
// the other terrain at corner k: top left, top right, bottom right, bottom left) blended across
// the tile, so that two tiles meeting at an edge agree all along it.
float CornerField(int bits, int x, int y) {
  const float u = (x + 0.5f) / TS, v = (y + 0.5f) / TS;
  auto c = [bits](int k) { return float((bits >> k) & 1); };
  return c(0) * (1 - u) * (1 - v) + c(1) * u * (1 - v) + c(2) * u * v + c(3) * (1 - u) * v;
}

// Path on grass by corners, with the dirt path's frayed edge.
RGB PathCornerTile(int bits, int x, int y) {
  float s = (CornerField(bits, x, y) - 0.5f) * TS + 1.6f * (PNoise(float(x), float(y), 8, TS, 81) - 0.5f) * 2.0f;
  if (s > 1.2f) return Dirt(x, y);
  if (s > 0) return ((x + y) & 1) ? Shade(Dirt(x, y), 0.85f) : Shade(Grass(x, y), 0.9f);
  if (s > -1.2f) return Shade(Grass(x, y), 0.92f);
  return Grass(x, y);
}

// Water on grass by corners, with the lake's sandy shore and foam.
RGB PondTile(int bits, int x, int y, int f) { return LakeAt(Shore(CornerField(bits, x, y) * TS, x, y), x, y, f); }

RGB PlazaTile(int cfg, int x, int y) {
  // Works out as the plain depth plus 60 percent of the Shore wobble, so the square's edge is
  // straighter than the lake's.
  float w = Shore(BlobDepth(cfg, x, y), x, y) * 0.6f + BlobDepth(cfg, x, y) * 0.4f;
  if (w < 2.5f) return Grass(x, y);
  if (w < 6.0f) return Curb(x, y);
  return Cobble(x, y);
}

float SegDist(float px, float py, float ax, float ay, float bx, float by) {
  float vx = bx - ax, vy = by - ay;
  // Clamping t keeps the nearest point on the segment. The end points must differ, since the
  // squared length is the divisor.
  float t = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
  return std::hypot(px - (ax + t * vx), py - (ay + t * vy));
}

RGB PathTile(int mask, int x, int y) {
  float px = x + 0.5f, py = y + 0.5f;
  float d = std::hypot(px - 16, py - 16);
  // Each arm runs 8 pixels past the tile, so its rounded end lies outside and the path crosses the
  // border at full width. Taking the minimum merges the arms.
  if (mask & PathN) d = std::min(d, SegDist(px, py, 16, 16, 16, -8));
  if (mask & PathE) d = std::min(d, SegDist(px, py, 16, 16, 40, 16));
  if (mask & PathS) d = std::min(d, SegDist(px, py, 16, 16, 16, 40));
  if (mask & PathW) d = std::min(d, SegDist(px, py, 16, 16, -8, 16));
  // An empty mask leaves a round patch of dirt. With arms, r plus the fringe stays near 13.3 at
  // most, while the border pixels are 15.5 from the middle, so sides without an arm show plain
  // grass.
  float r = (mask ? 10.5f : 8.0f) + 1.6f * (PNoise(float(x), float(y), 8, TS, 81) - 0.5f) * 2.0f;
  if (d < r - 1.2f) return Dirt(x, y);
  if (d < r) return ((x + y) & 1) ? Shade(Dirt(x, y), 0.85f) : Shade(Grass(x, y), 0.9f);
  if (d < r + 1.2f) return Shade(Grass(x, y), 0.92f);
  return Grass(x, y);
}

// Small flowers on grass, kept away from the tile border so the tiles join plain grass.
RGB FlowerGrass(int x, int y, int seed, RGB petal, RGB heart, int count) {
  for (int k = 0; k < count; ++k) {
    // Positions are recomputed for each pixel, which relies on Rand01 returning the same value for
    // the same arguments. Where flowers overlap, the lower k wins because it returns first.
    int fx = 5 + int(Rand01(k, seed, 91) * 22), fy = 5 + int(Rand01(k, seed, 92) * 22);
    int dx = x - fx, dy = y - fy;
    if (dx == 0 && dy == 0) return heart;
    if (std::abs(dx) + std::abs(dy) == 1) return (dy == 1) ? Shade(petal, 0.8f) : petal;
    if (dx == 0 && dy == 2) return Rgb(48, 104, 40);
  }
  return Grass(x, y);
}

RGB TuftGrass(int x, int y, int seed) {
  for (int k = 0; k < 4; ++k) {
    int fx = 6 + int(Rand01(k, seed, 93) * 20), fy = 7 + int(Rand01(k, seed, 94) * 19);
    int dx = x - fx, dy = fy - y;
    // A tuft has a middle blade five pixels high and two that lean outwards: they stand 2 pixels
    // from the middle at dy = 2 and 3, and 3 pixels at dy = 4.
    if (dy >= 0 && dy < 5 && (dx == 0 || (dx == -dy / 2 - 1 && dy > 1) || (dx == dy / 2 + 1 && dy > 1)))
      return dy > 2 ? Rgb(128, 188, 78) : Rgb(56, 112, 44);
  }
  return Grass(x, y);
}

RGB PebbleGrass(int x, int y) {
  const int px[3] = {9, 20, 14}, py[3] = {10, 14, 23};
  for (int k = 0; k < 3; ++k) {
    // Dividing by 2.6 and 1.8 turns the ellipse into a unit circle. Values from 1 to 1.8 below the
    // middle become its shadow on the grass.
    float dx = (x - px[k]) / 2.6f, dy = (y - py[k]) / 1.8f;
    float d = dx * dx + dy * dy;
    if (d < 1) return Shade(Rgb(160, 156, 148), dy < 0 ? 1.1f : 0.85f);
    if (d < 1.8f && dy > 0) return Shade(Grass(x, y), 0.7f);
  }
  return Grass(x, y);
}

RGB MushroomGrass(int x, int y) {
  const int px[2] = {11, 20}, py[2] = {14, 21};
  for (int k = 0; k < 2; ++k) {
    int dx = x - px[k], dy = y - py[k];
    if (dy == -1 && std::abs(dx) <= 2) return dx < 0 ? Rgb(220, 60, 50) : Rgb(180, 40, 36);
    if (dy == -2 && std::abs(dx) <= 1) return dx == 0 ? Rgb(250, 240, 230) : Rgb(206, 56, 46);
    if (dy >= 0 && dy <= 1 && dx == 0) return Rgb(236, 226, 206);
    if (dy == 2 && std::abs(dx) <= 1) return Shade(Grass(x, y), 0.7f);
  }
  return Grass(x, y);
}

RGB CloverGrass(int x, int y) {
  float n = PNoise(float(x), float(y), 4, TS, 95);
  bool inside = std::hypot(x - 15.5f, y - 15.5f) < 11;
  // The distance limit keeps clover off the tile border, where plain grass has to continue.
  if (inside && n > 0.55f) return Shade(Rgb(70, 132, 52), Dither(0.9f + 0.3f * n, x, y, 0.08f));
  return Grass(x, y);
}
}  // namespace

Tileset BuildTileset() {
  Tileset t;
  const int cols = 16, rows = 12;
  t.img = Image(cols * TS, rows * TS, Rgb(0, 0, 0));
  // Tiles are numbered densely in the order they are added; the slot only places the picture.
  auto put = [&](int slot, auto fn) {
    int ox = (slot % cols) * TS, oy = (slot / cols) * TS;
    for (int y = 0; y < TS; ++y)
      for (int x = 0; x < TS; ++x) t.img.Set(ox + x, oy + y, fn(x, y));
    Tile tile;
    tile.X = Integer(ox);
    tile.Y = Integer(oy);
    tile.Anim = Integer(t.tiles.size() + 1);
    t.tiles.push_back(tile);
    return int(t.tiles.size());
  };
  t.grass = put(0, Grass);
  t.grassTufts = put(1, [](int x, int y) { return TuftGrass(x, y, 1); });
  t.grassPebbles = put(2, PebbleGrass);
  t.flowersWhite = put(3, [](int x, int y) { return FlowerGrass(x, y, 2, Rgb(246, 246, 236), Rgb(240, 200, 40), 6); });
  t.flowersRed = put(4, [](int x, int y) { return FlowerGrass(x, y, 3, Rgb(226, 60, 60), Rgb(250, 220, 90), 5); });
  t.flowersBlue = put(5, [](int x, int y) { return FlowerGrass(x, y, 4, Rgb(120, 110, 230), Rgb(250, 240, 160), 6); });
  t.clover = put(6, CloverGrass);
  t.sand = put(7, Sand);
  t.dirt = put(8, Dirt);
  t.cobble = put(9, Cobble);
  t.field = put(10, [](int x, int y) { return Farmland(x, y, false); });
  t.fieldSprouts = put(11, [](int x, int y) { return Farmland(x, y, true); });
  t.mushrooms = put(12, MushroomGrass);
  t.grassTufts2 = put(13, [](int x, int y) { return TuftGrass(x, y, 7); });
  for (int m = 0; m < 16; ++m) t.path[m] = put(16 + m, [m](int x, int y) { return PathTile(m, x, y); });
  for (int c = 0; c < BlobConfigs; ++c) t.plaza[c] = put(32 + c, [c](int x, int y) { return PlazaTile(c, x, y); });
  // The lake: one chain of four frames per shore shape, the frames side by side.
  for (int c = 0; c < BlobConfigs; ++c) {
    int first = 0;
    for (int f = 0; f < 4; ++f) {
      int n = put(48 + c * 4 + f, [c, f](int x, int y) { return LakeTile(c, x, y, f); });
      if (f == 0) first = n;
    }
    for (int f = 0; f < 4; ++f) t.tiles[size_t(first - 1 + f)].Anim = Integer(first + (f + 1) % 4);
    t.lake[c] = first;
  }
  // Corner sets of path and of water on grass: plain grass, dirt and the open lake are their
  // tiles without a transition; the 14 others follow, the water's as chains of four frames.
  t.pathCorner[0] = t.waterCorner[0] = t.grass;
  t.pathCorner[15] = t.dirt;
  t.waterCorner[15] = t.lake[BlobFull];
  for (int b = 1; b < 15; ++b) t.pathCorner[b] = put(112 + b - 1, [b](int x, int y) { return PathCornerTile(b, x, y); });
  for (int b = 1; b < 15; ++b) {
    int first = 0;
    for (int f = 0; f < 4; ++f) {
      int n = put(128 + (b - 1) * 4 + f, [b, f](int x, int y) { return PondTile(b, x, y, f); });
      if (f == 0) first = n;
    }
    for (int f = 0; f < 4; ++f) t.tiles[size_t(first - 1 + f)].Anim = Integer(first + (f + 1) % 4);
    t.waterCorner[b] = first;
  }
  return t;
}

}  // namespace sample
