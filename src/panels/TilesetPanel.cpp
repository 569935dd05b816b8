// The tileset panel Panel(1) of Mainedit.
#include "panels/TilesetPanel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>

#include "panels/PaletteCell.h"
#include "panels/PanelSupport.h"
#include "script/Game.h"
#include "session/Editor.h"
#include "session/NewAsset.h"
#include "session/Repaint.h"

TilesetPanel::TilesetPanel(Editor& e, QWidget* parent) : SidePanel(e, parent) {
  setObjectName("Panel(1)");
  PaintPanelBackground(this, QColor(0, 0x80, 0));  // green
  resize(kPanelWidth, 330);

  const int W = kPanelWidth, B = kButtonSize;
  Command2 = MakePictureButton(this, "Command2", PanelIcon::NewAsset, false);
  Command2->move(W - B, 8);
  connect(Command2, &QToolButton::clicked, this,
          [this] { CreateNewAsset(editor_, AssetKind::Tileset); });
  Combo3 = MakeChoiceList(this, "Combo3", 8, 8, W - B - 8);
  Label6 = MakeCaption(this, "Label6", "Bitmap:", 8, 39, 44);
  Combo2 = MakeChoiceList(this, "Combo2", 52, 38, W - 52);
  Label5 = MakeCaption(this, "Label5", "Tilebreite:", 8, 63, 62);
  Text4 = MakeValueBox(this, "Text4", 3, 72, 62, 40);
  Label4 = MakeCaption(this, "Label4", "Tilehöhe:", 8, 87, 62);
  Text3 = MakeValueBox(this, "Text3", 3, 72, 86, 40);
  Command6 = MakePictureButton(this, "Command6", PanelIcon::Add, false);
  Command6->move(8, 112);
  Command7 = MakePictureButton(this, "Command7", PanelIcon::Delete, false);
  Command7->move(8 + B + 4, 112);
  Label8 = MakeCaption(this, "Label8", "X:", 8, 139, 40);
  Text6 = MakeValueBox(this, "Text6", 9, 52, 138, W - 52);
  Label7 = MakeCaption(this, "Label7", "Y:", 8, 163, 40);
  Text5 = MakeValueBox(this, "Text5", 9, 52, 162, W - 52);
  Label9 = MakeCaption(this, "Label9", "Anim:", 8, 187, 40);
  Text7 = MakeValueBox(this, "Text7", 3, 52, 186, 40);

  palette_.emplace(this, "VScroll3", "Pal2", 216, 104);
  VScroll3 = palette_->bar;
  Pal2 = palette_->cells;
}

void TilesetPanel::Refresh(bool keepLists) {
  Game& g = editor_.game;
  ShowBitmapInView(editor_.Picture2, keepLists);
  if (!keepLists) {
    FillFileCombo(Combo3, g.TilesetList, g.TilesetName);
    FillFileCombo(Combo2, g.BitmapList, g.TilesetBitmap);
  }
  ShowText(Text4, QString::number(g.TileWidth));
  ShowText(Text3, QString::number(g.TileHeight));
  VScroll3->setMaximum(g.TileCount());
  if (!keepLists) VScroll3->setValue(0);
  if (!g.Tiles.Valid(g.SelIndex)) {
    ShowText(Text5, {});
    ShowText(Text6, {});
    ShowText(Text7, {});
  } else {
    const Tile& t = g.Tiles[g.SelIndex];
    ShowText(Text6, QString::number(t.X));
    ShowText(Text5, QString::number(t.Y));
    ShowText(Text7, QString::number(t.Anim));
  }
  DrawMap(editor_);  // the view shows the tileset bitmap in this mode
}

void TilesetPanel::DrawPalette(bool relayout) { palette_->Draw(editor_, false, relayout); }

