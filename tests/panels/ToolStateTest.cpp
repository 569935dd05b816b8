// The side panels write what the painting tools go by into the session's tool state, and take
// it back when they go.
#include <gtest/gtest.h>

#include <QToolButton>
#include <QCheckBox>
#include <QComboBox>
#include <memory>

#include "panels/DoodadPanel.h"
#include "panels/EventPanel.h"
#include "panels/MapPanel.h"
#include "script/Game.h"
#include "session/Editor.h"
#include "support/FakeDialogs.h"
#include "mapeditor/EventTools.h"
#include "mapeditor/LineTool.h"
#include "mapeditor/PencilTool.h"
#include "mapeditor/PipetteTool.h"
#include "mapeditor/ToolRegistry.h"

namespace {

// The panels work on a bare `Editor` without a main window. They are declared after it and so are
// destroyed before it, and the pointers let a test remove a panel while the editor lives on.
struct Panels {
  Game game;
  FakeDialogs dialogs;
  Editor editor{game, dialogs};
  std::unique_ptr<MapPanel> map = std::make_unique<MapPanel>(editor);
  std::unique_ptr<DoodadPanel> doodads = std::make_unique<DoodadPanel>(editor);
  std::unique_ptr<EventPanel> events = std::make_unique<EventPanel>(editor);
};

TEST(ToolState, EachPanelControlIsWhatTheToolsRead) {
  Panels p;
  // A reference, not a copy: the checks below read the state as it stands after each change.
  const ToolState& tools = p.editor.tools;
  // -1 means that no tool is chosen.
  EXPECT_EQ(tools.mapTool, -1);
  EXPECT_EQ(tools.eventTool, -1);
  EXPECT_FALSE(tools.paintingDoodads);
  EXPECT_FALSE(tools.editingDoodadMask);

  // The rows build on one another: each gives the whole state after its button, including what
  // earlier rows left. The pipette's index therefore stays in `mapTool` down to the last row, even
  // when an event tool is chosen. "tile layer" and "picture rectangle" switch back what the row
  // before "event pencil" or "picture rectangle" had switched on, so the order matters.
  const struct {
    const char* what;
    QAbstractButton* button;
    int mapTool, eventTool;
    bool doodads, mask;
  } cases[] = {
      {"map line", p.map->toolButtons[MapToolIndex<LineTool>()], MapToolIndex<LineTool>(), -1, false, false},
      {"map pipette", p.map->toolButtons[MapToolIndex<PipetteTool>()], MapToolIndex<PipetteTool>(), -1, false, false},
      {"doodad layer", p.map->doodadsOption, MapToolIndex<PipetteTool>(), -1, true, false},
      {"tile layer", p.map->tilesOption, MapToolIndex<PipetteTool>(), -1, false, false},
      {"event pencil", p.events->toolButtons[EventToolIndex<EventPencilTool>()], MapToolIndex<PipetteTool>(), EventToolIndex<EventPencilTool>(), false, false},
      {"mask rectangle", p.doodads->rectangleOptions[1], MapToolIndex<PipetteTool>(), EventToolIndex<EventPencilTool>(), false, true},
      {"picture rectangle", p.doodads->rectangleOptions[0], MapToolIndex<PipetteTool>(), EventToolIndex<EventPencilTool>(), false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // `setChecked` signals a change of state only, so a button that is already checked would tell
    // the tool state nothing.
    c.button->setChecked(true);
    EXPECT_EQ(tools.mapTool, c.mapTool);
    EXPECT_EQ(tools.eventTool, c.eventTool);
    EXPECT_EQ(tools.paintingDoodads, c.doodads);
    EXPECT_EQ(tools.editingDoodadMask, c.mask);
  }
}

TEST(ToolState, TheEventSettingsFollowTheControlsAndThePipetteFillsThemBack) {
  Panels p;
  EventPanel& ev = *p.events;
  ev.walkableCheck->setChecked(true);
  EXPECT_TRUE(p.editor.tools.eventSettings.Walkable) << "a control's change reaches the tools";
  // Both values differ from what the panel holds or are set explicitly, with `Box` shown by
  // `chestCheck`.
  EventCell picked;
  picked.Walkable = false;
  picked.Box = true;
  // The way back: settings handed to the tool state must reach the panel's controls, as the checks
  // on the boxes show.
  p.editor.tools.TakeEventSettings(picked);
  EXPECT_FALSE(ev.walkableCheck->isChecked());
  EXPECT_TRUE(ev.chestCheck->isChecked());
  EXPECT_EQ(p.editor.tools.eventSettings, ev.EventSettings()) << "what the panel shows";
}

TEST(ToolState, APanelThatGoesLeavesNoToolBehind) {
  Panels p;
  // Tools, layer and mask are first moved away from their starting values, so the checks at the
  // end can't pass on a state nobody had touched.
  p.map->toolButtons[MapToolIndex<PencilTool>()]->setChecked(true);
  p.map->doodadsOption->setChecked(true);
  p.doodads->rectangleOptions[1]->setChecked(true);
  p.events->toolButtons[EventToolIndex<EventLineTool>()]->setChecked(true);
  p.events->walkableCheck->setChecked(true);
  // The editor outlives the panels here, so its tool state can still be read after they are gone.
  p.map.reset();
  p.doodads.reset();
  p.events.reset();
  const ToolState& tools = p.editor.tools;
  EXPECT_EQ(tools.mapTool, -1);
  EXPECT_EQ(tools.eventTool, -1);
  EXPECT_FALSE(tools.paintingDoodads);
  EXPECT_FALSE(tools.editingDoodadMask);
  EXPECT_EQ(tools.eventSettings, EventCell{});
}

}  // namespace
