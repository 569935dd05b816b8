// The sprite sheet packer and the village doodads: trees, bushes, rocks, houses, the well,
// chests, a flickering camp fire, a waving flag, fences and things by the lake.
#include <cmath>
#include <numbers>

#include "sample/Sample.h"

namespace sample {
using namespace art;

// Packs sprites left to right in rows. Each takes two equal halves side by side: its picture at
// cx_ and its mask directly to the right, at cx_ + s.w. The returned number counts from 1, which
// leaves 0 free for AddChain to mean that no frame has been added yet.
int DoodadSheet::Add(const Sprite& s) {
  // A pair that would pass width_ starts a new row below the tallest sprite of the current one. A
  // pair wider than width_ by itself still goes to column 0 and sticks out, and Render sizes the
  // image from the placements, so it is not cut off.
  if (cx_ + 2 * s.w > width_) { cx_ = 0; cy_ += rowH_; rowH_ = 0; }
  placed_.push_back({s, cx_, cy_});
  Doodad d;
  d.X = Integer(cx_);
  d.Y = Integer(cy_);
  d.MaskX = Integer(cx_ + s.w);
  d.MaskY = Integer(cy_);
  d.Width = Integer(s.w);
  d.Height = Integer(s.h);
  // The record is not yet in the list, so size() + 1 is its own number. A doodad whose Anim names
  // itself stands still; AddChain overwrites this for animated ones.
  d.Anim = Integer(doodads_.size() + 1);
  doodads_.push_back(d);
  cx_ += 2 * s.w;
  rowH_ = std::max(rowH_, s.h);
  return int(doodads_.size());
}

// Adds the frames one after another, so that their numbers are consecutive, then links them into a
// ring through Anim. Returns the first frame's number, or 0 for an empty list.
int DoodadSheet::AddChain(const std::vector<Sprite>& frames) {
  int first = 0;
  for (const Sprite& s : frames) {
    int n = Add(s);
    if (!first) first = n;
  }
  // Each frame points to the next and the modulo sends the last one back to the first: four frames
  // starting at number 16 get Anim 17, 18, 19 and 16. The links are numbers, not positions in the
  // vector, hence the first - 1 when indexing.
  for (size_t i = 0; i < frames.size(); ++i)
    doodads_[size_t(first - 1) + i].Anim = Integer(first + int((i + 1) % frames.size()));
  return first;
}

// Paints all placed sprites into one bitmap that is just large enough for them. The width counts
// each sprite twice because its mask lies beside its picture.
Image DoodadSheet::Render() const {
  int w = 0, h = 0;
  for (const Placed& p : placed_) {
    w = std::max(w, p.x + 2 * p.s.w);
    h = std::max(h, p.y + p.s.h);
  }
  // The space no doodad uses is white in the mask sense: nothing there is drawn.
  Image img(w, h, Rgb(0, 0, 0));
  // The mask position p.x + p.s.w, p.y repeats what Add stored in MaskX and MaskY. The two must
  // change together, or the records would point at the wrong pixels.
  for (const Placed& p : placed_) BlitMasked(img, p.s, p.x, p.y, p.x + p.s.w, p.y);
  return img;
}

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// One lump of foliage: an ellipse with its centre and radii in pixels.
struct Blob { float x, y, rx, ry; };

// Foliage: a union of lumps, lit as one big ball with a bump per lump.
void Canopy(Sprite& s, const std::vector<Blob>& blobs, RGB base, int seed, float gx, float gy, float grx,
            float gry) {
  // Points to the upper left and towards the viewer, since y grows downwards. It is the same light
  // as in Sprite::Ball and nearly of unit length, so the dot products below stay at about 1 or
  // less.
  const float lx = -0.55f, ly = -0.65f, lz = 0.52f;
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.w; ++x) {
      // The value -1 means that no lump covers the pixel. Otherwise the lump whose surface is
      // nearest the viewer wins, and bx, by keep the pixel's offset inside that lump for shading.
      float bestZ = -1, bx = 0, by = 0;
      for (const Blob& b : blobs) {
        float dx = (x + 0.5f - b.x) / b.rx, dy = (y + 0.5f - b.y) / b.ry;
        float d = dx * dx + dy * dy;
        // Ragged rim: leaves stick out a little.
        float rag = 0.16f * (Rand01(x, y, seed) - 0.5f);
        // The allowance runs from -0.08 to 0.08 and depends on the pixel alone, so overlapping
        // lumps share the same ragged pattern.
        if (d > 1 + rag) continue;
        // With the ragged rim d can reach about 1.08, so the max keeps the square root from
        // getting a negative argument.
        float z = std::sqrt(std::max(0.0f, 1 - d));
        if (z > bestZ) { bestZ = z; bx = dx; by = dy; }
      }
      if (bestZ < 0) continue;
      // The position within the big ball that g* describes. Lumps may reach beyond that ball, so
      // both offsets are clamped and gz falls to 0 there instead of becoming NaN.
      float gdx = std::clamp((x + 0.5f - gx) / grx, -1.0f, 1.0f), gdy = std::clamp((y + 0.5f - gy) / gry, -1.0f, 1.0f);
      float gz = std::sqrt(std::max(0.0f, 1 - std::min(1.0f, gdx * gdx + gdy * gdy)));
      float gl = std::max(0.0f, gdx * lx + gdy * ly + gz * lz);
      float ll = std::max(0.0f, bx * lx + by * ly + bestZ * lz);
      // Ambient 0.5, plus up to about 0.45 from the whole crown and 0.4 from the single lump, so
      // lumps stay readable on the shaded side of the tree.
      float v = 0.5f + 0.45f * gl + 0.4f * ll;
      float r = Rand01(x, y, seed + 1);
      // Leaf speckle: about one pixel in ten is darkened and one in twenty brightened. It draws
      // from seed + 1 so that the speckle is not tied to the noise of the rim.
      if (r < 0.1f) v *= 0.82f;
      else if (r > 0.95f) v *= 1.12f;
      s.Put(x, y, Shade(base, Dither(v, x, y, 0.11f)));
    }
}

// Builds the tree from a trunk and four overlapping triangles, painted from the top down so that
// each lower tier covers the hem of the one above. slim scales only the widths; seed moves the
// jagged edge and the dark needles.
Sprite Fir(RGB base, int seed, float slim) {
  Sprite s(32, 64);
  // Shadow pixels get coverage 2. Later Put calls turn them into sprite pixels, and Outline draws
  // no rim around those that remain.
  s.ShadowEllipse(16, 61, 12, 3.2f);
  for (int y = 50; y <= 61; ++y)
    for (int x = 14; x <= 17; ++x) s.Put(x, y, Shade(Rgb(104, 70, 44), x == 14 ? 1.2f : (x == 17 ? 0.75f : 1.0f)));
  struct Tier { float top, bottom, hw; };
  // Each tier starts above the bottom of the previous one, for example at 10 against 22, so no gap
  // shows between them. At slim 1 the widest tier stays within columns 1 to 30, which leaves one
  // column on each side for the outline.
  const Tier tiers[4] = {{1, 22, 7 * slim}, {10, 34, 10 * slim}, {20, 46, 12.5f * slim}, {30, 55, 15 * slim}};
  for (const Tier& t : tiers)
    for (int y = int(t.top); y <= int(t.bottom); ++y)
      for (int x = 0; x < 32; ++x) {
        // Grows from 0 at the tip to about 1 at the hem, and the half width grows with it, which
        // makes the triangle.
        float k = (y + 0.5f - t.top) / (t.bottom - t.top);
        float hw = t.hw * k;
        float dx = x + 0.5f - 16;
        if (std::fabs(dx) > hw) continue;
        // Jagged lower edge of each tier.
        float jag = 2.2f * (1 - std::fabs(std::sin((x + seed) * 1.3f)));
        // jag lies between 0 and 2.2 rows and varies with the column, so the hem ends in teeth.
        if (y > t.bottom - jag) continue;
        // Falls from left to right across the tier by about 0.42 and from tip to hem by 0.22. The
        // 0.01 keeps the divisor above zero if the half width is 0.
        float v = 1.05f - 0.42f * (dx + hw) / (2 * hw + 0.01f) - 0.22f * k + 0.1f;
        if (Rand01(x, y, seed) < 0.12f) v *= 0.8f;
        s.Put(x, y, Shade(base, Dither(v, x, y, 0.1f)));
      }
  s.Outline(0.35f);
  return s;
}

