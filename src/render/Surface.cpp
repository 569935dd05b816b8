// Drawing surfaces: image storage, picture loading and the raster operations.
#include "render/Surface.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <string>
#include <vector>

#include "gamedata/SafeFile.h"


namespace {

constexpr uint32_t kAlpha = 0xFF000000u;
constexpr uint32_t kRgb = 0x00FFFFFFu;

template <Rop R>
inline uint32_t Combine(uint32_t d, uint32_t s) {
  if constexpr (R == Rop::SrcCopy) return s | kAlpha;
  if constexpr (R == Rop::SrcAnd) return (d & s) | kAlpha;
  if constexpr (R == Rop::SrcInvert) return ((d ^ s) & kRgb) | kAlpha;
  if constexpr (R == Rop::NotSrcCopy) return (~s & kRgb) | kAlpha;
  return d;
}

// One row of a plain copy.
template <Rop R>
void Row(uint32_t* d, const uint32_t* s, int n) {
  for (int i = 0; i < n; ++i) d[i] = Combine<R>(d[i], s[i]);
}

// One row of a scaled copy: col[i] is the source column of destination pixel i, -1 outside.
template <Rop R>
void ScaledRow(uint32_t* d, const uint32_t* s, const int* col, int n) {
  for (int i = 0; i < n; ++i)
    if (col[i] >= 0) d[i] = Combine<R>(d[i], s[col[i]]);
}

// The same where every source column lies inside the source: s[offset[i]].
template <Rop R>
void InsideRow(uint32_t* d, const uint32_t* s, const int* offset, int n) {
  for (int i = 0; i < n; ++i) d[i] = Combine<R>(d[i], s[offset[i]]);
}

template <typename F>
void WithRop(Rop rop, F&& f) {
  switch (rop) {
    case Rop::SrcCopy: f(std::integral_constant<Rop, Rop::SrcCopy>{}); break;
    case Rop::SrcAnd: f(std::integral_constant<Rop, Rop::SrcAnd>{}); break;
    case Rop::SrcInvert: f(std::integral_constant<Rop, Rop::SrcInvert>{}); break;
    case Rop::NotSrcCopy: f(std::integral_constant<Rop, Rop::NotSrcCopy>{}); break;
  }
}

uint32_t Opaque(Colour c) { return (c & kRgb) | kAlpha; }

// The rows of a source that is also the destination, as they were before the copy.
const uint32_t* SourceRows(const Surface& src, const Surface& dst, int sy, int rows,
                           std::vector<uint32_t>& copy) {
  if (&src != &dst) return src.Row(sy);
  copy.assign(src.Row(sy), src.Row(sy) + static_cast<size_t>(rows) * static_cast<size_t>(src.Width()));
  return copy.data();
}

// floor((2i + 1) * s / (2d)) for i = first, first + 1, ...: the source pixel under the centre
// of each destination pixel, stepped on without a division for each.
class CentreSteps {
 public:
  CentreSteps(int first, int s, int d) : den_(2LL * d) {
    const long long num = (2LL * first + 1) * s;
    q_ = num / den_;
    r_ = num % den_;
    dq_ = (2LL * s) / den_;
    dr_ = (2LL * s) % den_;
  }
  long long Next() {
    const long long v = q_;
    q_ += dq_;
    r_ += dr_;
    if (r_ >= den_) {
      r_ -= den_;
      ++q_;
    }
    return v;
  }

 private:
  long long den_, q_, r_, dq_, dr_;
};

// The source offsets of destination pixels first, first + 1, ... (count of them) when d pixels
// take s: kept for the last sizes asked, as the map view asks for the same few thousands of
// times (the divisions that start the steps cost more than a small copy).
class CentreOffsets {
 public:
  const int* Get(int first, int count, int s, int d) {
    if (first != first_ || count != count_ || s != s_ || d != d_ || offsets_.empty()) {
      offsets_.resize(static_cast<size_t>(count));
      CentreSteps steps(first, s, d);
      for (int k = 0; k < count; ++k)
        offsets_[static_cast<size_t>(k)] = static_cast<int>(steps.Next());  // below s
      first_ = first, count_ = count, s_ = s, d_ = d;
    }
    return offsets_.data();
  }

 private:
  int first_ = 0, count_ = 0, s_ = 0, d_ = 0;
  std::vector<int> offsets_;
};

}  // namespace

void Surface::Resize(int w, int h) {
  if (w <= 0 || h <= 0) {
    Empty();
    return;
  }
  if (w == width_ && h == height_) return;
  std::vector<uint32_t> next(static_cast<size_t>(w) * static_cast<size_t>(h), Opaque(background));
  const int cw = std::min(w, width_), ch = std::min(h, height_);
  for (int y = 0; y < ch; ++y)
    std::memcpy(next.data() + static_cast<size_t>(y) * static_cast<size_t>(w), Row(y),
                static_cast<size_t>(cw) * 4);
  pixels_ = std::move(next);
  width_ = w;
  height_ = h;
}

void Surface::Clear() { Fill(0, 0, width_, height_, background); }

void Surface::Empty() {
  pixels_ = {};
  width_ = height_ = 0;
}

Colour Surface::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return 0;
  return Row(y)[x] & kRgb;
}

