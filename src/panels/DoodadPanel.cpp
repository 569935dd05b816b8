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
#include "session/RepaintTurn.h"
#include "session/SavePrompt.h"
#include "session/StatusNote.h"
#include "session/ReplaceAsset.h"

// Edits the loaded doodad set: the lists choose the set and its bitmap, the palette selects a
// doodad or sets its successor, and the boxes change the selected one. The selection is
// editor_.SelIndex, counted from 1, with 0 for none. Changes to doodads are made on a copy or as a
// command and pushed to editor_.History, after which palettes or panels are drawn anew. Refresh
// writes into the same boxes whose signals start edits, so the box and list handlers return while
// editor_.Refreshing is set.
DoodadPanel::DoodadPanel(Editor& e, QWidget* parent) : SidePanel(e, parent) {
  setObjectName("Panel(2)");
  PaintPanelBackground(this, QColor(0x80, 0x80, 0));  // olive
  resize(kPanelWidth, 330);

  const int W = kPanelWidth, B = kButtonSize;
  newDoodadSetButton = MakePictureButton(this, "Command5", PanelIcon::NewAsset, false);
  newDoodadSetButton->move(W - B, 8);
  connect(newDoodadSetButton, &QToolButton::clicked, this,
          [this] {
            // The callback goes back to the picture's rectangle, so that the position boxes do not
            // go on editing the mask.
            CreateNewAsset(editor_, AssetKind::DoodadSet, [this] { rectangleOptions[0]->setChecked(true); });
          });
  doodadSetChoice = MakeChoiceList(this, "Combo6", 8, 8, W - B - 8);
  bitmapCaption = MakeCaption(this, "Label12", "Bitmap:", 8, 39, 44);
  bitmapChoice = MakeChoiceList(this, "Combo7", 52, 38, W - 52);
  addDoodadButton = MakePictureButton(this, "Command4", PanelIcon::Add, false);
  addDoodadButton->move(8, 64);
  deleteDoodadButton = MakePictureButton(this, "Command1", PanelIcon::Delete, false);
  deleteDoodadButton->move(8 + B + 4, 64);
  rectangleGroup = new QButtonGroup(this);
  rectangleGroup->setExclusive(true);
  rectangleOptions[0] = MakePictureButton(this, "DooMode(0)", PanelIcon::Image, true);
  rectangleOptions[0]->move(8 + 2 * B + 14, 64);
  rectangleOptions[1] = MakePictureButton(this, "DooMode(1)", PanelIcon::Mask, true);
  rectangleOptions[1]->move(8 + 3 * B + 14, 64);
  rectangleGroup->addButton(rectangleOptions[0], 0);
  rectangleGroup->addButton(rectangleOptions[1], 1);
  // Checked before the toggled signals are connected below, so building the panel starts no
  // refresh.
  rectangleOptions[0]->setChecked(true);
  xCaption = MakeCaption(this, "Label10", "X:", 8, 95, 40);
  xBox = MakeValueBox(this, "Text9", 4, 52, 94, 48);
  yCaption = MakeCaption(this, "Label11", "Y:", 8, 119, 40);
  yBox = MakeValueBox(this, "Text10", 4, 52, 118, 48);
  widthCaption = MakeCaption(this, "Label13", "Breite:", 8, 143, 44);
  widthBox = MakeValueBox(this, "Text11", 4, 52, 142, 48);
  heightCaption = MakeCaption(this, "Label14", "Höhe:", 8, 167, 44);
  heightBox = MakeValueBox(this, "Text12", 4, 52, 166, 48);
  animCaption = MakeCaption(this, "Label3", "Anim:", 8, 191, 44);
  animBox = MakeValueBox(this, "Text8", 3, 52, 190, 40);

  palette_.emplace(this, "VScroll4", "Pal3", 220, 100);
  paletteBar = palette_->bar;
  paletteCells = palette_->cells;
  for (int i = 0; i < 10; ++i) {
    connect(paletteCells[i], &PaletteCell::mouseMoved, this, [this, i] { OnPaletteHovered(i); });
    connect(paletteCells[i], &PaletteCell::mousePressed, this,
            [this, i](Qt::MouseButton b) { OnPalettePressed(i, b); });
  }

  // activated comes from a choice by the user, not from code setting the index, so filling the
  // lists in Refresh loads nothing.
  connect(doodadSetChoice, &QComboBox::activated, this, [this] { OnDoodadSetChosen(); });
  connect(bitmapChoice, &QComboBox::activated, this, [this] { OnBitmapChosen(); });
  for (QToolButton* b : rectangleOptions)
    connect(b, &QToolButton::toggled, this, [this](bool on) {
      // A switch toggles both buttons, one off and one on. Acting on the one that comes on gives
      // one refresh per switch.
      if (on) OnRectangleChosen();
    });
  connect(addDoodadButton, &QToolButton::clicked, this, [this] { OnAddDoodadClicked(); });
  connect(deleteDoodadButton, &QToolButton::clicked, this, [this] { OnDeleteDoodadClicked(); });
  // Unlike activated, textChanged also fires when code sets the text, which is why the edit
  // handlers have to check Refreshing.
  connect(xBox, &QLineEdit::textChanged, this, [this] { OnXEdited(); });
  connect(yBox, &QLineEdit::textChanged, this, [this] { OnYEdited(); });
  connect(widthBox, &QLineEdit::textChanged, this, [this] { OnWidthEdited(); });
  connect(heightBox, &QLineEdit::textChanged, this, [this] { OnHeightEdited(); });
  connect(animBox, &QLineEdit::textChanged, this, [this] { OnAnimEdited(); });
  // animBox is left out because typing in it pushes no step that would need closing.
  for (QLineEdit* box : {xBox, yBox, widthBox, heightBox}) box->installEventFilter(this);
  connect(paletteBar, &QScrollBar::valueChanged, this, [this] { OnPaletteScrolled(); });

  // Takes both directions of the toggle, so the flag is cleared again when the picture's rectangle
  // is chosen.
  connect(rectangleOptions[1], &QAbstractButton::toggled, this,
          [this](bool on) { editor_.tools.editingDoodadMask = on; });
}

