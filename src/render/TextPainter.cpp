// The game screen's text on stb_truetype: glyphs rasterised once per size, then only copied.
#include "render/TextPainter.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>

#include "gamedata/Encoding.h"
#include "render/SceneFont.h"

namespace {

constexpr char32_t kEllipsis = U'\u2026';

// Bit 0 holds bold, bits 1 to 23 the size and the bits from 24 up the letter, so different styles
// of a letter get separate cache entries. A bold 'A' (65) at 16 pixels is 65 << 24 | 33.
uint64_t Key(char32_t letter, TextStyle st) {
  return static_cast<uint64_t>(letter) << 24 | static_cast<uint64_t>(st.pixels & 0x7FFFFF) << 1 |
         (st.bold ? 1u : 0u);
}

}  // namespace

Letters LettersOf(std::string_view cp1252) {
  // Every byte is one letter.
  Letters out(cp1252.size(), U'\0');
  // The cast matters where char is signed: bytes from 0x80 up would otherwise arrive as negative
  // numbers.
  for (size_t i = 0; i < cp1252.size(); ++i) out[i] = Cp1252ToCodePoint(static_cast<unsigned char>(cp1252[i]));
  return out;
}

bool TextPainter::Ready(std::string* error) { return SceneFont(error) != nullptr; }

const TextPainter::Metrics& TextPainter::MetricsOf(TextStyle st) {
  // Bold is left out of the key because it only thickens letters sideways; both weights share one
  // entry. Without a font the zeros of a default Metrics are kept, so everything measures 0.
  const int key = st.pixels;
  auto it = metrics_.find(key);
  if (it != metrics_.end()) return it->second;
  Metrics m;
  if (const stbtt_fontinfo* f = SceneFont()) {
    m.scale = stbtt_ScaleForMappingEmToPixels(f, static_cast<float>(st.pixels));
    int a = 0, d = 0, g = 0;
    stbtt_GetFontVMetrics(f, &a, &d, &g);
    m.ascent = static_cast<int>(std::ceil(a * m.scale));
    // stb_truetype gives the descent as a negative number below the base line, hence the sign
    // change. Ascent and descent are both rounded up so that the line's height doesn't cut into
    // them.
    m.descent = static_cast<int>(std::ceil(-d * m.scale));
    m.gap = static_cast<int>(std::lround(g * m.scale));
  }
  return metrics_.emplace(key, m).first->second;
}

int TextPainter::Ascent(TextStyle st) { return MetricsOf(st).ascent; }
int TextPainter::Height(TextStyle st) {
  const Metrics& m = MetricsOf(st);
  return m.ascent + m.descent;
}
int TextPainter::LineSpacing(TextStyle st) {
  const Metrics& m = MetricsOf(st);
  return m.ascent + m.descent + m.gap;
}

