// The doodad panel Panel(2) of Mainedit.
#include "panels/DoodadPanel.h"

#include <QButtonGroup>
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

DoodadPanel::DoodadPanel(Editor& e, QWidget* parent) : SidePanel(e, parent) {
  setObjectName("Panel(2)");
  PaintPanelBackground(this, QColor(0x80, 0x80, 0));  // olive
  resize(kPanelWidth, 330);

  const int W = kPanelWidth, B = kButtonSize;
  Command5 = MakePictureButton(this, "Command5", PanelIcon::NewAsset, false);
  Command5->move(W - B, 8);
  connect(Command5, &QToolButton::clicked, this,
          [this] {
            CreateNewAsset(editor_, AssetKind::DoodadSet, [this] { DooMode[0]->setChecked(true); });
          });
  Combo6 = MakeChoiceList(this, "Combo6", 8, 8, W - B - 8);
  Label12 = MakeCaption(this, "Label12", "Bitmap:", 8, 39, 44);
  Combo7 = MakeChoiceList(this, "Combo7", 52, 38, W - 52);
  Command4 = MakePictureButton(this, "Command4", PanelIcon::Add, false);
  Command4->move(8, 64);
  Command1 = MakePictureButton(this, "Command1", PanelIcon::Delete, false);
  Command1->move(8 + B + 4, 64);
  DooModeGroup = new QButtonGroup(this);
  DooModeGroup->setExclusive(true);
  DooMode[0] = MakePictureButton(this, "DooMode(0)", PanelIcon::Image, true);
  DooMode[0]->move(8 + 2 * B + 14, 64);
  DooMode[1] = MakePictureButton(this, "DooMode(1)", PanelIcon::Mask, true);
  DooMode[1]->move(8 + 3 * B + 14, 64);
  DooModeGroup->addButton(DooMode[0], 0);
  DooModeGroup->addButton(DooMode[1], 1);
  DooMode[0]->setChecked(true);
  Label10 = MakeCaption(this, "Label10", "X:", 8, 95, 40);
  Text9 = MakeValueBox(this, "Text9", 4, 52, 94, 48);
  Label11 = MakeCaption(this, "Label11", "Y:", 8, 119, 40);
  Text10 = MakeValueBox(this, "Text10", 4, 52, 118, 48);
  Label13 = MakeCaption(this, "Label13", "Breite:", 8, 143, 44);
  Text11 = MakeValueBox(this, "Text11", 4, 52, 142, 48);
  Label14 = MakeCaption(this, "Label14", "Höhe:", 8, 167, 44);
  Text12 = MakeValueBox(this, "Text12", 4, 52, 166, 48);
  Label3 = MakeCaption(this, "Label3", "Anim:", 8, 191, 44);
  Text8 = MakeValueBox(this, "Text8", 3, 52, 190, 40);

  palette_.emplace(this, "VScroll4", "Pal3", 220, 100);
  VScroll4 = palette_->bar;
  Pal3 = palette_->cells;
}

void DoodadPanel::Refresh(bool keepLists) {
  Game& g = editor_.game;
  ShowBitmapInView(editor_.Picture4, keepLists);
  if (!keepLists) {
    FillFileCombo(Combo7, g.BitmapList, g.DoodadBitmap);
    FillFileCombo(Combo6, g.DoodadSetList, g.DoodadSetName);
  }
  VScroll4->setMaximum(g.DoodadCount());
  if (!keepLists) VScroll4->setValue(0);
  if (!g.Doodads.Valid(g.SelIndex)) {
    for (QLineEdit* t : {Text8, Text9, Text10, Text11, Text12}) ShowText(t, {});
  } else {
    const Doodad& d = g.Doodads[g.SelIndex];
    const bool picture = DooMode[0]->isChecked();
    ShowText(Text8, QString::number(d.Anim));
    ShowText(Text9, QString::number(picture ? d.X : d.MaskX));
    ShowText(Text10, QString::number(picture ? d.Y : d.MaskY));
    ShowText(Text11, QString::number(d.Width));
    ShowText(Text12, QString::number(d.Height));
  }
}

void DoodadPanel::DrawPalette(bool relayout) { palette_->Draw(editor_, true, relayout); }