// The flag belongs to the editor and outlives the panel; it must not stay set once the mask button
// is gone.
DoodadPanel::~DoodadPanel() { editor_.tools.editingDoodadMask = false; }

// A name made up of spaces counts as no set.
bool DoodadPanel::DoodadSetLoaded() const {
  return !TrimSpaces(editor_.game.DoodadSetName).empty();
}

void DoodadPanel::OnDoodadSetChosen() {
  Game& g = editor_.game;
  if (editor_.Refreshing || doodadSetChoice->currentIndex() < 0) return;
  const std::string chosen = ChosenText(doodadSetChoice);
  // Choosing the loaded set again, whatever its case, does not reload it.
  if (EqualsNoCase(chosen, g.DoodadSetName)) return;
  AssetReplacement r;
  // Uses this function's locals by reference, so it has to run before ReplaceAsset returns.
  r.load = [&] { return LoadDoodadSet(g, chosen, MapDoodads); };
  r.failure = "Fehler beim laden des Doodad Set!";
  r.doodadBitmap = true;
  r.afterRefresh = [this] {
    // Switching the option refreshes the boxes; the guard keeps their new texts from being taken
    // as typed values.
    RefreshingGuard guard(editor_);
    rectangleOptions[0]->setChecked(true);  // runs OnRectangleChosen when it was off
  };
  ReplaceAsset(editor_, r);
}

void DoodadPanel::OnBitmapChosen() {
  if (editor_.Refreshing || !DoodadSetLoaded() || bitmapChoice->currentIndex() < 0) return;
  ChooseBitmap(bitmapChoice, BitmapOwner::DoodadSet, editor_.doodadPicture);
}

