// The character and item editor window.
#include "characters/Blaedit.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>

#include "characters/BlaeditLayout.h"
#include "characters/PictureColumn.h"
#include "characters/PictureSlots.h"
#include "characters/PropertyPanel.h"
#include "editing/EntryEdits.h"
#include "editing/SetMapAsset.h"
#include "gamedata/Animation.h"
#include "gamedata/AssetFiles.h"
#include "session/EditorState.h"
#include "gamedata/Text.h"
#include "panels/PanelSupport.h"
#include "script/Game.h"
#include "session/Dialogs.h"
#include "session/Editor.h"
#include "session/GameMenu.h"
#include "session/QtText.h"
#include "session/WindowGeometry.h"
#include "session/ReplaceAsset.h"
#include "session/ViewMenu.h"

namespace {
// ShowStepHelp picks among these texts: a start text for CharEditState 0, an edit text for 1, each
// by kind, and kDoodadHelp for the step in which a doodad is chosen, which is the same for both
// kinds.
const char* const kCharStartHelp =
    "Wählen sie das Charakter Doodad aus der Dropdown Liste. Mit 'Neu' erstellen sie einen neuen "
    "Charakter. Clicken sie auf eines der Kästchen auf der linken Seite um den Charakter zu "
    "bearbeiten.";
const char* const kItemStartHelp =
    "Wählen sie das Item Doodad aus der Dropdown Liste. Mit 'Neu' erstellen sie ein neues Item. "
    "Clicken sie auf eines der Kästchen auf der linken Seite um das Item zu bearbeiten.";
const char* const kCharEditHelp =
    "Die Eigenschaften des Charakters können in der Liste weiter oben verändert werden. Clicken "
    "sie auf das mit 'OK' beschriftete Kästchen links um zur Charakterauswahl zu kommen. Clicken "
    "sie auf die übrigen Kästchen um einen Doodad für die jeweilige Aktion zu wählen.";
const char* const kItemEditHelp =
    "Die Eigenschaften des Items können in der Liste weiter oben verändert werden. Clicken sie "
    "auf das mit 'OK' beschriftete Kästchen links um zur Itemauswahl zu kommen. Clicken sie auf "
    "das andere Kästchen um einen Doodad für das Item zu wählen.";
const char* const kDoodadHelp = "Wählen sie ein Doodad.";

}  // namespace

