// The map view Picture1.
#include "mapeditor/MapView.h"

#include <QScrollBar>
#include <algorithm>
#include <vector>

#include "mapeditor/EventMarkers.h"
#include "workspace/Editor.h"

namespace {
// The live map views, newest last. There is one per session; tests make several sessions.
std::vector<MapView*>& LiveViews() {
  static std::vector<MapView*> views;
  return views;
}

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
  if (e.Picture7a.IsEmpty()) {
    auto onRefresh = e.Picture7a.onRefresh;
    e.Picture7a = MakeEventMarkerStrip();
    e.Picture7a.onRefresh = std::move(onRefresh);
  }
  LiveViews().push_back(this);
}

MapView::~MapView() {
  auto& v = LiveViews();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

MapView* MapView::Of(const Editor& e) {
  auto& v = LiveViews();
  for (auto it = v.rbegin(); it != v.rend(); ++it)
    if (&(*it)->editor_ == &e) return *it;
  return nullptr;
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
