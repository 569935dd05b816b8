// The map view Picture1.
#include "mapeditor/MapView.h"

#include <QContextMenuEvent>
#include <QMenu>

#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>

#include "session/EditorState.h"
#include "gamedata/Text.h"
#include "mapeditor/DoodadRectTool.h"
#include "mapeditor/ScrollFit.h"
#include "mapeditor/StampForm.h"
#include "mapeditor/StampTool.h"
#include "mapeditor/TileRectTool.h"
#include "mapeditor/ToolRegistry.h"
#include "mapeditor/ViewControl.h"
#include "mapeditor/ViewOverlay.h"
#include "render/DrawMap.h"
#include "render/EventMarkers.h"
#include "script/Game.h"
#include "session/RepaintTurn.h"

namespace {
// Draws the map, tileset, doodad or event picture on a surface and turns mouse input into calls on
// the current tool. Repaint requests arrive as editor events: DrawMap paints the whole view,
// PaintCells only the area a block of cells can affect. A left press chooses the tool from the
// edit mode and the pressed button and keeps it in gesture_ until FinishGesture ends it, on
// release, on the next press or on an interruption. Painting and hit testing read the same zoom
// and scroll offsets, so the pointer and the picture agree.
constexpr int kSelectionFrameMs = 200;
// The view's siblings are searched before the whole window, so a bar beside the view wins over one
// of the same name elsewhere. The result is null when neither search finds one.
QScrollBar* FindScrollBar(const QWidget* view, const char* name) {
  if (QWidget* p = view->parentWidget())
    if (auto* s = p->findChild<QScrollBar*>(name, Qt::FindDirectChildrenOnly)) return s;
  return view->window()->findChild<QScrollBar*>(name);
}

// One tool per button of a strip, null where the button acts at once.
std::vector<std::unique_ptr<MapTool>> MakeTools(std::span<const ToolEntry> tools) {
  std::vector<std::unique_ptr<MapTool>> made;
  // Null entries are kept so that a button's number is also its index here.
  for (const ToolEntry& t : tools) made.push_back(t.make ? t.make() : nullptr);
  return made;
}

// " 3" and "-3": a number as the tool tip shows it.
QString Signed(int v) { return (v >= 0 ? QStringLiteral(" ") : QString()) + QString::number(v); }
}  // namespace

MapView::MapView(Editor& e, QWidget* parent)
    : SurfaceView(parent),
      editor_(e),
      mapTools_(MakeTools(MapTools())),
      eventTools_(MakeTools(EventTools())),
      stamp_(std::make_unique<StampTool>()),
      tileRect_(std::make_unique<TileRectTool>()),
      doodadRect_(std::make_unique<DoodadRectTool>()) {
  // The selection's frame moves while there is one, so that it shows against any map.
  auto* frameClock = new QTimer(this);
  frameClock->setObjectName("SelectionClock");
  frameClock->setInterval(kSelectionFrameMs);
  connect(frameClock, &QTimer::timeout, this, [this] {
    // The clock keeps running without a selection, so each tick has to check whether there is a
    // frame to move.
    if (!editor_.selection.active || editor_.EditMode != kMapMode || !isVisible()) return;
    ++editor_.selection.phase;
    DrawMap();
  });
  frameClock->start();
  setObjectName("Picture1");
  setMouseTracking(true);  // the position tool tip and the stamp's frame follow the bare pointer
  surface.background = 0x000000;
  surface.Clear();
  // The event marker strip is part of the program, like a picture drawn into Mainedit at
  // design time: it is there as soon as the window and its view are.
  EnsureEventMarkerStrip(e.markerStrip);
  connect(&e.events, &EditorEvents::viewChanged, this, [this] { DrawMap(); });
  connect(&e.events, &EditorEvents::cellsChanged, this,
          [this](int x0, int y0, int x1, int y1) { PaintCells(x0, y0, x1, y1); });
  connect(&e.events, &EditorEvents::viewCleared, this, [this] {
    surface.Clear();
    surface.Refresh();
  });
  connect(&e.events, &EditorEvents::gestureInterrupted, this, [this] { FinishGesture(); });
}

MapView::~MapView() = default;

QScrollBar* MapView::horizontalBar() const { return FindScrollBar(this, "HScroll1"); }
QScrollBar* MapView::verticalBar() const { return FindScrollBar(this, "VScroll1"); }
int MapView::hs() const {
  QScrollBar* s = horizontalBar();
  return s ? s->value() : 0;
}
int MapView::vs() const {
  QScrollBar* s = verticalBar();
  return s ? s->value() : 0;
}

