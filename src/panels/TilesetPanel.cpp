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
#include "session/RepaintTurn.h"
#include "session/SavePrompt.h"
#include "session/StatusNote.h"
#include "session/ReplaceAsset.h"

// Edits the loaded tileset: its file and bitmap, the tile size, and each tile's position and
// successor. An edit returns early while the editor is refreshing or no tileset is loaded, changes
// a copy, pushes a command on the editor's history, and redraws. The selection is
// `editor_.SelIndex`, counted from 1 with 0 for none, and shared with the tileset sheet. Typing a
// size or position pushes mergeable steps; eventFilter notices the end of the entry, closes the
// step and shows the values in force.
TilesetPanel::TilesetPanel(Editor& e, QWidget* parent) : SidePanel(e, parent) {
  setObjectName("Panel(1)");
  PaintPanelBackground(this, QColor(0, 0x80, 0));  // green
  resize(kPanelWidth, 330);

  const int W = kPanelWidth, B = kButtonSize;
  newTilesetButton = MakePictureButton(this, "Command2", PanelIcon::NewAsset, false);
  newTilesetButton->move(W - B, 8);
  connect(newTilesetButton, &QToolButton::clicked, this,
          [this] { CreateNewAsset(editor_, AssetKind::Tileset); });
  tilesetChoice = MakeChoiceList(this, "Combo3", 8, 8, W - B - 8);
  bitmapCaption = MakeCaption(this, "Label6", "Bitmap:", 8, 39, 44);
  bitmapChoice = MakeChoiceList(this, "Combo2", 52, 38, W - 52);
  tileWidthCaption = MakeCaption(this, "Label5", "Tilebreite:", 8, 63, 62);
  tileWidthBox = MakeValueBox(this, "Text4", 3, 72, 62, 40);
  tileHeightCaption = MakeCaption(this, "Label4", "Tilehöhe:", 8, 87, 62);
  tileHeightBox = MakeValueBox(this, "Text3", 3, 72, 86, 40);
  addTileButton = MakePictureButton(this, "Command6", PanelIcon::Add, false);
  addTileButton->move(8, 112);
  deleteTileButton = MakePictureButton(this, "Command7", PanelIcon::Delete, false);
  deleteTileButton->move(8 + B + 4, 112);
  tileXCaption = MakeCaption(this, "Label8", "X:", 8, 139, 40);
  tileXBox = MakeValueBox(this, "Text6", 9, 52, 138, W - 52);
  tileYCaption = MakeCaption(this, "Label7", "Y:", 8, 163, 40);
  tileYBox = MakeValueBox(this, "Text5", 9, 52, 162, W - 52);
  animCaption = MakeCaption(this, "Label9", "Anim:", 8, 187, 40);
  animBox = MakeValueBox(this, "Text7", 3, 52, 186, 40);

  // The strip is optional so that it can be built here, once the panel exists. The public bar and
  // cells are the strip's own controls.
  palette_.emplace(this, "VScroll3", "Pal2", 216, 104);
  paletteBar = palette_->bar;
  paletteCells = palette_->cells;
  // Each handler gets the cell's place from 0 to 9; the tile's number also depends on the bar and
  // is worked out at the event.
  for (int i = 0; i < 10; ++i) {
    connect(paletteCells[i], &PaletteCell::mouseMoved, this, [this, i] { OnPaletteHovered(i); });
    connect(paletteCells[i], &PaletteCell::mouseReleased, this,
            [this, i](Qt::MouseButton b) { OnPaletteReleased(i, b); });
  }

  // `activated` comes only from the user's choice, not when Refresh fills the lists.
  connect(tilesetChoice, &QComboBox::activated, this, [this] { OnTilesetChosen(); });
  connect(bitmapChoice, &QComboBox::activated, this, [this] { OnBitmapChosen(); });
  // `textChanged` also fires when code sets the text, which is why the handlers test Refreshing
  // before they take a value.
  connect(tileWidthBox, &QLineEdit::textChanged, this, [this] { OnTileWidthEdited(); });
  connect(tileHeightBox, &QLineEdit::textChanged, this, [this] { OnTileHeightEdited(); });
  connect(tileXBox, &QLineEdit::textChanged, this, [this] { OnTileXEdited(); });
  connect(tileYBox, &QLineEdit::textChanged, this, [this] { OnTileYEdited(); });
  // The animation box has a filter but no `textChanged` handler: its number is taken only when the
  // entry ends, so a half-typed successor never reaches the tile.
  for (QLineEdit* box : {tileWidthBox, tileHeightBox, tileXBox, tileYBox, animBox}) box->installEventFilter(this);
  connect(addTileButton, &QToolButton::clicked, this, [this] { OnAddTileClicked(); });
  connect(deleteTileButton, &QToolButton::clicked, this, [this] { OnDeleteTileClicked(); });
  // A drag of the thumb is the bar's Scroll; every other move, and the end of a drag, Change.
  connect(paletteBar, &QScrollBar::valueChanged, this, [this] {
    if (paletteBar->isSliderDown())
      OnPaletteDragged();
    else
      OnPaletteScrolled();
  });
  // Letting go of the thumb changes no value, so the end of a drag needs this signal of its own.
  connect(paletteBar, &QScrollBar::sliderReleased, this, [this] { OnPaletteScrolled(); });
}

