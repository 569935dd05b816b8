// The stamp window.
#include "mapeditor/StampForm.h"

#include <QButtonGroup>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

#include "editing/EditGroup.h"
#include "editing/EntryEdits.h"
#include "session/EditorState.h"
#include "gamedata/Text.h"
#include "mapeditor/MapView.h"
#include "script/Game.h"
#include "session/Cursors.h"
#include "session/Dialogs.h"
#include "session/Editor.h"
#include "session/QtText.h"
#include "session/Repaint.h"
#include "session/RepaintTurn.h"
#include "session/StatusNote.h"
#include "session/SurfaceView.h"
#include "session/WindowGeometry.h"

namespace {

// Runs the stamp, a grid of tile numbers with optional doodads, and the small window that shows
// and sizes it. Open starts it from the selected tile, SizeEntry gives it a new size, and ArmPaste
// and TakeCapture replace it with cells from the map. Each of these sets the grid and the size
// fields together and then calls ReDrawStamp, which fills unset entries and fits window and
// preview to the result. In tileset mode OK cuts the shown area into new tiles; in map mode it
// only puts the stamp away and gives the map controls back.
constexpr int kPreviewLeft = 8, kPreviewTop = 64;
// The largest preview side: a bigger stamp would need a picture of gigabytes.
constexpr int kMaxPreviewPixels = 8192;
// What a title bar takes beside the title: the window's button and the margins.
constexpr int kTitleBarButtons = 90;

// The map view of the window the stamp belongs to.
MapView* View(const QWidget* form) {
  // The form's own preview is also named Picture1 and lies below the same owner, so the search
  // needs the type MapView as well as the name. The result is null without an owner or a map view.
  const QWidget* owner = form->parentWidget();
  return owner ? owner->findChild<MapView*>(QStringLiteral("Picture1")) : nullptr;
}

}  // namespace

// The texts 001 and 002 are only placeholders, as ReDrawStamp at the end writes the real size into
// both boxes. That call has to come last: it reads the grid and moves the OK and tool buttons.
StampForm::StampForm(Editor& e, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), e_(e) {
  setObjectName("StampForm");
  setWindowTitle(QStringLiteral("Stempelfunktion"));
  widthLabel = new QLabel(QStringLiteral("Breite:"), this);
  widthLabel->setObjectName("Label1");
  widthLabel->setGeometry(8, 8, 50, 20);
  widthBox = new QLineEdit(QStringLiteral("001"), this);
  widthBox->setObjectName("Text1");
  widthBox->setMaxLength(3);
  widthBox->setGeometry(60, 8, 40, 20);
  heightLabel = new QLabel(QStringLiteral("Höhe:"), this);
  heightLabel->setObjectName("Label2");
  heightLabel->setGeometry(8, 34, 50, 20);
  heightBox = new QLineEdit(QStringLiteral("002"), this);
  heightBox->setObjectName("Text2");
  heightBox->setMaxLength(3);
  heightBox->setGeometry(60, 34, 40, 20);
  helpButton = new QPushButton(QStringLiteral("Hilfe"), this);
  helpButton->setObjectName("Command2");
  helpButton->setGeometry(110, 8, 56, 22);
  previewBox = new SurfaceView(this);
  previewBox->setObjectName("Picture1");
  previewBox->move(kPreviewLeft, kPreviewTop);
  previewBox->surface.background = 0x000000;
  const ToolCursor pictures[2] = {ToolCursor::Pencil, ToolCursor::Pipette};
  const char* tips[2] = {"Stift", "Pipette"};
  auto* group = new QButtonGroup(this);
  for (int i = 0; i < 2; ++i) {
    toolButtons[i] = new QToolButton(this);
    toolButtons[i]->setObjectName(QStringLiteral("Malbutt(%1)").arg(i));
    toolButtons[i]->setCheckable(true);
    toolButtons[i]->setIcon(QIcon(ToolPicture(pictures[i])));
    toolButtons[i]->setToolTip(QString::fromUtf8(tips[i]));
    toolButtons[i]->resize(24, 24);
    group->addButton(toolButtons[i], i);
    connect(toolButtons[i], &QToolButton::clicked, this, [this, i] { OnToolButtonClicked(i); });
  }
  okButton = new QPushButton(QStringLiteral("OK"), this);
  okButton->setObjectName("Command1");
  okButton->resize(56, 24);
  connect(okButton, &QPushButton::clicked, this, [this] { OnOkClicked(); });
  connect(helpButton, &QPushButton::clicked, this, [this] { OnHelpClicked(); });
  connect(widthBox, &QLineEdit::returnPressed, this, [this] { SizeEntry(true); });
  connect(heightBox, &QLineEdit::returnPressed, this, [this] { SizeEntry(false); });
  // Leaving a box counts as an entry just as Enter does; eventFilter watches both boxes for it.
  widthBox->installEventFilter(this);
  heightBox->installEventFilter(this);
  Stamp.Reset(1, 1);
  // Loading the window: no tool chosen.
  ReleaseTools();
  ReDrawStamp();
}

