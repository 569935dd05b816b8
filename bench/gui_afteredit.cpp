// The repaint after one pencil dot on a 256 x 256 map of 32-pixel tiles with sprites, in a view
// of 1024 x 768: the part the dot's cell covers against the whole view.
#include <benchmark/benchmark.h>

#include "BenchApp.h"

#include <QApplication>
#include <QWidget>
#include <QStringList>
#include <memory>
#include <optional>
#include <random>

#include "editing/MapCellsEdit.h"
#include "mapeditor/MapView.h"
#include "script/Game.h"
#include "session/Dialogs.h"
#include "session/Editor.h"
#include "session/Repaint.h"

namespace {

// Times two ways of bringing the same view up to date. Scene builds its game data in memory and
// draws the view once, before the timed loop starts. One benchmark then records a one-cell edit in
// the editor's History on each pass, while the other calls DrawMap directly with nothing changed.
QApplication& App() { return BenchApp(); }

// Answers at once without opening a window, so no question can stall a timed run.
class NoDialogs : public Dialogs {
 public:
  void Message(const QString&, const QString&, Icon) override {}
  bool AskYesNo(const QString&, const QString&, Icon) override { return true; }
  bool AskOkCancel(const QString&, const QString&, Icon) override { return true; }
  std::optional<QString> Input(const QString&, const QString&, const QString&) override {
    return std::nullopt;
  }
  std::optional<int> Choose(const QString&, const QString&, const QStringList&, bool) override {
    return 0;
  }
  void Beep() override {}
};

// Member order matters: window comes after the editor, so it is destroyed first, while the editor
// its view was built on still exists.
struct Scene {
  QApplication& app = App();  // before any widget
  Game game;
  NoDialogs dialogs;
  Editor e{game, dialogs};
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  MapView* view = new MapView(e, window.get());

  Scene() {
    game.TilesetName = "b.tle";
    game.TileWidth = game.TileHeight = 32;
    // Tile numbers start at 1, row by row: i = 9 gives x 32, y 32, number 10.
    for (int i = 0; i < 64; ++i)
      game.Tiles.Add({static_cast<Integer>((i % 8) * 32), static_cast<Integer>((i / 8) * 32), static_cast<Integer>(i + 1)});
    game.TileFrames = game.Tiles;
    e.tilesetPicture = SolidSurface(256, 256, 0x336699);
    game.DoodadSetName = "b.doo";
    for (int i = 0; i < 8; ++i) game.Doodads.Add({0, 0, 96, 0, 96, 128, static_cast<Integer>(i + 1)});
    game.DoodadFrames = game.Doodads;
    e.doodadPicture = SolidSurface(192, 128, 0x884422);
    game.MapName = "b.map";
    game.MapWidth = game.MapHeight = 256;
    game.MapCells.Reset(256, 256);
    // The fixed seed gives both benchmarks the same map.
    std::mt19937 rng(7);
    for (size_t i = 0; i < game.MapCells.cells.size(); ++i) {
      game.MapCells.cells[i].Tile = static_cast<Integer>(1 + rng() % 64);
      if (i % 3 == 0) game.MapCells.cells[i].Doodad = static_cast<Integer>(1 + rng() % 8);
    }
    view->resize(1024, 768);
    view->DrawMap();
  }
};

void BM_DotRepaintsItsCells(benchmark::State& state) {
  Scene s;
  Integer t = 1;
  for (auto _ : state) {
    auto dot = std::make_unique<MapCellsEdit>(MapLayer::Tiles, "Stift");
    // Cycles through 1 to 64 (64 % 64 + 1 = 1), so from the second pass on each dot really changes
    // the cell.
    t = static_cast<Integer>(t % 64 + 1);
    dot->Set(s.game, 12, 9, t);
    s.e.History.Record(std::move(dot));
  }
}

void BM_DotRepaintsTheWholeView(benchmark::State& state) {
  Scene s;
  for (auto _ : state) s.view->DrawMap();
}

}  // namespace

BENCHMARK(BM_DotRepaintsItsCells)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DotRepaintsTheWholeView)->Unit(benchmark::kMicrosecond);
