// DrawPalettes: the palettes of the side panels and Blaedit's picture column.
#include <QLabel>
#include <QScrollBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include "gui/PanelHarness.h"
#include "characters/Blaedit.h"
#include "workspace/PictureBox.h"
#include "panels/PaletteCell.h"
#include "panels/Palettes.h"

using namespace fixture;

namespace {

Colour Face(const QWidget* w) { return w->palette().color(QPalette::Button).rgb() & 0xFFFFFF; }
Colour Highlight(const QWidget* w) {
  return w->palette().color(QPalette::Highlight).rgb() & 0xFFFFFF;
}

// A tileset of n tiles of size w x h in a 200 x 200 bitmap whose pixels tell their position.
void MakeTiles(PanelHarness& t, int n, int w, int h) {
  t.game.TileWidth = static_cast<Integer>(w);
  t.game.TileHeight = static_cast<Integer>(h);
  for (int i = 0; i < n; ++i) t.game.Tiles.Add({Integer(i * w), 0, Integer(i + 1)});
  t.editor.Picture2.Resize(200, 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) t.editor.Picture2.SetPixel(x, y, Colour((x << 8) | y | 0x10000));
}

std::vector<int> Shown(const std::array<PaletteCell*, 10>& cells) {
  std::vector<int> r;
  for (int i = 0; i < 10; ++i)
    if (!cells[i]->isHidden()) r.push_back(i);
  return r;
}

}  // namespace

TEST(Palettes, TileCellsFillTheBarAndTheBarEndsWithTheLastCell) {
  PanelHarness t;
  MakeTiles(t, 5, 24, 24);
  const int top = t.map->VScroll2->y();
  t.map->resize(t.map->width(), top + 108);  // 100 pixels of bar, 8 below it
  DrawPalettes(t.editor, true);
  EXPECT_EQ(Shown(t.map->Pal), (std::vector<int>{0, 1}));
  EXPECT_EQ(t.map->Pal[0]->geometry(), QRect(32, top, 32, 32));
  EXPECT_EQ(t.map->Pal[1]->geometry(), QRect(32, top + 40, 32, 32));
  EXPECT_EQ(t.map->VScroll2->height(), 72);
  // A panel with no room below the bar shows no cell and leaves the bar alone.
  t.map->resize(t.map->width(), top + 8);
  DrawPalettes(t.editor, true);
  EXPECT_TRUE(Shown(t.map->Pal).empty());
  EXPECT_EQ(t.map->VScroll2->height(), 72);
  // When not even the first cell fits, the bar shrinks to nothing.
  t.map->resize(t.map->width(), top + 30);
  DrawPalettes(t.editor, true);
  EXPECT_TRUE(Shown(t.map->Pal).empty());
  EXPECT_EQ(t.map->VScroll2->height(), 0);
}

TEST(Palettes, ThreeTilesShowThreePicturesAndSevenEmptyCells) {
  PanelHarness t;
  t.map->resize(129, 600);
  MakeTiles(t, 3, 8, 8);
  DrawPalettes(t.editor, true);
  ASSERT_EQ(Shown(t.map->Pal).size(), 10u);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    const Surface& s = t.map->Pal[i]->surface;
    EXPECT_EQ(s.Width(), 16);
    EXPECT_FALSE(t.map->Pal[i]->HasBorder());
    EXPECT_EQ(s.Pixel(0, 0), Face(t.map));
    if (i < 3)
      EXPECT_EQ(s.Pixel(2 + 5, 2 + 1), t.editor.Picture2.Pixel(i * 8 + 5, 1));  // image at (2, 2)
    else
      EXPECT_EQ(s.Pixel(7, 3), Face(t.map));
  }
}

TEST(Palettes, TheSelectedCellIsFramedAndItsSuccessorHighlighted) {
  PanelHarness t;
  t.map->resize(129, 600);
  MakeTiles(t, 4, 8, 8);
  t.game.Tiles[1].Anim = 3;
  t.game.SelIndex = 1;
  DrawPalettes(t.editor, true);
  EXPECT_TRUE(t.map->Pal[0]->HasBorder());
  EXPECT_EQ(t.map->Pal[0]->surface.Pixel(0, 0), Face(t.map));
  EXPECT_FALSE(t.map->Pal[2]->HasBorder());
  EXPECT_EQ(t.map->Pal[2]->surface.Pixel(0, 0), Highlight(t.map));
  // A tile that names itself is both framed and highlighted.
  t.game.SelIndex = 4;
  DrawPalettes(t.editor, false);
  EXPECT_TRUE(t.map->Pal[3]->HasBorder());
  EXPECT_EQ(t.map->Pal[3]->surface.Pixel(0, 0), Highlight(t.map));
  EXPECT_EQ(t.map->Pal[2]->surface.Pixel(0, 0), Face(t.map));
  EXPECT_FALSE(t.map->Pal[0]->HasBorder());
  // No selection: no frame, no highlight.
  t.game.SelIndex = 0;
  DrawPalettes(t.editor, false);
  for (PaletteCell* c : t.map->Pal) {
    EXPECT_FALSE(c->HasBorder());
    EXPECT_EQ(c->surface.Pixel(0, 0), Face(t.map));
  }
}

