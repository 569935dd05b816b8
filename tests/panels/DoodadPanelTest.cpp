// The doodad panel: adding copies and deleting with the animation chains, DooMode and the
// rectangles, the value boxes, the palette's buttons; each change one step of the history.
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "session/EditorState.h"
#include "panels/PaletteCell.h"
#include "session/Repaint.h"
#include "support/PanelHarness.h"

using namespace fixture;

namespace {

// Doodad mode with "set.doo" on a 64 x 64 bitmap loaded from its list.
struct DoodadGame : PanelHarness {
  // The files have to exist before Load reads them, and the lists have to be filled before
  // refreshPanels so that the chooser can offer both names. "new.doo" shares the bitmap but holds
  // no doodads, which gives a second set to switch to.
  explicit DoodadGame(const std::vector<Doodad>& doodads) {
    WriteBitmap("trees.bmp", 64, 64);
    dir.Write("set.doo", DoodadSetBytes("trees.bmp", doodads));
    dir.Write("new.doo", DoodadSetBytes("trees.bmp", {}));
    Add(game.DoodadSetList, {"new.doo", "set.doo"});
    Add(game.BitmapList, {"trees.bmp"});
    editor.EditMode = kDoodadMode;
    main->ShowPanel(kDoodadMode);
    editor.refreshPanels(false);
    Load("set.doo");
  }
  void Load(const char* name) {
    QComboBox* c = doodads->doodadSetChoice;
    c->setCurrentIndex(c->findText(name));
    // Qt sends activated only when a user picks an entry, so setCurrentIndex alone would not run
    // the panel's load handler; the signal is sent by hand.
    emit c->activated(c->currentIndex());
  }
  // Doodads are numbered from 1, so slot 0 is skipped and the result compares directly with a
  // plain list.
  std::vector<Doodad> List() const {
    return std::vector<Doodad>(game.Doodads.v.begin() + 1, game.Doodads.v.end());
  }
  void Select(int n) {
    // Counts from 1, with 0 for no selection. It is set past the palette, so the panels need the
    // refresh to follow it.
    editor.SelIndex = static_cast<Integer>(n);
    editor.refreshPanels(true);
  }
};

// D(10, 2) gives {10, 0, 10, 16, 8, 8, 2}: picture at (10, 0), mask at (10, 16), 8 x 8, successor
// 2. The differing x tells the doodads apart once their numbers shift.
Doodad D(int x, int anim) { return Doodad{Integer(x), 0, Integer(x), 16, 8, 8, Integer(anim)}; }

// Both selections count from 1, with 0 for none; what is printed when the lists differ.
struct AddCase {
  const char* what;
  std::vector<Doodad> before;
  int selected;
  std::vector<Doodad> after;
  int selectedAfter;
};

class DoodadAdd : public ::testing::TestWithParam<AddCase> {};

TEST_P(DoodadAdd, AddsACopyAfterTheSelectionAndUndoesInOneStep) {
  const AddCase& c = GetParam();
  DoodadGame t(c.before);
  t.Select(c.selected);
  QTest::mouseClick(t.doodads->addDoodadButton, Qt::LeftButton);
  EXPECT_EQ(t.List(), c.after) << c.what;
  EXPECT_EQ(t.editor.SelIndex, c.selectedAfter);
  EXPECT_EQ(t.doodads->paletteBar->maximum(), static_cast<int>(c.after.size()));
  EXPECT_TRUE(t.editor.Modified);
  ASSERT_TRUE(UndoEdit(t.editor));
  EXPECT_EQ(t.List(), c.before);
  // Nothing is left after one undo, so the copy and all the renumbered links were a single step,
  // and loading and selecting recorded none.
  EXPECT_FALSE(t.editor.History.CanUndo());
}

// The copy takes the number after the selection, so links to later doodads go up by one. In the
// second case the copy becomes 3 and old 3 becomes 4: doodad 1's link goes from 3 to 4, while
// doodad 2's link to itself stays 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, DoodadAdd,
    ::testing::Values(
        AddCase{"empty set: 8 x 8 at (0, 0), its own successor", {}, 0,
                {Doodad{0, 0, 0, 0, 8, 8, 1}}, 1},
        AddCase{"doodad 2 of 3 naming itself: the copy names itself, links to 3 name 4",
                {D(0, 3), D(10, 2), D(20, 3)}, 2,
                {D(0, 4), D(10, 2), D(10, 3), D(20, 4)}, 3},
        AddCase{"doodad 2 naming 3: the copy names the old doodad 3 as well",
                {D(0, 1), D(10, 3), D(20, 3)}, 2,
                {D(0, 1), D(10, 4), D(10, 4), D(20, 4)}, 3}));

