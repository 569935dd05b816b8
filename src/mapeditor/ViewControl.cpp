// The handlers of the map view's controls.
#include "mapeditor/ViewControl.h"

#include <QAction>
#include <QEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <cmath>

#include "gamedata/Animation.h"
#include "session/EditorState.h"
#include "script/Game.h"
#include "session/Editor.h"
#include "session/RepaintTurn.h"

namespace {

// SizeBalk's left edge for a pointer at x within Resizer: kept 16 pixels left of VScroll1 and
// at least 16 pixels from the window's left edge.
void PlaceDragBar(const ViewWidgets& w, int x) {
  if (!w.dragBar || !w.splitter) return;
  int left = w.splitter->x() + x;
  if (w.vScroll && left > w.vScroll->x() - 16) left = w.vScroll->x() - 16;
  // The left limit comes last and so wins in a narrow window: with VScroll1 at 20 the line above
  // gives 4, and the bar still ends at 16.
  if (left < 16) left = 16;
  w.dragBar->move(left, w.dragBar->y());
}

// Forwards the mouse of Resizer to the splitter handlers.
class SplitterMouse : public QObject {
 public:
  SplitterMouse(Editor& e, const ViewWidgets& w, QObject* parent) : QObject(parent), e_(e), w_(w) {}

 protected:
  bool eventFilter(QObject* o, QEvent* ev) override {
    if (o != w_.splitter) return false;
    const auto x = [](QEvent* m) {
      // Floor instead of a plain cast, because a pointer dragged left of the splitter has negative
      // positions: -0.5 becomes -1, where a cast would give 0.
      return static_cast<int>(std::floor(static_cast<QMouseEvent*>(m)->position().x()));
    };
    switch (ev->type()) {
      case QEvent::MouseButtonPress:
        OnSplitterPressed(w_, static_cast<QMouseEvent*>(ev)->button(), x(ev));
        return true;
      case QEvent::MouseMove:
        OnSplitterDragged(w_, static_cast<QMouseEvent*>(ev)->buttons(), x(ev));
        return true;
      case QEvent::MouseButtonRelease:
        OnSplitterReleased(e_, w_, static_cast<QMouseEvent*>(ev)->button(), x(ev));
        return true;
      default:
        return false;
    }
  }

 private:
  Editor& e_;
  // A copy of the widget pointers, so the filter does not depend on the caller's struct, which may
  // be gone when the mouse moves.
  ViewWidgets w_;
};

}  // namespace

void OnZoomChosen(Editor& e, const ViewWidgets& w, int index) {
  if (index < 0 || index > 6) return;
  // setChecked emits toggled but not triggered, so ticking the entries here does not call this
  // handler again.
  for (int k = 0; k < 7; ++k)
    if (QAction* a = w.zoomEntries[static_cast<size_t>(k)]) a->setChecked(k == index);
  e.Zoom = kZoomFactors[index];
  RepaintView(e);
}

void AnimationSwitch(Editor& e) {
  RestartAnimation(e.game);
  RepaintView(e);
}

void AnimationTick(Editor& e, const ViewWidgets& w) {
  const int mode = e.EditMode;
  if (mode != kMapMode && mode != kEventMode) return;
  if (w.animationEntry && !w.animationEntry->isChecked()) return;
  if (e.tools.stampShown || (w.stampForm && w.stampForm->isVisible())) return;
  AdvanceAnimation(e.game);
  RepaintView(e);
}

void OnSplitterPressed(const ViewWidgets& w, Qt::MouseButton button, int x) {
  if (button != Qt::LeftButton || !w.dragBar) return;
  w.dragBar->show();
  w.dragBar->raise();
  PlaceDragBar(w, x);
}

void OnSplitterDragged(const ViewWidgets& w, Qt::MouseButtons buttons, int x) {
  if (!(buttons & Qt::LeftButton)) return;
  PlaceDragBar(w, x);
}

void OnSplitterReleased(Editor& e, const ViewWidgets& w, Qt::MouseButton button, int x) {
  if (button != Qt::LeftButton || !w.dragBar || !w.splitter) return;
  // The release may come at a point no move reported, so the bar is placed once more. The splitter
  // then takes the bar's x instead of the pointer's and so keeps the same limits; ResizeMe follows
  // the move so that it finds the new position.
  PlaceDragBar(w, x);
  w.dragBar->hide();
  w.splitter->move(w.dragBar->x(), w.splitter->y());
  ResizeMe(e, w);
}

// Call it once per window: a second call would connect each signal again, and one animation tick
// would advance two frames.
void ConnectViewControls(Editor& e, const ViewWidgets& w) {
  // The connections end when this object is destroyed. With neither a window nor a client area
  // nothing is wired.
  QObject* ctx = w.window ? static_cast<QObject*>(w.window) : static_cast<QObject*>(w.client);
  if (!ctx) return;
  for (QScrollBar* s : {w.hScroll, w.vScroll})
    if (s) QObject::connect(s, &QScrollBar::valueChanged, ctx, [&e] { RepaintView(e); });
  for (int i = 0; i < 7; ++i)
    if (QAction* a = w.zoomEntries[static_cast<size_t>(i)])
      QObject::connect(a, &QAction::triggered, ctx, [&e, w, i] { OnZoomChosen(e, w, i); });
  if (w.animationEntry) QObject::connect(w.animationEntry, &QAction::triggered, ctx, [&e] { AnimationSwitch(e); });
  if (w.animationClock) QObject::connect(w.animationClock, &QTimer::timeout, ctx, [&e, w] { AnimationTick(e, w); });
  // The splitter is also the filter's parent and deletes it with itself.
  if (w.splitter) w.splitter->installEventFilter(new SplitterMouse(e, w, w.splitter));
}