// Both variants share the trunk and the crown's shape. The flag changes the leaf colour and the
// noise seed, and adds the fruit.
Sprite Oak(bool apples) {
  Sprite s(64, 80);
  s.ShadowEllipse(32, 76, 24, 5);
  RGB bark = Rgb(112, 78, 50);
  for (int y = 44; y <= 76; ++y) {
    // Below row 68 the trunk widens by 0.7 pixels per row on each side. At row 76 the flare is
    // 5.6, so it spans columns 21 to 41 instead of 27 to 36.
    float flare = y > 68 ? (y - 68) * 0.7f : 0;
    for (int x = int(27 - flare); x <= int(36 + flare); ++x) {
      float t = (x - (27 - flare)) / (9 + 2 * flare);
      float v = 1.2f - 0.6f * t;
      // Bark grooves: every fifth column is dark, and the integer division y / 3 moves the pattern
      // sideways every three rows.
      if ((x * 7 + y / 3) % 5 == 0) v *= 0.8f;
      s.Put(x, y, Shade(bark, Dither(v, x, y, 0.12f)));
    }
  }
  // The limbs come before the crown because their upper ends run into it and have to be covered by
  // leaves.
  s.Line(30, 50, 22, 40, bark);
  s.Line(31, 50, 23, 40, bark);
  s.Line(34, 48, 42, 38, Shade(bark, 0.8f));
  RGB leaf = apples ? Rgb(74, 138, 52) : Rgb(62, 128, 50);
  Canopy(s, {{32, 24, 22, 19}, {16, 34, 14, 12}, {48, 34, 14, 12}, {22, 13, 13, 11}, {42, 13, 13, 11},
             {32, 42, 17, 10}, {10, 24, 9, 9}, {54, 24, 9, 9}},
         leaf, apples ? 201 : 202, 32, 26, 31, 26);
  if (apples)
    for (int k = 0; k < 16; ++k) {
      // Rand01 serves as a fixed list of random numbers indexed by k, so every run gives the same
      // tree. Its result is below 1, so x stays in 10 to 53 and y in 10 to 43.
      int x = 10 + int(Rand01(k, 1, 203) * 44), y = 10 + int(Rand01(k, 2, 203) * 34);
      // Two opposite corners of the 2 by 2 apple must lie on the tree; otherwise the candidate is
      // dropped. So 16 is an upper limit, not the number of apples.
      if (!s.Opaque(x, y) || !s.Opaque(x + 1, y + 1)) continue;
      s.Put(x, y, Rgb(236, 70, 50));
      s.Put(x + 1, y, Rgb(200, 40, 34));
      s.Put(x, y + 1, Rgb(190, 36, 30));
      s.Put(x + 1, y + 1, Rgb(150, 24, 24));
    }
  s.Outline(0.35f);
  return s;
}

// Works like Oak without a trunk: five lumps lit as one ball, then up to nine berries of two
// pixels each, kept only where the left pixel falls on foliage.
Sprite Bush(bool berries) {
  Sprite s(32, 32);
  s.ShadowEllipse(16, 28, 14, 3.5f);
  Canopy(s, {{16, 19, 12, 9}, {9, 22, 7, 6}, {23, 22, 7, 6}, {15, 13, 8, 6}, {21, 15, 6, 5}},
         berries ? Rgb(58, 120, 56) : Rgb(72, 140, 54), berries ? 211 : 212, 16, 18, 14, 11);
  if (berries)
    for (int k = 0; k < 9; ++k) {
      int x = 6 + int(Rand01(k, 3, 213) * 20), y = 10 + int(Rand01(k, 4, 213) * 14);
      if (!s.Opaque(x, y)) continue;
      s.Put(x, y, Rgb(90, 70, 200));
      s.Put(x + 1, y, Rgb(60, 44, 150));
    }
  s.Outline(0.35f);
  return s;
}

// Draws a lit ellipsoid and weathers it. The facet and moss passes run over the whole sprite and
// test only for opaque pixels, so they can also change stones drawn earlier in the same sprite.
// Facets use x / 3 and y / 3, which gives each 3 by 3 block one common decision.
void Stone(Sprite& s, float cx, float cy, float rx, float ry, RGB base, int seed) {
  s.Ball(cx, cy, rx, ry, base, 0.55f, 1.2f, 0.12f);
  // Facets and a crack.
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.w; ++x)
      if (s.Opaque(x, y) && Rand01(x / 3, y / 3, seed) < 0.08f) s.Put(x, y, Shade(s.Get(x, y), 0.85f));
  // The crack runs from above left of the centre to below right of it. For Rock, centred at 16, 20
  // with radii 12 and 9, that is from 13, 15 to 17, 21.
  s.Line(int(cx - rx * 0.2f), int(cy - ry * 0.5f), int(cx + rx * 0.1f), int(cy + ry * 0.2f), Shade(base, 0.5f));
  // Moss on top.
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.w; ++x) {
      // Offsets are relative to this stone's radii. Moss needs dy below -0.45, which for Rock
      // means row 15 and above, and it thins out at dx 0.3 to leave the right shoulder bare.
      float dy = (y + 0.5f - cy) / ry, dx = (x + 0.5f - cx) / rx;
      // One seed decides whether a pixel has moss and another which green it gets, so the two
      // choices are independent.
      if (s.Opaque(x, y) && dy < -0.45f && dx < 0.3f && Rand01(x, y, seed + 1) < 0.55f)
        s.Put(x, y, Rand01(x, y, seed + 2) < 0.5f ? Rgb(96, 140, 60) : Rgb(72, 116, 50));
    }
}

Sprite Rock() {
  Sprite s(32, 32);
  s.ShadowEllipse(17, 28, 14, 3.5f);
  Stone(s, 16, 20, 12, 9, Rgb(150, 146, 140), 221);
  s.Outline(0.4f);
  return s;
}