// CustomizeWindowHint with only the title and close button leaves out the minimise and maximise
// buttons where the platform honours it. The layout below is computed once for the designed size
// and has no resize handling, so setFixedSize at the end belongs to it.
Blaedit::Blaedit(Editor& e)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      e_(e) {
  setObjectName("Blaedit");
  setWindowTitle(QStringLiteral("Zarvenia Editor"));
  QFont small = font();
  small.setPixelSize(11);
  setFont(small);

  client = new QWidget(this);
  client->setObjectName("Client");
  setCentralWidget(client);

  fileMenu = BuildFileMenu(menuBar()->addMenu(QStringLiteral("Datei")), EditorWindow::Blaedit);
  editMenu = BuildEditMenu(e, menuBar(), this);
  const ViewMenu view = BuildViewMenu(menuBar());
  viewMenu = view.menu;
  animationEntry = view.animationEntry;
  connect(animationEntry, &QAction::triggered, this, [this] { OnAnimationToggled(); });
  gameMenu = BuildGameMenu(e, menuBar(), this);
  // Among the specified entries, before those added beside them.
  fightEntry = new QAction(QStringLiteral("Kampf testen"), gameMenu.menu);
  gameMenu.menu->insertAction(gameMenu.playWithStartMenuEntry, fightEntry);
  fightEntry->setObjectName("fightmnu");
  connect(fightEntry, &QAction::triggered, this, [this] { OnFightTestChosen(); });
  connect(fileMenu.loadEntry, &QAction::triggered, this, [this] { OnReloadChosen(); });

  const QSize outer = DesignedClientSize(5550, 4695);
  // The menu bar takes its height out of the designed size, so the column and the property panel
  // get only what is left below it.
  const int clientH = outer.height() - menuBar()->sizeHint().height();
  const int clientW = outer.width();

  doodadSetChoice = new QComboBox(client);
  doodadSetChoice->setObjectName("Combo1");
  doodadSetChoice->setGeometry(kMargin, kMargin, kColumnWidth - 2 * kMargin, 22);
  connect(doodadSetChoice, &QComboBox::activated, this, [this] { OnDoodadSetChosen(); });

  // Both buttons share the column width with three margins: left, between and right.
  const int buttonW = (kColumnWidth - 3 * kMargin) / 2;
  newButton = new QPushButton(QStringLiteral("Neu"), client);
  newButton->setObjectName("Command1");
  newButton->setGeometry(kMargin, 30, buttonW, 23);
  deleteButton = new QPushButton(QStringLiteral("Löschen"), client);
  deleteButton->setObjectName("Command2");
  deleteButton->setGeometry(2 * kMargin + buttonW, 30, buttonW, 23);
  deleteButton->setEnabled(false);
  connect(newButton, &QPushButton::clicked, this, [this] { OnNewClicked(); });
  connect(deleteButton, &QPushButton::clicked, this, [this] { OnDeleteClicked(); });

  column = new PictureColumn(e, client, 58, clientH);
  connect(column->scroll, &QScrollBar::valueChanged, this, [this] { OnColumnScrolled(); });
  connect(column, &PictureColumn::rowClicked, this, [this](int k) { OnPictureClicked(k); });

  properties = new PropertyPanel(e, client, kColumnWidth, clientW - kColumnWidth, clientH);

  // This view stays hidden. Its surface only holds the doodad bitmap that DrawPictureColumn hands
  // to the column as the source of its pictures.
  pictureSource = new SurfaceView(client);
  pictureSource->setObjectName("Picture4");
  pictureSource->hide();
  pictureSource->surface.Empty();

  animationClock = new QTimer(this);
  animationClock->setObjectName("Timer1");
  // Four ticks a second; showEvent starts the timer and hideEvent stops it, so it does not run
  // from here on.
  animationClock->setInterval(250);
  connect(animationClock, &QTimer::timeout, this, [this] { OnAnimationTick(); });

  // Says why a typed value was bounded; the client area keeps its designed size above it.
  auto* status = new QStatusBar(this);
  status->setObjectName("StatusBar");
  setStatusBar(status);
  setFixedSize(outer + QSize(0, status->sizeHint().height()));
  // Made last, when the widgets that Refresh, DrawPalettes and EnterMode work on all exist; the
  // destructor deletes it first for the same reason.
  link_ = new ModeWindowLink(e, EditorWindow::Blaedit, *this, this);
}

// The session's notices stop before any part of the window goes.
Blaedit::~Blaedit() { delete link_; }

void Blaedit::Refresh(bool keepLists) {
  // Remembers how many entries the panels now show. AfterEdit compares against it to tell whether
  // an edit added or removed an entry.
  shownCount_ = EntryCount();
  if (e_.EditMode == kCharacterMode)
    RefreshCharacters(keepLists);
  else
    RefreshItems(keepLists);
}

// Only a relayout redraws the column, so callers whose change must show in the pictures pass true.
void Blaedit::DrawPalettes(bool relayout) {
  if (relayout) DrawPictureColumn();
}

// Works from m, also for the help, and not from e_.EditMode. Both menu entries are set, so that
// the one for the mode being left loses its check mark.
void Blaedit::EnterMode(int m) {
  const Game& g = e_.game;
  modeEntries[kCharacterMode]->setChecked(m == kCharacterMode);
  modeEntries[kItemMode]->setChecked(m == kItemMode);
  LoadPictureSource(m == kCharacterMode ? g.CharDoodadBitmap : g.ItemDoodadBitmap);
  ShowStepHelp(m);
}

// Gives back whether the bitmap could be loaded. The box is fitted to the surface in either case,
// so its size also matches after a failed load.
bool Blaedit::LoadPictureSource(const std::string& bitmap) {
  const bool ok = LoadPictureAsset(pictureSource->surface, e_.game.GameRoot, bitmap);
  // The box sizes itself to its picture, so its own size never crops the bitmap.
  pictureSource->setGeometry(0, 0, pictureSource->surface.Width(), pictureSource->surface.Height());
  return ok;
}

void Blaedit::showEvent(QShowEvent* ev) {
  QMainWindow::showEvent(ev);
  animationClock->start();
}

void Blaedit::hideEvent(QHideEvent* ev) {
  QMainWindow::hideEvent(ev);
  // Character and item mode end when the window goes, and so does their animation.
  animationClock->stop();
}

