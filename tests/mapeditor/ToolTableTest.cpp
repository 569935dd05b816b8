// The tool registry: each tool button of the map and event panels shows its tool's tip, gives the
// view its tool's pointer, and the view's mouse goes to a tool exactly for the buttons that do not
// act at once.
#include <gtest/gtest.h>

#include <QToolButton>

#include "support/PanelHarness.h"
#include "mapeditor/MapView.h"
#include "session/Cursors.h"
#include "mapeditor/ToolRegistry.h"
#include "session/EditorState.h"

namespace {

TEST(ToolTable, EveryButtonFollowsItsEntry) {
  PanelHarness t;
  t.Show();
  struct Strip {
    int mode;
    std::span<const ToolEntry> tools;
    const std::vector<QToolButton*>& buttons;
  };
  const Strip strips[] = {
      {kMapMode, MapTools(), t.map->toolButtons},
      {kEventMode, EventTools(), t.events->toolButtons},
  };
  for (const Strip& s : strips) {
    t.editor.EditMode = static_cast<Byte>(s.mode);
    ASSERT_EQ(s.buttons.size(), s.tools.size());
    for (size_t i = 0; i < s.tools.size(); ++i) {
      const ToolAbout& entry = s.tools[i].about;
      SCOPED_TRACE(std::string("mode ") + std::to_string(s.mode) + " button " + std::to_string(i));
      QToolButton* b = s.buttons[i];
      EXPECT_EQ(b->objectName(), QString::fromLatin1(s.mode == kMapMode ? "Malbutt(%1)" : "Mal2butt(%1)").arg(i));
      EXPECT_EQ(b->toolTip(), QString::fromUtf8(entry.Tip()));
      SetToolCursor(t.view, ToolCursor::Bucket == entry.cursor ? ToolCursor::Pencil : ToolCursor::Bucket);
      b->click();
      EXPECT_EQ(CurrentToolCursor(t.view), entry.cursor);
      const bool actsAtOnce = entry.actAtOnce != nullptr;
      EXPECT_EQ(b->isChecked(), !actsAtOnce) << "a tool that acts at once springs back";
      EXPECT_EQ(t.view->CurrentTool() != nullptr, !actsAtOnce);
      EXPECT_EQ(s.tools[i].make == nullptr, actsAtOnce) << "a tool either acts at once or takes the mouse";
    }
  }
}

}  // namespace