Sprite BigRock() {
  Sprite s(64, 48);
  s.ShadowEllipse(32, 44, 29, 4.5f);
  // Back to front: each stone covers part of those before it. The outline follows once after all
  // three, so the rim surrounds the group and does not separate the stones.
  Stone(s, 40, 32, 16, 12, Rgb(138, 136, 132), 231);
  Stone(s, 24, 28, 20, 16, Rgb(152, 148, 140), 232);
  Stone(s, 48, 40, 10, 6, Rgb(146, 142, 136), 233);
  s.Outline(0.4f);
  return s;
}

Sprite Stump() {
  Sprite s(32, 32);
  s.ShadowEllipse(16, 28, 12, 3);
  for (int y = 14; y <= 27; ++y)
    for (int x = 8; x <= 23; ++x) {
      float t = (x - 8) / 15.0f;
      s.Put(x, y, Shade(Rgb(110, 76, 48), Dither(1.15f - 0.5f * t - ((x % 3 == 0) ? 0.1f : 0), x, y, 0.1f)));
    }
  for (int y = 9; y <= 18; ++y)
    for (int x = 7; x <= 24; ++x) {
      // The cut face, an ellipse painted over the top rows of the side drawn above.
      float dx = (x + 0.5f - 16) / 8.5f, dy = (y + 0.5f - 14) / 4.2f;
      float d = std::sqrt(dx * dx + dy * dy);
      if (d > 1) continue;
      // d * 4.5 truncates to 0 to 4, and the odd values 1 and 3 become the two dark growth rings.
      bool ring = int(d * 4.5f) % 2 == 1;
      s.Put(x, y, ring ? Rgb(176, 136, 90) : Rgb(204, 166, 112));
    }
  s.Outline(0.35f);
  return s;
}

// A half-timbered house with a tiled roof, seen from the front.
Sprite House(int w, int h, RGB roof, RGB plaster, bool inn, int doorCx) {
  // The house is painted back to front: wall, foundation, beams, door, windows, eaves shadow,
  // roof, chimney, and for the inn the dormer and board. Later parts overwrite earlier ones, so
  // moving a block changes what stays visible.
  Sprite s(w, h);
  const RGB beam = Rgb(100, 64, 40);
  // Measured from the bottom of the sprite: a height of 104 gives a wall from row 62 to 100, and
  // the inn's 112 gives 66 to 108.
  const int wallTop = h - 42 - (inn ? 4 : 0), wallBottom = h - 4;
  const int wl = 6, wr = w - 7;
  // Wall.
  for (int y = wallTop; y <= wallBottom; ++y)
    for (int x = wl; x <= wr; ++x) {
      float v = 1.0f - 0.05f * Rand01(x, y, 241);
      s.Put(x, y, Shade(plaster, Dither(v, x, y, 0.05f)));
    }
  // Foundation.
  for (int y = wallBottom - 2; y <= wallBottom + 1; ++y)
    for (int x = wl - 1; x <= wr + 1; ++x)
      s.Put(x, y, ((x / 6 + y / 2) % 2) ? Rgb(128, 124, 118) : Rgb(110, 106, 100));
  // Beams: sill, plate, posts and braces.
  s.Rect(wl, wallTop, wr, wallTop + 2, beam);
  s.Rect(wl, wallBottom - 5, wr, wallBottom - 3, beam);
  std::vector<int> posts;
  const int panels = inn ? 5 : 4;
  // There is one post more than there are panels. The 2 taken off the span allows for the post's
  // width of three: for a house 96 wide the posts start at 6, 26, 46, 66 and 87, and the last ends
  // exactly on wr, 89.
  for (int i = 0; i <= panels; ++i) posts.push_back(wl + (wr - 2 - wl) * i / panels);
  for (int px : posts) s.Rect(px, wallTop, px + 2, wallBottom - 3, beam);
  for (int i = 0; i < panels; ++i) {
    int x0 = posts[size_t(i)] + 2, x1 = posts[size_t(i) + 1];
    // Only the two outer panels get a diagonal brace. Two lines side by side make it two pixels
    // thick.
    if (i == 0 || i == panels - 1) {
      s.Line(x0, wallBottom - 6, x1, wallTop + 3, beam);
      s.Line(x0 + 1, wallBottom - 6, x1 + 1, wallTop + 3, beam);
    }
  }
  // Door in the middle.
  const int dw = 16, dx0 = doorCx - dw / 2, dy0 = wallBottom - 27;
  // The frame is filled as a solid block first; the door then covers all but a border of it.
  for (int y = dy0 - 3; y <= wallBottom - 3; ++y)
    for (int x = dx0 - 2; x <= dx0 + dw + 1; ++x) s.Put(x, y, beam);
  for (int y = dy0; y <= wallBottom - 3; ++y)
    for (int x = dx0; x < dx0 + dw; ++x) {
      float ex = (x + 0.5f - (dx0 + dw / 2.0f)) / (dw / 2.0f), ey = (y + 0.5f - (dy0 + 6)) / 6.0f;
      // In the top six rows, pixels outside the half ellipse are skipped, so the frame's colour
      // stays there and the door looks arched.
      if (y < dy0 + 6 && ex * ex + ey * ey > 1) continue;
      // Every fourth column is a dark joint between planks; the planks themselves darken towards
      // the right.
      float v = ((x - dx0) % 4 == 0) ? 0.75f : (1.05f - 0.25f * (x - dx0) / dw);
      s.Put(x, y, Shade(Rgb(138, 88, 50), Dither(v, x, y, 0.08f)));
    }
  s.Rect(dx0 + dw - 4, dy0 + 13, dx0 + dw - 3, dy0 + 14, Rgb(230, 196, 80));
  // Windows with shutters and flower boxes.
  auto window = [&](int cx, int cy) {
    // cx, cy is the centre of the pane. With shutters a window takes 22 columns, from cx - 11 to
    // cx + 10, which has to fit between the door and the corners of the wall.
    const int ww = 12, wh = 12;
    int x0 = cx - ww / 2, y0 = cy - wh / 2;
    s.Rect(x0 - 1, y0 - 1, x0 + ww, y0 + wh, beam);
    for (int y = y0; y < y0 + wh; ++y)
      for (int x = x0; x < x0 + ww; ++x) {
        // A diagonal glint: the pixels whose column offset exceeds their row offset by 3 to 5.
        bool hl = (x - x0) - (y - y0) > 2 && (x - x0) - (y - y0) < 6;
        s.Put(x, y, hl ? Rgb(190, 220, 240) : Mix(Rgb(56, 92, 136), Rgb(86, 130, 170), float(y - y0) / wh));
      }
    s.Rect(x0 + ww / 2 - 1, y0, x0 + ww / 2, y0 + wh - 1, beam);
    s.Rect(x0, y0 + wh / 2 - 1, x0 + ww - 1, y0 + wh / 2, beam);
    s.Rect(x0 - 5, y0, x0 - 2, y0 + wh - 1, Rgb(64, 116, 74));
    s.Rect(x0 + ww + 1, y0, x0 + ww + 4, y0 + wh - 1, Rgb(52, 100, 62));
    s.Rect(x0 - 1, y0 + wh + 1, x0 + ww, y0 + wh + 3, Rgb(120, 80, 46));
    // Each group of three columns gets a red and a green pixel on the lower frame row; the third
    // keeps the beam colour.
    for (int x = x0; x < x0 + ww; x += 3) {
      s.Put(x, y0 + wh, Rgb(220, 60, 70));
      s.Put(x + 1, y0 + wh, Rgb(60, 130, 50));
    }
  };
  int wy = wallTop + 17;
  if (inn) {
    // These columns are fixed to suit the inn's width of 128 and a door centred at 80, whose frame
    // spans 70 to 89. Another width or door position needs other values here.
    window(22, wy);
    window(50, wy);
    window(110, wy);
  } else {
    window(wl + 14, wy);
    window(wr - 14, wy);
  }
  // Dithered shadow under the eaves.
  for (int y = wallTop + 3; y <= wallTop + 5; ++y)
    for (int x = wl; x <= wr; ++x)
      if ((x + y) % 2 == 0 && s.Opaque(x, y)) s.Put(x, y, Shade(s.Get(x, y), 0.7f));
  // Roof: a trapezoid of tile rows.
  const int roofTop = inn ? 8 : 8, roofBottom = wallTop + 2;
  for (int y = roofTop; y <= roofBottom; ++y) {
    // Runs from 0 at the ridge to 1 at the eaves. The roof widens by ten columns on each side and
    // reaches the full sprite width at the bottom.
    float k = float(y - roofTop) / float(roofBottom - roofTop);
    int x0 = int(10 - 10 * k), x1 = int(w - 11 + 10 * k);
    int rowH = 7;
    // Tile rows are counted upwards from the eaves, so the lowest row is always whole and any cut
    // row ends up under the ridge.
    int fromBottom = roofBottom - y;
    int row = fromBottom / rowH, inRow = fromBottom % rowH;
    for (int x = x0; x <= x1; ++x) {
      // Every second row is shifted by 5, half a tile, so that the joints do not line up.
      int off = (row % 2) * 5;
      int tx = (x + off) % 10;
      float v = 0.8f + 0.05f * inRow + 0.18f * (1 - k);
      // The lowest line of a tile row is dark, as the shadow of its lip, whatever the gradient
      // gave.
      if (inRow == 0) v = 0.55f;
      if (tx == 0 && inRow < 5) v *= 0.75f;
      // The hash takes the tile's index instead of the pixel, so a whole tile shares one tint
      // between 0.95 and 1.05.
      v *= 0.95f + 0.1f * Rand01((x + off) / 10, row, 251);
      s.Put(x, y, Shade(roof, Dither(v, x, y, 0.06f)));
    }
  }
  // Ridge.
  for (int x = 9; x <= w - 10; ++x) {
    s.Put(x, roofTop - 1, Shade(roof, 1.25f));
    s.Put(x, roofTop, Shade(roof, 1.1f));
    s.Put(x, roofTop + 1, Shade(roof, 0.7f));
  }
  // Chimney.
  int chx = w - 30;
  for (int y = 0; y <= roofTop + 14; ++y)
    for (int x = chx; x <= chx + 9; ++x) {
      // Each brick course has three rows and a mortar line. Upright joints come every six columns
      // and move by 3 in alternate courses.
      bool mortar = (y % 4 == 3) || ((x - chx + (y / 4 % 2) * 3) % 6 == 0);
      s.Put(x, y, mortar ? Rgb(150, 140, 130) : Shade(Rgb(156, 72, 56), x < chx + 3 ? 1.15f : 0.9f));
    }
  s.Rect(chx - 1, 0, chx + 10, 2, Rgb(90, 88, 86));
  if (inn) {
    // Dormer window in the roof.
    int cx = w / 2, top = roofTop + 10;
    for (int y = top; y < top + 20; ++y)
      for (int x = cx - 12; x <= cx + 12; ++x) {
        // The first eight rows form the gable: the half width grows by 1.5 columns per row, from a
        // single column at the top. Below that the block has its full 25 columns.
        if (y < top + 8 && std::abs(x - cx) > (y - top) * 1.5f) continue;
        s.Put(x, y, y < top + 8 ? Shade(roof, 1.1f - 0.02f * std::abs(x - cx)) : plaster);
      }
    s.Rect(cx - 5, top + 10, cx + 5, top + 18, Rgb(60, 96, 140));
    s.Rect(cx - 6, top + 9, cx + 6, top + 9, beam);
    s.Rect(cx, top + 10, cx, top + 18, beam);
    // The inn's board above the door, with a golden mug.
    int bx0 = doorCx - 10, by0 = wallTop + 3;
    // With the inn's measures the board covers rows 69 to 78 and so reaches down to the first row
    // of the door frame.
    s.Rect(bx0, by0, bx0 + 20, by0 + 9, Rgb(150, 104, 60));
    s.Rect(bx0, by0, bx0 + 20, by0, Rgb(180, 132, 80));
    s.Rect(bx0 + 7, by0 + 2, bx0 + 12, by0 + 8, Rgb(230, 196, 80));
    s.Rect(bx0 + 13, by0 + 3, bx0 + 14, by0 + 6, Rgb(230, 196, 80));
    s.Rect(bx0 + 7, by0 + 2, bx0 + 12, by0 + 3, Rgb(250, 250, 240));
  }
  s.Outline(0.35f);
  return s;
}

