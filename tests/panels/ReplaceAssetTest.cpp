// Choosing another asset in a panel's list: the steps of the one before are forgotten once the
// chosen one is loaded, and kept when it cannot be.
#include <gtest/gtest.h>

#include <QComboBox>

#include "editing/SetTileSize.h"
#include "panels/DoodadPanel.h"
#include "panels/MapPanel.h"
#include "panels/TilesetPanel.h"
#include "script/Game.h"
#include "support/PanelHarness.h"

using namespace fixture;

namespace {

struct Case {
  const char* what;
  int mode;
  const char* good;  // a second asset that loads
  const char* bad;   // one that cannot be read
};

QComboBox* ListOf(PanelHarness& t, int mode) {
  return mode == 0 ? t.map->mapChoice : mode == 1 ? t.tileset->tilesetChoice : t.doodads->doodadSetChoice;
}

void Choose(QComboBox* list, const char* name) {
  const int i = list->findText(QString::fromUtf8(name));
  ASSERT_GE(i, 0) << name;
  list->setCurrentIndex(i);
  emit list->activated(i);
}

TEST(ReplaceAsset, TheChosenAssetForgetsTheStepsOfTheOneBefore) {
  const Case cases[] = {{"map", 0, "b.map", "kaputt.map"},
                        {"tileset", 1, "b.tle", "kaputt.tle"},
                        {"doodad set", 2, "b.doo", "kaputt.doo"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PanelHarness t;
    t.WriteBitmap("tiles.bmp", 32, 16);
    for (const char* n : {"a.tle", "b.tle"}) t.dir.Write(n, TilesetBytes("tiles.bmp", 16, 16, {{0, 0, 1}}));
    for (const char* n : {"a.doo", "b.doo"}) t.dir.Write(n, DoodadSetBytes("tiles.bmp", {{0, 0, 8, 0, 8, 8, 1}}));
    for (const char* n : {"a.map", "b.map"}) t.dir.Write(n, MapBytes("a.tle", "a.doo", 2, 2, {1, 1, 1, 1}));
    for (const char* n : {"kaputt.map", "kaputt.tle", "kaputt.doo"}) t.dir.Write(n, "x");
    Add(t.game.MapList, {"a.map", "b.map", "kaputt.map"});
    Add(t.game.TilesetList, {"a.tle", "b.tle", "kaputt.tle"});
    Add(t.game.DoodadSetList, {"a.doo", "b.doo", "kaputt.doo"});
    t.Show();
    t.LoadFirst(c.mode);
    t.editor.History.Push(SetTileSize(8, 16), t.game);
    ASSERT_EQ(t.editor.History.Steps(), 1u);

    t.dialogs.yesNoAnswers = {false, false};  // the changes are not saved
    Choose(ListOf(t, c.mode), c.bad);
    EXPECT_EQ(t.editor.History.Steps(), 1u) << "a load that failed replaced nothing";
    EXPECT_TRUE(t.editor.Modified);

    Choose(ListOf(t, c.mode), c.good);
    EXPECT_EQ(t.editor.History.Steps(), 0u);
    EXPECT_FALSE(t.editor.Modified);
  }
}

}  // namespace
