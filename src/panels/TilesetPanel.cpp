// The tileset panel Panel(1) of Mainedit.
#include "panels/TilesetPanel.h"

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
#include "editing/SetTileSize.h"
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

// Edits the loaded tileset through text boxes, buttons and a ten-cell palette, all built and wired
// up in the constructor. Handlers read the typed or clicked value, push a command onto the
// editor's history and then redraw the palette or refresh the panel. The selection is the editor's
// shared SelIndex, counted from 1, with 0 for none. Typing in the size and position boxes merges
// into one history step until the box is left, which the event filter notices. Handlers that react
// to values return early while Refreshing is set, so that a refresh filling the boxes is not taken
// for an edit.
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

  // The strip creates the scroll bar and the cells; VScroll3 and Pal2 only point at them. It has
  // to exist before the connects below use those pointers.
  palette_.emplace(this, "VScroll3", "Pal2", 216, 104);
  VScroll3 = palette_->bar;
  Pal2 = palette_->cells;
  for (int i = 0; i < 10; ++i) {
    connect(Pal2[i], &PaletteCell::mouseMoved, this, [this, i] { Pal2MouseMove(i); });
    connect(Pal2[i], &PaletteCell::mouseReleased, this,
            [this, i](Qt::MouseButton b) { Pal2MouseUp(i, b); });
  }

  connect(Combo3, &QComboBox::activated, this, [this] { Combo3Click(); });
  connect(Combo2, &QComboBox::activated, this, [this] { Combo2Click(); });
  connect(Text4, &QLineEdit::textChanged, this, [this] { Text4Change(); });
  connect(Text3, &QLineEdit::textChanged, this, [this] { Text3Change(); });
  connect(Text6, &QLineEdit::textChanged, this, [this] { Text6Change(); });
  connect(Text5, &QLineEdit::textChanged, this, [this] { Text5Change(); });
  // The filter reports when an entry ends. Text7 has no textChanged connection, so its number is
  // taken only then, not at each keystroke.
  for (QLineEdit* box : {Text4, Text3, Text6, Text5, Text7}) box->installEventFilter(this);
  connect(Command6, &QToolButton::clicked, this, [this] { Command6Click(); });
  connect(Command7, &QToolButton::clicked, this, [this] { Command7Click(); });
  // A drag of the thumb is the bar's Scroll; every other move, and the end of a drag, Change.
  connect(VScroll3, &QScrollBar::valueChanged, this, [this] {
    if (VScroll3->isSliderDown())
      VScroll3Scroll();
    else
      VScroll3Change();
  });
  connect(VScroll3, &QScrollBar::sliderReleased, this, [this] { VScroll3Change(); });
}

// A name made of spaces alone counts as no tileset.
bool TilesetPanel::TilesetLoaded() const { return !TrimSpaces(editor_.game.TilesetName).empty(); }

// An index by itself is not enough, since SelIndex is shared with the other modes; the tileset
// must be loaded and the index must name one of its tiles.
bool TilesetPanel::TileSelected() const {
  return TilesetLoaded() && editor_.game.Tiles.Valid(editor_.SelIndex);
}

void TilesetPanel::Combo3Click() {
  Game& g = editor_.game;
  if (editor_.Refreshing || Combo3->currentIndex() < 0) return;
  const std::string chosen = ChosenText(Combo3);
  // Choosing the loaded tileset again ends here, before the save question and before the history
  // is cleared.
  if (EqualsNoCase(chosen, g.TilesetName)) return;
  if (!AskSaveChanges(editor_, false)) {
    // The tileset could not be saved: it stays loaded, and the list shows it again.
    editor_.refreshPanels(false);
    return;
  }
  if (!LoadTileset(g, chosen)) {
    editor_.dialogs.Message("Fehler beim laden des TileSet!", "Fehler",
                            Dialogs::Icon::Exclamation);
    return;
  }
  // The recorded steps and the selection address tiles of the previous tileset by number, so
  // neither may survive the load.
  editor_.History.Clear();
  editor_.SelIndex = 0;
  LoadBitmapInto(editor_, editor_.Picture2, g.TilesetBitmap);
  DrawMap(editor_);
  editor_.refreshPanels(false);
  // Cleared last, so that nothing done during the load and the redraws leaves the fresh tileset
  // marked as changed.
  editor_.Modified = false;
}

void TilesetPanel::Combo2Click() {
  if (editor_.Refreshing || !TilesetLoaded() || Combo2->currentIndex() < 0) return;
  ChooseBitmap(Combo2, BitmapOwner::Tileset, editor_.Picture2);
}

void TilesetPanel::Text4Change() { ChangeTileSize(true); }
void TilesetPanel::Text3Change() { ChangeTileSize(false); }

