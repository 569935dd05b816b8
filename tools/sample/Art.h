// Pixel-art toolkit of the sample game generator: images, a 24-bit BMP writer, noise,
// shading with ordered dithering, and masked sprites.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace art {

struct RGB {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const RGB&) const = default;
};

inline uint8_t Clamp8(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.0f); }
inline RGB Rgb(int r, int g, int b) {
  return RGB{Clamp8(static_cast<float>(r)), Clamp8(static_cast<float>(g)), Clamp8(static_cast<float>(b))};
}
// Multiplies a colour by a brightness factor (1 = unchanged).
inline RGB Shade(RGB c, float f) { return RGB{Clamp8(c.r * f), Clamp8(c.g * f), Clamp8(c.b * f)}; }
inline RGB Mix(RGB a, RGB b, float t) {
  return RGB{Clamp8(a.r + (b.r - a.r) * t), Clamp8(a.g + (b.g - a.g) * t), Clamp8(a.b + (b.b - a.b) * t)};
}
inline RGB Add(RGB c, int d) { return Rgb(c.r + d, c.g + d, c.b + d); }

struct Image {
  int w = 0, h = 0;
  std::vector<RGB> px;
  Image() = default;
  Image(int w_, int h_, RGB fill = {}) : w(w_), h(h_), px(static_cast<size_t>(w_) * h_, fill) {}
  bool In(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  RGB& At(int x, int y) { return px[static_cast<size_t>(y) * w + x]; }
  const RGB& At(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
  void Set(int x, int y, RGB c) {
    if (In(x, y)) At(x, y) = c;
  }
};

// Writes an uncompressed bottom-up 24-bit BMP.
inline bool WriteBmp(const std::filesystem::path& path, const Image& img) {
  const int rowBytes = (img.w * 3 + 3) & ~3;
  const uint32_t dataSize = static_cast<uint32_t>(rowBytes) * img.h;
  std::string out;
  auto u16 = [&](uint32_t v) { out.push_back(char(v & 255)); out.push_back(char((v >> 8) & 255)); };
  auto u32 = [&](uint32_t v) { u16(v & 0xFFFF); u16(v >> 16); };
  out += "BM";
  u32(54 + dataSize); u32(0); u32(54);
  u32(40); u32(static_cast<uint32_t>(img.w)); u32(static_cast<uint32_t>(img.h));
  u16(1); u16(24); u32(0); u32(dataSize); u32(2835); u32(2835); u32(0); u32(0);
  for (int y = img.h - 1; y >= 0; --y) {
    for (int x = 0; x < img.w; ++x) {
      const RGB& c = img.At(x, y);
      out.push_back(char(c.b)); out.push_back(char(c.g)); out.push_back(char(c.r));
    }
    for (int p = img.w * 3; p < rowBytes; ++p) out.push_back(0);
  }
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(out.data(), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(f);
}

// ---- noise -------------------------------------------------------------------------------

inline uint32_t Hash(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}
inline float Rand01(int x, int y, int seed) { return static_cast<float>(Hash(x, y, seed) & 0xFFFFFF) / 16777216.0f; }

// Smooth value noise on a lattice of `cell` pixels that repeats every `period` pixels, so
// that textures built from it tile without seams.
inline float PNoise(float x, float y, int cell, int period, int seed) {
  const int n = std::max(1, period / cell);
  float fx = x / cell, fy = y / cell;
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  float tx = fx - x0, ty = fy - y0;
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  auto v = [&](int ix, int iy) { return Rand01(((ix % n) + n) % n, ((iy % n) + n) % n, seed); };
  float a = v(x0, y0) + (v(x0 + 1, y0) - v(x0, y0)) * tx;
  float b = v(x0, y0 + 1) + (v(x0 + 1, y0 + 1) - v(x0, y0 + 1)) * tx;
  return a + (b - a) * ty;
}

inline float Bayer4(int x, int y) {
  static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  return (m[y & 3][x & 3] + 0.5f) / 16.0f;
}
// Quantizes a brightness to `levels` steps with ordered dithering: the pixel-art look.
inline float Dither(float v, int x, int y, float step = 0.12f) {
  float q = v / step;
  float f = std::floor(q);
  return (q - f > Bayer4(x, y) ? f + 1 : f) * step;
}

// ---- masked sprites ----------------------------------------------------------------------

// A sprite under construction: colour plus coverage. Coverage 1 is the sprite, 2 a dithered
// shadow (opaque, but not outlined), 0 transparent.
struct Sprite {
  int w = 0, h = 0;
  std::vector<RGB> c;
  std::vector<uint8_t> a;
  Sprite() = default;
  Sprite(int w_, int h_) : w(w_), h(h_), c(static_cast<size_t>(w_) * h_), a(static_cast<size_t>(w_) * h_, 0) {}
  bool In(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  size_t I(int x, int y) const { return static_cast<size_t>(y) * w + x; }
  void Put(int x, int y, RGB col) {
    if (In(x, y)) { c[I(x, y)] = col; a[I(x, y)] = 1; }
  }
  bool Opaque(int x, int y) const { return In(x, y) && a[I(x, y)] == 1; }
  RGB Get(int x, int y) const { return In(x, y) ? c[I(x, y)] : RGB{}; }
  void Clear(int x, int y) {
    if (In(x, y)) a[I(x, y)] = 0;
  }
  // Checkerboard shadow on transparent pixels only.
  void Shadow(int x, int y, RGB col = Rgb(24, 40, 20)) {
    if (In(x, y) && a[I(x, y)] == 0 && ((x + y) & 1) == 0) { c[I(x, y)] = col; a[I(x, y)] = 2; }
  }
  void ShadowEllipse(float cx, float cy, float rx, float ry) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
        if (dx * dx + dy * dy <= 1) Shadow(x, y);
      }
  }
  void Rect(int x0, int y0, int x1, int y1, RGB col) {  // inclusive corners
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) Put(x, y, col);
  }
  void Line(int x0, int y0, int x1, int y1, RGB col) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1, dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
      Put(x0, y0, col);
      if (x0 == x1 && y0 == y1) break;
      int e2 = 2 * err;
      if (e2 >= dy) { err += dy; x0 += sx; }
      if (e2 <= dx) { err += dx; y0 += sy; }
    }
  }
  // A lit ball: brightness from the normal of an ellipsoid against light from the upper left.
  void Ball(float cx, float cy, float rx, float ry, RGB base, float lo = 0.55f, float hi = 1.25f,
            float step = 0.12f) {
    const float lx = -0.55f, ly = -0.65f, lz = 0.52f;
    for (int y = static_cast<int>(cy - ry - 1); y <= static_cast<int>(cy + ry + 1); ++y)
      for (int x = static_cast<int>(cx - rx - 1); x <= static_cast<int>(cx + rx + 1); ++x) {
        float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
        float d = dx * dx + dy * dy;
        if (d > 1) continue;
        float nz = std::sqrt(1 - d);
        float li = std::max(0.0f, dx * lx + dy * ly + nz * lz);
        float v = lo + (hi - lo) * li;
        Put(x, y, Shade(base, Dither(v, x, y, step)));
      }
  }
  // Filled polygon (even-odd rule) in one colour.
  void Poly(const std::vector<std::pair<float, float>>& p, RGB col) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (Inside(p, x + 0.5f, y + 0.5f)) Put(x, y, col);
  }
  static bool Inside(const std::vector<std::pair<float, float>>& p, float x, float y) {
    bool in = false;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
      auto [xi, yi] = p[i];
      auto [xj, yj] = p[j];
      if (((yi > y) != (yj > y)) && (x < (xj - xi) * (y - yi) / (yj - yi) + xi)) in = !in;
    }
    return in;
  }
  // A dark rim around the sprite, darker shades of the pixels it borders.
  void Outline(float dark = 0.38f) {
    std::vector<uint8_t> add(a.size(), 0);
    std::vector<RGB> col(a.size());
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (a[I(x, y)] == 1) continue;
        const int nx[4] = {1, -1, 0, 0}, ny[4] = {0, 0, 1, -1};
        for (int k = 0; k < 4; ++k)
          if (Opaque(x + nx[k], y + ny[k])) {
            add[I(x, y)] = 1;
            col[I(x, y)] = Shade(Get(x + nx[k], y + ny[k]), dark);
            break;
          }
      }
    for (size_t i = 0; i < a.size(); ++i)
      if (add[i]) { a[i] = 1; c[i] = col[i]; }
  }
  Sprite Mirrored() const {
    Sprite m(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        m.c[m.I(w - 1 - x, y)] = c[I(x, y)];
        m.a[m.I(w - 1 - x, y)] = a[I(x, y)];
      }
    return m;
  }
};

// Copies a sprite's picture (black where it is transparent) and its mask (black where it is,
// white elsewhere) into a bitmap: the AND-then-XOR rule of the map view draws it exactly.
inline void BlitMasked(Image& img, const Sprite& s, int px, int py, int mx, int my) {
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.w; ++x) {
      bool on = s.a[s.I(x, y)] != 0;
      img.Set(px + x, py + y, on ? s.c[s.I(x, y)] : RGB{0, 0, 0});
      img.Set(mx + x, my + y, on ? RGB{0, 0, 0} : RGB{255, 255, 255});
    }
}

}  // namespace art
