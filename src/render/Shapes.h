// Plain shapes for the game screen's boxes and marks: rectangles filled with a colour that may
// let the picture show through, frames, and filled polygons (no anti-aliasing).
#pragma once
#include <initializer_list>

#include "render/Surface.h"

// A rectangle of pixels: x and y its top-left pixel, w by h pixels large.
struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  int Right() const { return x + w - 1; }  // the last column inside
  int Bottom() const { return y + h - 1; }  // the last row inside
  int CentreX() const { return x + (w - 1) / 2; }
  int CentreY() const { return y + (h - 1) / 2; }
  // Moves the left, top, right and bottom edges by the amounts.
  Rect Adjusted(int l, int t, int r, int b) const { return {x + l, y + t, w - l + r, h - t + b}; }
  Rect Translated(int dx, int dy) const { return {x + dx, y + dy, w, h}; }
  Rect Intersected(const Rect& o) const;
  bool IsEmpty() const { return w <= 0 || h <= 0; }
};

struct Point {
  int x = 0, y = 0;
};

// How much of a colour covers what lies below: 255 opaque, 0 nothing.
using Opacity = int;

// One pixel's colour covered by c at opacity a (0..255): each channel d + (c - d) * a / 255,
// rounded. Red and blue are worked out side by side in one word.
inline uint32_t Blend(uint32_t d, Colour c, int a) {
  if (a >= 255) return (c & 0xFFFFFFu) | 0xFF000000u;
  const uint32_t ua = static_cast<uint32_t>(a), ia = 255u - ua;
  // Each 16-bit lane holds at most 255 * 255 + 127, and v / 255 is (v + 1 + (v >> 8)) >> 8.
  uint32_t rb = (c & 0xFF00FFu) * ua + (d & 0xFF00FFu) * ia + 0x007F007Fu;
  rb = ((rb + 0x00010001u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  uint32_t g = ((c >> 8) & 0xFFu) * ua + ((d >> 8) & 0xFFu) * ia + 0x7Fu;
  g = ((g + 1u + (g >> 8)) >> 8) & 0xFFu;
  return 0xFF000000u | rb | g << 8;
}

// Fills the rectangle (clipped to the surface) with c at opacity a.
void FillRect(Surface& s, const Rect& r, Colour c, Opacity a = 255);
// A frame of the given width inside the rectangle's edges.
void FrameRect(Surface& s, const Rect& r, Colour c, int width = 1);
// Fills the polygon: every pixel whose centre lies inside it (even-odd rule).
void FillPolygon(Surface& s, std::initializer_list<Point> corners, Colour c);
// Its outline, one pixel wide, corner to corner and back to the first.
void OutlinePolygon(Surface& s, std::initializer_list<Point> corners, Colour c);
