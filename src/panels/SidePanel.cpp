// What the side panels share.
#include "panels/SidePanel.h"

#include <QMouseEvent>

#include "panels/PanelSupport.h"
#include "session/EditorState.h"
#include "render/Surface.h"
#include "script/Game.h"
#include "session/Editor.h"
#include "session/Cursors.h"

void SidePanel::ShowBitmapInView(const Surface& bitmap, bool keepLists) {
  SetToolCursor(view_.Picture1, ToolCursor::Arrow);
  if (keepLists) return;
  SetMaximum(view_.HScroll1, bitmap.Width());
  SetMaximum(view_.VScroll1, bitmap.Height());
}

void SidePanel::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void SidePanel::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressed_ && event->button() == Qt::LeftButton &&
                     rect().contains(event->position().toPoint());
  pressed_ = false;
  event->accept();
  if (click) PanelClick();
}

void SidePanel::ShowChange() {
  RefreshingGuard guard(editor_);
  editor_.refreshPanels(true);
}
