// The tileset sheet's terrain list.
#include "panels/TerrainList.h"

#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "editing/TerrainEdits.h"
#include "gamedata/Text.h"
#include "script/Game.h"
#include "session/Dialogs.h"
#include "session/Editor.h"
#include "session/EditorState.h"
#include "session/QtText.h"

namespace {

// Colours a new terrain takes in turn.
constexpr uint32_t kNewColours[] = {0x54923a, 0xa47a50, 0x285eaa, 0xd0c060, 0x8a8a8a, 0xb04040, 0x60c0c0, 0x906aa0};

// Draws the icon that stands before a terrain's name. `fromRgb` ignores the top byte, so a colour
// such as 0x54923a comes out opaque although its alpha bits are zero.
QIcon Swatch(uint32_t colour) {
  QPixmap pm(12, 12);
  pm.fill(QColor::fromRgb(colour));
  QPainter p(&pm);
  p.setPen(Qt::black);
  // An outline one pixel wide covers one pixel more than the width given, so 11 puts the frame on
  // pixels 0 to 11, the edge of the 12-pixel icon.
  p.drawRect(0, 0, 11, 11);
  return QIcon(pm);
}

// Takes the colour with or without the leading #: "#58a040" and "58a040" both give 0x58a040. The
// length is tested as well because "fff" would parse as 0x000fff; it is refused.
std::optional<uint32_t> ParseColour(QString text) {
  text = text.trimmed();
  if (text.startsWith('#')) text.remove(0, 1);
  bool ok = false;
  const uint v = text.toUInt(&ok, 16);
  if (!ok || text.size() != 6) return std::nullopt;
  return v;
}

}  // namespace

// Builds the controls and ties them to the handlers. New, rename, colour and delete share one
// path: test the tileset and the choice, make a changed copy of the whole terrain set, and hand it
// to Push, which makes it one step of the history.
TerrainList::TerrainList(Editor& e, QWidget* parent) : QWidget(parent), e_(e) {
  setObjectName("TerrainPanel");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  openButton = new QToolButton(this);
  openButton->setObjectName("TerrainToggle");
  openButton->setText(QStringLiteral("Gelände"));
  openButton->setCheckable(true);
  openButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
  openButton->setToolTip(QStringLiteral("Die Gelände des Tilesets: ein Klick auf die Ecke einer Kachel im Tileset gibt "
                                        "ihr das gewählte Gelände, ein Rechtsklick nimmt es weg"));
  layout->addWidget(openButton);
  list = new QListWidget(this);
  list->setObjectName("TerrainList");
  list->setMaximumHeight(96);
  layout->addWidget(list);
  auto button = [&](const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    b->setObjectName(name);
    layout->addWidget(b);
    return b;
  };
  newButton = button("TerrainNew", "Neu");
  renameButton = button("TerrainRename", "Umbenennen");
  colourButton = button("TerrainColour", "Farbe");
  deleteButton = button("TerrainDelete", "Löschen");

  connect(openButton, &QToolButton::toggled, this, [this](bool on) { OnOpenToggled(on); });
  connect(list, &QListWidget::currentRowChanged, this, [this](int row) { OnTerrainChosen(row); });
  connect(newButton, &QPushButton::clicked, this, [this] { OnNewClicked(); });
  connect(renameButton, &QPushButton::clicked, this, [this] { OnRenameClicked(); });
  connect(colourButton, &QPushButton::clicked, this, [this] { OnColourClicked(); });
  connect(deleteButton, &QPushButton::clicked, this, [this] { OnDeleteClicked(); });
  // The toggle starts unchecked and sends no signal for that, so the list is hidden here by hand.
  ShowOpen(false);
}

// The toggle itself is left out, or the closed list could not be opened again.
void TerrainList::ShowOpen(bool open) {
  for (QWidget* w : std::initializer_list<QWidget*>{list, newButton, renameButton, colourButton, deleteButton})
    w->setVisible(open);
}

bool TerrainList::TilesetLoaded() const { return !TrimSpaces(e_.game.TilesetName).empty(); }

// Rows count from 0 and terrains from 1; Qt's row -1 for no choice becomes 0. The upper bound
// matters while the list is older than the set: row 4 is terrain 5, but gives 0 if only four
// terrains are left.
int TerrainList::Chosen() const {
  const int n = list->currentRow() + 1;
  return n >= 1 && n <= e_.game.TilesetTerrains.Count() ? n : 0;
}

void TerrainList::OnOpenToggled(bool open) {
  // Set before the panels are refreshed, since the sheet reads it to decide whether to draw the
  // corners.
  e_.tools.terrainsOpen = open;
  ShowOpen(open);
  // Closing clears the corner terrain but leaves the row, so opening again takes up the same
  // terrain.
  e_.tools.cornerTerrain = open ? Chosen() : 0;
  // The sheet shows the corners, or no longer.
  RefreshingGuard guard(e_);
  e_.refreshPanels(true);
}

void TerrainList::OnTerrainChosen(int) {
  // Refresh sets the corner terrain and the buttons itself.
  if (e_.Refreshing) return;
  e_.tools.cornerTerrain = Chosen();
  EnableButtons();
}

// The handlers repeat these tests because they are public and can be called without their buttons.
void TerrainList::EnableButtons() {
  const bool loaded = TilesetLoaded();
  openButton->setEnabled(loaded);
  newButton->setEnabled(loaded && e_.game.TilesetTerrains.Count() < kMostTerrains);
  for (QPushButton* b : {renameButton, colourButton, deleteButton}) b->setEnabled(loaded && Chosen() > 0);
}

