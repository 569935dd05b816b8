// Typing into the side panels' number boxes key by key: what is applied while the user types,
// what the box shows, and what leaving the box or Enter brings back; the status bar's notes.
#include <QComboBox>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "editing/ResizeMap.h"
#include "session/EditorState.h"
#include "session/Repaint.h"
#include "support/PanelHarness.h"

using namespace fixture;

namespace {

// A 10 x 10 map on 16 x 16 tiles, the tileset with tile 2 selected in tileset mode, and a
// doodad set with doodad 1 selected in doodad mode.
struct BoxGame : PanelHarness {
  explicit BoxGame(int mode) {
    WriteBitmap("tiles.bmp", 64, 32);
    dir.Write("set.tle", TilesetBytes("tiles.bmp", 16, 16, {{0, 0, 1}, {7, 0, 2}}));
    dir.Write("set.doo", DoodadSetBytes("tiles.bmp", {{4, 0, 4, 16, 8, 8, 1}}));
    std::vector<int> cells;
    for (int i = 0; i < 100; ++i) cells.push_back(1 + i % 2);
    dir.Write("world.map", MapBytes("set.tle", "set.doo", 10, 10, cells));
    Add(game.MapList, {"world.map"});
    Add(game.TilesetList, {"set.tle"});
    Add(game.DoodadSetList, {"set.doo"});
    Add(game.BitmapList, {"tiles.bmp"});
    Show();
    LoadFirst(mode);
    if (mode != kMapMode) {
      editor.SelIndex = static_cast<Integer>(mode == kTilesetMode ? 2 : 1);
      editor.refreshPanels(true);
    }
    dialogs.Clear();
  }
  QString Note() const { return main->findChild<QStatusBar*>("StatusBar")->currentMessage(); }
};

// Keys: "^A" selects all, "<End", "<Back", "<Enter", "<Leave" (the focus goes elsewhere); any
// other string is typed.
void Keys(QLineEdit* box, const std::vector<const char*>& keys) {
  box->setFocus(Qt::TabFocusReason);
  box->end(false);
  for (const std::string k : keys) {
    if (k == "^A") box->selectAll();
    else if (k == "<End") QTest::keyClick(box, Qt::Key_End);
    else if (k == "<Back") QTest::keyClick(box, Qt::Key_Backspace);
    else if (k == "<Enter") QTest::keyClick(box, Qt::Key_Return);
    else if (k == "<Leave") {
      QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
      QApplication::sendEvent(box, &out);
    } else QTest::keyClicks(box, QString::fromStdString(k));
  }
}

struct Field {
  const char* box;
  int mode;
  std::function<int(const Game&)> value;
};
const Field kMapWidth{"Text1", kMapMode, [](const Game& g) { return int(g.MapWidth); }};
const Field kMapHeight{"Text2", kMapMode, [](const Game& g) { return int(g.MapHeight); }};
const Field kTileWidth{"Text4", kTilesetMode, [](const Game& g) { return int(g.TileWidth); }};
const Field kTileX{"Text6", kTilesetMode, [](const Game& g) { return int(g.Tiles[2].X); }};
const Field kDoodadX{"Text9", kDoodadMode, [](const Game& g) { return int(g.Doodads[1].X); }};
const Field kDoodadWidth{"Text11", kDoodadMode, [](const Game& g) { return int(g.Doodads[1].Width); }};

struct TypingCase {
  const char* what;
  const Field* field;
  std::vector<const char*> keys;
  int value;          // in force after the keys
  const char* shown;  // the box's text after the keys
  int beeps;
};

void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.what; }

class ValueBoxTyping : public testing::TestWithParam<TypingCase> {};

