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

// Gives the side panels their common handling of clicks, bitmaps and refreshes. A left press and
// release inside the panel becomes OnBackgroundClicked, a bitmap picked from a list becomes a
// history step and the view's picture, and ShowChange refreshes the controls while keeping the
// lists.
void SidePanel::ShowBitmapInView(const Surface& bitmap, bool keepLists) {
  SetToolCursor(view_.view, ToolCursor::Arrow);
  if (keepLists) return;
  SetMaximum(view_.hScroll, bitmap.Width());
  SetMaximum(view_.vScroll, bitmap.Height());
}

void SidePanel::ChooseBitmap(QComboBox* list, BitmapOwner owner, Surface& shown) {
  const std::string chosen = ChosenText(list);
  Surface picture;
  // Loading into a local picture first leaves both the shown picture and the history untouched
  // when the bitmap cannot be read.
  if (!LoadBitmapInto(editor_, picture, chosen)) {
    editor_.refreshPanels(false);
    return;
  }
  RepaintTurn turn(editor_);  // the view shows the new bitmap once it is the view's
  editor_.History.Push(SetBitmap(owner, chosen), editor_.game);
  shown = std::move(picture);
  SetMaximum(view_.hScroll, shown.Width());
  SetMaximum(view_.vScroll, shown.Height());
  if (view_.hScroll) view_.hScroll->setValue(0);
  if (view_.vScroll) view_.vScroll->setValue(0);
  RepaintView(editor_);
}

void SidePanel::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void SidePanel::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressed_ && event->button() == Qt::LeftButton &&
                     rect().contains(event->position().toPoint());
  // Cleared before the handler runs, so a later release without its own press is no click.
  pressed_ = false;
  event->accept();
  if (click) OnBackgroundClicked();
}

void SidePanel::ShowChange() {
  // The guard lives until the function returns and so covers the whole refresh.
  RefreshingGuard guard(editor_);
  editor_.refreshPanels(true);
}
