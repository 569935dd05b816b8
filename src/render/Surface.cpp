// Drawing surfaces: image storage, picture loading and the raster operations.
#include "render/Surface.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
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

template <typename F>
void WithRop(Rop rop, F&& f) {
  switch (rop) {
    case Rop::SrcCopy: f(std::integral_constant<Rop, Rop::SrcCopy>{}); break;
    case Rop::SrcAnd: f(std::integral_constant<Rop, Rop::SrcAnd>{}); break;
    case Rop::SrcInvert: f(std::integral_constant<Rop, Rop::SrcInvert>{}); break;
    case Rop::NotSrcCopy: f(std::integral_constant<Rop, Rop::NotSrcCopy>{}); break;
  }
}

// Turns any decoded picture into opaque RGB32 colour values. An alpha channel is dropped, not
// blended: the bitmaps are read as plain colour values, as the raster operations need them.
QImage ToOpaqueRgb32(const QImage& in) {
  QImage img = in.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < img.height(); ++y) {
    auto* line = reinterpret_cast<uint32_t*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) line[x] |= kAlpha;
  }
  return img.convertToFormat(QImage::Format_RGB32);
}

uint32_t BackgroundValue(const QColor& c) { return c.rgb() | kAlpha; }

}  // namespace

void Surface::Resize(int w, int h) {
  if (w <= 0 || h <= 0) {
    Empty();
    return;
  }
  if (w == Width() && h == Height()) return;
  QImage next(w, h, QImage::Format_RGB32);
  next.fill(BackgroundValue(background));
  if (!image.isNull()) {
    const int cw = std::min(w, Width()), ch = std::min(h, Height());
    for (int y = 0; y < ch; ++y)
      std::memcpy(next.scanLine(y), image.constScanLine(y), static_cast<size_t>(cw) * 4);
  }
  image = std::move(next);
}

void Surface::Clear() {
  if (!image.isNull()) image.fill(BackgroundValue(background));
}

void Surface::Empty() { image = QImage(); }

Colour Surface::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return 0;
  return reinterpret_cast<const uint32_t*>(image.constScanLine(y))[x] & kRgb;
}

void Surface::SetPixel(int x, int y, Colour c) {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
  reinterpret_cast<uint32_t*>(image.scanLine(y))[x] = (c & kRgb) | kAlpha;
}

void Surface::Fill(int x, int y, int w, int h, Colour c) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, Width()), y1 = std::min(y + h, Height());
  const uint32_t v = (c & kRgb) | kAlpha;
  for (int yy = y0; yy < y1; ++yy) {
    auto* line = reinterpret_cast<uint32_t*>(image.scanLine(yy));
    std::fill(line + x0, line + std::max(x0, x1), v);
  }
}

Surface SolidSurface(int w, int h, Colour c) {
  Surface s;
  s.background = QColor::fromRgb(c);
  s.Resize(w, h);
  s.Clear();
  return s;
}

const Surface& Picture5() {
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

bool LoadPictureBytes(Surface& s, std::string_view bytes) {
  s.Empty();
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  QImage img = reader.read();
  if (img.isNull()) return false;
  s.image = ToOpaqueRgb32(img);
  return true;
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
  // Sharing the source image keeps its old pixels when dst is src and gets detached below.
  const QImage source = src.image;
  const int n = right - left;
  WithRop(rop, [&](auto r) {
    constexpr Rop R = decltype(r)::value;
    for (int j = top; j < bottom; ++j) {
      const auto* s = reinterpret_cast<const uint32_t*>(source.constScanLine(sy + j)) + sx + left;
      auto* d = reinterpret_cast<uint32_t*>(dst.image.scanLine(y + j)) + x + left;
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
  // Destination pixel i takes the source pixel under its centre; -1 marks one outside src.
  // The map is kept between calls: the map view makes thousands of small scaled copies.
  thread_local std::vector<int> col;
  const int n = i1 - i0;
  col.resize(static_cast<size_t>(n));
  for (int i = i0; i < i1; ++i) {
    const long long c = sx + (static_cast<long long>(2 * i + 1) * sw) / (2LL * w);
    col[static_cast<size_t>(i - i0)] = (c >= 0 && c < src.Width()) ? static_cast<int>(c) : -1;
  }
  const QImage source = src.image;
  WithRop(rop, [&](auto r) {
    constexpr Rop R = decltype(r)::value;
    for (int j = j0; j < j1; ++j) {
      const long long row = sy + (static_cast<long long>(2 * j + 1) * sh) / (2LL * h);
      if (row < 0 || row >= src.Height()) continue;
      const auto* s = reinterpret_cast<const uint32_t*>(source.constScanLine(static_cast<int>(row)));
      auto* d = reinterpret_cast<uint32_t*>(dst.image.scanLine(y + j)) + x + i0;
      ScaledRow<R>(d, s, col.data(), n);
    }
  });
}

void XorHighlight(Surface& dst, int x, int y, int w, int h, const Surface& pixelSource) {
  StretchBlt(dst, x, y, w, h, pixelSource, 0, 0, 1, 1, Rop::SrcInvert);
}