void Surface::SetPixel(int x, int y, Colour c) {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
  Row(y)[x] = Opaque(c);
}

void Surface::Fill(int x, int y, int w, int h, Colour c) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, Width()), y1 = std::min(y + h, Height());
  if (x0 >= x1 || y0 >= y1) return;
  // One row filled pixel by pixel, the others copied from it (copying runs many times faster
  // than storing one value at a time).
  const uint32_t v = Opaque(c);
  const size_t n = static_cast<size_t>(x1 - x0);
  std::fill_n(Row(y0) + x0, n, v);
  for (int yy = y0 + 1; yy < y1; ++yy) std::memcpy(Row(yy) + x0, Row(y0) + x0, n * 4);
}

Surface SolidSurface(int w, int h, Colour c) {
  Surface s;
  s.background = c & kRgb;
  s.Resize(w, h);
  s.Clear();
  return s;
}

const Surface& RedHighlight() {
  static const Surface s = SolidSurface(5, 5, kHighlightRed);
  return s;
}

const Surface& WindowCornerPixel() {
  static const Surface s = SolidSurface(1, 1, kWindowCornerColour);
  return s;
}

bool LoadPicture(Surface& s, const std::filesystem::path& file) {
  s.Empty();
  if (file.empty()) return true;
  // Read by its bytes, not through a QString path: a name on disk that is no UTF-8 (Windows-1252
  // bytes) would not survive the conversion.
  std::string bytes;
  if (!ReadWholeFile(file, bytes)) return false;
  return LoadPictureBytes(s, bytes);
}

void BitBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, Rop rop) {
  if (w <= 0 || h <= 0 || dst.IsEmpty() || src.IsEmpty()) return;
  // Clip the rectangle so that both its destination and its source lie inside the images.
  int left = 0, top = 0, right = w, bottom = h;  // offsets within the rectangle
  left = std::max({left, -x, -sx});
  top = std::max({top, -y, -sy});
  right = std::min({right, dst.Width() - x, src.Width() - sx});
  bottom = std::min({bottom, dst.Height() - y, src.Height() - sy});
  if (left >= right || top >= bottom) return;
  thread_local std::vector<uint32_t> copy;
  const uint32_t* source = SourceRows(src, dst, sy + top, bottom - top, copy);
  const size_t sw = static_cast<size_t>(src.Width());
  const int n = right - left;
  WithRop(rop, [&](auto r) {
    constexpr Rop R = decltype(r)::value;
    for (int j = top; j < bottom; ++j) {
      const uint32_t* s = source + static_cast<size_t>(j - top) * sw + sx + left;
      uint32_t* d = dst.Row(y + j) + x + left;
      if constexpr (R == Rop::SrcCopy)
        std::memcpy(d, s, static_cast<size_t>(n) * 4);
      else
        Row<R>(d, s, n);
    }
  });
}

void StretchBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy,
                int sw, int sh, Rop rop) {
  if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0 || dst.IsEmpty() || src.IsEmpty()) return;
  if (w == sw && h == sh) {
    BitBlt(dst, x, y, w, h, src, sx, sy, rop);
    return;
  }
  const int i0 = std::max(0, -x), i1 = std::min(w, dst.Width() - x);
  const int j0 = std::max(0, -y), j1 = std::min(h, dst.Height() - y);
  if (i0 >= i1 || j0 >= j1) return;
  // Destination pixel i takes the source pixel under its centre: sx plus its offset.
  thread_local CentreOffsets across, down;
  const int n = i1 - i0;
  const int* offset = across.Get(i0, n, sw, w);
  const int* rowOffset = down.Get(j0, j1 - j0, sh, h);
  // Offsets grow from left to right: when the first and last land inside src, all do.
  const bool inside = sx >= 0 && static_cast<long long>(sx) + offset[n - 1] < src.Width();
  thread_local std::vector<int> col;  // otherwise the source columns, -1 outside src
  if (!inside) {
    col.resize(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
      const long long c = static_cast<long long>(sx) + offset[k];
      col[static_cast<size_t>(k)] = (c >= 0 && c < src.Width()) ? static_cast<int>(c) : -1;
    }
  }
  // A source that is also the destination is read as it was before the copy.
  thread_local std::vector<uint32_t> copy;
  const uint32_t* source = SourceRows(src, dst, 0, src.Height(), copy);
  const size_t srcW = static_cast<size_t>(src.Width());
  WithRop(rop, [&](auto r) {
    constexpr Rop R = decltype(r)::value;
    for (int j = j0; j < j1; ++j) {
      const long long row = static_cast<long long>(sy) + rowOffset[j - j0];
      if (row < 0 || row >= src.Height()) continue;
      const uint32_t* s = source + static_cast<size_t>(row) * srcW;
      uint32_t* d = dst.Row(y + j) + x + i0;
      if (inside)
        InsideRow<R>(d, s + sx, offset, n);
      else
        ScaledRow<R>(d, s, col.data(), n);
    }
  });
}

void XorHighlight(Surface& dst, int x, int y, int w, int h, const Surface& pixelSource) {
  StretchBlt(dst, x, y, w, h, pixelSource, 0, 0, 1, 1, Rop::SrcInvert);
}