Sprite Well() {
  Sprite s(32, 56);
  s.ShadowEllipse(17, 53, 15, 3);
  // Stone ring.
  for (int y = 34; y <= 52; ++y)
    for (int x = 3; x <= 28; ++x) {
      // Courses are five rows high with the last as mortar; upright joints repeat every eight
      // columns and move by 4 in alternate courses.
      bool mortar = ((y - 34) % 5 == 4) || ((x + ((y - 34) / 5 % 2) * 4) % 8 == 0);
      float v = 1.15f - 0.5f * (x - 3) / 25.0f;
      s.Put(x, y, mortar ? Rgb(96, 92, 88) : Shade(Rgb(160, 156, 148), Dither(v, x, y, 0.1f)));
    }
  for (int y = 29; y <= 39; ++y)
    for (int x = 2; x <= 29; ++x) {
      float dx = (x + 0.5f - 16) / 14, dy = (y + 0.5f - 34) / 5;
      float d = dx * dx + dy * dy;
      if (d > 1) continue;
      // The same ellipse gives the rim and the water: inside 0.45 of the squared distance, about
      // two thirds of the radius, it is water.
      s.Put(x, y, d < 0.45f ? Rgb(30, 56, 96) : Rgb(176, 172, 164));
    }
  // Posts, beam, bucket.
  s.Rect(4, 8, 6, 36, Rgb(110, 74, 46));
  s.Rect(25, 8, 27, 36, Rgb(90, 60, 38));
  s.Rect(4, 12, 27, 13, Rgb(100, 68, 42));
  s.Line(16, 14, 16, 25, Rgb(200, 190, 160));
  s.Rect(13, 25, 19, 30, Rgb(120, 84, 50));
  s.Rect(13, 26, 19, 26, Rgb(90, 90, 100));
  // Little roof.
  for (int y = 0; y <= 11; ++y)
    for (int x = 0; x < 32; ++x) {
      // Integer steps widen the roof from a half width of 6 at the top to 16 at row 11, where it
      // fills the sprite from edge to edge.
      int half = 6 + y * 10 / 11;
      if (std::abs(x - 16) > half) continue;
      float v = (x < 16 ? 1.1f : 0.85f) - (y % 3 == 2 ? 0.15f : 0);
      s.Put(x, y, Shade(Rgb(170, 66, 50), v));
    }
  s.Outline(0.35f);
  return s;
}