StampForm::~StampForm() {
  // Once this destructor has run, a hide during the base class's destruction no longer reaches the
  // hideEvent below, so a window destroyed while shown must clear the flag here.
  if (isVisible()) e_.tools.stampShown = false;
}

void StampForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  e_.tools.stampShown = true;
}

void StampForm::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  e_.tools.stampShown = false;
}

bool StampForm::TilesetMode() const { return e_.EditMode == kTilesetMode; }
// The buttons' checked state is what tells the chosen tool, so ReleaseTools ends both placing and
// capturing.
bool StampForm::Placing() const { return toolButtons[0]->isChecked(); }
bool StampForm::Capturing() const { return toolButtons[1]->isChecked(); }

void StampForm::ReleaseTools() {
  // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted for
  // the moment. setChecked emits no clicked signal, so OnToolButtonClicked does not run.
  auto* group = toolButtons[0]->group();
  group->setExclusive(false);
  for (QToolButton* b : toolButtons) b->setChecked(false);
  group->setExclusive(true);
}

// Every refusal comes before the map controls are disabled or the stamp is changed, so a refused
// call leaves both as they were.
void StampForm::Open() {
  Game& g = e_.game;
  if (isVisible() || (e_.EditMode != kMapMode && e_.EditMode != kTilesetMode)) return;
  const auto noTile = [this] {
    e_.dialogs.Message(QStringLiteral("Bitte wählen sie zunächst ein Tile aus"), QString(),
                       Dialogs::Icon::None);
  };
  if (e_.SelIndex < 1 || e_.SelIndex > g.TileCount()) return noTile();
  const auto startStamp = [&] {
    // Doodads of an earlier paste would otherwise stay beside the new single tile.
    StampDoodads = {};
    StampWidth = StampHeight = 1;
    Stamp.Reset(1, 1);
    Stamp(1, 1) = e_.SelIndex;
    widthBox->setText(QStringLiteral("1"));
    heightBox->setText(QStringLiteral("1"));
  };
  if (TilesetMode()) {
    if (g.TilesetName.empty()) return;
    startStamp();
    for (QToolButton* b : toolButtons) b->hide();
    ReDrawStamp();
    // Modality only takes effect on a hidden window, so it is set before show. Tileset mode blocks
    // the other windows while the area is sized; map mode leaves them usable, since the stamp is
    // placed by clicking on the map.
    setWindowModality(Qt::ApplicationModal);
  } else {
    if (e_.tools.paintingDoodads) return noTile();
    if (TrimSpaces(g.MapName).empty()) return;
    setMapControlsEnabled(false);
    startStamp();
    for (QToolButton* b : toolButtons) b->show();
    ReDrawStamp();
    setWindowModality(Qt::NonModal);
  }
  if (QWidget* owner = parentWidget()) {
    // Centring uses the window's own width and height, which ReDrawStamp has just set.
    const QRect r = owner->frameGeometry();
    move(r.center() - QPoint(width() / 2, height() / 2));
  }
  show();
  raise();
}