MapViewInput MapView::Input() const {
  static_assert(static_cast<int>(ViewPicture::Map) == kMapMode &&
                static_cast<int>(ViewPicture::Tileset) == kTilesetMode &&
                static_cast<int>(ViewPicture::Doodads) == kDoodadMode &&
                static_cast<int>(ViewPicture::Events) == kEventMode);
  const Editor& e = editor_;
  MapViewInput in{e.game, e.tilesetPicture, e.doodadPicture, e.fittedMarkers};
  // The assertions above tie the two sets of numbers together, which is what makes the cast valid.
  // A mode beyond kEventMode draws no picture.
  in.picture = e.EditMode <= kEventMode ? static_cast<ViewPicture>(e.EditMode) : ViewPicture::None;
  in.zoom = e.Zoom;
  in.selected = e.SelIndex;
  in.markerOpacity = e.viewOptions.markerOpacity;
  in.hs = hs();
  in.vs = vs();
  return in;
}

void MapView::DrawMap() {
  // Fitting the ranges may move an offset, whose change paints again: that nested paint is
  // left to this one.
  if (fittingRanges_) return;
  fittingRanges_ = true;
  FitScrollRanges(editor_, this, horizontalBar(), verticalBar());
  fittingRanges_ = false;
  // The input is read after the fitting because it takes the scroll offsets, which the fitting may
  // have moved.
  MapViewInput in = Input();
  in.SelectionActive = state.SelectionActive;
  in.SelectionMask = &state.SelectionMask;
  surface.Resize(width(), height());
  RenderMapView(in, surface);
  DrawViewOverlay(editor_, surface, in.hs, in.vs);
  surface.Refresh();
  emit rendered();
}

void MapView::PaintCells(int x0, int y0, int x1, int y1) {
  MapViewInput in = Input();
  const Game& g = editor_.game;
  // A partial paint is only possible in the two pictures made of map cells, on a surface that
  // already has the view's size and with a usable cell size and zoom. Otherwise the whole view is
  // drawn.
  if ((in.picture != ViewPicture::Map && in.picture != ViewPicture::Events) ||
      surface.Width() != width() || surface.Height() != height() || g.TileWidth <= 0 ||
      g.TileHeight <= 0 || !(in.zoom > 0)) {
    DrawMap();
    return;
  }
  in.SelectionActive = state.SelectionActive;
  in.SelectionMask = &state.SelectionMask;
  // A sprite stands on its cell's bottom-left corner and reaches up and to the right: the
  // largest of the set bounds what a change of these cells can uncover or cover.
  int maxW = 0, maxH = 0;
  for (int d = 1; d <= g.DoodadCount(); ++d) {
    // The current frame may differ in size from the doodad itself, so both sizes count towards the
    // largest.
    const Doodad& f = g.DoodadFrames.Valid(d) ? g.DoodadFrames[d] : g.Doodads[d];
    maxW = std::max<int>({maxW, f.Width, g.Doodads[d].Width});
    maxH = std::max<int>({maxH, f.Height, g.Doodads[d].Height});
  }
  const ViewRect a = MapCellRect(g, in.zoom, in.hs, in.vs, x0, y0);
  const ViewRect b = MapCellRect(g, in.zoom, in.hs, in.vs, x1, y1);
  const double z = static_cast<double>(in.zoom);
  const int slack = 2;  // rounded edges of zoomed cells and sprites
  const int left = std::max(0, a.x - slack);
  // Sprite height widens the area only upwards and sprite width only to the right. With a.y 100,
  // maxH 40 and zoom 2 the top is 100 - 80 - 2 = 18; a result above the view becomes 0.
  const int top = std::max(0, a.y - static_cast<int>(std::ceil(maxH * z)) - slack);
  const int right = std::min(width(), b.x + b.w + static_cast<int>(std::ceil(maxW * z)) + slack);
  const int bottom = std::min(height(), b.y + b.h + slack);
  if (right <= left || bottom <= top) return;  // the cells lie outside the view
  // The origin makes pixel (0, 0) of the part stand for (left, top) of the view, the place it is
  // copied back to below.
  in.originX = left;
  in.originY = top;
  Surface part;
  part.Resize(right - left, bottom - top);
  RenderMapView(in, part);
  BitBlt(surface, left, top, right - left, bottom - top, part, 0, 0, SRCCOPY);
  surface.Refresh();
  emit rendered();
}

