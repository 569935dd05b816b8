// The map view's picture per mode.
#include "render/DrawMap.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/EventMarkers.h"

namespace {

// Products of a size and the zoom are single precision, rounded halves to even.
long long ScaledPosition(long long n, float zoom) {
  const float v = static_cast<float>(n) * zoom;
  const double r = std::nearbyint(static_cast<double>(v));
  return static_cast<long long>(std::clamp(r, -4e18, 4e18));
}

int Scaled(long long n, float zoom) {
  return static_cast<int>(std::clamp<long long>(ScaledPosition(n, zoom), -1000000000, 1000000000));
}

// A position in the picture as a position in the view that starts at origin.
int InView(long long position, long long origin) {
  return static_cast<int>(std::clamp<long long>(position - origin, -1000000000, 1000000000));
}

// One copy of the view: plain at zoom 1, scaled from the unscaled source size otherwise.
void Copy(Surface& view, bool plain, int x, int y, int w, int h, const Surface& src, int sx, int sy,
          int sw, int sh, Rop rop) {
  if (plain)
    BitBlt(view, x, y, sw, sh, src, sx, sy, rop);
  else
    StretchBlt(view, x, y, w, h, src, sx, sy, sw, sh, rop);
}

const Tile& TileFrame(const GameData& g, int t) {
  return g.TileFrames.Valid(t) ? g.TileFrames[t] : g.Tiles[t];
}

const Doodad& DoodadFrame(const GameData& g, int d) {
  return g.DoodadFrames.Valid(d) ? g.DoodadFrames[d] : g.Doodads[d];
}

// Where the view draws map cell (x, y); ox, oy is the view's top-left pixel in the picture.
ViewRect CellRect(const GameData& g, float Z, int hs, int vs, int x, int y, long long ox = 0,
                  long long oy = 0) {
  return {InView(ScaledPosition((static_cast<long long>(x) - hs - 1) * g.TileWidth, Z), ox),
          InView(ScaledPosition((static_cast<long long>(y) - vs - 1) * g.TileHeight, Z), oy),
          Scaled(g.TileWidth, Z), Scaled(g.TileHeight, Z)};
}

// At a zoom other than 1 a large view scales the same few tiles over and over: each is scaled
// once for the drawing, to the cells' size, and then copied as it is, with the pixels the scaled
// copy gives. A tile that reaches outside the tileset picture is left to the scaled copy, which
// leaves such pixels as they are.
class ScaledTiles {
 public:
  ScaledTiles(const Surface& picture, int tw, int th, int w, int h) : picture_(picture), tw_(tw), th_(th), w_(w), h_(h) {}
  // Whether it pays for a view of that many cells and pixels: many cells to each tile, and the
  // scaled tiles small beside the view.
  static bool Pays(long long cells, long long viewPixels, int tiles, int w, int h) {
    return cells >= 4LL * tiles && 1LL * tiles * w * h <= viewPixels / 4;
  }
  bool Draw(Surface& view, int x, int y, int t, const Tile& f) {
    if (f.X < 0 || f.Y < 0 || f.X + tw_ > picture_.Width() || f.Y + th_ > picture_.Height()) return false;
    if (static_cast<size_t>(t) >= tiles_.size()) tiles_.resize(static_cast<size_t>(t) + 1);
    Surface& scaled = tiles_[static_cast<size_t>(t)];
    if (scaled.IsEmpty()) {
      scaled.Resize(w_, h_);
      StretchBlt(scaled, 0, 0, w_, h_, picture_, f.X, f.Y, tw_, th_, SRCCOPY);
    }
    BitBlt(view, x, y, w_, h_, scaled, 0, 0, SRCCOPY);
    return true;
  }

