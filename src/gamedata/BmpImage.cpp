// BMP pictures as plain pixels.
#include "gamedata/BmpImage.h"

#include <algorithm>

namespace {

// Turns BMP bytes into unpadded pixels and back, and copies clipped rectangles between pictures.
// U32 and U16 do not check bounds, so DecodeBmp tests for the 54 header bytes before it calls
// them. It then checks format, dimensions and length, and fills a local picture that replaces the
// caller's once everything has passed.
uint32_t U32(std::string_view b, size_t at) {
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
         uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t U16(std::string_view b, size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }

void Put16(std::string& out, uint32_t v) {
  out.push_back(char(v & 255));
  out.push_back(char(v >> 8 & 255));
}
void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

}  // namespace

BmpImage::BmpImage(int width, int height)
    : Width(width), Height(height), Bgr(static_cast<size_t>(width) * height * 3, 0) {}

bool DecodeBmp(std::string_view b, BmpImage& image, std::string& error) {
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') {
    error = "Das ist keine BMP-Datei.";
    return false;
  }
  const uint32_t offset = U32(b, 10), header = U32(b, 14);
  const int32_t width = int32_t(U32(b, 18)), rawHeight = int32_t(U32(b, 22));
  const uint16_t bits = U16(b, 28);
  const uint32_t compression = U32(b, 30);
  if (header < 40 || (bits != 24 && bits != 32) || (compression != 0 && !(compression == 3 && bits == 32))) {
    error = "Die BMP-Datei ist nicht unkomprimiert mit 24 oder 32 Bit je Bildpunkt.";
    return false;
  }
  const bool topDown = rawHeight < 0;
  // Widened before the sign changes, since the lowest 32-bit value has no positive counterpart.
  const int64_t height = topDown ? -int64_t(rawHeight) : rawHeight;
  if (width <= 0 || height <= 0 || width > 32768 || height > 32768) {
    error = "Die BMP-Datei hat eine unmögliche Größe.";
    return false;
  }
  // Stored rows are padded to a multiple of four bytes: 5 pixels of 24 bits take 15 bytes, so row
  // is 16.
  const size_t bpp = bits / 8, row = (size_t(width) * bpp + 3) & ~size_t(3);
  // The offset test comes first so that the subtraction cannot wrap; width is above 0 by now, so
  // row is never 0. The last row needs its padding too.
  if (offset > b.size() || (b.size() - offset) / row < size_t(height)) {
    error = "Die BMP-Datei ist zu kurz.";
    return false;
  }
  BmpImage img(width, int(height));
  for (int y = 0; y < img.Height; ++y) {
    // In a bottom-up file of height 3, y = 0 reads stored row 2.
    const size_t src = offset + row * size_t(topDown ? y : img.Height - 1 - y);
    // Three bytes are copied even when bpp is 4, which drops the fourth.
    for (int x = 0; x < img.Width; ++x) std::copy_n(b.data() + src + size_t(x) * bpp, 3, img.At(x, y));
  }
  image = std::move(img);
  return true;
}

std::string EncodeBmp(const BmpImage& image) {
  const uint32_t row = (uint32_t(image.Width) * 3 + 3) & ~3u, size = row * uint32_t(image.Height);
  std::string out = "BM";
  Put32(out, 54 + size);
  Put32(out, 0);
  Put32(out, 54);
  Put32(out, 40);
  Put32(out, uint32_t(image.Width));
  Put32(out, uint32_t(image.Height));
  Put16(out, 1);
  Put16(out, 24);
  Put32(out, 0);
  Put32(out, size);
  Put32(out, 2835);
  Put32(out, 2835);
  Put32(out, 0);
  Put32(out, 0);
  // The height was written as a positive number, which means bottom row first.
  for (int y = image.Height - 1; y >= 0; --y) {
    out.append(reinterpret_cast<const char*>(image.At(0, y)), size_t(image.Width) * 3);
    out.append(row - uint32_t(image.Width) * 3, '\0');
  }
  return out;
}

void CopyPixels(const BmpImage& from, int x, int y, int w, int h, BmpImage& to, int toX, int toY) {
  for (int dy = 0; dy < h; ++dy)
    for (int dx = 0; dx < w; ++dx) {
      const int sx = x + dx, sy = y + dy, tx = toX + dx, ty = toY + dy;
      // Skipping single pixels keeps the rest aligned: with x = -1 and toX = 0, source column 0
      // still lands in target column 1.
      if (sx < 0 || sy < 0 || sx >= from.Width || sy >= from.Height) continue;
      if (tx < 0 || ty < 0 || tx >= to.Width || ty >= to.Height) continue;
      std::copy_n(from.At(sx, sy), 3, to.At(tx, ty));
    }
}
