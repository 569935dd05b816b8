// What the side panels share.
#include "panels/SidePanel.h"

#include <QMouseEvent>
#include <QScrollBar>

#include "panels/PanelSupport.h"
#include "session/EditorState.h"
#include "render/Surface.h"
#include "script/Game.h"
#include "session/Editor.h"
#include "session/Cursors.h"
#include "session/Repaint.h"
#include "session/RepaintTurn.h"

void SidePanel::ShowBitmapInView(const Surface& bitmap, bool keepLists) {
  SetToolCursor(view_.Picture1, ToolCursor::Arrow);
  if (keepLists) return;
  SetMaximum(view_.HScroll1, bitmap.Width());
  SetMaximum(view_.VScroll1, bitmap.Height());
}

void SidePanel::ChooseBitmap(QComboBox* list, BitmapOwner owner, Surface& shown) {
  const std::string chosen = ChosenText(list);
  Surface picture;
  if (!LoadBitmapInto(editor_, picture, chosen)) {
    editor_.refreshPanels(false);
    return;
  }
  RepaintTurn turn(editor_);  // the view shows the new bitmap once it is the view's
  editor_.History.Push(SetBitmap(owner, chosen), editor_.game);
  shown = std::move(picture);
  SetMaximum(view_.HScroll1, shown.Width());
  SetMaximum(view_.VScroll1, shown.Height());
  if (view_.HScroll1) view_.HScroll1->setValue(0);
  if (view_.VScroll1) view_.VScroll1->setValue(0);
  RepaintView(editor_);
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
  if (click) OnBackgroundClicked();
}

void SidePanel::ShowChange() {
  RefreshingGuard guard(editor_);
  editor_.refreshPanels(true);
}
