// The map view Picture1.
#include "mapeditor/MapView.h"

#include <QScrollBar>

#include "render/DrawMap.h"
#include "render/EventMarkers.h"
#include "script/Game.h"

namespace {
QScrollBar* FindScrollBar(const QWidget* view, const char* name) {
  if (QWidget* p = view->parentWidget())
    if (auto* s = p->findChild<QScrollBar*>(name, Qt::FindDirectChildrenOnly)) return s;
  return view->window()->findChild<QScrollBar*>(name);
}
}  // namespace

MapView::MapView(Editor& e, QWidget* parent) : SurfaceView(parent), editor_(e) {
  setObjectName("Picture1");
  surface.background = Qt::black;
  surface.Clear();
  // The event marker strip is part of the program, like a picture drawn into Mainedit at
  // design time: it is there as soon as the window and its view are.
  EnsureEventMarkerStrip(e.Picture7a);
  e.mapView = this;
}

MapView::~MapView() {
  if (editor_.mapView == this) editor_.mapView = nullptr;
}

QScrollBar* MapView::HScroll1() const { return FindScrollBar(this, "HScroll1"); }
QScrollBar* MapView::VScroll1() const { return FindScrollBar(this, "VScroll1"); }
int MapView::hs() const {
  QScrollBar* s = HScroll1();
  return s ? s->value() : 0;
}
int MapView::vs() const {
  QScrollBar* s = VScroll1();
  return s ? s->value() : 0;
}

void MapView::Paint() {
  Editor& e = editor_;
  MapViewInput in{e.game, e.Picture2, e.Picture4, e.Picture7};
  in.SelectionActive = state.SelectionActive;
  in.SelectionMask = &state.SelectionMask;
  in.hs = hs();
  in.vs = vs();
  surface.Resize(width(), height());
  RenderMapView(in, surface);
  surface.Refresh();
}