void Blaedit::closeEvent(QCloseEvent* ev) {
  // The window never closes by itself: the wish goes to CloseRequested, which Workspace ties to
  // QuitProgram. Once e_.Ending is set the end is already under way and is not asked for again.
  ev->ignore();
  if (!e_.Ending) CloseRequested();
}

void Blaedit::RefreshButtons(int chooseMax, int editMax, int doodadMax) {
  const int state = e_.CharEditState;
  // The scroll range belongs to the step: the entries, the boxes of one entry, or the doodads.
  // Lowering the maximum below the current value makes the scroll bar move and emit valueChanged,
  // which redraws the column through OnColumnScrolled.
  column->scroll->setMaximum(state == 0 ? chooseMax : state == 1 ? editMax : doodadMax);
  newButton->setEnabled(state == 0);
  deleteButton->setEnabled(state == 1);
}

void Blaedit::RefreshCharacters(bool keepLists) {
  Game& g = e_.game;
  RefreshButtons(g.CharacterCount(), 10, g.CharDoodadCount());
  if (!keepLists) FillFileCombo(doodadSetChoice, g.DoodadSetList, g.CharDoodadSetName);
  properties->RefreshCharacterRows();
}

void Blaedit::RefreshItems(bool keepLists) {
  Game& g = e_.game;
  RefreshButtons(g.ItemCount(), 0, g.ItemDoodadCount());
  if (e_.CharEditState == 1) column->scroll->setValue(0);
  if (!keepLists) FillFileCombo(doodadSetChoice, g.DoodadSetList, g.ItemDoodadSetName);
  properties->RefreshItemRows();
}

void Blaedit::DrawPictureColumn() { column->Draw(pictureSource->surface, properties->x()); }

// Every mode but kCharacterMode counts as items here. Handlers that must do nothing in other modes
// check e_.EditMode themselves, as OnReloadChosen and OnAnimationTick do.
bool Blaedit::Characters() const { return e_.EditMode == kCharacterMode; }

int Blaedit::EntryCount() const {
  return Characters() ? e_.game.CharacterCount() : e_.game.ItemCount();
}

int Blaedit::PictureCount() const {
  return Characters() ? e_.game.CharDoodadCount() : e_.game.ItemDoodadCount();
}

void Blaedit::ShowStepHelp(int mode) {
  const bool characters = mode == kCharacterMode;
  const char* help = kDoodadHelp;
  switch (e_.CharEditState) {
    case 0: help = characters ? kCharStartHelp : kItemStartHelp; break;
    case 1: help = characters ? kCharEditHelp : kItemEditHelp; break;
    default: break;
  }
  properties->ShowHelp(help);
}

// Moves between the three steps: 0 chooses an entry, 1 edits entry selIndex, 2 chooses a doodad
// for it. State and selection are written first because the refresh, the drawing and the help read
// them. A selIndex of 0 means no entry.
void Blaedit::EnterStep(int state, int selIndex) {
  e_.CharEditState = static_cast<Byte>(state);
  e_.SelIndex = static_cast<Integer>(selIndex);
  // Emits nothing when the bar already stands at 0, so the redraw below is still needed.
  column->scroll->setValue(0);
  e_.refreshPanels(false);
  e_.drawPalettes(true);
  ShowStepHelp(e_.EditMode);
}

void Blaedit::AfterEdit(unsigned effect) {
  Game& g = e_.game;
  properties->EndTyping();
  if (effect & kEditAssetNames)
    LoadPictureSource(Characters() ? g.CharDoodadBitmap : g.ItemDoodadBitmap);
  // Must run before the refresh, since Refresh overwrites shownCount_. If entry 5 of 5 is being
  // edited and an edit leaves 4, the counts differ and the window returns to the choice. The
  // second test still catches this when shownCount_ is already 4, because 5 > 4.
  if (EntryCount() != shownCount_ || (e_.CharEditState != 0 && e_.SelIndex > EntryCount())) {
    EnterStep(0, 0);
    return;
  }
  e_.refreshPanels(false);
}