ToolPoint MapView::PointAt(QPointF pos) const {
  const Game& g = editor_.game;
  ToolPoint p;
  p.valid = MapCellAt(g, editor_.Zoom, hs(), vs(), pos.x(), pos.y(), p.column, p.row);
  if (editor_.Zoom > 0) {
    // The division is rounded down before the offset is added: at zoom 2 and offset 10, a pointer
    // at x 35 gives 17 + 10 = 27. Rounding down also keeps positions left of the view, which a
    // drag can reach, in the right pixel.
    p.bx = ClampInt16(static_cast<long long>(std::floor(pos.x() / editor_.Zoom)) + hs());
    p.by = ClampInt16(static_cast<long long>(std::floor(pos.y() / editor_.Zoom)) + vs());
  }
  return p;
}

bool MapView::OnMap(int column, int row) const {
  const Game& g = editor_.game;
  return column >= 1 && row >= 1 && column <= g.MapWidth && row <= g.MapHeight &&
         g.MapCells.Inside(column, row);
}

void MapView::DrawCellTile(int column, int row, int tile) {
  ::DrawCellTile(Input(), surface, column, row, tile);
}

void MapView::DrawCellMarker(int column, int row) {
  ::DrawCellMarker(Input(), surface, column, row);
}

void MapView::InvertCells(int column, int row, int w, int h) {
  const Game& g = editor_.game;
  const ViewRect a = MapCellRect(g, editor_.Zoom, hs(), vs(), column, row);
  // The far corner is the near corner of the cell just past the block, so the block's width
  // follows the rounded cell edges. Column 3 with w 2 spans from the left edge of column 3 to that
  // of column 5.
  const ViewRect b = MapCellRect(g, editor_.Zoom, hs(), vs(), column + w, row + h);
  // Inverting the same cells a second time restores their pixels.
  BitBlt(surface, a.x, a.y, b.x - a.x, b.y - a.y, surface, a.x, a.y, NOTSRCCOPY);
}

StampForm* MapView::VisibleStampForm() const {
  if (!editor_.tools.stampShown) return nullptr;
  auto* f = window()->findChild<StampForm*>(QStringLiteral("StampForm"));
  return f && f->isVisible() ? f : nullptr;
}

MapTool* MapView::CurrentTool() {
  Editor& e = editor_;
  switch (e.EditMode) {
    case kMapMode: {
      const int t = e.tools.mapTool;
      // A negative number stands for no pressed map button; the stamp then takes the mouse, but
      // only while its window is visible.
      if (t < 0) return VisibleStampForm() ? stamp_.get() : nullptr;
      return t < static_cast<int>(mapTools_.size()) ? mapTools_[static_cast<size_t>(t)].get() : nullptr;
    }
    case kEventMode: {
      const int t = e.tools.eventTool;
      return t >= 0 && t < static_cast<int>(eventTools_.size()) ? eventTools_[static_cast<size_t>(t)].get()
                                                                : nullptr;
    }
    case kTilesetMode: return tileRect_.get();
    case kDoodadMode: return doodadRect_.get();
    default: return nullptr;
  }
}

// Decides whether the map tool has what it needs to paint. A map must be loaded; after that,
// doodad painting, a tool that needs no tile, a chosen terrain or a pasted stamp each does without
// a palette tile.
bool MapView::MapToolMayEdit(int tool) const {
  const Game& g = editor_.game;
  if (TrimSpaces(g.MapName).empty()) return false;
  const auto tools = MapTools();
  const bool known = tool >= 0 && tool < static_cast<int>(tools.size());
  if (editor_.tools.paintingDoodads || (known && !tools[tool].about.pressNeedsTile)) return true;
  if (known && tools[tool].about.takesTerrain && editor_.tools.terrain > 0) return true;
  // Cells pasted with Ctrl+V bring their own tiles: no palette tile is needed to place them.
  if (const StampForm* stamp = tool < 0 ? VisibleStampForm() : nullptr)
    if (!stamp->StampDoodads.cells.empty()) return true;
  return editor_.SelIndex >= 1 && editor_.SelIndex <= g.TileCount();
}

void MapView::FinishGesture() {
  if (MapTool* t = gesture_) {
    // Cleared before Finish is called, so an interruption raised from within Finish finds no
    // gesture and cannot end it twice.
    gesture_ = nullptr;
    t->Finish(*this);
  }
}

