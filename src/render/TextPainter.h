// The game screen's text: letters of the one scene font, each rasterised once per size and
// kept, measured, broken into lines and drawn in a colour onto a surface.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "render/Shapes.h"
#include "render/Surface.h"

// The letters of a text as Unicode code points.
using Letters = std::u32string;
// The game's Windows-1252 text as letters.
Letters LettersOf(std::string_view cp1252);

// A size of the font: its height in pixels (the em square), and whether it is drawn bold
// (thickened by one pixel, the same one font file for both).
struct TextStyle {
  int pixels = 16;
  bool bold = false;
};

// Where a text stands in its rectangle.
enum class Align { Left, Centre, Right };

class TextPainter {
 public:
  // Pixels above the base line, the height of a line's letters, and from one base line to the
  // next.
  int Ascent(TextStyle st);
  int Height(TextStyle st);
  int LineSpacing(TextStyle st);
  // The width of the text's letters side by side.
  int Advance(std::u32string_view text, TextStyle st);
  // The text cut at the end with "…" so that it fits width (the whole text when it fits).
  Letters Elided(std::u32string_view text, TextStyle st, int width);
  // Lines wider than width are broken between words; a word wider than width stays whole.
  std::vector<Letters> Wrapped(const std::vector<std::string>& cp1252Lines, TextStyle st, int width);

  // Draws the text with its base line at y, starting at x, only inside clip.
  void Draw(Surface& s, int x, int y, std::u32string_view text, Colour c, TextStyle st, const Rect& clip);
  // The text in the rectangle, centred upright, placed across by align, clipped to nothing but
  // the surface.
  void DrawIn(Surface& s, const Rect& r, Align align, std::u32string_view text, Colour c, TextStyle st);
  // The same with a dark rim of one pixel around the letters, readable on any ground.
  void DrawRimmedIn(Surface& s, const Rect& r, Align align, std::u32string_view text, Colour c,
                    TextStyle st);

  // False when the font could not be read; text then draws nothing and measures 0, and
  // error says why.
  bool Ready(std::string* error = nullptr);

 private:
  struct Glyph {
    int left = 0, top = 0, w = 0, h = 0;  // the bitmap's place from the pen on the base line
    int advance = 0;
    std::vector<uint8_t> coverage;
    // The rim: the letter's coverage spread by one pixel in the four directions, one pixel
    // larger on each side (made when first asked for).
    std::vector<uint8_t> rim;
  };
  struct Metrics {
    float scale = 0;
    int ascent = 0, descent = 0, gap = 0;
  };
  const Glyph& GlyphOf(char32_t letter, TextStyle st);
  const std::vector<uint8_t>& RimOf(Glyph& g);
  const Metrics& MetricsOf(TextStyle st);
  void DrawCoverage(Surface& s, int x, int y, int w, int h, const uint8_t* cov, Colour c, const Rect& clip);
  int Baseline(const Rect& r, TextStyle st);
  int StartX(const Rect& r, Align align, int advance);

  std::unordered_map<uint64_t, Glyph> glyphs_;
  std::unordered_map<int, Metrics> metrics_;
};