void StampForm::ReDrawStamp() {
  Game& g = e_.game;
  // Negative tile sizes count as 0 and give an empty preview.
  const int TW = std::max<int>(g.TileWidth, 0), TH = std::max<int>(g.TileHeight, 0);
  // 1. and 2. The preview and the window take the stamp's size.
  const int pw = TW * StampWidth, ph = TH * StampHeight;
  previewBox->resize(std::max(pw, 0), std::max(ph, 0));
  previewBox->surface.Resize(pw, ph);
  previewBox->surface.Clear();
  const int L = kPreviewLeft, T = kPreviewTop;
  // The window never gets narrower than 182 here: 3 tiles of 32 pixels need 96 + 32 = 128 and get
  // 182, while 10 tiles need 320 + 32 = 352 and get that.
  const int outerW = 2 * L + pw + 16 <= 182 ? 182 : 2 * L + pw + 16;
  const int outerH = T + ph + okButton->height() + 2 * L + 20;
  // Wide enough for the whole title beside the title bar's buttons.
  const int titleW = fontMetrics().horizontalAdvance(windowTitle()) + kTitleBarButtons;
  setFixedSize(DesignedClientSize(outerW * 15, outerH * 15).expandedTo(QSize(std::max(120, titleW), 80)));
  const int bottom = T + ph + L;
  // OK sits at the right edge, so the window must have its final width by now.
  okButton->move(width() - okButton->width() - L, bottom);
  toolButtons[0]->move(L, bottom);
  toolButtons[1]->move(L + 28, bottom);
  // 3.
  widthBox->setText(QString::number(StampWidth));
  heightBox->setText(QString::number(StampHeight));
  Surface& preview = previewBox->surface;
  if (!TilesetMode()) {
    // 4. Unset entries get the tiles that follow the selected one, row by row. When one of them
    // is not in the tileset the stamp falls back to the selected tile alone, whole, never half
    // filled.
    Grid<Integer> filled = Stamp;
    // The grid may only be indexed up to the size fields when both agree. They can differ, as the
    // pipette button sets the fields to 1 by 1 and leaves the grid alone.
    bool failed = filled.W != StampWidth || filled.H != StampHeight;
    for (int i = 1; i <= StampHeight && !failed; ++i)
      for (int j = 1; j <= StampWidth && !failed; ++j) {
        Integer& t = filled(j, i);
        if (t < 1 || t > g.TileCount()) {
          // Numbers run on across the rows: with tile 10 selected and a width of 3, row 1 gets 10,
          // 11, 12 and row 2 gets 13, 14, 15. If the tileset ends at 14, the last cell fails and
          // with it the whole fill.
          const long long next = static_cast<long long>(i - 1) * StampWidth + e_.SelIndex + j - 1;
          if (next < 1 || next > g.TileCount()) {
            failed = true;
            break;
          }
          t = static_cast<Integer>(next);
        }
        const Tile& tile = g.Tiles[t];
        BitBlt(preview, (j - 1) * TW, (i - 1) * TH, TW, TH, e_.tilesetPicture, tile.X, tile.Y, SRCCOPY);
      }
    if (failed) {
      StampWidth = StampHeight = 1;
      Stamp.Reset(1, 1);
      Stamp(1, 1) = e_.SelIndex;
    } else {
      // The filled numbers are kept, so a later redraw finds them set and no longer derives them
      // from the selection.
      Stamp = std::move(filled);
    }
  } else if (Stamp(1, 1) >= 1 && Stamp(1, 1) <= g.TileCount()) {
    // 5. The area OK will cut into tiles.
    const Tile& first = g.Tiles[Stamp(1, 1)];
    // One copy covers the whole area, because the tiles OK will add lie side by side from the
    // first tile's corner.
    BitBlt(preview, 0, 0, pw, ph, e_.tilesetPicture, first.X, first.Y, SRCCOPY);
  }
  preview.Refresh();
}

void StampForm::SizeEntry(bool width) {
  Game& g = e_.game;
  QLineEdit* box = width ? widthBox : heightBox;
  // The old grid is copied because Reset below discards it, and tileset mode still needs its
  // entries.
  const Grid<Integer> old = Stamp;
  const QString what = width ? QStringLiteral("Stempelbreite") : QStringLiteral("Stempelhöhe");
  double v = RoundHalfEven(LeadingNumber(ToBytes(box->text())));
  // Written as a negation so that a value that is not a number also ends up as 1.
  if (!(v >= 1)) {
    v = 1;
    e_.dialogs.Beep();
    ShowStatusNote(this, QStringLiteral("%1: „%2“ ist kein Wert ab 1, der Stempel ist 1 Tile %3.")
                             .arg(what, box->text(), width ? QStringLiteral("breit")
                                                           : QStringLiteral("hoch")));
  }
  const int tile = std::max<int>(width ? g.TileWidth : g.TileHeight, 1);
  // With tiles 32 pixels wide the limit is 8192 / 32 = 256, so an entry of 300 becomes 256. A tile
  // larger than the whole limit would give 0, hence the lower bound of 1.
  const int most = std::max(1, kMaxPreviewPixels / tile);
  if (v > most) {
    v = most;
    ShowStatusNote(this, QStringLiteral("%1: auf %2 Tiles begrenzt, mehr passen nicht in die "
                                        "Vorschau.")
                             .arg(what)
                             .arg(most));
  }
  (width ? StampWidth : StampHeight) = static_cast<int>(v);
  Stamp.Reset(StampWidth, StampHeight);
  StampDoodads = {};  // a stamp of a new size holds tiles only
  if (TilesetMode()) {
    // The part common to both sizes survives: going from 3 by 2 to 2 by 3 keeps columns 1 and 2 of
    // rows 1 and 2. Entry (1, 1) is always among them, and the tileset preview starts from it.
    for (int i = 1; i <= std::min(old.H, StampHeight); ++i)
      for (int j = 1; j <= std::min(old.W, StampWidth); ++j) Stamp(j, i) = old(j, i);
  }  // map mode: all 0, so the preview refills the stamp with consecutive tiles
  ReDrawStamp();
}