// Rasterises on the first request and answers from the map afterwards. The returned reference
// survives later insertions, since unordered_map doesn't move its elements when it grows. Without
// a font an empty glyph of advance 0 is stored. A letter the font lacks gets index 0, the font's
// own missing-glyph shape.
const TextPainter::Glyph& TextPainter::GlyphOf(char32_t letter, TextStyle st) {
  const uint64_t key = Key(letter, st);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  Glyph g;
  const stbtt_fontinfo* f = SceneFont();
  const float scale = MetricsOf(st).scale;
  if (f && scale > 0) {
    const int index = stbtt_FindGlyphIndex(f, static_cast<int>(letter));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(f, index, &advance, &bearing);
    g.advance = static_cast<int>(std::lround(advance * scale));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box is relative to the pen with y growing downwards, so y0 is negative for letters that
    // rise above the base line.
    stbtt_GetGlyphBitmapBox(f, index, scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    // A space has an empty box: it keeps w = 0 and no coverage, but still has its advance.
    if (w > 0 && h > 0) {
      std::vector<uint8_t> plain(static_cast<size_t>(w) * static_cast<size_t>(h));
      stbtt_MakeGlyphBitmap(f, plain.data(), w, h, w, scale, scale, index);
      g.left = x0;
      g.top = y0;
      g.h = h;
      if (st.bold) {
        // Thickened: each pixel adds the coverage of its left neighbour, so that a stem grows
        // by a whole pixel.
        g.w = w + 1;
        g.coverage.assign(static_cast<size_t>(g.w) * static_cast<size_t>(h), 0);
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < g.w; ++x) {
            // A row of 0, 200, 100 becomes 0, 200, 255, 100: the third sum, 300, is capped to fit
            // a byte.
            const int here = x < w ? plain[static_cast<size_t>(y * w + x)] : 0;
            const int left = x > 0 ? plain[static_cast<size_t>(y * w + x - 1)] : 0;
            g.coverage[static_cast<size_t>(y * g.w + x)] = static_cast<uint8_t>(std::min(255, here + left));
          }
      } else {
        g.w = w;
        g.coverage = std::move(plain);
      }
    }
    // Outside the bitmap block, so that a bold space widens by one pixel like the other letters.
    if (st.bold) ++g.advance;
  }
  return glyphs_.emplace(key, std::move(g)).first->second;
}

const std::vector<uint8_t>& TextPainter::RimOf(Glyph& g) {
  // An empty rim means not made yet; blank glyphs have none and return here every time.
  if (!g.rim.empty() || g.w == 0) return g.rim;
  const int w = g.w + 2, h = g.h + 2;
  g.rim.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  const auto at = [&](int x, int y) -> int {
    return x < 0 || y < 0 || x >= g.w || y >= g.h ? 0 : g.coverage[static_cast<size_t>(y * g.w + x)];
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // (x, y) of the rim is (x - 1, y - 1) of the letter.
      const int gx = x - 1, gy = y - 1;
      // The pixel's own coverage is not counted: a lone pixel of 200 yields a plus shape with an
      // empty middle, which the letter drawn on top fills.
      const int v = std::max({at(gx - 1, gy), at(gx + 1, gy), at(gx, gy - 1), at(gx, gy + 1)});
      g.rim[static_cast<size_t>(y * w + x)] = static_cast<uint8_t>(v);
    }
  return g.rim;
}

int TextPainter::Advance(std::u32string_view text, TextStyle st) {
  int a = 0;
  for (char32_t c : text) a += GlyphOf(c, st).advance;
  return a;
}

// Room for the ellipsis is reserved before each letter is accepted. With letters of 10, an
// ellipsis of 12 and a width of 45, three letters fit (30 + 12 = 42) and a fourth would need 52.
// If even the ellipsis is too wide, the result is empty.
Letters TextPainter::Elided(std::u32string_view text, TextStyle st, int width) {
  if (Advance(text, st) <= width) return Letters(text);
  const int ellipsis = GlyphOf(kEllipsis, st).advance;
  int a = 0;
  size_t n = 0;
  for (; n < text.size(); ++n) {
    const int next = GlyphOf(text[n], st).advance;
    if (a + next + ellipsis > width) break;
    a += next;
  }
  Letters out(text.substr(0, n));
  if (ellipsis <= width) out.push_back(kEllipsis);
  return out;
}

