// The dock "Tileset": the whole bitmap of the current set with its entries.
#include "panels/TilesetSheet.h"

#include "panels/TerrainList.h"

#include <QComboBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "editing/EditGroup.h"
#include "editing/EntryEdits.h"
#include "editing/ReplaceEntry.h"
#include "editing/TerrainEdits.h"
#include "gamedata/Text.h"
#include "qtsurface/SurfaceImage.h"
#include "render/GridLines.h"
#include "script/Game.h"
#include "session/Editor.h"
#include "session/EditorState.h"
#include "session/GridStep.h"
#include "session/RepaintTurn.h"

namespace {

// Yellow frames tiles and doodad pictures, red frames doodad masks, and cyan takes the place of
// yellow on the selected entry.
const QColor kOutline(255, 255, 0), kMaskOutline(255, 0, 0), kSelected(0, 255, 255);

}  // namespace

// Puts zoom, canvas and terrain list into the dock. The canvas paints the bitmap and turns the
// mouse into selections and edits; the editor's events then lead back to Redraw, which updates the
// terrain list and the canvas size.
TilesetSheet::TilesetSheet(Editor& e, QWidget* parent)
    : QDockWidget(QStringLiteral("Tileset"), parent), e_(e) {
  setObjectName("TilesetSheet");
  setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable |
              QDockWidget::DockWidgetClosable);
  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(2, 2, 2, 2);
  zoomChoice = new QComboBox(body);
  zoomChoice->setObjectName("SheetZoom");
  // The zoom is stored as the item's data and read from there, so the label is only for show.
  for (int z = 1; z <= 4; ++z) zoomChoice->addItem(QStringLiteral("%1x").arg(z), z);
  zoomChoice->setToolTip(QStringLiteral("Zoom des Tilesets"));
  layout->addWidget(zoomChoice);
  scrollArea = new QScrollArea(body);
  scrollArea->setObjectName("SheetScroll");
  canvas = new SheetCanvas(e, scrollArea);
  canvas->setObjectName("SheetCanvas");
  scrollArea->setWidget(canvas);
  // The canvas keeps the size Redraw gives it, and the area scrolls when that is larger than the
  // dock.
  scrollArea->setWidgetResizable(false);
  layout->addWidget(scrollArea, 1);
  terrainList = new TerrainList(e, body);
  layout->addWidget(terrainList);
  setWidget(body);
  // Connected only after the items were added: the first item changes the index, and Redraw needs
  // the canvas and the terrain list to exist.
  connect(zoomChoice, &QComboBox::currentIndexChanged, this, [this] {
    canvas->zoom = zoomChoice->currentData().toInt();
    Redraw();
  });
  // The sheet shows what the map view shows: it follows every repaint of the view.
  connect(&e.events, &EditorEvents::viewChanged, this, [this] { Redraw(); });
  connect(&e.events, &EditorEvents::palettesChanged, this, [this] { Redraw(); });
  connect(&e.events, &EditorEvents::panelsChanged, this, [this] { Redraw(); });
  Redraw();
}

void TilesetSheet::Redraw() {
  // The terrains are edited in tileset mode only.
  terrainList->setVisible(e_.EditMode == kTilesetMode);
  // Runs while the list is hidden too, so the chosen terrain keeps up with the set.
  terrainList->Refresh();
  const Surface& bmp = canvas->ShowsDoodads() ? e_.doodadPicture : e_.tilesetPicture;
  // A bitmap of 256 x 128 at 3x makes the canvas 768 x 384. An empty one still gets at least one
  // pixel a side.
  canvas->resize(std::max(bmp.Width(), 1) * canvas->zoom, std::max(bmp.Height(), 1) * canvas->zoom);
  canvas->update();
}

SheetCanvas::SheetCanvas(Editor& e, QWidget* parent) : QWidget(parent), e_(e) {
  setMouseTracking(false);
}