 private:
  const Surface& picture_;
  int tw_, th_, w_, h_;
  std::vector<Surface> tiles_;  // by tile number, as they are first drawn
};

// The cell's event marker over what the view shows in r; a cell without one is left alone.
void Marker(const MapViewInput& in, Surface& view, const ViewRect& r, int x, int y) {
  const GameData& g = in.game;
  if (!g.EventCells.Inside(x, y)) return;
  const int row = EventMarkerRow(g.EventCells(x, y));
  if (row < 0) return;
  const int px = in.fittedMarkers.Width() / 2, py = in.fittedMarkers.Height() / 5;
  const bool plain = in.zoom == 1.0f;
  const int opacity = std::clamp(in.markerOpacity, 0, 100);
  if (opacity == 0) return;
  // Below full opacity the marker is drawn as always and then mixed with what lay beneath.
  const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  const int x1 = std::min(r.x + r.w, view.Width()), y1 = std::min(r.y + r.h, view.Height());
  std::vector<Colour> beneath;
  if (opacity < 100 && x0 < x1 && y0 < y1) {
    beneath.reserve(static_cast<size_t>(x1 - x0) * (y1 - y0));
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) beneath.push_back(view.Pixel(x, y));
  }
  Copy(view, plain, r.x, r.y, r.w, r.h, in.fittedMarkers, px, row * py, g.TileWidth, g.TileHeight, SRCAND);
  Copy(view, plain, r.x, r.y, r.w, r.h, in.fittedMarkers, 0, row * py, g.TileWidth, g.TileHeight,
       SRCINVERT);
  if (beneath.empty()) return;
  size_t k = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const Colour under = beneath[k++], over = view.Pixel(x, y);
      Colour mixed = 0;
      for (int shift : {16, 8, 0}) {
        const int u = static_cast<int>((under >> shift) & 0xFF), o = static_cast<int>((over >> shift) & 0xFF);
        mixed |= static_cast<Colour>((u * (100 - opacity) + o * opacity + 50) / 100) << shift;
      }
      view.SetPixel(x, y, mixed);
    }
}