// Both states have the same size and the same lower box, and differ only in the lid and the
// contents.
Sprite Chest(bool open) {
  Sprite s(32, 32);
  s.ShadowEllipse(17, 29, 13, 3);
  const RGB wood = Rgb(156, 100, 52), band = Rgb(92, 92, 104), gold = Rgb(236, 196, 70);
  for (int y = 16; y <= 28; ++y)
    for (int x = 5; x <= 26; ++x)
      s.Put(x, y, Shade(wood, Dither(1.05f - 0.3f * (x - 5) / 21.0f - ((y % 4 == 0) ? 0.12f : 0), x, y, 0.08f)));
  if (!open) {
    for (int y = 8; y <= 16; ++y)
      for (int x = 5; x <= 26; ++x) {
        // From 0 at the lid's lower edge to 1 at its top. Its square darkens the upper part, which
        // makes the lid look curved.
        float dy = (16 - y) / 8.0f;
        float v = 1.15f - 0.3f * (x - 5) / 21.0f - 0.2f * dy * dy;
        // Rounds the lid: in rows 8 and 9 the two outermost columns on each side are left out.
        if (dy > 0.85f && (x < 7 || x > 24)) continue;
        s.Put(x, y, Shade(wood, Dither(v, x, y, 0.08f)));
      }
    s.Rect(5, 16, 26, 17, Shade(wood, 0.6f));
    s.Rect(13, 14, 18, 20, gold);
    s.Rect(15, 17, 16, 18, Rgb(60, 40, 20));
  } else {
    // Lid thrown back, treasure inside.
    for (int y = 3; y <= 11; ++y)
      for (int x = 5; x <= 26; ++x) s.Put(x, y, Shade(wood, 0.7f - 0.02f * (11 - y)));
    s.Rect(5, 12, 26, 16, Rgb(50, 30, 18));
    for (int k = 0; k < 8; ++k) {
      // A fixed scatter made from remainders: columns advance in uneven steps and rows cycle
      // through 13, 14 and 15.
      int x = 8 + k * 2 + (k % 2), y = 13 + (k % 3);
      s.Put(x, y, gold);
      s.Put(x + 1, y, Shade(gold, 0.8f));
    }
    s.Rect(7, 3, 8, 11, band);
    s.Rect(23, 3, 24, 11, band);
  }
  s.Rect(7, 16, 8, 28, band);
  s.Rect(23, 16, 24, 28, band);
  s.Outline(0.35f);
  return s;
}

// Returns four frames meant for AddChain. Stones and logs are the same in each; only the flames
// and sparks depend on f.
std::vector<Sprite> Fire() {
  std::vector<Sprite> frames;
  for (int f = 0; f < 4; ++f) {
    Sprite s(32, 32);
    // Ring of stones and crossed logs.
    for (int k = 0; k < 7; ++k) {
      // Angles run from 0.05 to 0.95 of pi. The sine is positive there and y grows downwards, so
      // the stones form the front half of the ring.
      float a = kPi * (0.05f + 0.9f * k / 6.0f);
      s.Ball(16 + 12 * std::cos(a), 26 + 3.5f * std::sin(a) - 1, 3, 2.2f, Rgb(140, 136, 130));
    }
    s.Line(7, 27, 24, 22, Rgb(110, 70, 40));
    s.Line(7, 26, 24, 21, Rgb(130, 86, 50));
    s.Line(8, 21, 25, 27, Rgb(96, 60, 36));
    s.Line(8, 22, 25, 28, Rgb(120, 78, 46));
    for (int y = 2; y <= 26; ++y)
      for (int x = 6; x <= 26; ++x) {
        float dx = (x + 0.5f - 16) / 7.0f;
        float h = (26 - y) / 22.0f;  // 0 at the logs, 1 at the tip
        // Half width of the flame, in units of 7 pixels: 1 at the logs and 0 at the tip. Above the
        // tip it is negative, so the heat test rejects those rows.
        float width = (1 - h) * (0.6f + 0.4f * (1 - h));
        // Noise that shifts by rows and changes its seed with every frame, plus a sine wave. It is
        // multiplied by h below, so the tip sways while the base stays on the logs.
        float flick = 0.35f * (PNoise(float(x) * 1.6f, float(y + f * 6) * 1.3f, 4, 64, 301 + f) - 0.5f) +
                      0.12f * std::sin(y * 0.7f + f * 1.9f);
        float heat = width - std::fabs(dx + flick * h * 1.5f);
        if (heat <= 0) continue;
        // 0 at the flame's edge and 1 in its core, which selects red, orange or yellow. The lower
        // limit of 0.05 keeps the divisor away from zero near the tip.
        float t = heat / std::max(width, 0.05f);
        RGB c = t > 0.6f ? Rgb(255, 236, 140) : (t > 0.3f ? Rgb(252, 150, 40) : Rgb(220, 64, 24));
        s.Put(x, y, c);
      }
    // Sparks.
    for (int k = 0; k < 3; ++k) {
      int x = 10 + int(Rand01(k, f, 311) * 12), y = 1 + int(Rand01(k, f, 312) * 8);
      s.Put(x, y, Rgb(255, 210, 90));
    }
    // Outline is left out here, unlike in the other sprites, so the flames and the single-pixel
    // sparks get no dark rim.
    frames.push_back(s);
  }
  return frames;
}

std::vector<Sprite> Flag() {
  std::vector<Sprite> frames;
  for (int f = 0; f < 3; ++f) {
    Sprite s(32, 64);
    s.ShadowEllipse(8, 62, 6, 2);
    s.Rect(3, 56, 9, 62, Rgb(140, 136, 128));
    s.Rect(5, 4, 6, 56, Rgb(122, 96, 70));
    s.Rect(4, 2, 7, 4, Rgb(236, 200, 80));
    for (int x = 7; x <= 29; ++x) {
      float k = (x - 7) / 22.0f;
      // Each frame moves the wave by a third of a turn. After three frames it is back at the
      // start, so the ring made by AddChain runs without a jump.
      float ph = x * 0.42f - f * 2 * kPi / 3;
      // k is 0 at the pole and 1 at the free end, so the cloth stays fixed on the left and swings
      // up to 2.4 pixels on the right.
      float dy = 2.4f * std::sin(ph) * k;
      float slope = std::cos(ph);
      for (int y = 6; y <= 21; ++y) {
        // Colours are chosen from the unshifted y and painted at the shifted row, so stripe and
        // emblem move with the cloth.
        int yy = int(std::lround(y + dy));
        bool stripe = y >= 12 && y <= 15;
        RGB base = stripe ? Rgb(246, 206, 64) : Rgb(196, 40, 44);
        if (x >= 14 && x <= 17 && y >= 9 && y <= 18 && !stripe) base = Rgb(246, 206, 64);
        s.Put(x, yy, Shade(base, Dither(1.0f + 0.22f * slope, x, yy, 0.1f)));
      }
    }
    s.Outline(0.35f);
    frames.push_back(s);
  }
  return frames;
}