// In map mode the sheet follows the tool: doodads while they are being painted, tiles otherwise.
bool SheetCanvas::ShowsDoodads() const {
  return e_.EditMode == kDoodadMode || (e_.EditMode == kMapMode && e_.tools.paintingDoodads);
}

// Takes a point in bitmap pixels, not scaled ones, and gives the entry's number or 0. Where
// entries overlap the lowest number wins, and a doodad is hit by its picture or its mask.
int SheetCanvas::EntryAt(QPoint p) const {
  const Game& g = e_.game;
  if (ShowsDoodads()) {
    for (int i = 1; i <= g.DoodadCount(); ++i) {
      const Doodad& d = g.Doodads[i];
      if (QRect(d.X, d.Y, d.Width, d.Height).contains(p) ||
          QRect(d.MaskX, d.MaskY, d.Width, d.Height).contains(p))
        return i;
    }
    return 0;
  }
  for (int i = 1; i <= g.TileCount(); ++i)
    if (QRect(g.Tiles[i].X, g.Tiles[i].Y, g.TileWidth, g.TileHeight).contains(p)) return i;
  return 0;
}

// Governs both drawing the corners and what a click does. The mode is tested because the open flag
// can stay set when the user leaves tileset mode.
bool SheetCanvas::EditsTerrains() const {
  return e_.EditMode == kTilesetMode && e_.tools.terrainsOpen && !TrimSpaces(e_.game.TilesetName).empty();
}

void SheetCanvas::DrawTerrainCorners(QPainter& p) const {
  const Game& g = e_.game;
  const TerrainSet& set = g.TilesetTerrains;
  const int z = zoom, w = g.TileWidth * z, h = g.TileHeight * z;
  // Under two pixels a side there is no room for separate corners.
  if (w < 2 || h < 2) return;
  for (const auto& [n, t] : set.Tiles) {
    // The set can hold corners for a number that has no tile at the moment.
    if (!g.Tiles.Valid(n)) continue;
    const int x = g.Tiles[n].X * z, y = g.Tiles[n].Y * z;
    for (int k = 0; k < 4; ++k) {
      const int c = t.Corners[static_cast<size_t>(k)];
      // Terrains count from 1, so anything outside the set, 0 for no terrain included, is skipped
      // before c - 1 is used as an index.
      if (c < 1 || c > set.Count()) continue;
      QColor colour = QColor::fromRgb(set.Terrains[static_cast<size_t>(c - 1)].Colour);
      // Half transparent, so the bitmap stays visible beneath.
      colour.setAlpha(150);
      // A square a third of the tile in its corner.
      const int qw = std::max(w / 3, 1), qh = std::max(h / 3, 1);
      // A tile 32 wide at 1x gets squares of 10, the right ones starting 22 in from its left edge.
      const int qx = (k == TopRight || k == BottomRight) ? x + w - qw : x;
      const int qy = (k == BottomRight || k == BottomLeft) ? y + h - qh : y;
      p.fillRect(QRect(qx, qy, qw, qh), colour);
    }
  }
}

// Finds the tile under the point, then the quarter of it that was hit. Terrain 0 clears the
// corner.
void SheetCanvas::SetCorner(QPoint at, int terrain) {
  Game& g = e_.game;
  const int n = EntryAt(at);
  if (n < 1 || g.TileWidth < 1 || g.TileHeight < 1) return;
  // The offset is doubled rather than the size halved, so odd sizes lose nothing: at width 5,
  // offset 2 is left (4 < 5) and 3 is right. At width 32, 15 is left and 16 is right.
  const bool right = (at.x() - g.Tiles[n].X) * 2 >= g.TileWidth, low = (at.y() - g.Tiles[n].Y) * 2 >= g.TileHeight;
  const int corner = low ? (right ? BottomRight : BottomLeft) : (right ? TopRight : TopLeft);
  auto edit = ReplaceTerrains(g, WithCorner(g.TilesetTerrains, n, corner, terrain), "Geländeecke");
  // No command means there is nothing to record.
  if (!edit) return;
  // The push repaints the view, and the sheet follows the view's repaint.
  e_.History.Push(std::move(edit), g);
}

