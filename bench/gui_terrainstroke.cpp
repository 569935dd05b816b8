// A drag over 100 cells of a 256 x 256 map on the real map view, with the view's repaint: the
// terrain brush against the pencil over the same cells (at most twice as long), and a terrain
// fill of 10,000 cells (at most 50 ms).
#include <benchmark/benchmark.h>

#include "BenchApp.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>

#include "editing/MapCellsEdit.h"
#include "editing/TerrainBrush.h"
#include "mapeditor/MapView.h"
#include "mapeditor/PencilTool.h"
#include "mapeditor/TerrainBrushTool.h"
#include "mapeditor/ToolRegistry.h"
#include "script/Game.h"
#include "session/Dialogs.h"
#include "session/Editor.h"
#include "session/EditorState.h"
#include "session/Repaint.h"

namespace {

class NoDialogs : public Dialogs {
 public:
  void Message(const QString&, const QString&, Icon) override {}
  bool AskYesNo(const QString&, const QString&, Icon) override { return true; }
  bool AskOkCancel(const QString&, const QString&, Icon) override { return true; }
  std::optional<QString> Input(const QString&, const QString&, const QString&) override { return std::nullopt; }
  std::optional<int> Choose(const QString&, const QString&, const QStringList&, bool) override { return 0; }
  void Beep() override {}
};

// Grass (1) and path (2) in a full corner set of 32-pixel tiles: tile 1 + bits, bit k set for
// path at corner k; the view shows 32 x 24 cells.
struct Scene {
  QApplication& app = BenchApp();
  Game game;
  NoDialogs dialogs;
  Editor e{game, dialogs};
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  MapView* view = new MapView(e, window.get());
  // The scroll bars beside the view, where the view finds its offsets.
  QScrollBar* hscroll = MakeBar("HScroll1", Qt::Horizontal);
  QScrollBar* vscroll = MakeBar("VScroll1", Qt::Vertical);
  QScrollBar* MakeBar(const char* name, Qt::Orientation o) {
    auto* b = new QScrollBar(o, window.get());
    b->setObjectName(name);
    b->setRange(0, 256);
    return b;
  }

  Scene() {
    game.TilesetName = "b.tle";
    game.TileWidth = game.TileHeight = 32;
    game.TilesetTerrains.Terrains = {{"Gras", 0x40a040, 1}, {"Weg", 0xc0a060, 16}};
    for (int b = 0; b < 16; ++b) {
      game.Tiles.Add({static_cast<Integer>(b % 8 * 32), static_cast<Integer>(b / 8 * 32), static_cast<Integer>(b + 1)});
      TerrainTile t;
      for (int k = 0; k < 4; ++k) t.Corners[static_cast<size_t>(k)] = (b >> k & 1) ? 2 : 1;
      game.TilesetTerrains.Tiles[b + 1] = t;
    }
    game.TileFrames = game.Tiles;
    e.tilesetPicture = SolidSurface(256, 64, 0x336699);
    game.MapName = "b.map";
    game.MapWidth = game.MapHeight = 256;
    game.MapCells.Reset(256, 256);
    for (MapCell& c : game.MapCells.cells) c.Tile = 1;
    e.EditMode = kMapMode;
    view->resize(1024, 768);
    view->DrawMap();
  }
  void Send(QEvent::Type type, int column, int row, Qt::MouseButtons held) {
    const QPointF at((column - 1) * 32 + 16, (row - 1) * 32 + 16);
    QMouseEvent ev(type, at, QPointF(view->mapToGlobal(at.toPoint())), Qt::LeftButton, held, {});
    QApplication::sendEvent(view, &ev);
  }
  // Press, a move to each of 100 cells along a winding line, release.
  void Drag() {
    Send(QEvent::MouseButtonPress, 2, 3, Qt::LeftButton);
    for (int i = 1; i < 100; ++i) Send(QEvent::MouseMove, 2 + i % 30, 3 + i / 30 * 5 + (i / 3) % 4, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, 2 + 99 % 30, 3 + 99 / 30 * 5 + (99 / 3) % 4, Qt::NoButton);
  }
};

void BM_PencilDragOnTheView(benchmark::State& state) {
  Scene s;
  s.e.tools.mapTool = MapToolIndex<PencilTool>();
  Integer tile = 16;
  for (auto _ : state) {
    s.e.SelIndex = tile;
    s.Drag();
    tile = tile == 16 ? 1 : 16;
  }
}
BENCHMARK(BM_PencilDragOnTheView)->Unit(benchmark::kMicrosecond);

void BM_TerrainDragOnTheView(benchmark::State& state) {
  Scene s;
  s.e.tools.mapTool = MapToolIndex<TerrainBrushTool>();
  int terrain = 2;
  for (auto _ : state) {
    s.e.tools.terrain = terrain;
    s.Drag();
    terrain = terrain == 2 ? 1 : 2;
  }
}
BENCHMARK(BM_TerrainDragOnTheView)->Unit(benchmark::kMicrosecond);

void BM_TerrainFill10000CellsWithRepaint(benchmark::State& state) {
  Scene s;
  const std::vector<CellPos> area = CellRect(1, 1, 100, 100);
  int terrain = 2;
  for (auto _ : state) {
    auto fill = std::make_unique<MapCellsEdit>(MapLayer::Tiles, "Füllen");
    for (const StampCell& p : PaintTerrain(s.game, terrain, area)) fill->Set(s.game, p.X, p.Y, p.Tile);
    s.e.History.Record(std::move(fill));  // the after-edit repaint of the cells in view
    terrain = terrain == 2 ? 1 : 2;
  }
}
BENCHMARK(BM_TerrainFill10000CellsWithRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