void Blaedit::OnDoodadSetChosen() {
  Game& g = e_.game;
  if (e_.Refreshing) return;
  const std::string line = ChosenText(doodadSetChoice);
  if (line.empty()) return;
  // The command is applied here and recorded only if its set loaded, so a failed choice leaves no
  // step in the history. TryApply is called on the concrete type, before the pointer is moved into
  // the common one.
  std::unique_ptr<EditCommand> choice;
  bool loaded = false;
  if (Characters()) {
    auto c = std::make_unique<SetCharacterDoodadSet>(line);
    loaded = c->TryApply(g);
    choice = std::move(c);
  } else {
    auto c = std::make_unique<SetItemDoodadSet>(line);
    loaded = c->TryApply(g);
    choice = std::move(c);
  }
  if (!loaded) {
    e_.dialogs.Message(QStringLiteral("Fehler beim laden des Doodad Set!"),
                       QStringLiteral("Fehlar"), Dialogs::Icon::Exclamation);
    // The list shows the set that is still in use, not the one that failed.
    e_.refreshPanels(false);
    return;
  }
  properties->EndTyping();
  e_.History.Record(std::move(choice));
  // Loaded before the redraw, which takes its pictures from this surface.
  LoadPictureSource(Characters() ? g.CharDoodadBitmap : g.ItemDoodadBitmap);
  e_.refreshPanels(false);
  e_.drawPalettes(true);
}

void Blaedit::OnNewClicked() {
  Game& g = e_.game;
  if (e_.Refreshing) return;
  const bool characters = Characters();
  auto answer = characters
                    ? e_.dialogs.Input(QStringLiteral("Wie soll der neue Character heißen?"),
                                       QStringLiteral("Neuer Character"), QStringLiteral("Heldwin"))
                    : e_.dialogs.Input(QStringLiteral("Wie soll das neue Item heißen?"),
                                       QStringLiteral("Neues Item"), QStringLiteral("Item"));
  if (!answer) return;
  std::string name = ToBytes(*answer);
  // An empty name would end the file's list early, so neither kind gets one.
  if (TrimSpaces(name).empty()) return;
  // The limit counts the bytes ToBytes gave, not the letters typed. The name is kept as entered,
  // with any spaces around it; the trimming above only serves the test for emptiness.
  if (name.size() > static_cast<size_t>(kMaxTextLength)) name.resize(kMaxTextLength);
  if (characters) {
    Character c;
    c.Name = name;
    // Entries are numbered from 1, so with 3 characters the new one goes in as number 4, at the
    // end.
    properties->Push(InsertCharacter(g.CharacterCount() + 1, c), false);
  } else {
    Item it;
    it.Name = name;
    it.Visible = true;
    properties->Push(InsertItem(g.ItemCount() + 1, it), false);
  }
  e_.refreshPanels(false);
  e_.drawPalettes(true);
}

void Blaedit::OnDeleteClicked() {
  Game& g = e_.game;
  if (e_.Refreshing || e_.CharEditState != 1) return;
  const int n = e_.SelIndex;
  // The selection is checked against the current list before it is used as an index.
  if (n < 1 || n > EntryCount()) return;
  const bool characters = Characters();
  const QString name = ToQString(characters ? g.Characters[n].Name : g.Items[n].Name);
  const bool ok =
      characters
          ? e_.dialogs.AskOkCancel(QStringLiteral("Der Charakter ") + name +
                                       QStringLiteral(" wird unwiderruflich gelöscht!"),
                                   QStringLiteral("Charakter löschen"), Dialogs::Icon::Information)
          : e_.dialogs.AskOkCancel(QStringLiteral("Das Item ") + name +
                                       QStringLiteral(" wird unwiderruflich gelöscht!"),
                                   QStringLiteral("Item löschen"), Dialogs::Icon::Information);
  if (!ok) return;
  properties->Push(characters ? DeleteCharacter(n) : DeleteItem(n), false);
  // Number n no longer stands for the entry that was edited, so nothing stays selected.
  EnterStep(0, 0);
}