// The rails, or the upright beam in the vertical variant, run from edge to edge of the sprite.
// Outline cannot paint beyond the edge, so neighbouring pieces join without a dark line between
// them.
Sprite Fence(bool vertical) {
  Sprite s(32, 32);
  const RGB wood = Rgb(150, 108, 66);
  if (!vertical) {
    s.Rect(0, 14, 31, 16, wood);
    s.Rect(0, 15, 31, 15, Shade(wood, 1.15f));
    s.Rect(0, 21, 31, 23, wood);
    s.Rect(0, 22, 31, 22, Shade(wood, 1.15f));
    s.Rect(13, 9, 18, 28, Shade(wood, 0.9f));
    s.Rect(13, 9, 14, 28, Shade(wood, 1.15f));
    for (int x = 12; x <= 19; ++x) s.Shadow(x, 29), s.Shadow(x, 30);
  } else {
    s.Rect(14, 0, 17, 31, Shade(wood, 0.95f));
    s.Rect(14, 0, 14, 31, Shade(wood, 1.2f));
    s.Rect(12, 14, 19, 26, Shade(wood, 0.85f));
    s.Rect(12, 14, 13, 26, Shade(wood, 1.1f));
    s.Rect(12, 14, 19, 15, Shade(wood, 1.2f));
  }
  s.Outline(0.4f);
  return s;
}

// Has the same post, in the same place, as the horizontal Fence, so it lines up with those pieces.
Sprite FencePost() {
  Sprite s(32, 32);
  const RGB wood = Rgb(150, 108, 66);
  s.Rect(13, 9, 18, 28, Shade(wood, 0.9f));
  s.Rect(13, 9, 14, 28, Shade(wood, 1.15f));
  s.Outline(0.4f);
  return s;
}

Sprite Sign() {
  Sprite s(32, 48);
  s.ShadowEllipse(17, 45, 7, 2);
  s.Rect(14, 14, 17, 45, Rgb(120, 84, 52));
  s.Rect(14, 14, 14, 45, Rgb(150, 108, 66));
  // Two boards with their points on opposite sides: this one points right, the next one left.
  s.Poly({{2, 6}, {24, 6}, {30, 12}, {24, 18}, {2, 18}}, Rgb(176, 132, 80));
  s.Poly({{4, 22}, {29, 22}, {29, 32}, {4, 32}, {0, 27}}, Rgb(164, 122, 74));
  for (int x = 5; x < 22; x += 3) s.Rect(x, 11, x + 1, 12, Rgb(80, 56, 36));
  for (int x = 7; x < 27; x += 3) s.Rect(x, 26, x + 1, 27, Rgb(80, 56, 36));
  s.Outline(0.35f);
  return s;
}

Sprite Barrel() {
  Sprite s(32, 32);
  s.ShadowEllipse(17, 29, 10, 2.5f);
  for (int y = 9; y <= 28; ++y) {
    // Half a sine wave: no bulge at the first and last row and 1.5 pixels per side in the middle.
    float bulge = 1.5f * std::sin((y - 9) / 19.0f * kPi);
    for (int x = int(8 - bulge); x <= int(23 + bulge); ++x) {
      float t = (x - (8 - bulge)) / (15 + 2 * bulge);
      bool hoop = (y >= 12 && y <= 13) || (y >= 24 && y <= 25);
      RGB base = hoop ? Rgb(96, 96, 106) : Rgb(150, 98, 56);
      // Darkens from left to right. Stave joints every four columns are skipped on the hoops,
      // which run across them.
      float v = 1.25f - 0.7f * t - (((x - 8) % 4 == 0) && !hoop ? 0.12f : 0);
      s.Put(x, y, Shade(base, Dither(v, x, y, 0.1f)));
    }
  }
  for (int y = 6; y <= 11; ++y)
    for (int x = 8; x <= 23; ++x) {
      float dx = (x + 0.5f - 16) / 8, dy = (y + 0.5f - 9) / 3;
      if (dx * dx + dy * dy <= 1) s.Put(x, y, (dx * dx + dy * dy > 0.6f) ? Rgb(110, 72, 42) : Rgb(170, 120, 74));
    }
  s.Outline(0.35f);
  return s;
}

Sprite Crate() {
  Sprite s(32, 32);
  s.ShadowEllipse(17, 29, 12, 2.5f);
  const RGB wood = Rgb(176, 132, 78);
  s.Rect(6, 10, 25, 28, wood);
  for (int y = 10; y <= 28; ++y)
    for (int x = 6; x <= 25; ++x)
      if ((y - 10) % 6 == 5) s.Put(x, y, Shade(wood, 0.7f));
  s.Rect(6, 10, 8, 28, Shade(wood, 0.8f));
  s.Rect(23, 10, 25, 28, Shade(wood, 0.8f));
  s.Line(8, 12, 23, 26, Shade(wood, 0.75f));
  s.Line(9, 12, 24, 26, Shade(wood, 0.85f));
  // The lid comes last so that it covers the upper ends of the uprights.
  s.Rect(6, 7, 25, 10, Shade(wood, 1.2f));
  s.Outline(0.35f);
  return s;
}

Sprite Hay() {
  Sprite s(32, 32);
  s.ShadowEllipse(17, 29, 13, 3);
  s.Ball(16, 19, 13, 10, Rgb(222, 188, 90), 0.6f, 1.2f, 0.1f);
  for (int k = 0; k < 30; ++k) {
    int x = 5 + int(Rand01(k, 1, 331) * 22), y = 11 + int(Rand01(k, 2, 331) * 15);
    // Both ends of a straw must lie on the bale, so none sticks out of the silhouette.
    if (s.Opaque(x, y) && s.Opaque(x + 2, y + 1)) s.Line(x, y, x + 2, y + 1, Rgb(170, 136, 56));
  }
  s.Rect(4, 18, 28, 19, Rgb(140, 96, 50));
  s.Outline(0.35f);
  return s;
}

Sprite Jetty(bool end) {
  Sprite s(32, 32);
  const RGB wood = Rgb(156, 116, 74);
  // An inner piece fills all 32 rows so that the next one can follow below it; the end piece stops
  // at row 27 and shows its posts underneath.
  int bottom = end ? 27 : 31;
  for (int y = 0; y <= bottom; ++y)
    for (int x = 6; x <= 25; ++x) {
      bool gap = y % 6 == 5;
      // Every sixth row is a gap. The noise is taken per block of 7 columns and 6 rows, so each
      // section of a plank has its own even tone.
      float v = gap ? 0.55f : (1.05f - 0.04f * (y % 6) + 0.08f * (Rand01(x / 7, y / 6, 341) - 0.5f));
      s.Put(x, y, Shade(wood, Dither(v, x, y, 0.07f)));
    }
  // Posts standing in the water.
  s.Rect(4, 2, 6, 7, Rgb(96, 66, 42));
  s.Rect(25, 2, 27, 7, Rgb(86, 58, 36));
  if (end) {
    s.Rect(4, 22, 6, 31, Rgb(96, 66, 42));
    s.Rect(25, 22, 27, 31, Rgb(86, 58, 36));
  }
  s.Outline(0.4f);
  return s;
}