void SheetCanvas::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  const Game& g = e_.game;
  const bool doodads = ShowsDoodads();
  const Surface& bmp = doodads ? e_.doodadPicture : e_.tilesetPicture;
  // Without a bitmap the canvas stays black, and no frames are drawn.
  if (bmp.IsEmpty()) return;
  const int z = zoom;
  Surface shown;
  // Scaling and grid work on a copy; the editor's picture is left alone. The grid's step is
  // multiplied by the zoom to match.
  SetSurfaceImage(shown, SurfaceImage(bmp).scaled(bmp.Width() * z, bmp.Height() * z));
  if (e_.viewOptions.grid) {
    const GridStep step = CurrentGridStep(e_);
    if (step.w >= 1 && step.h >= 1)
      DrawGridLines(shown, step.w * z, step.h * z, 0, 0, shown.Width(), shown.Height());
  }
  p.drawImage(0, 0, SurfaceImage(shown));
  QFont f = p.font();
  f.setPixelSize(9);
  p.setFont(f);
  const auto outline = [&](const QRect& r, const QColor& c, int n, bool selected) {
    // An entry without a size gets neither frame nor number.
    if (r.width() <= 0 || r.height() <= 0) return;
    // `drawRect` covers one pixel more than its width, hence the -1: an entry of 16 at 2x fills
    // pixels 0 to 31 and does not run into its neighbour.
    const QRect onScreen(r.x() * z, r.y() * z, r.width() * z - 1, r.height() * z - 1);
    p.setPen(selected ? kSelected : c);
    p.setBrush(Qt::NoBrush);
    p.drawRect(onScreen);
    p.drawText(onScreen.adjusted(2, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop, QString::number(n));
  };
  if (doodads) {
    for (int i = 1; i <= g.DoodadCount(); ++i) {
      const Doodad& d = g.Doodads[i];
      // The mask comes first, so the picture's frame stays visible where both lie on the same
      // place, as they do on a freshly cut doodad.
      outline(QRect(d.MaskX, d.MaskY, d.Width, d.Height), kMaskOutline, i, false);
      outline(QRect(d.X, d.Y, d.Width, d.Height), kOutline, i, i == e_.SelIndex);
    }
  } else {
    // Drawn before the frames, so that outlines and numbers lie on top of the colours.
    if (EditsTerrains()) DrawTerrainCorners(p);
    for (int i = 1; i <= g.TileCount(); ++i)
      outline(QRect(g.Tiles[i].X, g.Tiles[i].Y, g.TileWidth, g.TileHeight), kOutline, i,
              i == e_.SelIndex);
  }
}

QPoint SheetCanvas::BitmapPoint(QPointF pos) const {
  // Rounds down, not towards zero, because a drag can leave the canvas: at 2x, -1 becomes -1,
  // where a plain cast would give 0.
  return {static_cast<int>(std::floor(pos.x() / zoom)), static_cast<int>(std::floor(pos.y() / zoom))};
}

// The rectangle between the press and this point, whichever way the drag went. Both end pixels
// belong to it, hence the + 1: a drag that stays on one pixel is 1 wide.
QRect SheetCanvas::Dragged(QPoint to) const {
  int x0 = std::min(from_.x(), to.x()), y0 = std::min(from_.y(), to.y());
  int x1 = std::max(from_.x(), to.x()) + 1, y1 = std::max(from_.y(), to.y()) + 1;
  if (e_.viewOptions.snap) {
    // Tiles snap to the tile size, doodads to the current grid step.
    const GridStep step = e_.EditMode == kTilesetMode || !ShowsDoodads()
                              ? GridStep{e_.game.TileWidth, e_.game.TileHeight}
                              : CurrentGridStep(e_);
    x0 = SnapDown(x0, step.w);
    y0 = SnapDown(y0, step.h);
    // With step 16, a drag from 20 to 40 starts at 16 and its end 41 snaps to 48, so it is 32
    // wide. From 20 to 22 the end 23 would snap back to 16; the minimum of one step makes it 32.
    x1 = std::max(SnapNearest(x1, step.w), x0 + std::max(step.w, 1));
    y1 = std::max(SnapNearest(y1, step.h), y0 + std::max(step.h, 1));
  }
  return QRect(x0, y0, x1 - x0, y1 - y0);
}