TEST_P(ValueBoxTyping, AppliesOnlyWhatIsAcceptableAndKeepsTheTextAsTyped) {
  const TypingCase& c = GetParam();
  BoxGame t(c.field->mode);
  QLineEdit* box = t.main->panels[c.field->mode]->findChild<QLineEdit*>(c.field->box);
  ASSERT_TRUE(box);
  Keys(box, c.keys);
  EXPECT_EQ(c.field->value(t.game), c.value);
  EXPECT_EQ(box->text(), QString::fromUtf8(c.shown));
  EXPECT_EQ(t.dialogs.Count("beep"), c.beeps);
  EXPECT_EQ(t.Note().isEmpty(), c.beeps == 0) << "every refusal is noted: " << t.Note().toStdString();
  // Leaving the box shows the value in force, and the next key starts from it.
  Keys(box, {"<Leave"});
  EXPECT_EQ(box->text(), QString::number(c.value));
  EXPECT_EQ(c.field->value(t.game), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Panels, ValueBoxTyping,
    testing::Values(
        TypingCase{"two backspaces then new digits", &kTileWidth,
                   {"^A", "32", "<End", "<Back", "<Back", "16"}, 16, "16", 0},
        TypingCase{"a sign typed over a size", &kTileWidth, {"^A", "7", "^A", "-40"}, 7, "-40", 2},
        TypingCase{"a sign typed over a position", &kTileX, {"^A", "-40"}, -40, "-40", 0},
        TypingCase{"an emptied position", &kTileX, {"<Back"}, 7, "", 0},
        TypingCase{"letters in the width", &kMapWidth, {"^A", "abc"}, 10, "abc", 0},
        TypingCase{"an emptied width", &kMapWidth, {"<Back", "<Back"}, 1, "", 0},
        TypingCase{"a height beyond 16 bits", &kMapHeight, {"^A", "99999"}, 9999, "99999", 1},
        TypingCase{"a doodad position emptied and retyped", &kDoodadX,
                   {"<Back", "-", "5"}, -5, "-5", 0},
        TypingCase{"a doodad size through nothing", &kDoodadWidth, {"^A", "-", "<Back", "12"}, 12,
                   "12", 0}),
    [](const testing::TestParamInfo<TypingCase>& i) {
      std::string n;
      for (const char* p = i.param.what; *p; ++p)
        n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return n;
    });

TEST(ValueBoxTyping, EnterShowsTheValueInForceAndKeepsTheFocus) {
  BoxGame t(kTilesetMode);
  Keys(t.tileset->tileWidthBox, {"^A", "0"});
  EXPECT_EQ(t.tileset->tileWidthBox->text(), "0");
  Keys(t.tileset->tileWidthBox, {"<Enter"});
  EXPECT_EQ(t.tileset->tileWidthBox->text(), "16");
  EXPECT_TRUE(t.tileset->tileWidthBox->hasFocus());
  EXPECT_EQ(t.Note(),
            QString::fromUtf8("Tilebreite: 0 wird nicht übernommen, der kleinste Wert ist 1."));
}

TEST(ValueBoxTyping, AHeightThatMakesTooManyCellsSaysWhy) {
  BoxGame t(kMapMode);
  Keys(t.map->mapWidthBox, {"^A", "9999", "<Leave"});
  ASSERT_EQ(t.game.MapWidth, 9999);
  Keys(t.map->mapHeightBox, {"^A", "9999"});
  EXPECT_EQ(t.game.MapHeight, 99);
  EXPECT_EQ(t.map->mapHeightBox->text(), "9999");
  EXPECT_TRUE(t.Note().contains(QString::number(kMostMapCells))) << t.Note().toStdString();
  EXPECT_TRUE(t.Note().startsWith(QString::fromUtf8("Höhe: 9999"))) << t.Note().toStdString();
}

// No keystrokes in a size box lose cells the final size keeps, and one undo brings back the
// size and the cells from before the box was entered.
TEST(ValueBoxTyping, SizeBoxSequencesKeepTheCellsAndUndoInOneStep) {
  const std::vector<std::vector<const char*>> sequences = {
      {"^A", "abc", "<Leave", "^A", "20"},
      {"^A", "abc", "<Enter", "^A", "20"},
      {"<Back", "<Back", "-", "<Back", "20"},
      {"^A", "2", "0"},
      {"^A", "0", "<Back", "20"},
  };
  for (const auto& keys : sequences) {
    BoxGame t(kMapMode);
    const Grid<MapCell> before = t.game.MapCells;
    Keys(t.map->mapWidthBox, keys);
    SCOPED_TRACE(testing::PrintToString(std::vector<std::string>(keys.begin(), keys.end())));
    ASSERT_EQ(t.game.MapWidth, 20);
    for (int y = 1; y <= 10; ++y)
      for (int x = 1; x <= 20; ++x)
        ASSERT_EQ(t.game.MapCells(x, y).Tile, x <= 10 ? 1 + ((y - 1) * 10 + x - 1) % 2 : 1)
            << x << "," << y;
    Keys(t.map->mapWidthBox, {"<Leave"});
    ASSERT_TRUE(UndoEdit(t.editor));
    EXPECT_EQ(t.game.MapWidth, 10);
    EXPECT_EQ(t.map->mapWidthBox->text(), "10");
    EXPECT_TRUE(t.game.MapCells == before);
    EXPECT_FALSE(t.editor.History.CanUndo());
  }
}

}  // namespace
