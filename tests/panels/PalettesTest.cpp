// DrawPalettes: the palettes of the side panels.
#include <QLabel>
#include <QScrollBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include "support/PanelHarness.h"
#include "panels/PaletteCell.h"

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
  t.editor.tilesetPicture.Resize(200, 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) t.editor.tilesetPicture.SetPixel(x, y, Colour((x << 8) | y | 0x10000));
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
  const int top = t.map->paletteBar->y();
  t.map->resize(t.map->width(), top + 108);  // 100 pixels of bar, 8 below it
  t.editor.drawPalettes(true);
  EXPECT_EQ(Shown(t.map->paletteCells), (std::vector<int>{0, 1}));
  EXPECT_EQ(t.map->paletteCells[0]->geometry(), QRect(32, top, 32, 32));
  EXPECT_EQ(t.map->paletteCells[1]->geometry(), QRect(32, top + 40, 32, 32));
  EXPECT_EQ(t.map->paletteBar->height(), 72);
  // A panel with no room below the bar shows no cell and leaves the bar alone.
  t.map->resize(t.map->width(), top + 8);
  t.editor.drawPalettes(true);
  EXPECT_TRUE(Shown(t.map->paletteCells).empty());
  EXPECT_EQ(t.map->paletteBar->height(), 72);
  // When not even the first cell fits, the bar shrinks to nothing.
  t.map->resize(t.map->width(), top + 30);
  t.editor.drawPalettes(true);
  EXPECT_TRUE(Shown(t.map->paletteCells).empty());
  EXPECT_EQ(t.map->paletteBar->height(), 0);
}

TEST(Palettes, ThreeTilesShowThreePicturesAndSevenEmptyCells) {
  PanelHarness t;
  t.map->resize(129, 600);
  MakeTiles(t, 3, 8, 8);
  t.editor.drawPalettes(true);
  ASSERT_EQ(Shown(t.map->paletteCells).size(), 10u);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    const Surface& s = t.map->paletteCells[i]->surface;
    EXPECT_EQ(s.Width(), 16);
    EXPECT_FALSE(t.map->paletteCells[i]->HasBorder());
    EXPECT_EQ(s.Pixel(0, 0), Face(t.map));
    if (i < 3)
      EXPECT_EQ(s.Pixel(2 + 5, 2 + 1), t.editor.tilesetPicture.Pixel(i * 8 + 5, 1));  // image at (2, 2)
    else
      EXPECT_EQ(s.Pixel(7, 3), Face(t.map));
  }
}

TEST(Palettes, TheSelectedCellIsFramedAndItsSuccessorHighlighted) {
  PanelHarness t;
  t.map->resize(129, 600);
  MakeTiles(t, 4, 8, 8);
  t.game.Tiles[1].Anim = 3;
  t.editor.SelIndex = 1;
  t.editor.drawPalettes(true);
  EXPECT_TRUE(t.map->paletteCells[0]->HasBorder());
  EXPECT_EQ(t.map->paletteCells[0]->surface.Pixel(0, 0), Face(t.map));
  EXPECT_FALSE(t.map->paletteCells[2]->HasBorder());
  EXPECT_EQ(t.map->paletteCells[2]->surface.Pixel(0, 0), Highlight(t.map));
  // A tile that names itself is both framed and highlighted.
  t.editor.SelIndex = 4;
  t.editor.drawPalettes(false);
  EXPECT_TRUE(t.map->paletteCells[3]->HasBorder());
  EXPECT_EQ(t.map->paletteCells[3]->surface.Pixel(0, 0), Highlight(t.map));
  EXPECT_EQ(t.map->paletteCells[2]->surface.Pixel(0, 0), Face(t.map));
  EXPECT_FALSE(t.map->paletteCells[0]->HasBorder());
  // No selection: no frame, no highlight.
  t.editor.SelIndex = 0;
  t.editor.drawPalettes(false);
  for (PaletteCell* c : t.map->paletteCells) {
    EXPECT_FALSE(c->HasBorder());
    EXPECT_EQ(c->surface.Pixel(0, 0), Face(t.map));
  }
}

TEST(Palettes, ADoodadTooTallToFitEndsTheDoodadPalette) {
  PanelHarness t;
  t.editor.EditMode = 2;
  t.doodads->show();
  const int top = t.doodads->paletteBar->y();
  t.doodads->resize(129, top + 180);  // 172 pixels of bar
  for (int h : {10, 100, 50, 5}) t.game.Doodads.Add({0, 0, 0, 0, 12, Integer(h), 1});
  t.editor.drawPalettes(true);
  EXPECT_EQ(Shown(t.doodads->paletteCells), (std::vector<int>{0, 1}));
  EXPECT_EQ(t.doodads->paletteCells[0]->geometry(), QRect(32, top, 20, 18));
  EXPECT_EQ(t.doodads->paletteCells[1]->geometry(), QRect(32, top + 26, 20, 108));
  EXPECT_EQ(t.doodads->paletteBar->height(), 172);  // not shortened
  // Scrolled on, the cells take their own doodads' sizes.
  t.doodads->paletteBar->setMaximum(4);
  t.doodads->paletteBar->setValue(2);
  t.editor.drawPalettes(true);
  EXPECT_EQ(Shown(t.doodads->paletteCells), (std::vector<int>{0, 1}));
  EXPECT_EQ(t.doodads->paletteCells[0]->height(), 58);
  EXPECT_EQ(t.doodads->paletteCells[1]->height(), 13);
}

TEST(Palettes, DoodadsAreDrawnThroughTheirMask) {
  PanelHarness t;
  t.editor.EditMode = 2;
  // Picture at (0, 0), mask at (4, 0), both 4 x 4: the sprite is one red pixel at (1, 2).
  Surface& bmp = t.editor.doodadPicture;
  bmp.Resize(8, 4);
  bmp.Fill(0, 0, 4, 4, 0x000000);
  bmp.Fill(4, 0, 4, 4, 0xFFFFFF);
  bmp.SetPixel(1, 2, 0xFF0000);
  bmp.SetPixel(5, 2, 0x000000);
  t.game.Doodads.Add({0, 0, 4, 0, 4, 4, 1});
  t.game.Doodads.Add({0, 0, 4, 0, 4, 4, 1});
  t.editor.SelIndex = 2;  // its successor, doodad 1, is highlighted
  t.editor.drawPalettes(true);
  const Surface& s = t.doodads->paletteCells[0]->surface;
  EXPECT_EQ(s.Width(), 12);
  EXPECT_EQ(s.Pixel(2 + 1, 2 + 2), 0xFF0000u);
  EXPECT_EQ(s.Pixel(2 + 0, 2 + 0), Highlight(t.doodads));  // the background shows through
  EXPECT_EQ(t.doodads->paletteCells[1]->surface.Pixel(2, 2), Face(t.doodads));
  EXPECT_TRUE(t.doodads->paletteCells[1]->HasBorder());
}

TEST(Palettes, EventAndScriptModesDrawNothing) {
  PanelHarness t;
  MakeTiles(t, 3, 8, 8);
  for (int mode : {3, 4}) {
    t.editor.EditMode = static_cast<Byte>(mode);
    t.editor.drawPalettes(true);
    EXPECT_TRUE(Shown(t.map->paletteCells).empty());
    EXPECT_TRUE(Shown(t.tileset->paletteCells).empty());
  }
}