bool TilesetPanel::TilesetLoaded() const { return !TrimSpaces(editor_.game.TilesetName).empty(); }

// The sheet uses the same SelIndex for doodads, so it is checked against the tiles here before
// anyone reads a tile with it.
bool TilesetPanel::TileSelected() const {
  return TilesetLoaded() && editor_.game.Tiles.Valid(editor_.SelIndex);
}

void TilesetPanel::OnTilesetChosen() {
  Game& g = editor_.game;
  if (editor_.Refreshing || tilesetChoice->currentIndex() < 0) return;
  const std::string chosen = ChosenText(tilesetChoice);
  // Choosing the tileset already loaded, in whatever case it is written, does not load it again.
  if (EqualsNoCase(chosen, g.TilesetName)) return;
  AssetReplacement r;
  // The lambda holds the local name by reference, so the replacement must be used up before this
  // method returns.
  r.load = [&] { return LoadTileset(g, chosen); };
  r.failure = "Fehler beim laden des TileSet!";
  r.tilesetBitmap = true;
  ReplaceAsset(editor_, r);
}

void TilesetPanel::OnBitmapChosen() {
  if (editor_.Refreshing || !TilesetLoaded() || bitmapChoice->currentIndex() < 0) return;
  ChooseBitmap(bitmapChoice, BitmapOwner::Tileset, editor_.tilesetPicture);
}

void TilesetPanel::OnTileWidthEdited() { ChangeTileSize(true); }
void TilesetPanel::OnTileHeightEdited() { ChangeTileSize(false); }

void TilesetPanel::ChangeTileSize(bool width) {
  Game& g = editor_.game;
  if (editor_.Refreshing || !TilesetLoaded()) return;
  QLineEdit* box = width ? tileWidthBox : tileHeightBox;
  // A tile smaller than a pixel has no picture and no palette cell to show it in.
  const std::optional<int> v = TakeTypedNumber(
      editor_, box, 1, 32767, width ? QStringLiteral("Tilebreite") : QStringLiteral("Tilehöhe"));
  if (!v) return;
  // Only the edited side comes from the box. At 32 x 32, typing 64 over the width asks for 6 x 32
  // and then 64 x 32, both in one step.
  const Integer w = width ? static_cast<Integer>(*v) : g.TileWidth;
  const Integer h = width ? g.TileHeight : static_cast<Integer>(*v);
  // Text that means the same number, such as 032 for 32, adds no step.
  if (w == g.TileWidth && h == g.TileHeight) return;
  // Each keystroke joins the step before while the box keeps the focus.
  editor_.History.Push(SetTileSize(w, h), g, /*mergeable=*/true);
  editor_.drawPalettes(true);  // the cells take the new size
}

void TilesetPanel::OnTileXEdited() { ChangePosition(true); }
void TilesetPanel::OnTileYEdited() { ChangePosition(false); }

