// Drawing surfaces: an off-screen image with a background colour, and the block transfers
// with raster operations that all drawing uses.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>
#include <type_traits>
#include <vector>

// The four raster operations the editor uses, with their platform codes. They work bitwise
// on each pixel's 24-bit colour value.
enum class Rop : uint32_t {
  SrcCopy = 0x00CC0020,     // dst = src
  SrcAnd = 0x008800C6,      // dst = dst AND src
  SrcInvert = 0x00660046,   // dst = dst XOR src
  NotSrcCopy = 0x00330008,  // dst = NOT src
};
inline constexpr Rop SRCCOPY = Rop::SrcCopy;
inline constexpr Rop SRCAND = Rop::SrcAnd;
inline constexpr Rop SRCINVERT = Rop::SrcInvert;
inline constexpr Rop NOTSRCCOPY = Rop::NotSrcCopy;

// Colour values are 0xRRGGBB (no alpha).
using Colour = uint32_t;
// The colour of the main window's top-left pixel, the light colour the selection highlights
// XOR with.
inline constexpr Colour kWindowCornerColour = 0xF0F0F0;
// The colour of Picture5, the red highlight of doodad masks.
inline constexpr Colour kHighlightRed = 0xFF0000;

// A surface's background colour: a Colour, and never by mistake a toolkit's colour name (an
// enumeration value that would silently turn into a number).
struct BackgroundColour {
  Colour rgb = 0x000000;
  constexpr BackgroundColour(Colour c = 0x000000) : rgb(c) {}
  template <typename E>
    requires std::is_enum_v<E>
  BackgroundColour(E) = delete;
  constexpr operator Colour() const { return rgb; }
};

// A picture with a persistent off-screen image. The pixels are held row by row, each as
// 0xFFRRGGBB (opaque), so that a Qt image can show them in place; an empty surface has no
// pixels and size 0 x 0.
class Surface {
 public:
  BackgroundColour background;
  // Called by Refresh: a widget showing this surface repaints itself here.
  std::function<void()> onRefresh;

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool IsEmpty() const { return width_ == 0; }
  // Row y's pixels (0xFFRRGGBB), Width() of them; y must lie inside the picture.
  uint32_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_); }
  const uint32_t* Row(int y) const {
    return pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
  }
  // Bytes from one row to the next.
  int Stride() const { return width_ * 4; }
  // Same size and the same colour in every pixel.
  bool operator==(const Surface& o) const {
    return width_ == o.width_ && height_ == o.height_ && pixels_ == o.pixels_;
  }

  // New size; what was drawn stays at the top-left, new area gets the background colour.
  // A size of 0 in either direction empties the surface.
  void Resize(int w, int h);
  // Fills the whole image with the background colour.
  void Clear();
  // Drops the picture (size 0 x 0).
  void Empty();
  // Shows the off-screen image (the widget showing it repaints).
  void Refresh() const {
    if (onRefresh) onRefresh();
  }

  // Colour value of one pixel; 0 outside the image.
  Colour Pixel(int x, int y) const;
  void SetPixel(int x, int y, Colour c);
  // Fills a rectangle (clipped to the image) with one colour.
  void Fill(int x, int y, int w, int h, Colour c);

 private:
  std::vector<uint32_t> pixels_;
  int width_ = 0, height_ = 0;
};

// A surface of w by h pixels filled with one colour.
Surface SolidSurface(int w, int h, Colour c);
// Picture5: 5 by 5 pixels of red.
const Surface& RedHighlight();
// A single pixel in the main window's corner colour, the source of the colour highlight.
const Surface& WindowCornerPixel();

// Loads a .bmp or .jpg file (the format is taken from the file's content) into s, which takes
// the picture's size. An empty path empties s and succeeds. A file that cannot be read or
// decoded empties s and returns false.
bool LoadPicture(Surface& s, const std::filesystem::path& file);
// The same for a picture file's bytes. Drawing decodes no picture formats itself: this is
// defined by the program's picture loader (the desktop's is Qt's, in qtsurface), so that every
// program sees the pixels its platform's loader gives. An alpha channel is dropped, not
// blended.
bool LoadPictureBytes(Surface& s, std::string_view bytes);
// The same for an asset name of the game below root (resolved case-insensitively and confined
// to the game folder). "" empties s and succeeds.
bool LoadPictureAsset(Surface& s, const std::filesystem::path& root, std::string_view name);

// Copies the w by h rectangle at (sx, sy) of src to (x, y) of dst with the raster operation.
// Only pixels inside both images take part: destination pixels whose source lies outside src
// stay as they are. src may be dst itself (the source is read as it was before the copy).
void BitBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, Rop rop);
// Copies the sw by sh rectangle at (sx, sy) of src, scaled to w by h (nearest pixel), to (x, y)
// of dst with the raster operation. Non-positive sizes draw nothing. Clipping as for BitBlt.
void StretchBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy,
                int sw, int sh, Rop rop);
// Colour highlight: XOR the rectangle with the colour of one source pixel stretched over it.
// Doing it twice restores the pixels.
void XorHighlight(Surface& dst, int x, int y, int w, int h, const Surface& pixelSource);