void StampForm::OnToolButtonClicked(int index) {
  if (MapView* v = View(this)) v->state.StrX = v->state.StrY = 0;
  if (index == 0) {
    SetToolCursor(View(this), ToolCursor::Pencil);
  } else {
    // Only the size fields change here; the grid follows when TakeCapture delivers the captured
    // cells.
    StampWidth = StampHeight = 1;
    SetToolCursor(View(this), ToolCursor::Pipette);
  }
  // The click made the stamp window active; the next step happens on the map, so its window is
  // activated again.
  if (QWidget* owner = parentWidget()) owner->activateWindow();
}

void StampForm::OnFormClicked() {
  ReleaseTools();
  SetToolCursor(View(this), ToolCursor::Arrow);
}

void StampForm::ArmPaste(const Grid<MapCell>& cells) {
  Game& g = e_.game;
  if (e_.EditMode != kMapMode || TrimSpaces(g.MapName).empty() || cells.cells.empty()) return;
  // A window already open keeps its place, and its map controls are disabled already.
  if (!isVisible()) {
    setMapControlsEnabled(false);
    for (QToolButton* b : toolButtons) b->show();
    setWindowModality(Qt::NonModal);
    if (QWidget* owner = parentWidget()) {
      const QRect r = owner->frameGeometry();
      move(r.center() - QPoint(width() / 2, height() / 2));
    }
  }
  Stamp.Reset(cells.W, cells.H);
  StampDoodads.Reset(cells.W, cells.H);
  for (int y = 1; y <= cells.H; ++y)
    for (int x = 1; x <= cells.W; ++x) {
      Stamp(x, y) = cells(x, y).Tile;
      StampDoodads(x, y) = cells(x, y).Doodad;
    }
  StampWidth = cells.W;
  StampHeight = cells.H;
  widthBox->setText(QString::number(StampWidth));
  heightBox->setText(QString::number(StampHeight));
  ReleaseTools();
  toolButtons[0]->setChecked(true);
  // Checking the button from code emits no clicked signal, so its handler is called directly to
  // set the cursor and reset the view's state.
  OnToolButtonClicked(0);
  ReDrawStamp();
  show();
  raise();
}

void StampForm::TakeCapture(const Grid<Integer>& stamp) {
  Stamp = stamp;
  // A capture brings tile numbers only, so doodads left from a paste must go.
  StampDoodads = {};
  StampWidth = stamp.W;
  StampHeight = stamp.H;
  activateWindow();
  ReleaseTools();  // the pipette springs back
  ReDrawStamp();
}