void TilesetPanel::ChangePosition(bool x) {
  Game& g = editor_.game;
  if (editor_.Refreshing || !TileSelected()) return;
  QLineEdit* box = x ? tileXBox : tileYBox;
  // A copy: the command carries the whole new tile, and the game's tile changes only through the
  // push, so that undo knows of it.
  Tile t = g.Tiles[editor_.SelIndex];
  Integer& field = x ? t.X : t.Y;
  const std::optional<int> v =
      TakeTypedNumber(editor_, box, -32768, 32767, x ? QStringLiteral("X") : QStringLiteral("Y"));
  if (!v || field == *v) return;
  field = static_cast<Integer>(*v);
  editor_.History.Push(ReplaceTile(editor_.SelIndex, t, "Tile-Position"), g, /*mergeable=*/true);
  // The cells keep their size, so no new layout is needed. The view follows only when the box is
  // left.
  editor_.drawPalettes(false);
}

void TilesetPanel::OnTileXLeft() { LeavePositionBox(); }
void TilesetPanel::OnTileYLeft() { LeavePositionBox(); }

void TilesetPanel::LeavePositionBox() {
  // Closed first, so that the next typing starts a step of its own instead of joining this one.
  editor_.History.CloseStep();
  ShowChange();  // also redraws the view with the moved tile
}

void TilesetPanel::OnAnimLeft() {
  Game& g = editor_.game;
  if (editor_.Refreshing || !TileSelected()) return;
  Tile t = g.Tiles[editor_.SelIndex];
  // The number stays a double until its range is checked; casting a huge entry first could
  // overflow into a valid tile number. With 20 tiles, 25 is refused with a note, while an empty
  // box is refilled without one.
  const double a = TypedNumber(animBox);
  // A successor outside the tileset is refused: the tile keeps the one it has.
  if (a >= 1 && a <= g.TileCount()) {
    // Leaving the box with the number unchanged adds no step.
    if (static_cast<Integer>(a) != t.Anim) {
      t.Anim = static_cast<Integer>(a);
      editor_.History.Push(ReplaceTile(editor_.SelIndex, t, "Tile-Animation"), g);
    }
  } else if (!animBox->text().isEmpty()) {
    ShowStatusNote(animBox, QStringLiteral("Anim: %1 wird nicht übernommen, der Nachfolger muss "
                                         "ein Tile von 1 bis %2 sein.")
                              .arg(animBox->text())
                              .arg(g.TileCount()));
  }
  ShowChange();  // the box shows the successor in force
}

// The free AddTile only prepares the command and the new tile's index; the tile exists once the
// command is pushed.
void TilesetPanel::AddTile(Integer x, Integer y, Integer anim) {
  Game& g = editor_.game;
  EntryAddition add = ::AddTile(g, editor_.SelIndex, x, y, anim);
  if (!add.command) return;
  // The count is compared because a push into a full tileset adds nothing, and the selection must
  // then stay where it is.
  const int before = g.TileCount();
  editor_.History.Push(std::move(add.command), g);
  if (g.TileCount() == before) return;  // the tileset is full
  editor_.SelIndex = static_cast<Integer>(add.index);
  // Raised at once, so the new tile can be scrolled to even before the next Refresh.
  paletteBar->setMaximum(g.TileCount());
}

void TilesetPanel::OnAddTileClicked() {
  Game& g = editor_.game;
  if (!TileSelected()) {
    // Without a selection the tile goes to the end as its own successor: after 7 tiles it is
    // number 8 with successor 8. The cap keeps the number within 32767.
    AddTile(0, 0, static_cast<Integer>(std::min(g.TileCount() + 1, 32767)));
  } else {
    const Tile& t = g.Tiles[editor_.SelIndex];
    // The copy lands right after its model and is its own successor too: from tile 3 comes tile 4
    // with successor 4.
    AddTile(t.X, t.Y, static_cast<Integer>(editor_.SelIndex + 1));
  }
  ShowChange();
}

void TilesetPanel::OnDeleteTileClicked() {
  Game& g = editor_.game;
  if (!TileSelected()) return;
  editor_.History.Push(DeleteTile(editor_.SelIndex), g);
  // The old number would now mean the tile that followed, or none, so the selection is dropped.
  editor_.SelIndex = 0;
  ShowChange();
}