void DrawMapAndEvents(const MapViewInput& in, Surface& view, bool events) {
  const GameData& g = in.game;
  const int TW = g.TileWidth, TH = g.TileHeight;
  const int MW = g.MapWidth, MH = g.MapHeight;
  const float Z = in.zoom;
  const int hs = in.hs, vs = in.vs;
  const long long ox = in.originX, oy = in.originY;
  // Nothing loaded, or scrolled past the end: the view stays cleared. A non-positive tile size
  // or zoom (only a damaged file gives one) is treated like none.
  if (MW <= 0 || MH <= 0 || hs >= MW || vs >= MH || TW <= 0 || TH <= 0 || !(Z > 0) ||
      (Z < 1 && TH == 1))
    return;
  const bool plain = Z == 1.0f;
  const int viewW = view.Width(), viewH = view.Height();
  const auto cellsAcross = [&](long long pixels, int size) {
    return static_cast<long long>(
        std::floor(static_cast<double>(pixels) / static_cast<double>(static_cast<float>(size) * Z)));
  };

  // Cells: the rows and columns the view shows, clipped to the map. Rounded cell edges may
  // reach a pixel into the next cell's place, so a view that starts inside the picture takes
  // one cell more before it.
  const long long x0 = std::max<long long>(1, hs + 1LL + (ox > 0 ? cellsAcross(ox, TW) - 1 : 0));
  const long long x1 = std::min<long long>(MW, hs + 1LL + cellsAcross(ox + viewW, TW));
  const long long y0 = std::max<long long>(1, vs + 1LL + (oy > 0 ? cellsAcross(oy, TH) - 1 : 0));
  const long long y1 = std::min<long long>(MH, vs + 1LL + cellsAcross(oy + viewH, TH));
  const int cellW = Scaled(TW, Z), cellH = Scaled(TH, Z);
  ScaledTiles scaled(in.tilesetPicture, TW, TH, cellW, cellH);
  const bool reuse = !plain && x0 <= x1 && y0 <= y1 && cellW > 0 && cellH > 0 &&
                     ScaledTiles::Pays((x1 - x0 + 1) * (y1 - y0 + 1), 1LL * viewW * viewH, g.TileCount(), cellW, cellH);
  for (long long y = y0; y <= y1; ++y) {
    for (long long x = x0; x <= x1; ++x) {
      const int cx = static_cast<int>(x), cy = static_cast<int>(y);
      if (!g.MapCells.Inside(cx, cy)) continue;
      const int t = g.MapCells(cx, cy).Tile;
      if (t < 1 || t > g.TileCount()) continue;
      const ViewRect r = CellRect(g, Z, hs, vs, cx, cy, ox, oy);
      const Tile& f = TileFrame(g, t);
      if (!reuse || !scaled.Draw(view, r.x, r.y, t, f))
        Copy(view, plain, r.x, r.y, r.w, r.h, in.tilesetPicture, f.X, f.Y, TW, TH, SRCCOPY);
      if (in.SelectionActive && in.SelectionMask && in.SelectionMask->Inside(cx, cy) &&
          (*in.SelectionMask)(cx, cy))
        XorHighlight(view, r.x, r.y, r.w, r.h, WindowCornerPixel());
      if (events) Marker(in, view, r, cx, cy);
    }
  }

  // Doodads, on top of all cells, row by row from the top so that lower rows cover higher
  // ones. A sprite stands on the bottom-left corner of its cell and reaches up and to the
  // right, so only cells from a little left of the view and up to a little below it can reach
  // into it; the widest and tallest doodad of the set bound how far. The cells outside that
  // band would draw nothing visible, so the picture is the same as drawing every cell.
  const int count = g.DoodadCount();
  if (count < 1) return;
  long long yFirst = 1, yLast = MH, xFirst = 1, xLast = MW;
  if (!in.allDoodadCells) {
    int maxW = 0, maxH = 0;
    for (int d = 1; d <= count; ++d) {
      maxW = std::max<int>(maxW, DoodadFrame(g, d).Width);
      maxH = std::max<int>(maxH, DoodadFrame(g, d).Height);
    }
    // Rounding of the zoomed edges may move a sprite by a pixel; allow a few cells for it.
    const long long slackX = static_cast<long long>(std::ceil(2.0 / Z / TW)) + 1;
    const long long slackY = static_cast<long long>(std::ceil(2.0 / Z / TH)) + 1;
    // A sprite's bottom edge is its cell's: rows whose bottom is above the view's top end
    // above the view.
    const double top = static_cast<double>(oy), left = static_cast<double>(ox);
    yFirst = vs + 1LL + static_cast<long long>(std::floor(top / Z / TH)) - slackY;
    yLast = vs + static_cast<long long>(std::ceil(((top + viewH) / Z + maxH) / TH)) + slackY;
    xFirst = hs + 1LL + static_cast<long long>(std::floor(left / Z / TW)) - maxW / TW - slackX;
    xLast = hs + 1LL + static_cast<long long>(std::ceil((left + viewW) / Z / TW)) + slackX;
    yFirst = std::max<long long>(yFirst, 1);
    yLast = std::min<long long>(yLast, MH);
    xFirst = std::max<long long>(xFirst, 1);
    xLast = std::min<long long>(xLast, MW);
  }
  for (long long y = yFirst; y <= yLast; ++y) {
    for (long long x = xFirst; x <= xLast; ++x) {
      if (!g.MapCells.Inside(static_cast<int>(x), static_cast<int>(y))) continue;
      const int d = g.MapCells(static_cast<int>(x), static_cast<int>(y)).Doodad;
      if (d < 1 || d > count) continue;
      const Doodad& f = DoodadFrame(g, d);
      // A sprite without area has no picture (negative sizes come only from damaged files).
      if (f.Width <= 0 || f.Height <= 0) continue;
      const int dx = InView(ScaledPosition((x - hs - 1) * TW, Z), ox);
      const int dy = InView(plain ? TH * (y - vs - 1) - (f.Height - TH) : ScaledPosition(TH * (y - vs) - f.Height, Z), oy);
      const int w = Scaled(f.Width, Z), h = Scaled(f.Height, Z);
      Copy(view, plain, dx, dy, w, h, in.doodadPicture, f.MaskX, f.MaskY, f.Width, f.Height, SRCAND);
      Copy(view, plain, dx, dy, w, h, in.doodadPicture, f.X, f.Y, f.Width, f.Height, SRCINVERT);
    }
  }
}

