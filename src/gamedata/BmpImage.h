// Pictures of the game's BMP files as plain pixels, for cutting pieces out of one bitmap into
// another without a graphics library.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct BmpImage {
  int Width = 0, Height = 0;
  std::vector<uint8_t> Bgr;  // rows top to bottom, three bytes (blue, green, red) a pixel

  BmpImage() = default;
  BmpImage(int width, int height);
  uint8_t* At(int x, int y) { return Bgr.data() + (static_cast<size_t>(y) * Width + x) * 3; }
  const uint8_t* At(int x, int y) const { return Bgr.data() + (static_cast<size_t>(y) * Width + x) * 3; }
};

// Reads an uncompressed BMP of 24 or 32 bits a pixel (bottom-up or top-down). False with the
// reason in German for anything else, and image unchanged.
bool DecodeBmp(std::string_view bytes, BmpImage& image, std::string& error);
// The bytes of a bottom-up 24-bit BMP.
std::string EncodeBmp(const BmpImage& image);
// Copies the w by h pixels at (x, y) of from to (toX, toY) of to; the parts outside either
// picture are left out.
void CopyPixels(const BmpImage& from, int x, int y, int w, int h, BmpImage& to, int toX, int toY);