TEST(Palettes, ADoodadTooTallToFitEndsTheDoodadPalette) {
  PanelHarness t;
  t.game.EditMode = 2;
  t.doodads->show();
  const int top = t.doodads->VScroll4->y();
  t.doodads->resize(129, top + 180);  // 172 pixels of bar
  for (int h : {10, 100, 50, 5}) t.game.Doodads.Add({0, 0, 0, 0, 12, Integer(h), 1});
  DrawPalettes(t.editor, true);
  EXPECT_EQ(Shown(t.doodads->Pal3), (std::vector<int>{0, 1}));
  EXPECT_EQ(t.doodads->Pal3[0]->geometry(), QRect(32, top, 20, 18));
  EXPECT_EQ(t.doodads->Pal3[1]->geometry(), QRect(32, top + 26, 20, 108));
  EXPECT_EQ(t.doodads->VScroll4->height(), 172);  // not shortened
  // Scrolled on, the cells take their own doodads' sizes.
  t.doodads->VScroll4->setMaximum(4);
  t.doodads->VScroll4->setValue(2);
  DrawPalettes(t.editor, true);
  EXPECT_EQ(Shown(t.doodads->Pal3), (std::vector<int>{0, 1}));
  EXPECT_EQ(t.doodads->Pal3[0]->height(), 58);
  EXPECT_EQ(t.doodads->Pal3[1]->height(), 13);
}

TEST(Palettes, DoodadsAreDrawnThroughTheirMask) {
  PanelHarness t;
  t.game.EditMode = 2;
  // Picture at (0, 0), mask at (4, 0), both 4 x 4: the sprite is one red pixel at (1, 2).
  Surface& bmp = t.editor.Picture4;
  bmp.Resize(8, 4);
  bmp.Fill(0, 0, 4, 4, 0x000000);
  bmp.Fill(4, 0, 4, 4, 0xFFFFFF);
  bmp.SetPixel(1, 2, 0xFF0000);
  bmp.SetPixel(5, 2, 0x000000);
  t.game.Doodads.Add({0, 0, 4, 0, 4, 4, 1});
  t.game.Doodads.Add({0, 0, 4, 0, 4, 4, 1});
  t.game.SelIndex = 2;  // its successor, doodad 1, is highlighted
  DrawPalettes(t.editor, true);
  const Surface& s = t.doodads->Pal3[0]->surface;
  EXPECT_EQ(s.Width(), 12);
  EXPECT_EQ(s.Pixel(2 + 1, 2 + 2), 0xFF0000u);
  EXPECT_EQ(s.Pixel(2 + 0, 2 + 0), Highlight(t.doodads));  // the background shows through
  EXPECT_EQ(t.doodads->Pal3[1]->surface.Pixel(2, 2), Face(t.doodads));
  EXPECT_TRUE(t.doodads->Pal3[1]->HasBorder());
}

TEST(Palettes, EventAndScriptModesDrawNothing) {
  PanelHarness t;
  MakeTiles(t, 3, 8, 8);
  for (int mode : {3, 4}) {
    t.game.EditMode = static_cast<Byte>(mode);
    DrawPalettes(t.editor, true);
    EXPECT_TRUE(Shown(t.map->Pal).empty());
    EXPECT_TRUE(Shown(t.tileset->Pal2).empty());
  }
}

namespace {

// The picture column of Blaedit and the hidden picture it draws from, at known places.
struct Column : PanelHarness {
  QScrollBar* bar;
  Surface* source;
  PictureBox** pic;
  QLabel** label;
  Column() {
    Blaedit& b = *windows->blaedit;
    bar = b.VScroll1;
    bar->setGeometry(4, 10, 17, 200);
    b.Picture1->move(150, 0);
    source = &b.Picture4->surface;
    source->Resize(64, 64);
    source->Fill(0, 0, 32, 64, 0x000000);   // pictures: black around the sprite
    source->Fill(32, 0, 32, 64, 0xFFFFFF);  // masks: white around it
    pic = b.Trev;
    label = b.Pel;
    for (int i = 0; i < 10; ++i) {
      pic[i]->setGeometry(24, 0, 10, 10);
      label[i]->resize(60, 10);
    }
  }
  void Sprite(List1<Doodad>& set, List1<Doodad>& frames, int w, int h) {
    set.Add({0, 0, 32, 0, Integer(w), Integer(h), 1});
    frames.Add({0, 0, 32, 0, Integer(w), Integer(h), 1});
  }
};

}  // namespace