void TilesetPanel::OnPaletteHovered(int i) {
  const Game& g = editor_.game;
  // Cell 2 with the bar at 5 shows tile 8. The bar can run up to the tile count, so cells past the
  // last tile occur and are passed over.
  const int n = i + paletteBar->value() + 1;
  if (!TilesetLoaded() || n > g.TileCount()) return;
  paletteCells[i]->setToolTip(QString("Tile nr.") + QString::number(n));
}

void TilesetPanel::OnPaletteReleased(int i, Qt::MouseButton button) {
  Game& g = editor_.game;
  const int n = i + paletteBar->value() + 1;
  if (editor_.Refreshing || !TilesetLoaded() || n > g.TileCount()) return;
  if (button == Qt::LeftButton) {
    // Selecting is not an edit and leaves no step in the history.
    editor_.SelIndex = static_cast<Integer>(n);
    ShowChange();
  } else if (button == Qt::RightButton) {
    // The clicked tile follows the selected one in its animation.
    if (!g.Tiles.Valid(editor_.SelIndex)) return;
    // The selection stays on the changed tile, so several right-clicks in turn set the successor
    // of the same tile.
    Tile t = g.Tiles[editor_.SelIndex];
    if (t.Anim != n) {
      t.Anim = static_cast<Integer>(n);
      editor_.History.Push(ReplaceTile(editor_.SelIndex, t, "Tile-Animation"), g);
    }
    ShowChange();
  }
}

void TilesetPanel::OnPaletteScrolled() {
  // Refresh moves the bar itself, and that must not draw the palette in the middle of refreshing.
  if (editor_.Refreshing) return;
  editor_.drawPalettes(false);
}

void TilesetPanel::OnPaletteDragged() { editor_.drawPalettes(false); }

void TilesetPanel::OnBackgroundClicked() {
  if (!TilesetLoaded()) return;
  editor_.SelIndex = 0;
  ShowChange();
}

bool TilesetPanel::eventFilter(QObject* watched, QEvent* event) {
  if (EndsEntry(event)) {
    if (watched == tileXBox) OnTileXLeft();
    if (watched == tileYBox) OnTileYLeft();
    if (watched == animBox) OnAnimLeft();
    // The size boxes: the next change of the size is a step of its own, and the box shows the
    // size in force again.
    if (watched == tileWidthBox || watched == tileHeightBox) {
      // Runs without a tileset too; only showing the values needs one.
      editor_.History.CloseStep();
      if (TilesetLoaded()) ShowChange();
    }
  }
  // The event is passed on, so the box still gets its own focus and key handling.
  return SidePanel::eventFilter(watched, event);
}

void TilesetPanel::Refresh(bool keepLists) {
  Game& g = editor_.game;
  ShowBitmapInView(editor_.tilesetPicture, keepLists);
  if (!keepLists) {
    FillFileCombo(tilesetChoice, g.TilesetList, g.TilesetName);
    FillFileCombo(bitmapChoice, g.BitmapList, g.TilesetBitmap);
  }
  ShowText(tileWidthBox, QString::number(g.TileWidth));
  ShowText(tileHeightBox, QString::number(g.TileHeight));
  // The range is set before the value, since a scroll bar cuts its value to the range.
  paletteBar->setMaximum(g.TileCount());
  if (!keepLists) paletteBar->setValue(0);
  // Without a valid selection the tile boxes are emptied, so no numbers of an earlier tile remain.
  if (!g.Tiles.Valid(editor_.SelIndex)) {
    ShowText(tileYBox, {});
    ShowText(tileXBox, {});
    ShowText(animBox, {});
  } else {
    const Tile& t = g.Tiles[editor_.SelIndex];
    ShowText(tileXBox, QString::number(t.X));
    ShowText(tileYBox, QString::number(t.Y));
    ShowText(animBox, QString::number(t.Anim));
  }
  RepaintView(editor_);  // the view shows the tileset bitmap in this mode
}

// Callers ask for a new layout when the cells' size may have changed, as after a new tile size.
void TilesetPanel::DrawPalette(bool relayout) { palette_->Draw(editor_, false, relayout); }