void SheetCanvas::mousePressEvent(QMouseEvent* ev) {
  ev->accept();
  if (e_.Refreshing) return;
  // With the terrain list open a click gives a corner the chosen terrain, a right-click clears it.
  if (EditsTerrains() && (ev->button() == Qt::LeftButton || ev->button() == Qt::RightButton)) {
    const int terrain = ev->button() == Qt::RightButton ? 0 : e_.tools.cornerTerrain;
    // A left click with no terrain chosen does nothing; passing its 0 on would clear the corner.
    // These clicks never set pressed_, so move and release ignore them.
    if (terrain > 0 || ev->button() == Qt::RightButton) SetCorner(BitmapPoint(ev->position()), terrain);
    return;
  }
  if (ev->button() != Qt::LeftButton) return;
  pressed_ = true;
  moved_ = false;
  from_ = BitmapPoint(ev->position());
  // Ctrl counts at the press only; pressing or releasing it during the drag changes nothing. In
  // map mode nothing can be cut.
  cutting_ = (ev->modifiers() & Qt::ControlModifier) &&
             (e_.EditMode == kTilesetMode || e_.EditMode == kDoodadMode);
}

void SheetCanvas::mouseMoveEvent(QMouseEvent* ev) {
  ev->accept();
  if (!pressed_) return;
  const QPoint at = BitmapPoint(ev->position());
  // Compared in bitmap pixels, so at 4x a small tremble within one pixel is still a click. Once
  // set it stays set, even if the mouse returns to its start.
  if (at != from_) moved_ = true;
  // Dragging sets the selected entry's rectangle as it goes; a cut waits for the release.
  if (moved_ && !cutting_ && (e_.EditMode == kTilesetMode || e_.EditMode == kDoodadMode))
    SetSelectedRect(Dragged(at), true);
}

void SheetCanvas::mouseReleaseEvent(QMouseEvent* ev) {
  ev->accept();
  if (!pressed_ || ev->button() != Qt::LeftButton) return;
  pressed_ = false;
  const QPoint at = BitmapPoint(ev->position());
  if (cutting_) {
    CutNewEntry(Dragged(at));
  } else if (!moved_) {
    Select(EntryAt(at));
  } else if (e_.EditMode == kTilesetMode || e_.EditMode == kDoodadMode) {
    // Sets the final rectangle once more; if the last move already did, nothing is pushed.
    SetSelectedRect(Dragged(at), true);
  }
  // The moves of a drag merge into one step, and without this the next drag would join them.
  e_.History.CloseStep();  // the drag is over
  cutting_ = moved_ = false;
}

void SheetCanvas::Select(int n) {
  // A click beside all entries keeps the selection.
  if (n < 1) return;
  const Game& g = e_.game;
  // In map mode an entry can be selected only with a map loaded.
  if (e_.EditMode == kMapMode && TrimSpaces(g.MapName).empty()) return;
  e_.SelIndex = static_cast<Integer>(n);
  {
    RefreshingGuard guard(e_);
    // The guard's block ends before the view is repainted.
    e_.refreshPanels(true);
  }
  RepaintView(e_);
}