// Takes the typed side and pairs it with the other side in force. With tiles of 32 by 32, typing
// 48 into Text4 first pushes 4 by 32, then 48 by 32, and both merge into one step.
void TilesetPanel::ChangeTileSize(bool width) {
  Game& g = editor_.game;
  if (editor_.Refreshing || !TilesetLoaded()) return;
  QLineEdit* box = width ? Text4 : Text3;
  // A tile smaller than a pixel has no picture and no palette cell to show it in.
  const std::optional<int> v = TakeTypedNumber(
      editor_, box, 1, 32767, width ? QStringLiteral("Tilebreite") : QStringLiteral("Tilehöhe"));
  if (!v) return;
  const Integer w = width ? static_cast<Integer>(*v) : g.TileWidth;
  const Integer h = width ? g.TileHeight : static_cast<Integer>(*v);
  // Without this check, retyping the current size would push a step that changes nothing.
  if (w == g.TileWidth && h == g.TileHeight) return;
  // Each keystroke joins the step before while the box keeps the focus.
  editor_.History.Push(SetTileSize(w, h), g, /*mergeable=*/true);
  editor_.drawPalettes(true);  // the cells take the new size
}

void TilesetPanel::Text6Change() { ChangePosition(true); }
void TilesetPanel::Text5Change() { ChangePosition(false); }

void TilesetPanel::ChangePosition(bool x) {
  Game& g = editor_.game;
  if (editor_.Refreshing || !TileSelected()) return;
  QLineEdit* box = x ? Text6 : Text5;
  // Edits a copy, because the game's tile may change only through the pushed command; otherwise
  // undo would have no old value to return to. `field` refers into this copy.
  Tile t = g.Tiles[editor_.SelIndex];
  Integer& field = x ? t.X : t.Y;
  const std::optional<int> v =
      TakeTypedNumber(editor_, box, -32768, 32767, x ? QStringLiteral("X") : QStringLiteral("Y"));
  // Text that yields no number in range changes nothing, and neither does the value the tile
  // already has.
  if (!v || field == *v) return;
  field = static_cast<Integer>(*v);
  editor_.History.Push(ReplaceTile(editor_.SelIndex, t, "Tile-Position"), g, /*mergeable=*/true);
  editor_.drawPalettes(false);
}

void TilesetPanel::Text6LostFocus() { LeavePositionBox(); }
void TilesetPanel::Text5LostFocus() { LeavePositionBox(); }

void TilesetPanel::LeavePositionBox() {
  // Ends the merging, so that the next typing in a position box becomes a step of its own even for
  // the same tile.
  editor_.History.CloseStep();
  ShowChange();  // also redraws the view with the moved tile
}

void TilesetPanel::Text7LostFocus() {
  Game& g = editor_.game;
  if (editor_.Refreshing || !TileSelected()) return;
  Tile t = g.Tiles[editor_.SelIndex];
  const double a = TypedNumber(Text7);
  // A successor outside the tileset is refused: the tile keeps the one it has.
  if (a >= 1 && a <= g.TileCount()) {
    if (static_cast<Integer>(a) != t.Anim) {
      t.Anim = static_cast<Integer>(a);
      editor_.History.Push(ReplaceTile(editor_.SelIndex, t, "Tile-Animation"), g);
    }
  } else if (!Text7->text().isEmpty()) {
    ShowStatusNote(Text7, QStringLiteral("Anim: %1 wird nicht übernommen, der Nachfolger muss "
                                         "ein Tile von 1 bis %2 sein.")
                              .arg(Text7->text())
                              .arg(g.TileCount()));
  }
  ShowChange();  // the box shows the successor in force
}

void TilesetPanel::AddTile(Integer x, Integer y, Integer anim) {
  Game& g = editor_.game;
  // The leading :: selects the free function that builds the command; the bare name would find
  // this method instead.
  EntryAddition add = ::AddTile(g, editor_.SelIndex, x, y, anim);
  if (!add.command) return;
  // The command can run without adding anything, so the count before and after decides whether
  // there is a new tile to select.
  const int before = g.TileCount();
  editor_.History.Push(std::move(add.command), g);
  if (g.TileCount() == before) return;  // the tileset is full
  editor_.SelIndex = static_cast<Integer>(add.index);
  VScroll3->setMaximum(g.TileCount());
}

