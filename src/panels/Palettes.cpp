// DrawPalettes: the palettes of the side panels and the picture column of Blaedit.
#include "panels/Palettes.h"

#include <QButtonGroup>
#include <QLabel>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <cmath>

#include "characters/Blaedit.h"
#include "mapeditor/Surface.h"
#include "panels/DoodadPanel.h"
#include "panels/MapPanel.h"
#include "panels/PaletteCell.h"
#include "panels/PanelSupport.h"
#include "panels/TilesetPanel.h"
#include "script/Game.h"
#include "workspace/Editor.h"
#include "workspace/Mainedit.h"
#include "workspace/PictureBox.h"
#include "workspace/QtText.h"

namespace {

// One palette of Mainedit: its panel, scroll bar and ten cells, and what it shows.
struct Palette {
  QWidget* panel = nullptr;
  QScrollBar* bar = nullptr;
  const std::array<PaletteCell*, 10>* cells = nullptr;
  bool doodads = false;
};

// Only modes 0 to 2 have a palette. Otherwise, or without a Mainedit, the panel stays null, which
// DrawPalettes tests before it uses anything else. The cells pointer refers to the panel's own
// array, so the result must not outlive the panel.
Palette PaletteOfMode(const Editor& e) {
  const Mainedit* m = e.mainedit;
  if (!m) return {};
  switch (e.game.EditMode) {
    // The map panel shares its ten cells between tiles and doodads; Option2 decides which kind
    // they show.
    case 0: return {m->mapPanel, m->mapPanel->VScroll2, &m->mapPanel->Pal, m->mapPanel->Option2->isChecked()};
    case 1: return {m->tilesetPanel, m->tilesetPanel->VScroll3, &m->tilesetPanel->Pal2, false};
    case 2: return {m->doodadPanel, m->doodadPanel->VScroll4, &m->doodadPanel->Pal3, true};
    default: return {};
  }
}

// Widget and surface get the same size, so drawing coordinates match the cell. A negative size is
// taken as 0.
void SizeCell(PaletteCell* c, int w, int h) {
  w = std::max(0, w);
  h = std::max(0, h);
  c->resize(w, h);
  c->surface.Resize(w, h);
}

// Sizes and places the cells but draws nothing; DrawCells must follow. All cells are hidden first
// and shown again only once placed, so each early return leaves the rest of the column hidden.
void LayOut(const Editor& e, const Palette& p) {
  const Game& g = e.game;
  QScrollBar* S = p.bar;
  // With the bar at y 100 in a panel 500 high, room is 392 and the bar ends at 492.
  const int room = p.panel->height() - (S->y() + 8);
  if (room > 0) S->resize(S->width(), room);  // down to 8 pixels above the panel's bottom
  for (PaletteCell* c : *p.cells) c->hide();
  int t = S->y();
  if (room <= 0) return;
  // Taken after the bar got its full height, since this is the limit the cells are measured
  // against.
  const int bottom = S->y() + S->height();
  for (int i = 0; i < 10; ++i) {
    PaletteCell* c = (*p.cells)[i];
    if (!p.doodads) {
      // Every tile cell has the same size; the bar ends with the last cell that fits.
      SizeCell(c, g.TileWidth + 8, g.TileHeight + 8);
      // Tiles 32 high give cells of 40 at a step of 48. From y 100 with the bottom at 492, the
      // eighth cell ends at 476 and the ninth, at 484, would end at 524. The bar then gets 484 -
      // 100 - 8 = 376 and ends at 476 too. If not even the first cell fits, its height becomes 0.
      if (t + c->height() > bottom) {
        int h = t - S->y();
        if (i >= 1) h -= 8;
        S->resize(S->width(), std::max(0, h));
        return;
      }
    } else {
      // Entries count from 1, so a bar at 5 puts entry 6 in the first cell. Cells past the last
      // doodad stay hidden.
      const int n = S->value() + i + 1;
      if (n > g.DoodadCount()) continue;
      const Doodad& d = g.Doodads[n];
      // The size depends on which doodad the cell shows, so scrolling a doodad palette calls for a
      // new layout, not just a redraw.
      SizeCell(c, d.Width + 8, d.Height + 8);
      if (t + c->height() > bottom) return;  // a doodad too tall ends the column
    }
    c->move(32, t);
    c->show();
    t += c->height() + 8;
  }
}

// Fills the cells LayOut left shown, reading the bar again to find each cell's entry.
void DrawCells(const Editor& e, const Palette& p) {
  const Game& g = e.game;
  const QColor face = p.panel->palette().color(QPalette::Button);
  const QColor highlight = p.panel->palette().color(QPalette::Highlight);
  const int count = p.doodads ? g.DoodadCount() : g.TileCount();
  // This range check protects the list access for the successor below; a selection of 0 or one
  // past the end counts as none.
  const bool selected = g.SelIndex >= 1 && g.SelIndex <= count;
  const int successor =
      !selected ? 0 : p.doodads ? g.Doodads[g.SelIndex].Anim : g.Tiles[g.SelIndex].Anim;
  for (int i = 0; i < 10; ++i) {
    PaletteCell* c = (*p.cells)[i];
    // isHidden looks at the cell's own flag. isVisible would also be false while the panel itself
    // is not on screen, and nothing would be drawn.
    if (c->isHidden()) continue;
    const int n = p.bar->value() + i + 1;
    Surface& s = c->surface;
    // LayOut places tile cells without regard to the number of tiles, so those past the end are
    // blanked here.
    if (n > count) {
      c->SetBorder(false);
      s.background = face;
      s.Clear();
      s.Refresh();
      continue;
    }
    c->SetBorder(n == g.SelIndex);
    // The entry that follows the selected one in its animation is marked.
    s.background = selected && n == successor ? highlight : face;
    s.Clear();
    if (!p.doodads) {
      const Tile& t = g.Tiles[n];
      BitBlt(s, 2, 2, g.TileWidth, g.TileHeight, e.Picture2, t.X, t.Y, SRCCOPY);
    } else {
      const Doodad& d = g.Doodads[n];
      // The order matters: AND with the mask blackens the doodad's shape and keeps the background
      // where the mask is white, then XOR puts the picture into the black area.
      BitBlt(s, 2, 2, d.Width, d.Height, e.Picture4, d.MaskX, d.MaskY, SRCAND);
      BitBlt(s, 2, 2, d.Width, d.Height, e.Picture4, d.X, d.Y, SRCINVERT);
    }
    s.Refresh();
  }
}

// One row of Blaedit's picture column.
struct ColumnRow {
  // False makes DrawPictureColumn hide the picture and its label.
  bool exists = false;
  int frame = 0;  // doodad frame drawn, 0 = none
  QString caption;
};

const char* const kSlotCaptions[9] = {
    "OK (Zurrück)",         "Nach Unten schauend", "Nach Links schauend",
    "Nach Rechts schauend", "Nach Oben schauend",  "Nach Unten laufend",
    "Nach Links laufend",   "Nach Rechts laufend", "Nach Oben laufend"};

// Row 0 is the OK row and has no doodad, so it falls to the default 0 like any row outside 1 to 8.
int SlotFrame(const Character& c, int row) {
  switch (row) {
    case 1: return c.DooDown;
    case 2: return c.DooLeft;
    case 3: return c.DooRight;
    case 4: return c.DooUp;
    case 5: return c.DooDownAni;
    case 6: return c.DooLeftAni;
    case 7: return c.DooRightAni;
    case 8: return c.DooUpAni;
    default: return 0;
  }
}

// Works out what row i shows when the bar stands at v: the characters or items in state 0, the
// slots of the selected one in state 1, the doodads to pick from in state 2. With v = 2 and i = 3
// in state 1, r is 5, which is "Nach Unten laufend" with DooDownAni.
ColumnRow RowOfColumn(const Game& g, bool characters, int v, int i) {
  ColumnRow row;
  const int n = v + i + 1;  // entry or doodad number
  const int r = v + i;      // slot row
  switch (g.CharEditState) {
    case 0:
      if (characters && n <= g.CharacterCount()) {
        row = {true, g.Characters[n].DooDown, ToQString(g.Characters[n].Name)};
      } else if (!characters && n <= g.ItemCount()) {
        row = {true, g.Items[n].Doodad, ToQString(g.Items[n].Name)};
      }
      break;
    case 1:
      if (characters && r <= 8) {
        // Without a valid selection the row still exists with its caption, only its picture is
        // empty.
        const int d = g.Characters.Valid(g.SelIndex) ? SlotFrame(g.Characters[g.SelIndex], r) : 0;
        row = {true, d, QString::fromUtf8(kSlotCaptions[r])};
      } else if (!characters && r <= 1) {
        const int d = r == 1 && g.Items.Valid(g.SelIndex) ? g.Items[g.SelIndex].Doodad : 0;
        row = {true, d, r == 0 ? QString("OK (Zurrück)") : QString("Item Doodad")};
      }
      break;
    case 2:
      if (n <= (characters ? g.CharDoodadCount() : g.ItemDoodadCount()))
        row = {true, n, QString::number(n)};
      break;
    default: break;
  }
  return row;
}

// Places and draws each row in one pass, because a row's position depends on the picture heights
// above it.
void DrawPictureColumn(Editor& e) {
  const Game& g = e.game;
  Blaedit* w = e.blaedit;
  if (!w) return;
  QScrollBar* bar = w->VScroll1;
  const bool characters = g.EditMode == 5;
  const List1<Doodad>& frames = characters ? g.CharDoodadFrames : g.ItemDoodadFrames;
  const int doodadCount = characters ? g.CharDoodadCount() : g.ItemDoodadCount();
  const int smallest = characters && g.CharEditState == 2 ? 32 : 17;
  const int emptyH = characters ? 32 : 17, emptyW = 17;
  const int v = bar->value();
  int t = bar->y();
  for (int i = 0; i < 10; ++i) {
    PictureBox* pic = w->Trev[i];
    QLabel* label = w->Pel[i];
    const ColumnRow row = RowOfColumn(g, characters, v, i);
    if (!row.exists) {
      pic->hide();
      label->hide();
      continue;
    }
    pic->move(pic->x(), t);
    label->move(label->x(), t);
    Surface& s = pic->surface;
    // A frame number may point past the loaded doodads, so it is checked before the list is read;
    // a row without a frame gets a small empty box.
    if (row.frame >= 1 && row.frame <= doodadCount && frames.Valid(row.frame)) {
      const Doodad& f = frames[row.frame];
      // A frame 5 high would give 13 and is raised to 17, or to 32 in the characters' doodad list.
      const int h = std::max(f.Height + 8, smallest);
      const int wd = std::max(0, f.Width + 8);
      pic->resize(wd, h);
      s.Resize(wd, h);
      s.Clear();
      BitBlt(s, 2, 2, f.Width, f.Height, w->Picture4->surface, f.MaskX, f.MaskY, SRCAND);
      BitBlt(s, 2, 2, f.Width, f.Height, w->Picture4->surface, f.X, f.Y, SRCINVERT);
      s.Refresh();
    } else {
      pic->resize(emptyW, emptyH);
      s.Resize(emptyW, emptyH);
      s.Clear();
      s.Refresh();
    }
    label->setText(row.caption);
    // The column is narrow: a long name is cut on screen, so the whole of it is a hover away.
    label->setToolTip(row.caption);
    label->setGeometry(pic->x() + pic->width() + 8, t, label->width(), pic->height());
    if (g.CharEditState == 2) {
      // In the doodad lists the caption reaches up to the property grid.
      const int reach = w->Picture1->x() - label->x();
      if (reach > 0) label->resize(reach, label->height());
    }
    // A row that reaches below the bar is hidden but still moves t on, so all rows after it are
    // hidden as well.
    const bool fits = t + pic->height() <= bar->y() + bar->height();
    pic->setVisible(fits);
    label->setVisible(fits);
    t += pic->height() + 8;
  }
}

}  // namespace

// Without relayout the palette cells are redrawn where they stand. The picture column has no such
// lighter path and is left alone.
void DrawPalettes(Editor& e, bool relayout) {
  switch (e.game.EditMode) {
    case 0:
    case 1:
    case 2: {
      const Palette p = PaletteOfMode(e);
      if (!p.panel) return;
      if (relayout) LayOut(e, p);
      DrawCells(e, p);
      break;
    }
    case 5:
    case 6:
      if (relayout) DrawPictureColumn(e);
      break;
    default: break;  // the event map and the scripts have no pictures to list
  }
}