void SheetCanvas::SetSelectedRect(const QRect& r, bool merge) {
  Game& g = e_.game;
  RepaintTurn turn(e_);  // the panel's boxes show the new rectangle before the view is drawn
  if (e_.EditMode == kTilesetMode) {
    if (!g.Tiles.Valid(e_.SelIndex)) return;
    Tile t = g.Tiles[e_.SelIndex];
    // A tile takes only the position; its size belongs to the whole tileset, so the width and
    // height of the drag are not used.
    t.X = static_cast<Integer>(r.x());
    t.Y = static_cast<Integer>(r.y());
    // With snapping, many mouse moves give the same rectangle; these push nothing.
    if (t == g.Tiles[e_.SelIndex]) return;
    e_.History.Push(ReplaceTile(e_.SelIndex, t, "Tile-Position"), g, merge);
  } else {
    if (!g.Doodads.Valid(e_.SelIndex)) return;
    Doodad d = g.Doodads[e_.SelIndex];
    // The drag moves either the mask or the picture, but width and height belong to both, so
    // resizing one resizes the other.
    const bool mask = e_.tools.editingDoodadMask;
    (mask ? d.MaskX : d.X) = static_cast<Integer>(r.x());
    (mask ? d.MaskY : d.Y) = static_cast<Integer>(r.y());
    d.Width = static_cast<Integer>(r.width());
    d.Height = static_cast<Integer>(r.height());
    if (d == g.Doodads[e_.SelIndex]) return;
    e_.History.Push(ReplaceDoodad(MapDoodads, e_.SelIndex, d, "Doodad-Rechteck"), g, merge);
  }
  AfterChange();
}

void SheetCanvas::CutNewEntry(const QRect& r) {
  Game& g = e_.game;
  RepaintTurn turn(e_);  // the panels show the new entry before the view is drawn
  if (e_.EditMode == kTilesetMode) {
    // A new tile that is its own successor, after the selected one (or at the end).
    const int after = g.Tiles.Valid(e_.SelIndex) ? e_.SelIndex : 0;
    // With tile 3 selected the new tile is number 4 with successor 4; with none selected and 7
    // tiles it is number 8 with successor 8.
    EntryAddition add = AddTile(g, after, static_cast<Integer>(r.x()), static_cast<Integer>(r.y()),
                                static_cast<Integer>(after >= 1 ? after + 1 : g.TileCount() + 1));
    if (!add.command) return;
    e_.History.Push(std::move(add.command), g);
    e_.SelIndex = static_cast<Integer>(add.index);
  } else {
    const int before = g.DoodadCount();
    EntryAddition add = AddDoodad(g, g.Doodads.Valid(e_.SelIndex) ? e_.SelIndex : 0);
    if (!add.command) return;
    // A cut doodad takes two commands, one to add it and one to set its rectangle. The group makes
    // them a single step to undo.
    auto group = std::make_unique<EditGroup>("Doodad ausschneiden");
    group->Add(std::move(add.command), g);
    // The count did not grow, so no doodad was added; the group is dropped unrecorded and the
    // selection stays.
    if (g.DoodadCount() == before) return;
    Doodad d = g.Doodads[add.index];
    // Picture and mask start on the same place; the mask can be dragged elsewhere afterwards.
    d.X = d.MaskX = static_cast<Integer>(r.x());
    d.Y = d.MaskY = static_cast<Integer>(r.y());
    d.Width = static_cast<Integer>(r.width());
    d.Height = static_cast<Integer>(r.height());
    group->Add(ReplaceDoodad(MapDoodads, add.index, d, "Doodad-Rechteck"), g);
    // The commands took effect as they joined the group, as the reading of the new doodad above
    // relies on, so the finished group is recorded, not pushed.
    e_.History.Record(std::move(group));
    e_.SelIndex = static_cast<Integer>(add.index);
  }
  AfterChange();
}

// Panels first, under the guard, so that filling their boxes is not taken for typing; then the
// palettes with a new layout, as sizes or entries may have changed; the view last.
void SheetCanvas::AfterChange() {
  {
    RefreshingGuard guard(e_);
    e_.refreshPanels(true);
  }
  e_.drawPalettes(true);
  RepaintView(e_);
}