void TilesetPanel::Command6Click() {
  Game& g = editor_.game;
  if (!TileSelected()) {
    // With no selection the tile goes to the end as its own successor: after 7 tiles it is number
    // 8 with Anim 8. The cap keeps the number within 32767 for the cast.
    AddTile(0, 0, static_cast<Integer>(std::min(g.TileCount() + 1, 32767)));
  } else {
    // The new tile starts at the selected tile's position and is its own successor: with tile 3
    // selected it becomes tile 4 with Anim 4. The values are passed by copy, so the reference is
    // not needed once the list grows.
    const Tile& t = g.Tiles[editor_.SelIndex];
    AddTile(t.X, t.Y, static_cast<Integer>(editor_.SelIndex + 1));
  }
  ShowChange();
}

void TilesetPanel::Command7Click() {
  Game& g = editor_.game;
  if (!TileSelected()) return;
  editor_.History.Push(DeleteTile(editor_.SelIndex), g);
  // After the deletion the old number could name a different tile or lie past the end.
  editor_.SelIndex = 0;
  ShowChange();
}

void TilesetPanel::Pal2MouseMove(int i) {
  const Game& g = editor_.game;
  // Cells count from 0 and tiles from 1: with the bar at 20, cell 3 shows tile 24.
  const int n = i + VScroll3->value() + 1;
  if (!TilesetLoaded() || n > g.TileCount()) return;
  Pal2[i]->setToolTip(QString("Tile nr.") + QString::number(n));
}

void TilesetPanel::Pal2MouseUp(int i, Qt::MouseButton button) {
  Game& g = editor_.game;
  // Cells beyond the last tile do nothing: with 25 tiles and the bar at 20, cell 5 would be tile
  // 26.
  const int n = i + VScroll3->value() + 1;
  if (editor_.Refreshing || !TilesetLoaded() || n > g.TileCount()) return;
  if (button == Qt::LeftButton) {
    editor_.SelIndex = static_cast<Integer>(n);
    ShowChange();
  } else if (button == Qt::RightButton) {
    // The clicked tile follows the selected one in its animation.
    if (!g.Tiles.Valid(editor_.SelIndex)) return;
    Tile t = g.Tiles[editor_.SelIndex];
    if (t.Anim != n) {
      t.Anim = static_cast<Integer>(n);
      editor_.History.Push(ReplaceTile(editor_.SelIndex, t, "Tile-Animation"), g);
    }
    ShowChange();
  }
}

void TilesetPanel::VScroll3Change() {
  // A refresh sets the bar's range and value itself; while Refreshing is held, those changes draw
  // nothing here.
  if (editor_.Refreshing) return;
  editor_.drawPalettes(false);
}

void TilesetPanel::VScroll3Scroll() { editor_.drawPalettes(false); }

// A click beside the controls drops the selection, after which the X, Y and Anim boxes are empty.
void TilesetPanel::PanelClick() {
  if (!TilesetLoaded()) return;
  editor_.SelIndex = 0;
  ShowChange();
}

bool TilesetPanel::eventFilter(QObject* watched, QEvent* event) {
  if (EndsEntry(event)) {
    if (watched == Text6) Text6LostFocus();
    if (watched == Text5) Text5LostFocus();
    if (watched == Text7) Text7LostFocus();
    // The size boxes: the next change of the size is a step of its own, and the box shows the
    // size in force again.
    if (watched == Text4 || watched == Text3) {
      editor_.History.CloseStep();
      if (TilesetLoaded()) ShowChange();
    }
  }
  // The event is passed on, so the box still handles the key or focus change that ended the entry.
  return SidePanel::eventFilter(watched, event);
}

// Copies the game's values into the controls. With keepLists the file lists and the palette's
// scroll position stay, so an edit or a selection does not throw the palette back to its start.
void TilesetPanel::Refresh(bool keepLists) {
  Game& g = editor_.game;
  ShowBitmapInView(editor_.Picture2, keepLists);
  if (!keepLists) {
    FillFileCombo(Combo3, g.TilesetList, g.TilesetName);
    FillFileCombo(Combo2, g.BitmapList, g.TilesetBitmap);
  }
  ShowText(Text4, QString::number(g.TileWidth));
  ShowText(Text3, QString::number(g.TileHeight));
  // The range is set before the value, as the bar clamps its value to the range it has at that
  // moment.
  VScroll3->setMaximum(g.TileCount());
  if (!keepLists) VScroll3->setValue(0);
  if (!g.Tiles.Valid(editor_.SelIndex)) {
    ShowText(Text5, {});
    ShowText(Text6, {});
    ShowText(Text7, {});
  } else {
    const Tile& t = g.Tiles[editor_.SelIndex];
    ShowText(Text6, QString::number(t.X));
    ShowText(Text5, QString::number(t.Y));
    ShowText(Text7, QString::number(t.Anim));
  }
  DrawMap(editor_);  // the view shows the tileset bitmap in this mode
}

void TilesetPanel::DrawPalette(bool relayout) { palette_->Draw(editor_, false, relayout); }