TEST(DoodadPanel, DeletingTheFirstDoodadLeavesNoLinkOnNothing) {
  const std::vector<Doodad> before = {D(0, 1), D(10, 1), D(20, 2)};
  DoodadGame t(before);
  t.Select(1);
  QTest::mouseClick(t.doodads->deleteDoodadButton, Qt::LeftButton);
  // Old 2 named the deleted doodad: it names itself now; old 3 follows old 2.
  EXPECT_EQ(t.List(), (std::vector<Doodad>{D(10, 1), D(20, 1)}));
  // The selection is dropped instead of moving to the doodad that takes over number 1, so the
  // value boxes are empty.
  EXPECT_EQ(t.editor.SelIndex, 0);
  EXPECT_EQ(t.doodads->xBox->text(), "");
  ASSERT_TRUE(UndoEdit(t.editor));
  EXPECT_EQ(t.List(), before);
}

TEST(DoodadPanel, DooModeChoosesWhichRectangleTheBoxesEdit) {
  DoodadGame t({Doodad{4, 5, 30, 31, 8, 8, 1}});
  t.Show();
  t.Select(1);
  EXPECT_FALSE(t.editor.tools.editingDoodadMask);
  EXPECT_EQ(t.doodads->xBox->text(), "4");

  QTest::mouseClick(t.doodads->rectangleOptions[1], Qt::LeftButton);
  EXPECT_TRUE(t.editor.tools.editingDoodadMask) << "the tools place the mask";
  EXPECT_EQ(t.doodads->xBox->text(), "30");
  EXPECT_EQ(t.doodads->yBox->text(), "31");

  t.doodads->xBox->setFocus();
  t.doodads->xBox->selectAll();
  // The keys arrive one by one, so MaskX is 1 before it is 12. Both belong to one step, as the
  // count of 2 below and the undo straight back to 30 show.
  QTest::keyClicks(t.doodads->xBox, "12");
  EXPECT_EQ(t.game.Doodads[1].MaskX, 12);
  EXPECT_EQ(t.game.Doodads[1].X, 4);
  t.doodads->heightBox->setFocus();  // leaves Text9: the next box is a step of its own
  t.doodads->heightBox->selectAll();
  QTest::keyClicks(t.doodads->heightBox, "20");
  EXPECT_EQ(t.game.Doodads[1].Height, 20);
  // The cell is 8 pixels higher than the doodad: 20 + 8 = 28, and 8 + 8 = 16 after the undo.
  EXPECT_EQ(t.doodads->paletteCells[0]->height(), 28) << "the cell takes the doodad's size";
  EXPECT_EQ(t.editor.History.Steps(), 2u);

  ASSERT_TRUE(UndoEdit(t.editor));
  EXPECT_EQ(t.game.Doodads[1].Height, 8);
  EXPECT_EQ(t.doodads->paletteCells[0]->height(), 16);
  ASSERT_TRUE(UndoEdit(t.editor));
  EXPECT_EQ(t.game.Doodads[1].MaskX, 30);

  // Loading a set turns the picture rectangle on again.
  t.Load("new.doo");
  EXPECT_TRUE(t.doodads->rectangleOptions[0]->isChecked());
  EXPECT_FALSE(t.editor.tools.editingDoodadMask);
}

TEST(DoodadPanel, AnimBoxOnlyMarksTheSetAndThePaletteSetsTheSuccessor) {
  DoodadGame t({D(0, 1), D(10, 2)});
  t.Show();
  QTest::mouseClick(t.doodads->paletteCells[0], Qt::LeftButton);
  EXPECT_EQ(t.editor.SelIndex, 1);
  t.doodads->animBox->setFocus();
  t.doodads->animBox->selectAll();
  // Typing here sets Modified but leaves Anim at 1 and records no step.
  QTest::keyClicks(t.doodads->animBox, "2");
  EXPECT_TRUE(t.editor.Modified);
  EXPECT_EQ(t.game.Doodads[1].Anim, 1);
  EXPECT_FALSE(t.editor.History.CanUndo());

  // The selected doodad 1 takes the pressed cell's doodad, number 2, as its successor. The press
  // alone does it, without a release.
  QTest::mousePress(t.doodads->paletteCells[1], Qt::RightButton);
  EXPECT_EQ(t.game.Doodads[1].Anim, 2);
  EXPECT_EQ(t.doodads->animBox->text(), "2");
  ASSERT_TRUE(UndoEdit(t.editor));
  EXPECT_EQ(t.game.Doodads[1].Anim, 1);
}

}  // namespace
