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
#include "workspace/Editor.h"
#include "workspace/NewAsset.h"

TilesetPanel::TilesetPanel(Editor& e, QWidget* parent) : QWidget(parent), editor_(e) {
  editor_.tilesetPanel = this;  // the session finds the panel here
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

  VScroll3 = new QScrollBar(Qt::Vertical, this);
  VScroll3->setObjectName("VScroll3");
  VScroll3->setGeometry(8, 216, 17, 104);
  VScroll3->setRange(0, 0);
  VScroll3->setSingleStep(1);
  VScroll3->setPageStep(5);
  for (int i = 0; i < 10; ++i) {
    Pal2[i] = new PaletteCell(this);
    Pal2[i]->setObjectName(QString("Pal2(%1)").arg(i));
    Pal2[i]->setGeometry(32, 216, 40, 40);
    Pal2[i]->hide();
  }
}

TilesetPanel::~TilesetPanel() {
  if (editor_.tilesetPanel == this) editor_.tilesetPanel = nullptr;
}

