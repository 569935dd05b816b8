// What the side panels share.
#include "panels/SidePanel.h"

#include "panels/PanelSupport.h"
#include "render/Surface.h"
#include "session/Cursors.h"

void SidePanel::ShowBitmapInView(const Surface& bitmap, bool keepLists) {
  SetToolCursor(view_.Picture1, ToolCursor::Arrow);
  if (keepLists) return;
  SetMaximum(view_.HScroll1, bitmap.Width());
  SetMaximum(view_.VScroll1, bitmap.Height());
}
