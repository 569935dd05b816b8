// The web engine's picture loader: the export writes every picture as PNG with the desktop
// loader's pixels, and stb_image reads it back here.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#include <climits>

#include "render/Surface.h"

bool LoadPictureBytes(Surface& s, std::string_view bytes) {
  s.Empty();
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) return false;
  int w = 0, h = 0, channels = 0;
  stbi_uc* rgba = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                        static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!rgba) return false;
  s.Resize(w, h);
  // Opaque colour values, as the desktop's loader gives them: an alpha channel is dropped.
  for (int y = 0; y < h; ++y) {
    uint32_t* row = s.Row(y);
    const stbi_uc* p = rgba + static_cast<size_t>(y) * static_cast<size_t>(w) * 4;
    for (int x = 0; x < w; ++x, p += 4)
      row[x] = 0xFF000000u | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
  }
  stbi_image_free(rgba);
  return true;
}