// Tileset and doodad mode: the bitmap with the selected entry outlined by colour.
void DrawBitmapMode(const MapViewInput& in, Surface& view, bool doodads) {
  const GameData& g = in.game;
  const float Z = in.zoom;
  const bool plain = Z == 1.0f;
  const int hs = in.hs, vs = in.vs;
  const Surface& bmp = doodads ? in.doodadPicture : in.tilesetPicture;
  Copy(view, plain, Scaled(-hs, Z), Scaled(-vs, Z), Scaled(bmp.Width(), Z), Scaled(bmp.Height(), Z),
       bmp, 0, 0, bmp.Width(), bmp.Height(), SRCCOPY);
  const int sel = in.selected;
  if (!doodads) {
    if (g.TilesetName.empty() || sel < 1 || sel > g.TileCount()) return;
    const Tile& t = g.Tiles[sel];  // the entry itself, not its animation frame
    XorHighlight(view, Scaled(t.X - hs, Z), Scaled(t.Y - vs, Z), Scaled(g.TileWidth, Z),
                 Scaled(g.TileHeight, Z), WindowCornerPixel());
    return;
  }
  if (g.DoodadSetName.empty() || sel < 1 || sel > g.DoodadCount()) return;
  const Doodad& d = g.Doodads[sel];
  const int w = Scaled(d.Width, Z), h = Scaled(d.Height, Z);
  XorHighlight(view, Scaled(d.X - hs, Z), Scaled(d.Y - vs, Z), w, h, WindowCornerPixel());
  XorHighlight(view, Scaled(d.MaskX - hs, Z), Scaled(d.MaskY - vs, Z), w, h, RedHighlight());
}

}  // namespace

bool MapCellAt(const GameData& g, float zoom, int hs, int vs, double px, double py, int& column,
               int& row) {
  const double cw = static_cast<double>(static_cast<float>(g.TileWidth) * zoom);
  const double ch = static_cast<double>(static_cast<float>(g.TileHeight) * zoom);
  if (!(cw != 0) || !(ch != 0)) return false;
  const double c = std::floor(px / cw) + hs + 1, r = std::floor(py / ch) + vs + 1;
  column = static_cast<int>(std::clamp(c, -1e9, 1e9));
  row = static_cast<int>(std::clamp(r, -1e9, 1e9));
  return true;
}

ViewRect MapCellRect(const GameData& g, float zoom, int hs, int vs, int x, int y) {
  return CellRect(g, zoom, hs, vs, x, y);
}

void DrawCellTile(const MapViewInput& in, Surface& view, int x, int y, int tile) {
  const GameData& g = in.game;
  if (g.TileWidth <= 0 || g.TileHeight <= 0) return;
  const ViewRect r = CellRect(g, in.zoom, in.hs, in.vs, x, y);
  if (tile < 1 || tile > g.TileCount()) {
    view.Fill(r.x, r.y, r.w, r.h, 0x000000);  // as the whole view leaves such a cell
    return;
  }
  const Tile& t = g.Tiles[tile];
  Copy(view, in.zoom == 1.0f, r.x, r.y, r.w, r.h, in.tilesetPicture, t.X, t.Y, g.TileWidth,
       g.TileHeight, SRCCOPY);
}

void DrawCellMarker(const MapViewInput& in, Surface& view, int x, int y) {
  if (in.game.TileWidth <= 0 || in.game.TileHeight <= 0) return;
  Marker(in, view, CellRect(in.game, in.zoom, in.hs, in.vs, x, y, in.originX, in.originY), x, y);
}

void RenderMapView(const MapViewInput& in, Surface& view) {
  if (in.picture == ViewPicture::None) return;
  view.background = 0x000000;
  view.Clear();
  switch (in.picture) {
    case ViewPicture::Map: DrawMapAndEvents(in, view, false); break;
    case ViewPicture::Events: DrawMapAndEvents(in, view, true); break;
    case ViewPicture::Tileset: DrawBitmapMode(in, view, false); break;
    case ViewPicture::Doodads: DrawBitmapMode(in, view, true); break;
    case ViewPicture::None: break;
  }
}

Surface RenderMapView(const MapViewInput& in, int viewW, int viewH) {
  Surface view;
  view.Resize(viewW, viewH);
  RenderMapView(in, view);
  return view;
}
