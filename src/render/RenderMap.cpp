// The whole map as one picture.
#include "render/RenderMap.h"

#include <algorithm>
#include <cmath>

#include "gamedata/Animation.h"
#include "gamedata/AssetFiles.h"
#include "gamedata/EditorState.h"
#include "render/DrawMap.h"
#include "render/EventMarkers.h"
#include "render/Surface.h"

namespace {

int Scaled(long long n, float zoom) {
  const float v = static_cast<float>(n) * zoom;
  return static_cast<int>(std::clamp(std::nearbyint(static_cast<double>(v)), -2e9, 2e9));
}

std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

}  // namespace

QSize WholeMapSize(const GameData& g, float zoom) {
  const int MW = g.MapWidth, MH = g.MapHeight, TW = g.TileWidth, TH = g.TileHeight;
  if (MW <= 0 || MH <= 0 || TW <= 0 || TH <= 0 || !(zoom > 0)) return {0, 0};
  // Cells are placed at rounded positions with rounded sizes, so the last one may end a pixel
  // beyond the rounded size of the whole.
  const int w = std::max(Scaled(1LL * MW * TW, zoom), Scaled(1LL * (MW - 1) * TW, zoom) + Scaled(TW, zoom));
  const int h = std::max(Scaled(1LL * MH * TH, zoom), Scaled(1LL * (MH - 1) * TH, zoom) + Scaled(TH, zoom));
  return {w, h};
}

QImage RenderWholeMap(GameData& g, std::string_view mapName, const RenderOptions& options,
                      std::string& error) {
  if (!LoadMap(g, mapName, true)) {
    error = "cannot load map " + Quoted(mapName) + " with its tileset and doodad set";
    return {};
  }
  if (!options.eventMap.empty() && !LoadEventMap(g, options.eventMap, false)) {
    error = "cannot load event map " + Quoted(options.eventMap);
    return {};
  }
  Surface tiles, doodads, markers;
  if (!LoadPictureAsset(tiles, g.GameRoot, g.TilesetBitmap)) {
    error = "cannot load the tileset bitmap " + Quoted(g.TilesetBitmap);
    return {};
  }
  if (!LoadPictureAsset(doodads, g.GameRoot, g.DoodadBitmap)) {
    error = "cannot load the doodad bitmap " + Quoted(g.DoodadBitmap);
    return {};
  }
  FitEventMarkerStrip(MakeEventMarkerStrip(), markers, g.TileWidth, g.TileHeight);
  for (int i = 0; i < options.ticks; ++i) AdvanceAnimation(g);

  g.EditMode = options.eventMap.empty() ? kMapMode : kEventMode;
  g.Zoom = options.zoom;
  const QSize size = WholeMapSize(g, options.zoom);
  if (size.isEmpty()) {
    error = "the map has no cells or its tileset no tile size";
    return {};
  }
  if (static_cast<long long>(size.width()) * size.height() > kMaxRenderPixels) {
    error = "the picture would be " + std::to_string(size.width()) + " x " +
            std::to_string(size.height()) + " pixels, more than the tool draws";
    return {};
  }
  MapViewInput in{g, tiles, doodads, markers};
  return RenderMapView(in, size.width(), size.height());
}