void DoodadPanel::OnRectangleChosen() {
  editor_.refreshPanels(true);  // the position boxes show the picture's or the mask's corner
  RepaintView(editor_);
}

void DoodadPanel::OnAddDoodadClicked() {
  Game& g = editor_.game;
  if (!DoodadSetLoaded()) return;
  EntryAddition add = AddDoodad(g, editor_.SelIndex, MapDoodads);
  if (!add.command) return;
  const int before = g.DoodadCount();
  editor_.History.Push(std::move(add.command), g);
  // The new doodad is selected if the count really grew; otherwise the index could point past the
  // list.
  if (g.DoodadCount() > before) editor_.SelIndex = static_cast<Integer>(add.index);
  ShowChange();
  editor_.drawPalettes(true);
}

void DoodadPanel::OnDeleteDoodadClicked() {
  Game& g = editor_.game;
  if (!DoodadSetLoaded() || !g.Doodads.Valid(editor_.SelIndex)) return;
  editor_.History.Push(DeleteDoodad(MapDoodads, editor_.SelIndex), g);
  // The old index no longer names the deleted doodad, so the selection is dropped before anything
  // is redrawn.
  editor_.SelIndex = 0;
  ShowChange();
  editor_.drawPalettes(true);
}

void DoodadPanel::OnXEdited() { ChangeValue(Field::X, xBox); }
void DoodadPanel::OnYEdited() { ChangeValue(Field::Y, yBox); }
void DoodadPanel::OnWidthEdited() { ChangeValue(Field::Width, widthBox); }
void DoodadPanel::OnHeightEdited() { ChangeValue(Field::Height, heightBox); }

void DoodadPanel::ChangeValue(Field field, QLineEdit* box) {
  Game& g = editor_.game;
  if (editor_.Refreshing || !DoodadSetLoaded() || !g.Doodads.Valid(editor_.SelIndex)) return;
  // A copy is changed and handed to the history, so the stored doodad changes through the step and
  // not behind its back. With the mask chosen, X and Y go to MaskX and MaskY; width and height are
  // shared by picture and mask.
  Doodad d = g.Doodads[editor_.SelIndex];
  const bool mask = rectangleOptions[1]->isChecked();
  Integer* target = nullptr;
  const char* label = "Doodadgröße";
  switch (field) {
    case Field::X: target = mask ? &d.MaskX : &d.X; break;
    case Field::Y: target = mask ? &d.MaskY : &d.Y; break;
    case Field::Width: target = &d.Width; break;
    case Field::Height: target = &d.Height; break;
  }
  if (field == Field::X || field == Field::Y) label = mask ? "Doodadmaske" : "Doodadposition";
  // Indexed by the value of field, so the order here must match the order of Field.
  static const char* const kNames[] = {"X", "Y", "Breite", "Höhe"};
  const std::optional<int> v = TakeTypedNumber(editor_, box, -32768, 32767,
                                               QString::fromUtf8(kNames[static_cast<int>(field)]));
  // When no number comes back, or it equals the stored one, no step is pushed: typing 16 where 16
  // is stored leaves the history as it is.
  if (!v || *target == *v) return;
  *target = static_cast<Integer>(*v);
  // Each keystroke joins the step before while the box keeps the focus.
  editor_.History.Push(ReplaceDoodad(MapDoodads, editor_.SelIndex, d, label), g, /*mergeable=*/true);
  const bool size = field == Field::Width || field == Field::Height;
  editor_.drawPalettes(size);  // the cells take the doodad's size
}

void DoodadPanel::OnValueBoxLeft() {
  // Ends the merging: typing 1 and then 2 in the X box makes one step to 12, and typing after the
  // box was left starts another.
  editor_.History.CloseStep();
  ShowChange();
}

void DoodadPanel::OnAnimEdited() {
  // The successor is set with the palette's right button; typing here changes no doodad.
  if (editor_.Refreshing) return;
  editor_.Modified = true;
}