void TerrainList::Refresh() {
  const TerrainSet& set = e_.game.TilesetTerrains;
  // Read before the list is emptied, which resets the current row.
  const int keep = list->currentRow();
  {
    // Emptying and filling move the current row; unblocked, each move would run OnTerrainChosen on
    // a half-filled list.
    const QSignalBlocker quiet(list);
    list->clear();
    for (const Terrain& t : set.Terrains) list->addItem(new QListWidgetItem(Swatch(t.Colour), ToQString(t.Name)));
    // The row stays if it still exists, else the last one is taken: row 4 with four terrains left
    // becomes row 3. An empty set gives -1, no row.
    list->setCurrentRow(keep < set.Count() ? keep : set.Count() - 1);
  }
  // The blocked signal could not pass the choice on. While the list is closed the corner terrain
  // is left alone.
  if (e_.tools.terrainsOpen) e_.tools.cornerTerrain = Chosen();
  EnableButtons();
}

// Cancelling the dialog also gives an empty name, but without a message, so callers need only test
// for empty.
std::string TerrainList::AskName(const QString& title, const std::string& current, int other) {
  const auto typed = e_.dialogs.Input(QStringLiteral("Name des Geländes:"), title, ToQString(current));
  if (!typed) return "";
  const std::string name = TrimSpaces(ToBytes(*typed));
  if (!TerrainNameProblem(name).empty()) {
    e_.dialogs.Message(QStringLiteral("Ein Gelände braucht einen Namen ohne Steuerzeichen."), title,
                       Dialogs::Icon::Exclamation);
    return "";
  }
  // A new terrain passes 0 for other, so every match is refused. Renaming terrain 3 accepts a
  // match with 3 and refuses one with 2.
  if (int n = e_.game.TilesetTerrains.Find(name); n && n != other) {
    e_.dialogs.Message(QStringLiteral("Ein Gelände dieses Namens gibt es schon."), title, Dialogs::Icon::Exclamation);
    return "";
  }
  return name;
}

void TerrainList::Push(TerrainSet set, const char* label) {
  // The push repaints the view, and the sheet with this list follows the view's repaint.
  if (auto edit = ReplaceTerrains(e_.game, std::move(set), label)) e_.History.Push(std::move(edit), e_.game);
}

void TerrainList::OnNewClicked() {
  const TerrainSet& old = e_.game.TilesetTerrains;
  if (!TilesetLoaded() || old.Count() >= kMostTerrains) return;
  const std::string name = AskName(QStringLiteral("Neues Gelände"), FreeTerrainName(old), 0);
  if (name.empty()) return;
  // The game's own set stays untouched until the command is pushed; only the copy grows.
  TerrainSet set = old;
  // The colour follows from the number of terrains before: with 8 present the index is 0 again,
  // with 9 it is 1.
  set.Terrains.push_back({name, kNewColours[old.Count() % std::size(kNewColours)], 0});
  Push(std::move(set), "Neues Gelände");
  // Refresh keeps the former row, so the new terrain, last in the set, is chosen here; the row's
  // signal then makes it the corner terrain.
  list->setCurrentRow(e_.game.TilesetTerrains.Count() - 1);
}

void TerrainList::OnRenameClicked() {
  const int n = Chosen();
  if (!TilesetLoaded() || n == 0) return;
  const std::string& current = e_.game.TilesetTerrains.Terrains[static_cast<size_t>(n - 1)].Name;
  const std::string name = AskName(QStringLiteral("Gelände umbenennen"), current, n);
  // A cancelled dialog or an unchanged name leaves no step in the history.
  if (name.empty() || name == current) return;
  TerrainSet set = e_.game.TilesetTerrains;
  set.Terrains[static_cast<size_t>(n - 1)].Name = name;
  Push(std::move(set), "Gelände umbenennen");
}

void TerrainList::OnColourClicked() {
  const int n = Chosen();
  if (!TilesetLoaded() || n == 0) return;
  // The colour is offered padded to six digits, so 0xff appears as #0000ff and passes ParseColour
  // unchanged.
  const uint32_t current = e_.game.TilesetTerrains.Terrains[static_cast<size_t>(n - 1)].Colour;
  const QString title = QStringLiteral("Farbe des Geländes");
  const auto typed = e_.dialogs.Input(QStringLiteral("Farbe als #RRGGBB (Rot, Grün, Blau hexadezimal):"), title,
                                      QStringLiteral("#%1").arg(current, 6, 16, QLatin1Char('0')));
  if (!typed) return;
  const std::optional<uint32_t> colour = ParseColour(*typed);
  if (!colour) {
    e_.dialogs.Message(QStringLiteral("Eine Farbe ist # und sechs Hexadezimalziffern, etwa #58a040."), title,
                       Dialogs::Icon::Exclamation);
    return;
  }
  TerrainSet set = e_.game.TilesetTerrains;
  set.Terrains[static_cast<size_t>(n - 1)].Colour = *colour;
  Push(std::move(set), "Geländefarbe");
}

void TerrainList::OnDeleteClicked() {
  const int n = Chosen();
  if (!TilesetLoaded() || n == 0) return;
  // Refresh keeps the row number, so the terrain now in that row becomes the chosen one, or the
  // last one if the row is gone.
  Push(WithoutTerrain(e_.game.TilesetTerrains, n), "Gelände löschen");
}
