// The whole map as one picture.
#include "render/RenderMap.h"

#include <algorithm>
#include <cmath>

#include "gamedata/Animation.h"
#include "gamedata/AssetFiles.h"
#include "gamedata/Encoding.h"
#include "gamedata/SafeFile.h"
#include "render/DrawMap.h"
#include "render/EventMarkers.h"
#include "render/PngWriter.h"
#include "render/Surface.h"

namespace {

// Rounds to the nearest whole pixel, a half to the even neighbour in the default rounding mode: 3
// * 0.5 = 1.5 and 5 * 0.5 = 2.5 both give 2. The clamp keeps the cast to int defined for huge
// products.
int Scaled(long long n, float zoom) {
  const float v = static_cast<float>(n) * zoom;
  return static_cast<int>(std::clamp(std::nearbyint(static_cast<double>(v)), -2e9, 2e9));
}

std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

}  // namespace

PixelSize WholeMapSize(const GameData& g, float zoom) {
  const int MW = g.MapWidth, MH = g.MapHeight, TW = g.TileWidth, TH = g.TileHeight;
  // Written as !(zoom > 0) so that a NaN zoom gives 0 x 0 too; zoom <= 0 would let it through.
  if (MW <= 0 || MH <= 0 || TW <= 0 || TH <= 0 || !(zoom > 0)) return {0, 0};
  // Cells are placed at rounded positions with rounded sizes, so the last one may end a pixel
  // beyond the rounded size of the whole.
  const int w = std::max(Scaled(1LL * MW * TW, zoom), Scaled(1LL * (MW - 1) * TW, zoom) + Scaled(TW, zoom));
  // Two rows of 3-pixel tiles at zoom 0.5 come to 3 pixels as a whole, but the second row starts
  // at 1.5, rounded to 2, and is 2 high, so the height is 4.
  const int h = std::max(Scaled(1LL * MH * TH, zoom), Scaled(1LL * (MH - 1) * TH, zoom) + Scaled(TH, zoom));
  return {w, h};
}

namespace {

// What drawing the whole map needs once it is loaded.
struct Loaded {
  Surface tiles, doodads, markers;
  ViewPicture picture = ViewPicture::Map;
  PixelSize size;
};

// Loads what RenderWholeMap draws and works out the picture's size.
bool LoadForRendering(GameData& g, std::string_view mapName, const RenderOptions& options,
                      Loaded& l, std::string& error) {
  // Has to come first: the steps below take the bitmap names and the tile size from g.
  if (!LoadMap(g, mapName, true)) {
    error = "cannot load map " + Quoted(mapName) + " with its tileset and doodad set";
    return false;
  }
  if (!options.eventMap.empty() && !LoadEventMap(g, options.eventMap, false)) {
    error = "cannot load event map " + Quoted(options.eventMap);
    return false;
  }
  // An empty bitmap name succeeds with an empty surface, so only a named picture that cannot be
  // read or decoded ends the rendering.
  if (!LoadPictureAsset(l.tiles, g.GameRoot, g.TilesetBitmap)) {
    error = "cannot load the tileset bitmap " + Quoted(g.TilesetBitmap);
    return false;
  }
  if (!LoadPictureAsset(l.doodads, g.GameRoot, g.DoodadBitmap)) {
    error = "cannot load the doodad bitmap " + Quoted(g.DoodadBitmap);
    return false;
  }
  FitEventMarkerStrip(MakeEventMarkerStrip(), l.markers, g.TileWidth, g.TileHeight);
  for (int i = 0; i < options.ticks; ++i) AdvanceAnimation(g);

  l.picture = options.eventMap.empty() ? ViewPicture::Map : ViewPicture::Events;
  l.size = WholeMapSize(g, options.zoom);
  if (l.size.IsEmpty()) {
    error = "the map has no cells or its tileset no tile size";
    return false;
  }
  return true;
}

std::string SizeText(const PixelSize& s) {
  return std::to_string(s.w) + " x " + std::to_string(s.h) + " pixels";
}

}  // namespace

Surface RenderWholeMap(GameData& g, std::string_view mapName, const RenderOptions& options,
                      std::string& error) {
  Loaded l;
  if (!LoadForRendering(g, mapName, options, l, error)) return {};
  // Multiplied as long long, since 65536 x 65536 already exceeds an int. Exactly 16384 x 16384
  // still passes.
  if (static_cast<long long>(l.size.w) * l.size.h > kMaxRenderPixels) {
    error = "the picture would be " + SizeText(l.size) + ", more than is drawn in one piece";
    return {};
  }
  MapViewInput in{g, l.tiles, l.doodads, l.markers, l.picture, options.zoom};
  return RenderMapView(in, l.size.w, l.size.h);
}

bool RenderWholeMapPng(GameData& g, std::string_view mapName, const RenderOptions& options,
                       const std::filesystem::path& out, std::string& error, int bandRows) {
  Loaded l;
  if (!LoadForRendering(g, mapName, options, l, error)) return false;
  const int w = l.size.w, h = l.size.h;
  if (w > PngWriter::kMaxWidth) {
    error = "the picture would be " + SizeText(l.size) + ", wider than " +
            std::to_string(PngWriter::kMaxWidth) + " pixels";
    return false;
  }
  if (bandRows <= 0) bandRows = PngWriter::BandRows(w);
  bandRows = std::min(bandRows, h);

  const std::string outName = Quoted(FsNameToText(out.string()));
  // Declared after l and before png: on an early return png goes first, and its destructor waits
  // for the compressors still running while the pictures and the file exist.
  AtomicFile file;
  PngWriter png;
  if (!file.Open(out) || !png.Begin(file, w, h)) {
    error = "cannot write " + outName + ": " + (file.Error().empty() ? png.Error() : file.Error());
    return false;
  }
  // The bands are drawn on the compressors' threads, each into a band the compressor keeps.
  const MapViewInput in{g, l.tiles, l.doodads, l.markers, l.picture, options.zoom};
  // Holds in by value because each queued band keeps its own copy of draw, which can outlive this
  // local on an early return. Every call then moves the origin in a copy of its own, as several
  // bands are drawn at once.
  const auto draw = [in](Surface& band, int top) {
    MapViewInput at = in;
    at.originY = top;
    RenderMapView(at, band);
  };
  // A picture 1024 wide and 1200 high gets bands of 512 rows by default, at 0, 512 and 1024, the
  // last cut to 176 rows. WriteRows may return before its rows are drawn, so a failure can show up
  // in a later call or in End.
  for (int top = 0; top < h; top += bandRows) {
    if (!png.WriteRows(std::min(bandRows, h - top), draw)) {
      error = "cannot write " + outName + ": " + png.Error();
      return false;
    }
  }
  // End waits for all bands and writes the closing chunks, so Commit replaces out only with a
  // complete picture.
  if (!png.End() || !file.Commit()) {
    error = "cannot write " + outName + ": " + (png.Error().empty() ? file.Error() : png.Error());
    return false;
  }
  return true;
}