void Blaedit::OnPictureClicked(int k) {
  Game& g = e_.game;
  if (e_.Refreshing) return;
  // k counts the visible rows from 0, n the whole list from 1: scrolled to 4, a click on row 2
  // gives n = 7.
  const int n = column->scroll->value() + k + 1;
  switch (e_.CharEditState) {
    case 0:
      if (n <= EntryCount()) EnterStep(1, n);
      break;
    case 1:
      // Row 1 is the "OK" box. A character has eight doodad boxes below it, rows 2 to 9; an item
      // has one, row 2.
      if (n == 1) {
        EnterStep(0, 0);
      } else if ((Characters() && n <= 9) || (!Characters() && n == 2)) {
        // With no doodad to choose from, the choice could not be left again.
        if (PictureCount() >= 1) {
          // Keeps the row clicked, since step 2 reuses the rows for doodads and still has to know
          // which box the choice is for.
          e_.CharEditSlot = static_cast<Integer>(n);
          EnterStep(2, e_.SelIndex);
        }
      }
      break;
    case 2:
      if (n > PictureCount()) break;
      if (Characters()) {
        if (!g.Characters.Valid(e_.SelIndex)) break;
        Character c = g.Characters[e_.SelIndex];
        // Slot n is row n - 1 of the column.
        Integer* field = SlotField(c, e_.CharEditSlot - 1);
        if (!field) break;
        *field = static_cast<Integer>(n);
        properties->StoreCharacter(e_.SelIndex, c, SlotCaption(e_.CharEditSlot - 1), false);
      } else {
        if (!g.Items.Valid(e_.SelIndex)) break;
        Item it = g.Items[e_.SelIndex];
        it.Doodad = static_cast<Integer>(n);
        properties->StoreItem(e_.SelIndex, it, "Item Doodad", false);
      }
      EnterStep(1, e_.SelIndex);
      break;
    default: break;
  }
}

void Blaedit::OnReloadChosen() {
  Game& g = e_.game;
  if (e_.Refreshing || e_.EditMode != kCharacterMode) return;
  if (!e_.dialogs.AskYesNo(
          QStringLiteral("Wollen sie die zuletzt gespeicherte Version wieder herstellen?"),
          QStringLiteral("Laden?"), Dialogs::Icon::Question))
    return;
  // The characters are replaced by the file's: the steps that led to them are gone.
  ForgetEdits(e_);
  properties->EndTyping();
  // A failed load is reported without returning, so the selection is still checked below against
  // whatever the list now holds.
  if (!LoadCharacters(g))
    e_.dialogs.Message(QStringLiteral("Fehler beim laden der Charakterdatei"),
                       QStringLiteral("Fehler"), Dialogs::Icon::Exclamation);
  // The picture source first, so that the column is drawn from the reloaded set.
  LoadPictureSource(g.CharDoodadBitmap);
  if (e_.CharEditState != 0 && !g.Characters.Valid(e_.SelIndex)) {
    // The character being edited is no longer in the file.
    EnterStep(0, 0);
    return;
  }
  e_.refreshPanels(false);
  e_.drawPalettes(false);
}

// Runs on switching on and off alike; whether the pictures move is decided in OnAnimationTick by
// the entry's check mark.
void Blaedit::OnAnimationToggled() { RestartAnimation(e_.game); }

void Blaedit::OnColumnScrolled() { e_.drawPalettes(true); }

void Blaedit::OnAnimationTick() {
  Game& g = e_.game;
  if (!animationEntry->isChecked() || (e_.EditMode != kCharacterMode && e_.EditMode != kItemMode)) return;
  AdvanceAnimation(g);
  e_.drawPalettes(true);
}

void Blaedit::OnFightTestChosen() {
  Game& g = e_.game;
  // Without a listener the questions below would lead nowhere. PlayLauncher listens while it
  // exists.
  if (!e_.events.Heard(&EditorEvents::fightRequested)) return;
  QStringList maps;
  // MapList counts from 1, maps from 0; the answer below is an index into maps.
  for (int i = 1; i <= g.MapList.Count(); ++i) maps << ToQString(g.MapList[i]);
  if (maps.isEmpty()) return;
  const auto map = e_.dialogs.Choose(QStringLiteral("Karte des Kampfes:"), QStringLiteral("Kampf testen"), maps, true);
  if (!map) return;
  // The character shown is the first guess.
  const QString guess = e_.EditMode == kCharacterMode && e_.SelIndex > 0 ? QString::number(e_.SelIndex) : QString();
  const auto list = e_.dialogs.Input(QStringLiteral("Gegner (Nummern der Charaktere, mit Komma getrennt):"),
                                     QStringLiteral("Kampf testen"), guess);
  if (!list) return;
  std::vector<int> enemies;
  for (const QString& part : list->split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    bool ok = false;
    const int n = part.trimmed().toInt(&ok);
    // Parts that are no number or name no character are dropped silently, while order and repeats
    // stay: with 10 characters, "3, 3,x,99" gives 3 and 3.
    if (ok && n >= 1 && n <= g.CharacterCount()) enemies.push_back(n);
  }
  if (enemies.empty()) return;
  emit e_.events.fightRequested(ToBytes(maps[*map]), enemies);
}
