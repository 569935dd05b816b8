// The palette of a side panel.
#include "panels/PaletteStrip.h"

#include <QScrollBar>
#include <algorithm>

#include "panels/PaletteCell.h"
#include "render/Surface.h"
#include "script/Game.h"
#include "session/Editor.h"

namespace {

// Builds a palette column and fills it: a vertical scroll bar and ten cells that show a window
// onto the one-based tile or doodad list. The bar's value is the scroll state, and cell i stands
// for entry value + i + 1. Cells start hidden and DrawCells skips hidden ones, so Draw needs one
// call with relayout, where LayOut sizes, places and shows them, before anything appears.
QScrollBar* MakeBar(QWidget* panel, const QString& name, int y, int h) {
  auto* bar = new QScrollBar(Qt::Vertical, panel);
  bar->setObjectName(name);
  bar->setGeometry(8, y, 17, h);
  bar->setRange(0, 0);
  bar->setSingleStep(1);
  bar->setPageStep(5);
  return bar;
}

std::array<PaletteCell*, 10> MakeCells(QWidget* panel, const QString& name, int y) {
  std::array<PaletteCell*, 10> cells{};
  for (int i = 0; i < 10; ++i) {
    cells[i] = new PaletteCell(panel);
    cells[i]->setObjectName(QString("%1(%2)").arg(name).arg(i));
    cells[i]->setGeometry(32, y, 40, 40);
    cells[i]->hide();
  }
  return cells;
}

void SizeCell(PaletteCell* c, int w, int h) {
  w = std::max(0, w);
  h = std::max(0, h);
  c->resize(w, h);
  c->surface.Resize(w, h);
}

}  // namespace

// The panel is the Qt parent of the bar and the cells and destroys them; the strip only keeps
// pointers.
PaletteStrip::PaletteStrip(QWidget* panel, const QString& barName, const QString& cellName, int y,
                           int h)
    : bar(MakeBar(panel, barName, y, h)), cells(MakeCells(panel, cellName, y)), panel_(panel) {}

void PaletteStrip::Draw(const Editor& e, bool doodads, bool relayout) const {
  if (relayout) LayOut(e, doodads);
  DrawCells(e, doodads);
}

void PaletteStrip::LayOut(const Editor& e, bool doodads) const {
  const Game& g = e.game;
  QScrollBar* S = bar;
  const int room = panel_->height() - (S->y() + 8);
  // Each layout starts from the full height again, so a bar trimmed for larger tiles can grow
  // back.
  if (room > 0) S->resize(S->width(), room);  // down to 8 pixels above the panel's bottom
  for (PaletteCell* c : cells) c->hide();
  int t = S->y();
  if (room <= 0) return;
  const int bottom = S->y() + S->height();
  for (int i = 0; i < 10; ++i) {
    PaletteCell* c = cells[i];
    if (!doodads) {
      // Every tile cell has the same size; the bar ends with the last cell that fits.
      SizeCell(c, g.TileWidth + 8, g.TileHeight + 8);
      // With 32-pixel tiles a cell is 40 high and takes 48 with its gap. A bar from 60 to 260 fits
      // four; the fifth would start at 252, so the bar is cut to 252 - 60 - 8 = 184 and ends level
      // with the fourth cell.
      if (t + c->height() > bottom) {
        int h = t - S->y();
        if (i >= 1) h -= 8;
        S->resize(S->width(), std::max(0, h));
        return;
      }
    } else {
      const int n = S->value() + i + 1;
      // Cells past the last doodad stay hidden, while spare tile cells are shown blank.
      if (n > g.DoodadCount()) continue;
      const Doodad& d = g.Doodads[n];
      SizeCell(c, d.Width + 8, d.Height + 8);
      if (t + c->height() > bottom) return;  // a doodad too tall ends the column
    }
    c->move(32, t);
    c->show();
    t += c->height() + 8;
  }
}

void PaletteStrip::DrawCells(const Editor& e, bool doodads) const {
  const Game& g = e.game;
  const Colour face = panel_->palette().color(QPalette::Button).rgb() & 0xFFFFFFu;
  const Colour highlight = panel_->palette().color(QPalette::Highlight).rgb() & 0xFFFFFFu;
  const int count = doodads ? g.DoodadCount() : g.TileCount();
  // The range check guards the list access below; a successor of 0 matches no entry, since n
  // starts at 1.
  const bool selected = e.SelIndex >= 1 && e.SelIndex <= count;
  const int successor =
      !selected ? 0 : doodads ? g.Doodads[e.SelIndex].Anim : g.Tiles[e.SelIndex].Anim;
  for (int i = 0; i < 10; ++i) {
    PaletteCell* c = cells[i];
    if (c->isHidden()) continue;
    const int n = bar->value() + i + 1;
    Surface& s = c->surface;
    if (n > count) {
      c->SetBorder(false);
      s.background = face;
      s.Clear();
      s.Refresh();
      continue;
    }
    c->SetBorder(n == e.SelIndex);
    // The entry that follows the selected one in its animation is marked.
    s.background = selected && n == successor ? highlight : face;
    s.Clear();
    if (!doodads) {
      const Tile& t = g.Tiles[n];
      BitBlt(s, 2, 2, g.TileWidth, g.TileHeight, e.tilesetPicture, t.X, t.Y, SRCCOPY);
    } else {
      const Doodad& d = g.Doodads[n];
      // White mask bits keep the background and black ones clear it; the XOR then puts the picture
      // into the cleared area, so the mask has to come first.
      BitBlt(s, 2, 2, d.Width, d.Height, e.doodadPicture, d.MaskX, d.MaskY, SRCAND);
      BitBlt(s, 2, 2, d.Width, d.Height, e.doodadPicture, d.X, d.Y, SRCINVERT);
    }
    s.Refresh();
  }
}