Sprite Boat() {
  Sprite s(64, 32);
  for (int y = 10; y <= 26; ++y)
    for (int x = 2; x <= 61; ++x) {
      float dx = (x + 0.5f - 32) / 29.5f, dy = (y + 0.5f - 17) / 8.5f;
      // The fourth power in x makes the hull fuller than an ellipse along its length and blunt at
      // both ends.
      float d = dx * dx * dx * dx + dy * dy;
      if (d > 1) continue;
      // A smaller shape of the same kind: where it is below 1 the inside shows, and the rest is
      // the hull's dark edge.
      float inner = (dx * dx * dx * dx) / 0.7f + dy * dy / 0.45f;
      RGB c = inner < 1 ? Rgb(176, 130, 80) : Rgb(120, 80, 48);
      if (inner < 1 && int(x) % 12 == 0) c = Rgb(110, 74, 44);
      s.Put(x, y, Shade(c, Dither(y < 17 ? 1.1f : 0.9f, x, y, 0.1f)));
    }
  s.Rect(22, 12, 24, 22, Rgb(100, 68, 40));
  s.Rect(40, 12, 42, 22, Rgb(100, 68, 40));
  s.Line(18, 6, 34, 28, Rgb(190, 160, 110));
  s.Line(19, 6, 35, 28, Rgb(160, 130, 90));
  s.Outline(0.4f);
  return s;
}

Sprite Reeds() {
  Sprite s(32, 32);
  for (int k = 0; k < 8; ++k) {
    int x = 4 + k * 3 + int(Rand01(k, 0, 351) * 2);
    int top = 6 + int(Rand01(k, 1, 351) * 10);
    float lean = (Rand01(k, 2, 351) - 0.5f) * 4;
    for (int y = top; y <= 30; ++y) {
      // The shift is 0 at row 30 and grows upwards to at most two pixels, so stalks lean but keep
      // their foot in place.
      int xx = x + int(lean * (30 - y) / 24.0f);
      s.Put(xx, y, y % 5 == 0 ? Rgb(70, 120, 50) : Rgb(96, 150, 60));
    }
    if (k % 2 == 0) {
      // Repeats the lean for row top + 3, so that the head sits on its stalk.
      int xx = x + int(lean * (30 - top - 3) / 24.0f);
      s.Rect(xx - 1, top + 2, xx + 1, top + 6, Rgb(110, 70, 40));
    }
  }
  s.Outline(0.4f);
  return s;
}

Sprite Lilies() {
  Sprite s(32, 32);
  // Draws a flattened disc with a wedge cut out. notch is the wedge's direction in radians, with
  // positive angles pointing down the screen.
  auto pad = [&](float cx, float cy, float r, float notch) {
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        float dx = (x + 0.5f - cx) / r, dy = (y + 0.5f - cy) / (r * 0.65f);
        if (dx * dx + dy * dy > 1) continue;
        float a = std::atan2(dy, dx);
        // Cuts 0.35 radians on each side, about 40 degrees in all. The plain difference does not
        // wrap at pi, so notch has to stay within about 2.79 of zero, as the three calls below do.
        if (std::fabs(a - notch) < 0.35f) continue;
        s.Put(x, y, Shade(Rgb(64, 140, 66), Dither(1.05f - 0.25f * dy - 0.1f * dx, x, y, 0.1f)));
      }
  };
  pad(10, 12, 7, 0.6f);
  pad(22, 22, 8, 2.4f);
  pad(24, 8, 4.5f, -1.2f);
  for (int dy = -2; dy <= 1; ++dy)
    for (int dx = -2; dx <= 2; ++dx)
      if (std::abs(dx) + std::abs(dy) <= 2) s.Put(12 + dx, 11 + dy, (dy < 0) ? Rgb(250, 190, 214) : Rgb(226, 130, 170));
  s.Put(12, 11, Rgb(250, 220, 90));
  s.Outline(0.45f);
  return s;
}

Sprite Scarecrow() {
  Sprite s(32, 48);
  s.ShadowEllipse(16, 45, 6, 2);
  s.Rect(15, 16, 16, 45, Rgb(120, 84, 52));
  s.Rect(4, 20, 27, 21, Rgb(120, 84, 52));
  s.Rect(10, 18, 21, 32, Rgb(170, 70, 60));
  s.Rect(10, 24, 21, 25, Rgb(120, 50, 44));
  // The step of 25 gives exactly two passes, x = 3 and x = 28, one for each end of the crossbar.
  for (int x = 3; x <= 28; x += 25) s.Rect(x, 22, x + 1, 25, Rgb(222, 188, 90));
  s.Ball(16, 12, 5, 5, Rgb(226, 200, 140));
  s.Rect(8, 6, 23, 7, Rgb(200, 160, 70));
  s.Rect(11, 1, 20, 6, Rgb(214, 176, 80));
  s.Put(14, 12, Rgb(40, 30, 20));
  s.Put(18, 12, Rgb(40, 30, 20));
  s.Outline(0.35f);
  return s;
}

Sprite Logs() {
  Sprite s(32, 32);
  s.ShadowEllipse(16, 27, 14, 2.5f);
  for (int y = 17; y <= 25; ++y)
    for (int x = 3; x <= 28; ++x) {
      float v = 1.2f - 0.08f * (y - 17) - ((x * 5 + y) % 7 == 0 ? 0.15f : 0);
      s.Put(x, y, Shade(Rgb(128, 88, 54), Dither(v, x, y, 0.1f)));
    }
  for (int y = 17; y <= 25; ++y)
    for (int x = 25; x <= 30; ++x) {
      float dx = (x + 0.5f - 28) / 3, dy = (y + 0.5f - 21) / 4.5f;
      if (dx * dx + dy * dy <= 1) s.Put(x, y, (dx * dx + dy * dy < 0.35f) ? Rgb(180, 140, 90) : Rgb(206, 166, 110));
    }
  s.Outline(0.35f);
  return s;
}