std::vector<Letters> TextPainter::Wrapped(const std::vector<std::string>& cp1252Lines, TextStyle st, int width) {
  std::vector<Letters> out;
  const int space = GlyphOf(U' ', st).advance;
  for (const std::string& line : cp1252Lines) {
    const Letters letters = LettersOf(line);
    Letters current;
    int currentWidth = 0;
    bool first = true;
    size_t at = 0;
    for (;;) {
      // With no further space, find returns npos and min turns it into the length, which ends the
      // loop below. Two spaces in a row give an empty word between them, so the doubled space is
      // kept when the line isn't broken there.
      const size_t end = std::min(letters.find(U' ', at), letters.size());
      const std::u32string_view word = std::u32string_view(letters).substr(at, end - at);
      const int w = Advance(word, st);
      // The space counts towards the width only when the word joins the line; at a break it is
      // dropped. Words of 30 and 20 with a space of 5 break at width 50. An empty current is never
      // put out here, so leading spaces make no blank line.
      if (!first && currentWidth + space + w > width && !current.empty()) {
        out.push_back(std::move(current));
        current = Letters(word);
        currentWidth = w;
      } else {
        if (!first) {
          current.push_back(U' ');
          currentWidth += space;
        }
        current += word;
        currentWidth += w;
      }
      first = false;
      if (end >= letters.size()) break;
      at = end + 1;
    }
    // Runs once for each input line, so an empty one still yields an empty line.
    out.push_back(std::move(current));
  }
  return out;
}

void TextPainter::DrawCoverage(Surface& s, int x, int y, int w, int h, const uint8_t* cov, Colour c,
                               const Rect& clip) {
  // Including the bitmap's own box keeps the reads inside cov, just as the surface's bounds keep
  // the writes inside the picture.
  const Rect k = Rect{x, y, w, h}.Intersected(clip).Intersected({0, 0, s.Width(), s.Height()});
  for (int yy = k.y; yy < k.y + k.h; ++yy) {
    uint32_t* row = s.Row(yy);
    const uint8_t* line = cov + static_cast<size_t>(yy - y) * static_cast<size_t>(w) - x;
    for (int xx = k.x; xx < k.x + k.w; ++xx)
      if (const int a = line[xx]) row[xx] = Blend(row[xx], c, a);
  }
}

void TextPainter::Draw(Surface& s, int x, int y, std::u32string_view text, Colour c, TextStyle st,
                       const Rect& clip) {
  for (char32_t letter : text) {
    const Glyph& g = GlyphOf(letter, st);
    if (g.w > 0) DrawCoverage(s, x + g.left, y + g.top, g.w, g.h, g.coverage.data(), c, clip);
    // Advances are whole pixels and no kerning is applied, so the pen ends exactly Advance()
    // further on.
    x += g.advance;
  }
}

// For y = 10, h = 30, a height of 20 and an ascent of 15, the base line is 10 + 5 + 15 = 30.
int TextPainter::Baseline(const Rect& r, TextStyle st) { return r.y + (r.h - Height(st)) / 2 + Ascent(st); }

int TextPainter::StartX(const Rect& r, Align align, int advance) {
  switch (align) {
    case Align::Left: return r.x;
    // A text wider than the rectangle gets a negative offset and sticks out on both sides.
    case Align::Centre: return r.x + (r.w - advance) / 2;
    case Align::Right: return r.x + r.w - advance;
  }
  return r.x;
}

void TextPainter::DrawIn(Surface& s, const Rect& r, Align align, std::u32string_view text, Colour c,
                         TextStyle st) {
  Draw(s, StartX(r, align, Advance(text, st)), Baseline(r, st), text, c, st, {0, 0, s.Width(), s.Height()});
}

void TextPainter::DrawRimmedIn(Surface& s, const Rect& r, Align align, std::u32string_view text, Colour c,
                               TextStyle st) {
  // Advance must run before the loop below: it puts every letter's glyph into the map, and the
  // lookup there doesn't check for a missing one.
  const int x0 = StartX(r, align, Advance(text, st)), y = Baseline(r, st);
  const Rect all{0, 0, s.Width(), s.Height()};
  int x = x0;
  for (char32_t letter : text) {
    Glyph& g = glyphs_.find(Key(letter, st))->second;  // made by Advance above
    if (g.w > 0) DrawCoverage(s, x + g.left - 1, y + g.top - 1, g.w + 2, g.h + 2, RimOf(g).data(), 0x000000, all);
    x += g.advance;
  }
  // The letters go on in a second pass, after all the rims, so that no rim darkens the letter
  // before it.
  Draw(s, x0, y, text, c, st, all);
}
