// Small maps, tilesets and doodad sets made in code for the map view's pixel checks.
#pragma once
#include "gamedata/GameData.h"
#include "render/DrawMap.h"
#include "render/EventMarkers.h"
#include "render/Surface.h"

struct MapFixture {
  GameData g;
  Surface tilesetPicture, doodadPicture, fittedMarkers;
  Grid<uint8_t> mask;
  bool selectionActive = false;
  ViewPicture picture = ViewPicture::Map;
  float zoom = 1;
  int selected = 0;

  // A tileset of solid tiles of tw by th pixels laid out in one row; tile k has colours[k-1].
  void Tileset(int tw, int th, const std::vector<Colour>& colours) {
    g.TilesetName = "test.tle";
    g.TileWidth = static_cast<Integer>(tw);
    g.TileHeight = static_cast<Integer>(th);
    g.Tiles.Clear();
    tilesetPicture = SolidSurface(tw * static_cast<int>(colours.size()), th, 0);
    for (size_t i = 0; i < colours.size(); ++i) {
      const int x = static_cast<int>(i) * tw;
      g.Tiles.Add(Tile{static_cast<Integer>(x), 0, static_cast<Integer>(i + 1)});
      tilesetPicture.Fill(x, 0, tw, th, colours[i]);
    }
    g.TileFrames = g.Tiles;
  }
  // A map of w by h cells, all showing tile.
  void Map(int w, int h, int tile = 1) {
    g.MapName = "test.map";
    g.MapWidth = static_cast<Integer>(w);
    g.MapHeight = static_cast<Integer>(h);
    g.MapCells.Reset(w, h);
    for (auto& c : g.MapCells.cells) c.Tile = static_cast<Integer>(tile);
    g.EventCells.Reset(w, h);
    for (auto& c : g.EventCells.cells) c.Walkable = true;
    mask.Reset(w, h);
  }
  // Adds a doodad whose picture and mask are made by the callers' pixel functions: picture at
  // (x, 0), mask right beside it; returns its number.
  int AddDoodad(int w, int h, Colour (*picture)(int, int), bool (*opaque)(int, int)) {
    const int x = doodadPicture.IsEmpty() ? 0 : doodadPicture.Width();
    Surface next = SolidSurface(x + 2 * w, std::max(h, doodadPicture.Height()), 0);
    if (!doodadPicture.IsEmpty()) BitBlt(next, 0, 0, doodadPicture.Width(), doodadPicture.Height(), doodadPicture, 0, 0, SRCCOPY);
    for (int yy = 0; yy < h; ++yy)
      for (int xx = 0; xx < w; ++xx) {
        const bool o = opaque(xx, yy);
        next.SetPixel(x + xx, yy, o ? picture(xx, yy) : 0x000000);
        next.SetPixel(x + w + xx, yy, o ? 0x000000 : 0xFFFFFF);
      }
    doodadPicture = next;
    g.DoodadSetName = "test.doo";
    const int n = g.Doodads.Count() + 1;
    g.Doodads.Add(Doodad{static_cast<Integer>(x), 0, static_cast<Integer>(x + w), 0,
                         static_cast<Integer>(w), static_cast<Integer>(h), static_cast<Integer>(n)});
    g.DoodadFrames = g.Doodads;
    return n;
  }
  void Markers() { FitEventMarkerStrip(MakeEventMarkerStrip(), fittedMarkers, g.TileWidth, g.TileHeight); }

  MapViewInput Input(int hs = 0, int vs = 0) const {
    MapViewInput in{g, tilesetPicture, doodadPicture, fittedMarkers, picture, zoom, selected};
    in.SelectionActive = selectionActive;
    in.SelectionMask = &mask;
    in.hs = hs;
    in.vs = vs;
    return in;
  }
  Surface Render(int w, int h, int hs = 0, int vs = 0) const {
    Surface view;
    view.Resize(w, h);
    RenderMapView(Input(hs, vs), view);
    return view;
  }
};