void StampForm::OnOkClicked() {
  Game& g = e_.game;
  if (TilesetMode()) {
    if (e_.SelIndex >= 1 && e_.SelIndex <= g.TileCount()) {
      // A copy, not a reference: the additions below change the tile list, and every position is
      // computed from this first tile.
      const Tile first = g.Tiles[e_.SelIndex];
      auto group = std::make_unique<EditGroup>("Stempel");
      for (int i = 1; i <= StampHeight; ++i)
        for (int j = 1; j <= StampWidth; ++j) {
          // The selected tile already covers the upper left cell. A 1 by 1 stamp therefore adds
          // nothing and leaves no step in the history.
          if (i == 1 && j == 1) continue;
          // Positions step by the tile size: from X = 64 with 32 pixel tiles, column 3 lies at 64
          // + 2 * 32 = 128. The sums are done in long long so that they cannot overflow before the
          // clamp.
          EntryAddition add = AddTile(g, e_.SelIndex, ClampInt16(first.X + (j - 1LL) * g.TileWidth),
                                      ClampInt16(first.Y + (i - 1LL) * g.TileHeight),
                                      ClampInt16(e_.SelIndex + 1LL));
          if (!add.command) break;
          group->Add(std::move(add.command), g);
          // The selection moves to the tile just added, so the next one is requested right after
          // it. This gives the row by row order that the map mode fill in ReDrawStamp counts on.
          e_.SelIndex = static_cast<Integer>(add.index);
        }
      if (!group->Empty()) {
        // The new tiles reach the panels and the palette all at once.
        const unsigned effect = group->Effect();
        RepaintTurn turn(e_);
        e_.History.Record(std::move(group));
        FollowEdit(e_, effect);
      }
    }
    e_.drawPalettes(false);
  } else {
    // Counterpart of the setMapControlsEnabled(false) in Open and ArmPaste; without it the
    // controls would stay disabled after OK.
    setMapControlsEnabled(true);
    ReleaseTools();
    SetToolCursor(View(this), ToolCursor::Arrow);
  }
  hide();
}

// The text promises behaviour coded above, such as Enter after each size, no effect at 1 by 1 and
// the filling with following tiles, so it has to change along with it.
void StampForm::OnHelpClicked() {
  const char* crlf = "\r\n";
  const QString one =
      QStringLiteral("Stempelfunktion:") + crlf + crlf +
      QStringLiteral("Die Stempelfunktion arbeitet sowohl im TileMap Editor Modus als auch im Map Editor Modus.") +
      crlf + crlf + QStringLiteral("Tilemap Editor Modus:") + crlf +
      QStringLiteral("Hier kann die Stempelfunktion dazu verwendet, viele Tiles auf einmal in die Tilemap aufzunehmen um so zum Beispiel aus mehreren Tiles zusammengesetzte Strukturen schnell und einfach in die Tilemap aufzunehmen. Dazu müssen sie zuerst das Tile 'Manuell' erstellen, das sich in der linken oberen Ecke des Bereiches befindet, den sie in Tiles zerlegen wollen. Wählen sie nun dieses Tile und starten sie die Stempelfunktion. Geben sie die Breite und Höhe des gewünschten Bereiches in Tiles an und drücken sie nach jeder Eingabe ENTER. Clicken sie auf ok und die Tiles werden automatisch aufgenommen. Haben sie die Funktion aus versehen gewählt, geben sie als Breite und Höhe jeweils 1 ein und drücken sie auf OK - es wird nichts passieren.") +
      crlf;
  const QString two =
      QStringLiteral("Map Editor Modus:") + crlf +
      QStringLiteral("Hier kann die Stempelfunktion verwendet werden um mehrere Tiles gleichzeitig zu zeichnen. Haben sie zuvor mit der Stempelfunktion eine größere Struktur in Tiles zerlegt, so wählen sie jetzt das Tile in der linken oberen Ecke der Struktur und starten sie die Stempelfunktion. Geben sie hier wieder die Breite und Höhe ein und der Stempel wird sich automatisch mit den auf den ausgewählten Tile folgenden Tiles füllen. Alternativ können sie ein Stück der Karte in den Stempel laden. Verwenden sie dazu den Button 'Pipette' aus dem Stempelfenster. Ziehen sie auf der Karte einen Rahmen um den Bereich, den sie vervielfältigen wollen. Haben sie nun auf die eine oder andere Weise den Stempel vorbereitet, können sie mit dem 'Stift' Button im Stempelfenster den Stempel auf der Karte plazieren.") +
      crlf;
  e_.dialogs.Message(one, QStringLiteral("Hilfe 1/2"), Dialogs::Icon::Information);
  e_.dialogs.Message(two, QStringLiteral("Hilfe 2/2"), Dialogs::Icon::Information);
}

bool StampForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut && (watched == widthBox || watched == heightBox)) {
    const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
    // Switching windows or opening a popup menu is no entry. In map mode SizeEntry empties the
    // grid, so without this test a captured or pasted stamp would be lost as soon as the user went
    // to the map from a size box.
    if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason)
      SizeEntry(watched == widthBox);
  }
  return QWidget::eventFilter(watched, event);
}

void StampForm::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  // A click counts only when the button is released inside the window, so dragging out before
  // letting go keeps the chosen tool.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) OnFormClicked();
}
