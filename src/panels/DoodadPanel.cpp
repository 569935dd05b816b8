// The doodad panel Panel(2) of Mainedit.
#include "panels/DoodadPanel.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>

#include "editing/EntryEdits.h"
#include "editing/ReplaceEntry.h"
#include "editing/SetBitmap.h"
#include "gamedata/AssetFiles.h"
#include "session/EditorState.h"
#include "gamedata/Text.h"
#include "panels/PaletteCell.h"
#include "panels/PanelSupport.h"
#include "render/Surface.h"
#include "script/Game.h"
#include "session/Dialogs.h"
#include "session/Editor.h"
#include "session/NewAsset.h"
#include "session/Repaint.h"
#include "session/SavePrompt.h"
#include "session/StatusNote.h"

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
  for (int i = 0; i < 10; ++i) {
    connect(Pal3[i], &PaletteCell::mouseMoved, this, [this, i] { Pal3MouseMove(i); });
    connect(Pal3[i], &PaletteCell::mousePressed, this,
            [this, i](Qt::MouseButton b) { Pal3MouseDown(i, b); });
  }

  connect(Combo6, &QComboBox::activated, this, [this] { Combo6Click(); });
  connect(Combo7, &QComboBox::activated, this, [this] { Combo7Click(); });
  for (QToolButton* b : DooMode)
    connect(b, &QToolButton::toggled, this, [this](bool on) {
      if (on) DooModeClick();
    });
  connect(Command4, &QToolButton::clicked, this, [this] { Command4Click(); });
  connect(Command1, &QToolButton::clicked, this, [this] { Command1Click(); });
  connect(Text9, &QLineEdit::textChanged, this, [this] { Text9Change(); });
  connect(Text10, &QLineEdit::textChanged, this, [this] { Text10Change(); });
  connect(Text11, &QLineEdit::textChanged, this, [this] { Text11Change(); });
  connect(Text12, &QLineEdit::textChanged, this, [this] { Text12Change(); });
  connect(Text8, &QLineEdit::textChanged, this, [this] { Text8Change(); });
  for (QLineEdit* box : {Text9, Text10, Text11, Text12}) box->installEventFilter(this);
  connect(VScroll4, &QScrollBar::valueChanged, this, [this] { VScroll4Change(); });

  connect(DooMode[1], &QAbstractButton::toggled, this,
          [this](bool on) { editor_.tools.editingDoodadMask = on; });
}

DoodadPanel::~DoodadPanel() { editor_.tools.editingDoodadMask = false; }

bool DoodadPanel::DoodadSetLoaded() const {
  return !TrimSpaces(editor_.game.DoodadSetName).empty();
}

void DoodadPanel::Combo6Click() {
  Game& g = editor_.game;
  if (editor_.Refreshing || Combo6->currentIndex() < 0) return;
  const std::string chosen = ChosenText(Combo6);
  if (EqualsNoCase(chosen, g.DoodadSetName)) return;
  if (!AskSaveChanges(editor_, false)) {
    // The doodad set could not be saved: it stays loaded, and the list shows it again.
    editor_.refreshPanels(false);
    return;
  }
  if (!LoadDoodadSet(g, chosen, MapDoodads)) {
    editor_.dialogs.Message("Fehler beim laden des Doodad Set!", "Fehler",
                            Dialogs::Icon::Exclamation);
    return;
  }
  editor_.History.Clear();
  editor_.SelIndex = 0;
  LoadBitmapInto(editor_, editor_.Picture4, g.DoodadBitmap);
  DrawMap(editor_);
  editor_.refreshPanels(false);
  {
    RefreshingGuard guard(editor_);
    DooMode[0]->setChecked(true);  // runs DooModeClick when it was off
  }
  editor_.Modified = false;
}

void DoodadPanel::Combo7Click() {
  if (editor_.Refreshing || !DoodadSetLoaded() || Combo7->currentIndex() < 0) return;
  ChooseBitmap(Combo7, BitmapOwner::DoodadSet, editor_.Picture4);
}

void DoodadPanel::DooModeClick() {
  editor_.refreshPanels(true);  // the position boxes show the picture's or the mask's corner
  DrawMap(editor_);
}

void DoodadPanel::Command4Click() {
  Game& g = editor_.game;
  if (!DoodadSetLoaded()) return;
  EntryAddition add = AddDoodad(g, editor_.SelIndex, MapDoodads);
  if (!add.command) return;
  const int before = g.DoodadCount();
  editor_.History.Push(std::move(add.command), g);
  if (g.DoodadCount() > before) editor_.SelIndex = static_cast<Integer>(add.index);
  ShowChange();
  editor_.drawPalettes(true);
}

void DoodadPanel::Command1Click() {
  Game& g = editor_.game;
  if (!DoodadSetLoaded() || !g.Doodads.Valid(editor_.SelIndex)) return;
  editor_.History.Push(DeleteDoodad(MapDoodads, editor_.SelIndex), g);
  editor_.SelIndex = 0;
  ShowChange();
  editor_.drawPalettes(true);
}

