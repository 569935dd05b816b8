// The one tool table: each tool button of the map and event panels shows its entry's tool tip,
// gives the view its entry's pointer, and the view's mouse goes to a tool exactly for the
// buttons that do not act at once.
#include <gtest/gtest.h>

#include <QToolButton>

#include "support/PanelHarness.h"
#include "mapeditor/MapView.h"
#include "session/Cursors.h"
#include "session/EditorState.h"
#include "session/ToolButtons.h"

namespace {

TEST(ToolTable, EveryButtonFollowsItsEntry) {
  PanelHarness t;
  t.Show();
  struct Strip {
    int mode;
    const ToolButtonInfo* table;
    int count;
    QToolButton* const* buttons;
  };
  const Strip strips[] = {
      {kMapMode, kMapToolButtons, kMapToolCount, t.map->Malbutt.data()},
      {kEventMode, kEventToolButtons, kEventToolCount, t.events->Mal2butt.data()},
  };
  for (const Strip& s : strips) {
    t.editor.EditMode = static_cast<Byte>(s.mode);
    for (int i = 0; i < s.count; ++i) {
      const ToolButtonInfo& entry = s.table[i];
      SCOPED_TRACE(std::string("mode ") + std::to_string(s.mode) + " button " + std::to_string(i));
      QToolButton* b = s.buttons[i];
      EXPECT_EQ(b->toolTip(), QString::fromUtf8(entry.tip));
      SetToolCursor(t.view, ToolCursor::Bucket == entry.cursor ? ToolCursor::Pencil : ToolCursor::Bucket);
      b->click();
      EXPECT_EQ(CurrentToolCursor(t.view), entry.cursor);
      EXPECT_EQ(b->isChecked(), !entry.actsAtOnce) << "a tool that acts at once springs back";
      EXPECT_EQ(t.view->CurrentTool() != nullptr, !entry.actsAtOnce);
    }
  }
}

}  // namespace
