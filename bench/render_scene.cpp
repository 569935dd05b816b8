// Drawing one 640 x 480 frame of the sample village with 50 figures, 20 damage numbers and a
// message box (at most 0.5 ms), against the map view's own DrawMap of the same view.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <filesystem>
#include <string>

#include "gamedata/AssetFiles.h"
#include "render/DrawMap.h"
#include "render/DrawScene.h"
#include "render/EventMarkers.h"
#include "script/Game.h"

namespace {

QGuiApplication& App() {
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(argc, argv);
  return app;
}

// The sample village loaded as the game loads it, the camera in its middle.
struct Village {
  Game g;
  Scene s;
  Village() {
    g.GameRoot = std::filesystem::path(ZV_SOURCE_DIR) / "games" / "zarvenia";
    if (!LoadMap(g, "karten\\eichenau.map", true) || !LoadEventMap(g, "karten\\eichenau.evn", false) ||
        !LoadCharacters(g) || !LoadItems(g) || !LoadDoodadSet(g, "doodads\\figuren.doo", CharDoodadSet))
      std::abort();
    s.World = &g;
    s.ShowMap = true;
    s.MapPixelWidth = g.MapWidth * g.TileWidth;
    s.MapPixelHeight = g.MapHeight * g.TileHeight;
    s.CameraX = s.MapPixelWidth / 2 - 320;
    s.CameraY = s.MapPixelHeight / 2 - 240;
  }
  // 50 figures spread over the view, row by row; 20 numbers; a message of three lines.
  void Crowd() {
    for (int i = 0; i < 50; ++i) {
      SceneFigure f;
      f.Picture = 1 + i % std::max(1, g.CharDoodadCount());
      f.BaseX = s.CameraX + 16 + (i % 10) * 64;
      f.BaseY = s.CameraY + 48 + (i / 10) * 90;
      f.IsPlayer = i == 0;
      f.NpcIndex = i;
      s.Figures.push_back(f);
    }
    for (int i = 0; i < 20; ++i)
      s.Popups.push_back({i % 2 ? "+12" : "-7", i % 2 == 1, s.CameraX + 30 + i * 30, s.CameraY + 100 + (i % 5) * 40});
    s.Dialog.Kind = WaitKind::Message;
    s.Dialog.Lines = {"Willkommen in Eichenau, Alrik! B\xFCrgermeister Gotthold",
                      "erwartet dich am Marktplatz. Die Quelle ist versiegt, und",
                      "die W\xF6lfe heulen im Dunkelwald."};
    s.Dialog.PageCount = 1;
  }
};

void BM_DrawSceneVillage(benchmark::State& state) {
  App();
  Village v;
  v.Crowd();
  SceneCanvas canvas;
  DrawScene(v.s, canvas);  // the pictures are loaded once, as in the window
  for (auto _ : state) {
    const Surface& frame = DrawScene(v.s, canvas);
    benchmark::DoNotOptimize(frame.Row(0));
  }
  state.SetLabel("50 figures, 20 numbers, a message");
}

void BM_DrawSceneMapOnly(benchmark::State& state) {
  App();
  Village v;
  SceneCanvas canvas;
  DrawScene(v.s, canvas);
  for (auto _ : state) {
    const Surface& frame = DrawScene(v.s, canvas);
    benchmark::DoNotOptimize(frame.Row(0));
  }
}

// The map view's routine on the same 640 x 480 view (whole cells, as the editor scrolls).
void BM_DrawMapSameView(benchmark::State& state) {
  App();
  Village v;
  Surface tiles, doodads, markers, view;
  LoadPictureAsset(tiles, v.g.GameRoot, v.g.TilesetBitmap);
  LoadPictureAsset(doodads, v.g.GameRoot, v.g.DoodadBitmap);
  FitEventMarkerStrip(MakeEventMarkerStrip(), markers, v.g.TileWidth, v.g.TileHeight);
  view.Resize(640, 480);
  MapViewInput in{v.g, tiles, doodads, markers};
  in.hs = v.s.CameraX / v.g.TileWidth;
  in.vs = v.s.CameraY / v.g.TileHeight;
  for (auto _ : state) {
    RenderMapView(in, view);
    benchmark::DoNotOptimize(view.Row(0));
  }
}

}  // namespace

BENCHMARK(BM_DrawSceneVillage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawSceneMapOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawMapSameView)->Unit(benchmark::kMicrosecond);