void DoodadPanel::Text9Change() { ChangeValue(Field::X, Text9); }
void DoodadPanel::Text10Change() { ChangeValue(Field::Y, Text10); }
void DoodadPanel::Text11Change() { ChangeValue(Field::Width, Text11); }
void DoodadPanel::Text12Change() { ChangeValue(Field::Height, Text12); }

void DoodadPanel::ChangeValue(Field field, QLineEdit* box) {
  Game& g = editor_.game;
  if (editor_.Refreshing || !DoodadSetLoaded() || !g.Doodads.Valid(editor_.SelIndex)) return;
  Doodad d = g.Doodads[editor_.SelIndex];
  const bool mask = DooMode[1]->isChecked();
  Integer* target = nullptr;
  const char* label = "Doodadgröße";
  switch (field) {
    case Field::X: target = mask ? &d.MaskX : &d.X; break;
    case Field::Y: target = mask ? &d.MaskY : &d.Y; break;
    case Field::Width: target = &d.Width; break;
    case Field::Height: target = &d.Height; break;
  }
  if (field == Field::X || field == Field::Y) label = mask ? "Doodadmaske" : "Doodadposition";
  static const char* const kNames[] = {"X", "Y", "Breite", "Höhe"};
  const std::optional<int> v = TakeTypedNumber(editor_, box, -32768, 32767,
                                               QString::fromUtf8(kNames[static_cast<int>(field)]));
  if (!v || *target == *v) return;
  *target = static_cast<Integer>(*v);
  // Each keystroke joins the step before while the box keeps the focus.
  editor_.History.Push(ReplaceDoodad(MapDoodads, editor_.SelIndex, d, label), g, /*mergeable=*/true);
  const bool size = field == Field::Width || field == Field::Height;
  editor_.drawPalettes(size);  // the cells take the doodad's size
}

void DoodadPanel::ValueBoxLostFocus() {
  editor_.History.CloseStep();
  ShowChange();
}

void DoodadPanel::Text8Change() {
  // The successor is set with the palette's right button; typing here changes no doodad.
  if (editor_.Refreshing) return;
  editor_.Modified = true;
}

void DoodadPanel::Pal3MouseDown(int i, Qt::MouseButton button) {
  Game& g = editor_.game;
  const int n = i + VScroll4->value() + 1;
  if (editor_.Refreshing || !DoodadSetLoaded() || n > g.DoodadCount()) return;
  if (button == Qt::LeftButton) {
    editor_.SelIndex = static_cast<Integer>(n);
    RefreshingGuard guard(editor_);
    editor_.refreshPanels(true);
    DrawMap(editor_);
  } else if (button == Qt::RightButton) {
    // The clicked doodad follows the selected one in its animation.
    if (!g.Doodads.Valid(editor_.SelIndex)) return;
    Doodad d = g.Doodads[editor_.SelIndex];
    if (d.Anim != n) {
      d.Anim = static_cast<Integer>(n);
      editor_.History.Push(ReplaceDoodad(MapDoodads, editor_.SelIndex, d, "Doodad-Animation"), g);
    }
    ShowChange();
  }
}

void DoodadPanel::Pal3MouseMove(int i) {
  const Game& g = editor_.game;
  const int n = i + VScroll4->value() + 1;
  if (!DoodadSetLoaded() || n > g.DoodadCount()) return;
  Pal3[i]->setToolTip(QString("Doodad nr.") + QString::number(n));
}

void DoodadPanel::VScroll4Change() {
  if (editor_.Refreshing) return;
  editor_.drawPalettes(true);  // each cell takes the size of its doodad
}

void DoodadPanel::OnBackgroundClicked() {
  if (StampFormVisible(editor_) || !DoodadSetLoaded()) return;
  editor_.SelIndex = 0;
  ShowChange();
}

bool DoodadPanel::eventFilter(QObject* watched, QEvent* event) {
  if (EndsEntry(event) && (watched == Text9 || watched == Text10 || watched == Text11 ||
                           watched == Text12))
    ValueBoxLostFocus();
  return SidePanel::eventFilter(watched, event);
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
  if (!g.Doodads.Valid(editor_.SelIndex)) {
    for (QLineEdit* t : {Text8, Text9, Text10, Text11, Text12}) ShowText(t, {});
  } else {
    const Doodad& d = g.Doodads[editor_.SelIndex];
    const bool picture = DooMode[0]->isChecked();
    ShowText(Text8, QString::number(d.Anim));
    ShowText(Text9, QString::number(picture ? d.X : d.MaskX));
    ShowText(Text10, QString::number(picture ? d.Y : d.MaskY));
    ShowText(Text11, QString::number(d.Width));
    ShowText(Text12, QString::number(d.Height));
  }
}

void DoodadPanel::DrawPalette(bool relayout) { palette_->Draw(editor_, true, relayout); }

