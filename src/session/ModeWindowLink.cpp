// Passing the session's notices to the window of their mode.
#include "session/ModeWindowLink.h"

#include <QWidget>

#include "session/Editor.h"
#include "session/ModeWindow.h"
#include "session/WindowGeometry.h"

// Ties one window to the session by connecting lambdas to its notices, with this link as receiver,
// so destroying the link ends them. Notices that carry a mode pass if WindowOfMode gives this
// window's kind; those that carry a kind are compared directly. The window is held by plain
// pointer and must outlive the link.
ModeWindowLink::ModeWindowLink(Editor& e, EditorWindow kind, ModeWindow& window, QObject* parent)
    : QObject(parent) {
  EditorEvents* events = &e.events;
  // The window made before this one stops answering before this one starts.
  emit events->windowMade(kind);
  // Connected after the emit above, or this link would hear its own announcement and disconnect
  // itself.
  connect(events, &EditorEvents::windowMade, this, [this, events, kind](EditorWindow made) {
    if (made == kind) QObject::disconnect(events, nullptr, this, nullptr);
  });
  ModeWindow* w = &window;
  auto mine = [kind](int mode) { return WindowOfMode(mode) == kind; };
  connect(events, &EditorEvents::refreshRequested, this, [w, mine](int mode, bool keepLists) {
    if (mine(mode)) w->Refresh(keepLists);
  });
  connect(events, &EditorEvents::palettesRequested, this, [w, mine](int mode, bool relayout) {
    if (mine(mode)) w->DrawPalettes(relayout);
  });
  connect(events, &EditorEvents::modeOpened, this, [w, mine](int mode) {
    if (mine(mode)) w->EnterMode(mode);
  });
  connect(events, &EditorEvents::modeEdited, this, [w, mine](int mode, unsigned effect) {
    if (mine(mode)) w->AfterEdit(effect);
  });
  connect(events, &EditorEvents::windowShown, this, [w, kind](EditorWindow shown) {
    if (shown != kind) return;
    QWidget* target = w->Window();
    // A window already visible keeps its place.
    if (!target->isVisible()) {
      CenterOnScreen(target);
      target->show();
    }
    target->raise();
    target->activateWindow();
  });
  connect(events, &EditorEvents::windowHidden, this, [w, kind](EditorWindow hidden) {
    if (hidden == kind) w->Window()->hide();
  });
}