Sprite Woodpile() {
  Sprite s(32, 32);
  s.ShadowEllipse(16, 29, 14, 2.5f);
  // Centres of the six log ends, stacked three, two and one. Rows are 7 apart while a disc is
  // about 8 high, so upper logs overlap the lower ones slightly.
  const int cx[6] = {8, 16, 24, 12, 20, 16}, cy[6] = {24, 24, 24, 17, 17, 10};
  for (int k = 0; k < 6; ++k)
    for (int y = cy[k] - 4; y <= cy[k] + 4; ++y)
      for (int x = cx[k] - 4; x <= cx[k] + 4; ++x) {
        float d = std::hypot(x + 0.5f - cx[k], y + 0.5f - cy[k]);
        if (d > 4.2f) continue;
        s.Put(x, y, d > 3.2f ? Rgb(110, 74, 44) : (int(d * 1.5f) % 2 ? Rgb(190, 150, 96) : Rgb(214, 176, 118)));
      }
  s.Outline(0.35f);
  return s;
}
// A market stall: striped awning on four posts over a counter with goods.
Sprite Stall(RGB stripe, bool apples) {
  Sprite s(64, 64);
  s.ShadowEllipse(33, 61, 30, 3);
  const RGB wood = Rgb(140, 98, 58);
  s.Rect(5, 18, 7, 61, Shade(wood, 0.85f));
  s.Rect(56, 18, 58, 61, Shade(wood, 0.7f));
  // Counter.
  for (int y = 44; y <= 61; ++y)
    for (int x = 4; x <= 59; ++x) {
      float v = 1.1f - 0.4f * (x - 4) / 55.0f - ((y - 44) % 6 == 5 ? 0.25f : 0);
      s.Put(x, y, Shade(wood, Dither(v, x, y, 0.08f)));
    }
  s.Rect(3, 42, 60, 44, Shade(wood, 1.25f));
  // Goods in baskets on the counter.
  for (int k = 0; k < 3; ++k) {
    float cx = 14 + k * 18;
    s.Ball(cx, 41, 7, 3, Rgb(170, 130, 70), 0.7f, 1.1f);
    for (int j = 0; j < 5; ++j) {
      // Integer division by 3 stacks the five pieces: three in the lower row at 37 and two above
      // them at 34.
      float gx = cx - 4 + (j % 3) * 4, gy = 37 - (j / 3) * 3;
      RGB c = apples ? (k == 1 ? Rgb(240, 180, 40) : Rgb(220, 50, 40)) : (k == 0 ? Rgb(90, 170, 70) : (k == 1 ? Rgb(236, 130, 40) : Rgb(170, 110, 200)));
      if (!apples && k == 1) { s.Ball(gx + 1, gy, 2.8f, 2.4f, c, 0.6f, 1.3f); continue; }
      s.Ball(gx, gy, 2.2f, 2.2f, c, 0.6f, 1.3f);
    }
  }
  if (!apples) {
    // Rolls of cloth instead of the third basket.
    for (int k = 0; k < 3; ++k) s.Rect(44 + k * 4, 33, 46 + k * 4, 42, k == 1 ? Rgb(60, 110, 190) : Rgb(230, 220, 190));
  }
  // Awning with stripes and a scalloped edge.
  for (int y = 2; y <= 24; ++y) {
    float k = (y - 2) / 22.0f;
    int x0 = int(6 - 5 * k), x1 = int(57 + 5 * k);
    for (int x = x0; x <= x1; ++x) {
      // Stripes are eight columns wide and follow the sprite's columns, not the slanted sides, so
      // the outer ones are cut off as the awning narrows.
      int stripeNo = (x - 1) / 8;
      // In rows 21 to 24, pixels farther than 4.2 from a point in the middle of the stripe are
      // dropped. Each stripe thus ends in a round lobe, with only its two middle columns left in
      // row 24.
      bool scallop = y > 20 && std::hypot((x - 1) % 8 - 3.5f, y - 20.0f) > 4.2f;
      if (scallop) continue;
      RGB c = stripeNo % 2 ? Rgb(246, 240, 226) : stripe;
      s.Put(x, y, Shade(c, Dither(1.12f - 0.3f * k - (y == 2 ? 0.2f : 0), x, y, 0.08f)));
    }
  }
  s.Outline(0.35f);
  return s;
}

Sprite Bench() {
  Sprite s(32, 32);
  s.ShadowEllipse(16, 28, 14, 2.5f);
  const RGB wood = Rgb(150, 108, 66);
  s.Rect(4, 22, 6, 28, Shade(wood, 0.7f));
  s.Rect(25, 22, 27, 28, Shade(wood, 0.7f));
  s.Rect(2, 19, 29, 22, wood);
  s.Rect(2, 19, 29, 19, Shade(wood, 1.2f));
  s.Rect(2, 11, 29, 14, Shade(wood, 0.95f));
  s.Rect(2, 11, 29, 11, Shade(wood, 1.2f));
  s.Rect(4, 14, 5, 19, Shade(wood, 0.75f));
  s.Rect(26, 14, 27, 19, Shade(wood, 0.75f));
  s.Outline(0.35f);
  return s;
}

// A round linden tree for the square, narrower than the oak.
Sprite Linden() {
  Sprite s(64, 80);
  s.ShadowEllipse(32, 76, 18, 4);
  RGB bark = Rgb(104, 80, 56);
  for (int y = 46; y <= 76; ++y)
    for (int x = 29; x <= 35; ++x) s.Put(x, y, Shade(bark, Dither(1.2f - 0.1f * (x - 29), x, y, 0.12f)));
  // The lump at 32, 47 hangs below the crown and hides the trunk's flat top at row 46.
  Canopy(s, {{32, 28, 22, 20}, {17, 38, 13, 10}, {47, 38, 13, 10}, {32, 12, 16, 11}, {32, 47, 17, 8},
             {20, 20, 10, 9}, {44, 20, 10, 9}},
         Rgb(86, 150, 56), 261, 32, 29, 30, 28);
  s.Outline(0.35f);
  return s;
}
}  // namespace

// Draws every doodad once, adds it to the sheet and keeps the returned number in a named field.
// Numbers and positions follow the order of the calls, so inserting or moving one changes those of
// the later doodads; use the fields instead of fixed numbers.
VillageDoodads BuildMapDoodads() {
  VillageDoodads d;
  // Refers to the sheet inside d, so the packed sprites are returned together with the numbers
  // that belong to them.
  DoodadSheet& sh = d.sheet;
  d.fir = sh.Add(Fir(Rgb(44, 110, 62), 1, 1.0f));
  d.fir2 = sh.Add(Fir(Rgb(40, 96, 74), 5, 0.85f));
  d.bush = sh.Add(Bush(false));
  d.berryBush = sh.Add(Bush(true));
  d.rock = sh.Add(Rock());
  d.stump = sh.Add(Stump());
  d.oak = sh.Add(Oak(false));
  d.apple = sh.Add(Oak(true));
  d.bigRock = sh.Add(BigRock());
  d.well = sh.Add(Well());
  d.houseRed = sh.Add(House(96, 104, Rgb(180, 66, 50), Rgb(238, 230, 208), false, 48));
  d.houseBlue = sh.Add(House(96, 104, Rgb(82, 100, 146), Rgb(234, 218, 176), false, 48));
  d.inn = sh.Add(House(128, 112, Rgb(168, 104, 54), Rgb(240, 232, 214), true, 80));
  d.chest = sh.Add(Chest(false));
  d.chestOpen = sh.Add(Chest(true));
  // The field holds only the first frame's number, but the chain uses one number per frame.
  // Counted from an empty sheet, the fire takes 16 to 19 and the flag 20 to 22, so fenceH becomes
  // 23.
  d.fire = sh.AddChain(Fire());
  d.flag = sh.AddChain(Flag());
  d.fenceH = sh.Add(Fence(false));
  d.fenceV = sh.Add(Fence(true));
  d.fencePost = sh.Add(FencePost());
  d.sign = sh.Add(Sign());
  d.barrel = sh.Add(Barrel());
  d.crate = sh.Add(Crate());
  d.hay = sh.Add(Hay());
  d.jetty = sh.Add(Jetty(false));
  d.jettyEnd = sh.Add(Jetty(true));
  d.boat = sh.Add(Boat());
  d.reeds = sh.Add(Reeds());
  d.lilies = sh.Add(Lilies());
  d.scarecrow = sh.Add(Scarecrow());
  d.logs = sh.Add(Logs());
  d.woodpile = sh.Add(Woodpile());
  d.stallApples = sh.Add(Stall(Rgb(200, 48, 48), true));
  d.stallCloth = sh.Add(Stall(Rgb(48, 110, 190), false));
  d.bench = sh.Add(Bench());
  d.linden = sh.Add(Linden());
  return d;
}

}  // namespace sample