void MapView::mousePressEvent(QMouseEvent* event) {
  Editor& e = editor_;
  RepaintTurn turn(e);
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  FinishGesture();  // a gesture whose release never came
  MapTool* tool = CurrentTool();
  if (!tool) return;
  if (e.EditMode == kMapMode && !MapToolMayEdit(e.tools.mapTool)) return;
  // Set before Press, so an interruption during the press still reaches this tool's Finish.
  gesture_ = tool;
  tool->Press(*this, PointAt(event->position()));
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
  Editor& e = editor_;
  RepaintTurn turn(e);
  event->accept();
  const ToolPoint p = PointAt(event->position());
  const int mode = e.EditMode;
  if (!(event->buttons() & Qt::LeftButton)) {
    if (mode == kMapMode || mode == kEventMode) ShowPositionTip(p);
    // With no button held only the stamp follows the pointer, since its frame shows where it would
    // land.
    if (mode == kMapMode && CurrentTool() == stamp_.get())
      static_cast<StampTool*>(stamp_.get())->Hover(*this, p);
    return;
  }
  // The tool is looked up anew on each move, so Move can reach a tool that saw no Press; LineTool,
  // for one, guards against that with SelectionActive.
  MapTool* tool = CurrentTool();
  if (!tool) return;
  if (mode == kMapMode && !MapToolMayEdit(e.tools.mapTool)) return;
  tool->Move(*this, p);
}

void MapView::mouseReleaseEvent(QMouseEvent* event) {
  Editor& e = editor_;
  // The stroke's step repaints its cells, and the release the whole view: drawn once.
  RepaintTurn turn(e);
  event->accept();
  const int mode = e.EditMode;
  // Map mode listens to the left button only; the other modes end their gesture on any.
  if (mode == kMapMode && event->button() != Qt::LeftButton) return;
  MapTool* tool = CurrentTool();
  const bool mayEdit = mode != kMapMode || MapToolMayEdit(e.tools.mapTool);
  if (tool && mayEdit) tool->Release(*this, PointAt(event->position()));
  // If the tool changed during the gesture, the current one is finished here and the one that took
  // the press by FinishGesture below. If it is the same, only FinishGesture calls Finish, so it
  // runs once.
  if (tool && tool != gesture_) tool->Finish(*this);
  FinishGesture();
  if ((mode == kMapMode && mayEdit) || mode == kEventMode) {
    RepaintView(e);
  }
}

void MapView::ShowPositionTip(const ToolPoint& p) {
  if (!p.valid) return;
  setToolTip(QStringLiteral("Position:") + Signed(p.column) + QStringLiteral(" / ") + Signed(p.row));
}

void MapView::wheelEvent(QWheelEvent* event) {
  event->accept();
  const QPoint d = event->angleDelta();
  const int delta = d.y() != 0 ? d.y() : d.x();
  wheelRest_ += delta;
  // Small deltas add up until they make a notch of 120. Three of 50 give nothing, nothing, then
  // one notch with 30 left over; negative deltas work alike, as the division rounds towards zero.
  const int notches = wheelRest_ / 120;
  wheelRest_ -= notches * 120;
  if (notches == 0) return;
  if (event->modifiers() & Qt::ControlModifier) {
    // Through the zoom menu's factors, so its tick mark follows.
    int at = 2;
    for (int i = 0; i < 7; ++i)
      if (kZoomFactors[i] == editor_.Zoom) at = i;
    // Entry 2 is the starting point when the zoom matches none of the factors. The target stays
    // within the seven entries: from 5, three notches up end at 6.
    const int to = std::clamp(at + notches, 0, 6);
    if (to != at) ZoomAbout(editor_, this, horizontalBar(), verticalBar(), event->position(), to);
    return;
  }
  // Shift or a purely sideways delta scrolls horizontally. A positive notch lowers the bar's
  // value, towards the top or the left.
  const bool across = (event->modifiers() & Qt::ShiftModifier) || d.y() == 0;
  QScrollBar* bar = across ? horizontalBar() : verticalBar();
  if (bar) bar->setValue(bar->value() - notches * bar->singleStep());
}

// Returns null when nobody listens for the request, outside map and event mode, or off the map.
// The menu deletes itself when closed, so callers must not keep the pointer beyond that.
QMenu* MapView::ContextMenuAt(QPoint pos) {
  Editor& e = editor_;
  const int mode = e.EditMode;
  if (!e.events.Heard(&EditorEvents::playHereRequested) || (mode != kMapMode && mode != kEventMode)) return nullptr;
  const ToolPoint p = PointAt(pos);
  if (!p.valid || !OnMap(p.column, p.row)) return nullptr;
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QAction* here = menu->addAction(QStringLiteral("Hier spielen"));
  here->setObjectName("hierSpielenMnu");
  // The cell is copied into the handler because p is gone by the time the entry is chosen.
  const int x = p.column, y = p.row;
  connect(here, &QAction::triggered, this, [&e, x, y] { emit e.events.playHereRequested(x, y); });
  return menu;
}

void MapView::contextMenuEvent(QContextMenuEvent* event) {
  if (QMenu* menu = ContextMenuAt(event->pos())) menu->popup(event->globalPos());
  event->accept();
}