void DoodadPanel::OnPalettePressed(int i, Qt::MouseButton button) {
  Game& g = editor_.game;
  // Cells count from 0 and doodads from 1: cell 3 with the bar at 20 is doodad 24. Cells past the
  // last doodad are ignored.
  const int n = i + paletteBar->value() + 1;
  if (editor_.Refreshing || !DoodadSetLoaded() || n > g.DoodadCount()) return;
  if (button == Qt::LeftButton) {
    editor_.SelIndex = static_cast<Integer>(n);
    RefreshingGuard guard(editor_);
    editor_.refreshPanels(true);
    RepaintView(editor_);
  } else if (button == Qt::RightButton) {
    // The clicked doodad follows the selected one in its animation.
    if (!g.Doodads.Valid(editor_.SelIndex)) return;
    // With doodad 4 selected, a right click on 7 sets the Anim of 4 to 7 and keeps 4 selected. A
    // second click on 7 finds it set and pushes no step.
    Doodad d = g.Doodads[editor_.SelIndex];
    if (d.Anim != n) {
      d.Anim = static_cast<Integer>(n);
      editor_.History.Push(ReplaceDoodad(MapDoodads, editor_.SelIndex, d, "Doodad-Animation"), g);
    }
    ShowChange();
  }
}

void DoodadPanel::OnPaletteHovered(int i) {
  const Game& g = editor_.game;
  const int n = i + paletteBar->value() + 1;
  if (!DoodadSetLoaded() || n > g.DoodadCount()) return;
  // Set on each hover because scrolling changes which doodad the cell shows.
  paletteCells[i]->setToolTip(QString("Doodad nr.") + QString::number(n));
}

void DoodadPanel::OnPaletteScrolled() {
  if (editor_.Refreshing) return;
  editor_.drawPalettes(true);  // each cell takes the size of its doodad
}

void DoodadPanel::OnBackgroundClicked() {
  // While the stamp window is shown a click beside the controls keeps the selection.
  if (StampFormVisible(editor_) || !DoodadSetLoaded()) return;
  editor_.SelIndex = 0;
  ShowChange();
}

bool DoodadPanel::eventFilter(QObject* watched, QEvent* event) {
  if (EndsEntry(event) && (watched == xBox || watched == yBox || watched == widthBox ||
                           watched == heightBox))
    OnValueBoxLeft();
  return SidePanel::eventFilter(watched, event);
}

void DoodadPanel::Refresh(bool keepLists) {
  Game& g = editor_.game;
  ShowBitmapInView(editor_.doodadPicture, keepLists);
  if (!keepLists) {
    FillFileCombo(bitmapChoice, g.BitmapList, g.DoodadBitmap);
    FillFileCombo(doodadSetChoice, g.DoodadSetList, g.DoodadSetName);
  }
  // Lowering the maximum can pull the bar's value down and so call OnPaletteScrolled, which
  // returns while Refreshing is set.
  paletteBar->setMaximum(g.DoodadCount());
  // With keepLists the palette stays where it was scrolled, so a refresh after an edit does not
  // jump to the first doodad.
  if (!keepLists) paletteBar->setValue(0);
  if (!g.Doodads.Valid(editor_.SelIndex)) {
    for (QLineEdit* t : {animBox, xBox, yBox, widthBox, heightBox}) ShowText(t, {});
  } else {
    const Doodad& d = g.Doodads[editor_.SelIndex];
    // Must follow the same option as ChangeValue, or a typed position would go to a corner other
    // than the one shown.
    const bool picture = rectangleOptions[0]->isChecked();
    ShowText(animBox, QString::number(d.Anim));
    ShowText(xBox, QString::number(picture ? d.X : d.MaskX));
    ShowText(yBox, QString::number(picture ? d.Y : d.MaskY));
    ShowText(widthBox, QString::number(d.Width));
    ShowText(heightBox, QString::number(d.Height));
  }
}

void DoodadPanel::DrawPalette(bool relayout) { palette_->Draw(editor_, true, relayout); }