TEST(Palettes, CharacterColumnListsTheCharactersWithTheirSprites) {
  Column t;
  t.game.EditMode = 5;
  t.Sprite(t.game.CharDoodads, t.game.CharDoodadFrames, 10, 20);
  for (int i = 0; i < 7; ++i) {
    Character c;
    c.Name = "Held" + std::to_string(i + 1);
    c.DooDown = i == 0 ? 0 : 1;  // the first has no picture
    t.game.Characters.Add(c);
  }
  t.source->SetPixel(3, 4, 0x00FF00);
  t.source->SetPixel(35, 4, 0x000000);
  DrawPalettes(t.editor, true);
  // No picture: an empty 17 x 32 box; with a picture: the sprite's size plus 8.
  EXPECT_EQ(t.pic[0]->geometry(), QRect(24, 10, 17, 32));
  EXPECT_EQ(t.label[0]->text(), "Held1");
  EXPECT_EQ(t.label[0]->geometry(), QRect(24 + 17 + 8, 10, 60, 32));
  EXPECT_EQ(t.pic[1]->geometry(), QRect(24, 50, 18, 28));
  EXPECT_EQ(t.pic[1]->surface.Pixel(2 + 3, 2 + 4), 0x00FF00u);
  EXPECT_EQ(t.label[1]->geometry(), QRect(24 + 18 + 8, 50, 60, 28));
  // Rows follow at their height plus 8; a row that would end below the bar is hidden.
  for (int i = 2; i < 7; ++i) EXPECT_EQ(t.pic[i]->y(), 86 + (i - 2) * 36);
  EXPECT_FALSE(t.pic[4]->isHidden());                // ends at 186
  EXPECT_TRUE(t.pic[5]->isHidden());                 // would end at 222
  EXPECT_TRUE(t.label[5]->isHidden());
  EXPECT_TRUE(t.pic[7]->isHidden());                 // no eighth character
  // Without a new layout nothing is drawn.
  t.game.Characters[1].Name = "Anders";
  DrawPalettes(t.editor, false);
  EXPECT_EQ(t.label[0]->text(), "Held1");
}

TEST(Palettes, CharacterSlotsAndDoodadChoiceColumn) {
  Column t;
  t.game.EditMode = 5;
  t.Sprite(t.game.CharDoodads, t.game.CharDoodadFrames, 10, 10);
  t.Sprite(t.game.CharDoodads, t.game.CharDoodadFrames, 6, 30);
  // The frame on show is drawn, not the stored doodad.
  t.game.CharDoodadFrames[1] = t.game.CharDoodads[2];
  Character c;
  c.DooLeft = 1;
  t.game.Characters.Add(c);
  t.game.SelIndex = 1;
  t.game.CharEditState = 1;
  t.bar->setMaximum(10);
  t.bar->setValue(1);
  DrawPalettes(t.editor, true);
  EXPECT_EQ(t.label[0]->text(), "Nach Unten schauend");
  EXPECT_EQ(t.pic[0]->size(), QSize(17, 32));
  EXPECT_EQ(t.label[1]->text(), "Nach Links schauend");
  EXPECT_EQ(t.pic[1]->size(), QSize(14, 38));
  EXPECT_EQ(t.label[7]->text(), "Nach Oben laufend");
  EXPECT_TRUE(t.pic[8]->isHidden());  // slot rows end with row 8
  // Step 2: the set's doodads by number, at least 32 high, captions reaching the grid.
  t.game.CharEditState = 2;
  t.bar->setValue(0);
  DrawPalettes(t.editor, true);
  EXPECT_EQ(t.label[0]->text(), "1");
  EXPECT_EQ(t.pic[0]->size(), QSize(14, 38));
  EXPECT_EQ(t.pic[1]->size(), QSize(14, 38));
  EXPECT_EQ(t.label[1]->geometry(), QRect(46, 56, 150 - 46, 38));
  EXPECT_TRUE(t.pic[2]->isHidden());
}

TEST(Palettes, ItemColumnShowsOkAndTheItemsPicture) {
  Column t;
  t.game.EditMode = 6;
  t.Sprite(t.game.ItemDoodads, t.game.ItemDoodadFrames, 4, 4);
  t.game.Items.Add({"Stab", 1, true, "", "", 1, 0, 0});
  t.game.Items.Add({"Ring", 0, true, "", "", 5, 0, 0});  // beyond the set
  DrawPalettes(t.editor, true);
  EXPECT_EQ(t.pic[0]->size(), QSize(12, 17));  // raised to the smallest height
  EXPECT_EQ(t.pic[1]->size(), QSize(17, 17));
  EXPECT_EQ(t.label[1]->text(), "Ring");
  t.game.CharEditState = 1;
  t.game.SelIndex = 1;
  DrawPalettes(t.editor, true);
  EXPECT_EQ(t.label[0]->text(), QString::fromUtf8("OK (Zurrück)"));
  EXPECT_EQ(t.pic[0]->size(), QSize(17, 17));
  EXPECT_EQ(t.label[1]->text(), "Item Doodad");
  EXPECT_EQ(t.pic[1]->size(), QSize(12, 17));
  EXPECT_TRUE(t.pic[2]->isHidden());
}
