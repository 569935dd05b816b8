// The whole map as one picture, drawn by the map view's own routine: what zarvenia-tool
// render writes.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "gamedata/GameData.h"
#include "render/Surface.h"

// A picture's size in pixels.
struct PixelSize {
  int w = 0, h = 0;
  bool IsEmpty() const { return w <= 0 || h <= 0; }
  bool operator==(const PixelSize&) const = default;
};

struct RenderOptions {
  float zoom = 1;
  std::string eventMap;  // "" for map mode; else the event map drawn over the map, as event mode shows it
  int ticks = 0;         // animation steps taken after loading
};

// Largest picture drawn into memory at once by RenderWholeMap (a 16384 by 16384 picture takes
// 1 GiB); RenderWholeMapPng draws in bands and takes any size a PNG can hold.
inline constexpr long long kMaxRenderPixels = 16384LL * 16384LL;

// Size in pixels of the whole map at a zoom: the right and bottom edge of its last cell.
// 0 x 0 when there is nothing to draw.
PixelSize WholeMapSize(const GameData& g, float zoom);

// Loads the map with its tileset, doodad set and their bitmaps into g (and the event map,
// keeping that map), takes the animation steps and draws the whole map at the zoom. On failure
// the surface is empty and error says why.
Surface RenderWholeMap(GameData& g, std::string_view mapName, const RenderOptions& options,
                      std::string& error);

// The same, written to the PNG file out (replaced atomically): the picture is drawn and written
// in bands of rows, so memory stays small whatever its size, and the bands are compressed on
// every core. bandRows 0 picks bands of PngWriter::BandRows. False with the reason in error;
// out is then left as it was.
bool RenderWholeMapPng(GameData& g, std::string_view mapName, const RenderOptions& options,
                       const std::filesystem::path& out, std::string& error, int bandRows = 0);
