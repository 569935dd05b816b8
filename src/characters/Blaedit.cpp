// The character and item editor window.
#include "characters/Blaedit.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>

#include "editing/EntryEdits.h"
#include "editing/PropertyRows.h"
#include "editing/ReplaceEntry.h"
#include "editing/SetMapAsset.h"
#include "editing/TypedValue.h"
#include "gamedata/Animation.h"
#include "gamedata/AssetFiles.h"
#include "session/EditorState.h"
#include "gamedata/Text.h"
#include "panels/PanelSupport.h"
#include "script/Game.h"
#include "session/Dialogs.h"
#include "session/Editor.h"
#include "session/GameMenu.h"
#include "session/PictureBox.h"
#include "session/QtText.h"
#include "session/StatusNote.h"
#include "session/WindowGeometry.h"
#include "session/ReplaceAsset.h"

namespace {
constexpr int kMargin = 4;
constexpr int kColumnWidth = 130;  // left edge of Picture1
constexpr int kRowPitch = 15;
constexpr int kScrollWidth = 16;
constexpr int kHelpWidth = 225;
constexpr int kHelpWidthBesideList = 129;
// A name or script name is stored behind one length byte.
constexpr int kMaxTextLength = 255;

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

const char* const kItemTypes[4] = {"Gegenstand", "Waffe", "Zauberspruch", "Rüstung"};

// The state buttons and picture scroll bar of Blaedit for one step of the editor.
void RefreshBlaeditButtons(Blaedit* w, int state, int chooseMax, int editMax, int doodadMax) {
  w->VScroll1->setMaximum(state == 0 ? chooseMax : state == 1 ? editMax : doodadMax);
  w->Command1->setEnabled(state == 0);
  w->Command2->setEnabled(state == 1);
}

// One row of Blaedit's property grid; a row without caption is empty and cannot be edited.
void ShowRow(Blaedit* w, int i, const QString& caption, const QString& value, bool used) {
  w->Laber[i]->setText(caption);
  w->Laber[i]->setToolTip(caption);  // a long caption ends at the value box
  ShowText(w->Tex[i], value);
  w->Tex[i]->setEnabled(used);
}

void EmptyRows(Blaedit* w) {
  for (int i = 0; i < 10; ++i) ShowRow(w, i, {}, {}, false);
}

// One row of Blaedit's picture column.
struct ColumnRow {
  bool exists = false;
  int frame = 0;  // doodad frame drawn, 0 = none
  QString caption;
};

const char* const kSlotCaptions[9] = {
    "OK (Zurrück)",         "Nach Unten schauend", "Nach Links schauend",
    "Nach Rechts schauend", "Nach Oben schauend",  "Nach Unten laufend",
    "Nach Links laufend",   "Nach Rechts laufend", "Nach Oben laufend"};

// The character field picture slot row r (1 to 8) shows and sets; the rows follow the slot
// captions above. (C is Character or const Character.)
template <typename C>
auto SlotField(C& c, int row) -> decltype(&c.DooDown) {
  switch (row) {
    case 1: return &c.DooDown;
    case 2: return &c.DooLeft;
    case 3: return &c.DooRight;
    case 4: return &c.DooUp;
    case 5: return &c.DooDownAni;
    case 6: return &c.DooLeftAni;
    case 7: return &c.DooRightAni;
    case 8: return &c.DooUpAni;
    default: return nullptr;
  }
}

int SlotFrame(const Character& c, int row) {
  const Integer* field = SlotField(c, row);
  return field ? *field : 0;
}

ColumnRow RowOfColumn(const Editor& e_, bool characters, int v, int i) {
  const Game& g = e_.game;
  ColumnRow row;
  const int n = v + i + 1;  // entry or doodad number
  const int r = v + i;      // slot row
  switch (e_.CharEditState) {
    case 0:
      if (characters && n <= g.CharacterCount()) {
        row = {true, g.Characters[n].DooDown, ToQString(g.Characters[n].Name)};
      } else if (!characters && n <= g.ItemCount()) {
        row = {true, g.Items[n].Doodad, ToQString(g.Items[n].Name)};
      }
      break;
    case 1:
      if (characters && r <= 8) {
        const int d = g.Characters.Valid(e_.SelIndex) ? SlotFrame(g.Characters[e_.SelIndex], r) : 0;
        row = {true, d, QString::fromUtf8(kSlotCaptions[r])};
      } else if (!characters && r <= 1) {
        const int d = r == 1 && g.Items.Valid(e_.SelIndex) ? g.Items[e_.SelIndex].Doodad : 0;
        row = {true, d, r == 0 ? QString("OK (Zurrück)") : QString("Item Doodad")};
      }
      break;
    case 2:
      if (n <= (characters ? g.CharDoodadCount() : g.ItemDoodadCount()))
        row = {true, n, QString::number(n)};
      break;
    default: break;
  }
  return row;
}

}  // namespace

Blaedit::Blaedit(Editor& e)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      e_(e) {
  setObjectName("Blaedit");
  setWindowTitle(QStringLiteral("Zarvenia Editor"));
  QFont small = font();
  small.setPixelSize(11);
  setFont(small);

  Client = new QWidget(this);
  Client->setObjectName("Client");
  setCentralWidget(Client);

  Datei = BuildFileMenu(menuBar()->addMenu(QStringLiteral("Datei")), EditorWindow::Blaedit);
  Bearbeiten = BuildEditMenu(e, menuBar(), this);
  Ansicht = menuBar()->addMenu(QStringLiteral("Ansicht"));
  Ansicht->setObjectName("AnsichtMnu");
  AniMnu = Ansicht->addAction(QStringLiteral("Animation"));
  AniMnu->setObjectName("AniMnu");
  AniMnu->setCheckable(true);
  AniMnu->setChecked(true);
  connect(AniMnu, &QAction::triggered, this, [this] { AniMnu_Click(); });
  SpielMenu = BuildGameMenu(e, menuBar(), this);
  // Among the specified entries, before those added beside them.
  fightmnu = new QAction(QStringLiteral("Kampf testen"), Spiel);
  Spiel->insertAction(SpielMenu.playWithStartMenu, fightmnu);
  fightmnu->setObjectName("fightmnu");
  connect(fightmnu, &QAction::triggered, this, [this] { fightmnu_Click(); });
  connect(Datei.ladmnu, &QAction::triggered, this, [this] { ladmnu_Click(); });

  const QSize outer = DesignedClientSize(5550, 4695);
  const int clientH = outer.height() - menuBar()->sizeHint().height();
  const int clientW = outer.width();

  Combo1 = new QComboBox(Client);
  Combo1->setObjectName("Combo1");
  Combo1->setGeometry(kMargin, kMargin, kColumnWidth - 2 * kMargin, 22);
  connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });

  const int buttonW = (kColumnWidth - 3 * kMargin) / 2;
  Command1 = new QPushButton(QStringLiteral("Neu"), Client);
  Command1->setObjectName("Command1");
  Command1->setGeometry(kMargin, 30, buttonW, 23);
  Command2 = new QPushButton(QStringLiteral("Löschen"), Client);
  Command2->setObjectName("Command2");
  Command2->setGeometry(2 * kMargin + buttonW, 30, buttonW, 23);
  Command2->setEnabled(false);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

  const int columnTop = 58;
  VScroll1 = new QScrollBar(Qt::Vertical, Client);
  VScroll1->setObjectName("VScroll1");
  VScroll1->setGeometry(kMargin, columnTop, kScrollWidth, clientH - columnTop - kMargin);
  VScroll1->setRange(0, 0);
  VScroll1->setSingleStep(1);
  VScroll1->setPageStep(1);
  connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });

  const int trevLeft = kMargin + kScrollWidth + kMargin;
  for (int i = 0; i < 10; ++i) {
    Trev[i] = new PictureBox(Client);
    Trev[i]->setObjectName(QStringLiteral("Trev(%1)").arg(i));
    Trev[i]->surface.background = palette().color(QPalette::Button).rgb() & 0xFFFFFFu;
    Trev[i]->surface.Clear();
    Trev[i]->setGeometry(trevLeft, columnTop + i * 25, 32, 17);
    Trev[i]->hide();
    connect(Trev[i], &PictureBox::clicked, this, [this, i] { Trev_Click(i); });
    Trev[i]->installEventFilter(this);  // the wheel over a picture scrolls the column
    Pel[i] = new QLabel(Client);
    Pel[i]->setObjectName(QStringLiteral("Pel(%1)").arg(i));
    Pel[i]->setGeometry(trevLeft + 32 + 8, columnTop + i * 25, kColumnWidth - trevLeft - 40, 17);
    Pel[i]->setWordWrap(true);
    Pel[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Pel[i]->hide();
    Pel[i]->installEventFilter(this);  // a click on the name chooses as one on the picture
  }

  Picture1 = new QFrame(Client);
  Picture1->setObjectName("Picture1");
  Picture1->setFrameShape(QFrame::Panel);
  Picture1->setFrameShadow(QFrame::Sunken);
  // Opaque, so that a long caption of the picture column ends at its edge.
  Picture1->setAutoFillBackground(true);
  Picture1->setGeometry(kColumnWidth, 0, clientW - kColumnWidth, clientH);

  const int rowsTop = kMargin;
  // Wide enough for the longest caption, "Kampf-Benutzen-Skirpt".
  const int laberW = 122;
  const int texW = Picture1->width() - laberW - kScrollWidth - 3 * kMargin;
  for (int i = 0; i < 10; ++i) {
    Laber[i] = new QLabel(Picture1);
    Laber[i]->setObjectName(QStringLiteral("Laber(%1)").arg(i));
    Laber[i]->setGeometry(kMargin, rowsTop + i * kRowPitch, laberW, kRowPitch);
    Tex[i] = new QLineEdit(Picture1);
    Tex[i]->setObjectName(QStringLiteral("Tex(%1)").arg(i));
    Tex[i]->setGeometry(kMargin + laberW, rowsTop + i * kRowPitch, texW, kRowPitch);
    Tex[i]->setEnabled(false);
    Tex[i]->setMaxLength(kMaxTextLength);
    connect(Tex[i], &QLineEdit::textChanged, this, [this, i] { Tex_Change(i); });
    Tex[i]->installEventFilter(this);
    Laber[i]->installEventFilter(this);
  }
  VScroll2 = new QScrollBar(Qt::Vertical, Picture1);
  VScroll2->setObjectName("VScroll2");
  VScroll2->setGeometry(kMargin + laberW + texW + kMargin, rowsTop, kScrollWidth,
                        10 * kRowPitch);
  VScroll2->setRange(0, 0);
  VScroll2->setSingleStep(1);
  VScroll2->setPageStep(1);
  connect(VScroll2, &QScrollBar::valueChanged, this, [this] { VScroll2_Change(); });

  const int helpTop = rowsTop + 10 * kRowPitch + kMargin;
  const int helpH = Picture1->height() - helpTop - kMargin;
  Label1 = new QLabel(Picture1);
  Label1->setObjectName("Label1");
  Label1->setGeometry(kMargin, helpTop, kHelpWidth, helpH);
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  List1 = new QListWidget(Picture1);
  List1->setObjectName("List1");
  List1->setGeometry(kMargin + kHelpWidthBesideList + kMargin, helpTop,
                     Picture1->width() - (kHelpWidthBesideList + 3 * kMargin), helpH);
  List1->hide();
  // A choice is a line the user selects; the list only getting the focus chooses nothing.
  connect(List1, &QListWidget::itemSelectionChanged, this, [this] { List1_Click(); });

  Picture4 = new SurfaceView(Client);
  Picture4->setObjectName("Picture4");
  Picture4->hide();
  Picture4->surface.Empty();

  Client->installEventFilter(this);  // the wheel over the picture column scrolls it

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(250);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });

  // Says why a typed value was bounded; the client area keeps its designed size above it.
  auto* status = new QStatusBar(this);
  status->setObjectName("StatusBar");
  setStatusBar(status);
  setFixedSize(outer + QSize(0, status->sizeHint().height()));
  link_ = new ModeWindowLink(e, EditorWindow::Blaedit, *this, this);
}

// The session's notices stop before any part of the window goes.
Blaedit::~Blaedit() { delete link_; }

void Blaedit::Refresh(bool keepLists) {
  shownCount_ = EntryCount();
  if (e_.EditMode == kCharacterMode)
    RefreshCharacters(keepLists);
  else
    RefreshItems(keepLists);
}

void Blaedit::DrawPalettes(bool relayout) {
  if (relayout) DrawPictureColumn();
}

void Blaedit::EnterMode(int m) {
  const Game& g = e_.game;
  MnuMode[kCharacterMode]->setChecked(m == kCharacterMode);
  MnuMode[kItemMode]->setChecked(m == kItemMode);
  LoadPicture4(m == kCharacterMode ? g.CharDoodadBitmap : g.ItemDoodadBitmap);
  ShowStepHelp(m);
}

bool Blaedit::LoadPicture4(const std::string& bitmap) {
  const bool ok = LoadPictureAsset(Picture4->surface, e_.game.GameRoot, bitmap);
  // The box sizes itself to its picture, so its own size never crops the bitmap.
  Picture4->setGeometry(0, 0, Picture4->surface.Width(), Picture4->surface.Height());
  return ok;
}

void Blaedit::showEvent(QShowEvent* ev) {
  QMainWindow::showEvent(ev);
  Timer1->start();
}

void Blaedit::hideEvent(QHideEvent* ev) {
  QMainWindow::hideEvent(ev);
  // Character and item mode end when the window goes, and so does their animation.
  Timer1->stop();
}

void Blaedit::closeEvent(QCloseEvent* ev) {
  ev->ignore();
  if (!e_.Ending) CloseRequested();
}

void Blaedit::RefreshCharacters(bool keepLists) {
  Game& g = e_.game;
  Blaedit* w = this;
  RefreshBlaeditButtons(w, e_.CharEditState, g.CharacterCount(), 10, g.CharDoodadCount());
  if (!keepLists) FillFileCombo(w->Combo1, g.DoodadSetList, g.CharDoodadSetName);
  if (e_.CharEditState == 0) {
    EmptyRows(w);
    return;
  }
  w->VScroll2->setMaximum(kCharacterRows - 10);  // 13 rows, 10 shown
  if (!g.Characters.Valid(e_.SelIndex)) {
    EmptyRows(w);
    return;
  }
  const Character& c = g.Characters[e_.SelIndex];
  const int top = w->VScroll2->value();
  for (int i = 0; i < 10; ++i) {
    const PropertyRow* row = CharacterRow(top + i);
    if (row)
      ShowRow(w, i, QString::fromUtf8(row->caption), ToQString(CharacterRowText(c, top + i)), true);
    else
      ShowRow(w, i, {}, {}, false);
  }
}

void Blaedit::RefreshItems(bool keepLists) {
  Game& g = e_.game;
  Blaedit* w = this;
  RefreshBlaeditButtons(w, e_.CharEditState, g.ItemCount(), 0, g.ItemDoodadCount());
  if (e_.CharEditState == 1) w->VScroll1->setValue(0);
  if (!keepLists) FillFileCombo(w->Combo1, g.DoodadSetList, g.ItemDoodadSetName);
  if (e_.CharEditState == 0) {
    EmptyRows(w);
    return;
  }
  w->VScroll2->setMaximum(0);  // 7 rows, all shown
  w->VScroll2->setValue(0);
  if (!g.Items.Valid(e_.SelIndex)) {
    EmptyRows(w);
    return;
  }
  const Item& it = g.Items[e_.SelIndex];
  for (int i = 0; i < 10; ++i) {
    const PropertyRow* row = ItemRow(i);
    if (row)
      ShowRow(w, i, QString::fromUtf8(row->caption), ToQString(ItemRowText(it, i)), true);
    else
      ShowRow(w, i, {}, {}, false);
  }
}

void Blaedit::DrawPictureColumn() {
  const Game& g = e_.game;
  QScrollBar* bar = VScroll1;
  const bool characters = e_.EditMode == kCharacterMode;
  const ::List1<Doodad>& frames = characters ? g.CharDoodadFrames : g.ItemDoodadFrames;
  const int doodadCount = characters ? g.CharDoodadCount() : g.ItemDoodadCount();
  const int smallest = characters && e_.CharEditState == 2 ? 32 : 17;
  const int emptyH = characters ? 32 : 17, emptyW = 17;
  const int v = bar->value();
  int t = bar->y();
  for (int i = 0; i < 10; ++i) {
    PictureBox* pic = Trev[i];
    QLabel* label = Pel[i];
    const ColumnRow row = RowOfColumn(e_, characters, v, i);
    if (!row.exists) {
      pic->hide();
      label->hide();
      continue;
    }
    pic->move(pic->x(), t);
    label->move(label->x(), t);
    Surface& s = pic->surface;
    if (row.frame >= 1 && row.frame <= doodadCount && frames.Valid(row.frame)) {
      const Doodad& f = frames[row.frame];
      const int h = std::max(f.Height + 8, smallest);
      const int wd = std::max(0, f.Width + 8);
      pic->resize(wd, h);
      s.Resize(wd, h);
      s.Clear();
      BitBlt(s, 2, 2, f.Width, f.Height, Picture4->surface, f.MaskX, f.MaskY, SRCAND);
      BitBlt(s, 2, 2, f.Width, f.Height, Picture4->surface, f.X, f.Y, SRCINVERT);
      s.Refresh();
    } else {
      pic->resize(emptyW, emptyH);
      s.Resize(emptyW, emptyH);
      s.Clear();
      s.Refresh();
    }
    label->setText(row.caption);
    // The column is narrow: a long name is cut on screen, so the whole of it is a hover away.
    label->setToolTip(row.caption);
    label->setGeometry(pic->x() + pic->width() + 8, t, label->width(), pic->height());
    if (e_.CharEditState == 2) {
      // In the doodad lists the caption reaches up to the property grid.
      const int reach = Picture1->x() - label->x();
      if (reach > 0) label->resize(reach, label->height());
    }
    const bool fits = t + pic->height() <= bar->y() + bar->height();
    pic->setVisible(fits);
    label->setVisible(fits);
    t += pic->height() + 8;
  }
}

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
  Label1->setText(QString::fromUtf8(help));
  Label1->resize(kHelpWidth, Label1->height());
  List1->hide();
  ShittMode = kNoChoice;
}

void Blaedit::EnterStep(int state, int selIndex) {
  e_.CharEditState = static_cast<Byte>(state);
  e_.SelIndex = static_cast<Integer>(selIndex);
  VScroll1->setValue(0);
  e_.refreshPanels(false);
  e_.drawPalettes(true);
  ShowStepHelp(e_.EditMode);
}

void Blaedit::Push(std::unique_ptr<EditCommand> command, bool typing) {
  if (!typing) typing_ = {};
  e_.History.Push(std::move(command), e_.game, typing && typing_.pushed);
  if (typing) typing_.pushed = true;
}

void Blaedit::StoreCharacter(int index, const Character& c, const char* label, bool typing) {
  Game& g = e_.game;
  if (!g.Characters.Valid(index) || g.Characters[index] == c) return;
  Push(ReplaceCharacter(index, c, label), typing);
}

void Blaedit::StoreItem(int index, const Item& it, const char* label, bool typing) {
  Game& g = e_.game;
  if (!g.Items.Valid(index) || g.Items[index] == it) return;
  Push(ReplaceItem(index, it, label), typing);
}

void Blaedit::AfterEdit(unsigned effect) {
  Game& g = e_.game;
  typing_ = {};
  if (effect & kEditAssetNames)
    LoadPicture4(Characters() ? g.CharDoodadBitmap : g.ItemDoodadBitmap);
  if (EntryCount() != shownCount_ || (e_.CharEditState != 0 && e_.SelIndex > EntryCount())) {
    EnterStep(0, 0);
    return;
  }
  e_.refreshPanels(false);
}

void Blaedit::ShowRowValue(int row) {
  const Game& g = e_.game;
  const int k = row - VScroll2->value();
  if (k < 0 || k >= 10) return;
  std::string text;
  if (Characters() && g.Characters.Valid(e_.SelIndex))
    text = CharacterRowText(g.Characters[e_.SelIndex], row);
  else if (!Characters() && g.Items.Valid(e_.SelIndex))
    text = ItemRowText(g.Items[e_.SelIndex], row);
  else
    return;
  RefreshingGuard guard(e_);
  ShowText(Tex[k], ToQString(text));
}

void Blaedit::Combo1_Click() {
  Game& g = e_.game;
  if (e_.Refreshing) return;
  const std::string line = ChosenText(Combo1);
  if (line.empty()) return;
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
  typing_ = {};
  e_.History.Record(std::move(choice));
  LoadPicture4(Characters() ? g.CharDoodadBitmap : g.ItemDoodadBitmap);
  e_.refreshPanels(false);
  e_.drawPalettes(true);
}

void Blaedit::Command1_Click() {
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
  if (name.size() > static_cast<size_t>(kMaxTextLength)) name.resize(kMaxTextLength);
  if (characters) {
    Character c;
    c.Name = name;
    Push(InsertCharacter(g.CharacterCount() + 1, c), false);
  } else {
    Item it;
    it.Name = name;
    it.Visible = true;
    Push(InsertItem(g.ItemCount() + 1, it), false);
  }
  e_.refreshPanels(false);
  e_.drawPalettes(true);
}

void Blaedit::Command2_Click() {
  Game& g = e_.game;
  if (e_.Refreshing || e_.CharEditState != 1) return;
  const int n = e_.SelIndex;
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
  Push(characters ? DeleteCharacter(n) : DeleteItem(n), false);
  EnterStep(0, 0);
}

void Blaedit::Trev_Click(int k) {
  Game& g = e_.game;
  if (e_.Refreshing) return;
  const int n = VScroll1->value() + k + 1;
  switch (e_.CharEditState) {
    case 0:
      if (n <= EntryCount()) EnterStep(1, n);
      break;
    case 1:
      if (n == 1) {
        EnterStep(0, 0);
      } else if ((Characters() && n <= 9) || (!Characters() && n == 2)) {
        // With no doodad to choose from, the choice could not be left again.
        if (PictureCount() >= 1) {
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
        StoreCharacter(e_.SelIndex, c, kSlotCaptions[e_.CharEditSlot - 1], false);
      } else {
        if (!g.Items.Valid(e_.SelIndex)) break;
        Item it = g.Items[e_.SelIndex];
        it.Doodad = static_cast<Integer>(n);
        StoreItem(e_.SelIndex, it, "Item Doodad", false);
      }
      EnterStep(1, e_.SelIndex);
      break;
    default: break;
  }
}

void Blaedit::Laber_Click(int k) {
  if (Tex[k]->isEnabled()) Tex[k]->setFocus(Qt::MouseFocusReason);
}

void Blaedit::FillChoiceList(ChoiceList list) {
  const Game& g = e_.game;
  List1->clear();
  ListNumbers.clear();
  auto add = [this](const QString& text, int number) {
    List1->addItem(text);
    ListNumbers.push_back(number);
  };
  switch (list) {
    case kWeaponChoice:
    case kArmourChoice:
      for (int i = 1; i <= g.ItemCount(); ++i) {
        const Byte type = g.Items[i].ItemType;
        // Spells are used like weapons.
        const bool fits = list == kWeaponChoice ? (type == 1 || type == 2) : type == 3;
        if (fits) add(ToQString(g.Items[i].Name), i);
      }
      break;
    case kItemTypeChoice:
      for (int t = 0; t < 4; ++t) add(QString::fromUtf8(kItemTypes[t]), t);
      break;
    case kScriptChoice:
    case kFightScriptChoice:
      for (int i = 1; i <= g.ScriptCount(); ++i) add(ToQString(g.Scripts[i].Name), i);
      break;
    case kNoChoice: break;
  }
}

void Blaedit::Tex_GotFocus(int k) {
  typing_ = {};
  if (e_.Refreshing || e_.CharEditState == 0) return;
  RefreshingGuard guard(e_);
  const int r = VScroll2->value() + k;
  const PropertyRow* row = Characters() ? CharacterRow(r) : ItemRow(r);
  ShittMode = kNoChoice;
  if (!row) return;
  Label1->setText(QString::fromUtf8(row->help));
  if (row->choice == kNoChoice) {
    Label1->resize(kHelpWidth, Label1->height());
    List1->hide();
    return;
  }
  ShittMode = row->choice;
  Label1->resize(kHelpWidthBesideList, Label1->height());
  List1->show();
  FillChoiceList(row->choice);
}

void Blaedit::Tex_LostFocus(int) {
  typing_ = {};
  // Rewrites the row from the data, so that a clamped number or "Namenlos" shows.
  if (e_.Refreshing || (e_.EditMode != kCharacterMode && e_.EditMode != kItemMode) || !isVisible())
    return;
  e_.refreshPanels(false);
}

void Blaedit::Tex_Change(int k) {
  Game& g = e_.game;
  if (e_.Refreshing || e_.CharEditState == 0) return;
  const int r = VScroll2->value() + k;
  const std::string text = ToBytes(Tex[k]->text());
  const bool characters = Characters();
  if (characters ? !g.Characters.Valid(e_.SelIndex) : !g.Items.Valid(e_.SelIndex)) return;
  if (!TakeRowText(k, r, text)) return;
  if (typing_.mode != e_.EditMode || typing_.index != e_.SelIndex || typing_.row != r) {
    typing_ = {e_.EditMode, e_.SelIndex, r, {}, {}};
    if (characters)
      typing_.character = g.Characters[e_.SelIndex];
    else
      typing_.item = g.Items[e_.SelIndex];
  }
  if (characters) {
    const PropertyRow* row = CharacterRow(r);
    if (!row) return;
    StoreCharacter(e_.SelIndex, CharacterWithRow(typing_.character, r, text), row->caption, true);
    // The current points and their maximum keep each other in line.
    static const int partner[5] = {0, 2, 1, 4, 3};
    if (r >= 1 && r <= 4) ShowRowValue(partner[r]);
  } else {
    const PropertyRow* row = ItemRow(r);
    if (!row) return;
    StoreItem(e_.SelIndex, ItemWithRow(typing_.item, r, text), row->caption, true);
  }
}

bool Blaedit::TakeRowText(int k, int r, const std::string& text) {
  const NumberRange range = Characters() ? CharacterRowRange(r) : ItemRowRange(r);
  if (!range.numeric) return true;
  const PropertyRow* row = Characters() ? CharacterRow(r) : ItemRow(r);
  const QString what = row ? QString::fromUtf8(row->caption) : QString();
  const TypedValue typed = ReadTypedValue(text, range.least, range.most);
  switch (typed.state) {
    // Nothing typed yet that counts: the entry keeps the value it has.
    case TypedState::Unfinished: return false;
    case TypedState::TooSmall:
      ShowStatusNote(Tex[k], QStringLiteral("%1: %2 ist auf %3 begrenzt, den kleinsten Wert.")
                                 .arg(what)
                                 .arg(typed.value)
                                 .arg(range.least));
      return true;
    case TypedState::TooLarge:
      ShowStatusNote(Tex[k], QStringLiteral("%1: %2 ist auf %3 begrenzt, den größten Wert.")
                                 .arg(what)
                                 .arg(typed.value)
                                 .arg(range.most));
      return true;
    case TypedState::Fits: break;
  }
  ClearStatusNote(Tex[k]);
  return true;
}

void Blaedit::List1_Click() {
  Game& g = e_.game;
  if (e_.Refreshing) return;
  const QList<QListWidgetItem*> chosen = List1->selectedItems();
  if (chosen.isEmpty()) return;
  const int line = List1->row(chosen.front());
  if (line < 0 || line >= static_cast<int>(ListNumbers.size())) return;
  const int number = ListNumbers[static_cast<size_t>(line)];
  RefreshingGuard guard(e_);
  const int r = RowOfChoice(ShittMode);
  if (Characters()) {
    if (!g.Characters.Valid(e_.SelIndex)) return;
    Character c = g.Characters[e_.SelIndex];
    if (ShittMode == kWeaponChoice)
      c.StdWep = static_cast<Integer>(number);
    else if (ShittMode == kArmourChoice)
      c.StdArm = static_cast<Integer>(number);
    else
      return;
    StoreCharacter(e_.SelIndex, c, CharacterRow(r)->caption, false);
  } else {
    if (!g.Items.Valid(e_.SelIndex)) return;
    Item it = g.Items[e_.SelIndex];
    if (ShittMode == kItemTypeChoice)
      it.ItemType = static_cast<Byte>(number);
    else if ((ShittMode == kScriptChoice || ShittMode == kFightScriptChoice) &&
             g.Scripts.Valid(number))
      (ShittMode == kScriptChoice ? it.Script : it.FightScript) = g.Scripts[number].Name;
    else
      return;
    StoreItem(e_.SelIndex, it, ItemRow(r)->caption, false);
  }
  ShowRowValue(r);
}

void Blaedit::ladmnu_Click() {
  Game& g = e_.game;
  if (e_.Refreshing || e_.EditMode != kCharacterMode) return;
  if (!e_.dialogs.AskYesNo(
          QStringLiteral("Wollen sie die zuletzt gespeicherte Version wieder herstellen?"),
          QStringLiteral("Laden?"), Dialogs::Icon::Question))
    return;
  // The characters are replaced by the file's: the steps that led to them are gone.
  ForgetEdits(e_);
  typing_ = {};
  if (!LoadCharacters(g))
    e_.dialogs.Message(QStringLiteral("Fehler beim laden der Charakterdatei"),
                       QStringLiteral("Fehler"), Dialogs::Icon::Exclamation);
  // The picture source first, so that the column is drawn from the reloaded set.
  LoadPicture4(g.CharDoodadBitmap);
  if (e_.CharEditState != 0 && !g.Characters.Valid(e_.SelIndex)) {
    // The character being edited is no longer in the file.
    EnterStep(0, 0);
    return;
  }
  e_.refreshPanels(false);
  e_.drawPalettes(false);
}

void Blaedit::AniMnu_Click() { RestartAnimation(e_.game); }

void Blaedit::VScroll1_Change() { e_.drawPalettes(true); }

void Blaedit::VScroll2_Change() {
  // A refresh fills the rows from the new position itself.
  if (e_.Refreshing) return;
  e_.refreshPanels(true);
}

void Blaedit::Timer1_Timer() {
  Game& g = e_.game;
  if (!AniMnu->isChecked() || (e_.EditMode != kCharacterMode && e_.EditMode != kItemMode)) return;
  AdvanceAnimation(g);
  e_.drawPalettes(true);
}

bool Blaedit::eventFilter(QObject* o, QEvent* ev) {
  const QEvent::Type t = ev->type();
  if (t == QEvent::Wheel && (o == Client || std::find(Trev, Trev + 10, o) != Trev + 10 ||
                             std::find(Pel, Pel + 10, o) != Pel + 10)) {
    auto* wheel = static_cast<QWheelEvent*>(ev);
    if (o != Client || wheel->position().x() < kColumnWidth) {
      wheelRest_ += wheel->angleDelta().y();
      const int notches = wheelRest_ / 120;
      wheelRest_ -= notches * 120;
      if (notches != 0) VScroll1->setValue(VScroll1->value() - notches * VScroll1->singleStep());
      return true;
    }
  }
  for (int k = 0; k < 10; ++k) {
    if (o == Tex[k] && (t == QEvent::FocusIn || t == QEvent::FocusOut)) {
      // Switching to another window or opening a menu leaves the row as it is.
      const Qt::FocusReason why = static_cast<QFocusEvent*>(ev)->reason();
      if (why == Qt::ActiveWindowFocusReason || why == Qt::PopupFocusReason) break;
      if (t == QEvent::FocusIn)
        Tex_GotFocus(k);
      else
        Tex_LostFocus(k);
      break;
    }
    // Enter shows the value in force, as leaving the row does.
    if (o == Tex[k] && t == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(ev)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) Tex_LostFocus(k);
      break;
    }
    if (o == Pel[k] && t == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(ev)->button() == Qt::LeftButton &&
        Pel[k]->rect().contains(static_cast<QMouseEvent*>(ev)->position().toPoint())) {
      Trev_Click(k);
      return true;
    }
    if (o == Laber[k] && t == QEvent::MouseButtonPress) {
      Laber_Click(k);
      break;
    }
  }
  return QMainWindow::eventFilter(o, ev);
}

void Blaedit::fightmnu_Click() {
  Game& g = e_.game;
  if (!e_.events.Heard(&EditorEvents::fightRequested)) return;
  QStringList maps;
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
    if (ok && n >= 1 && n <= g.CharacterCount()) enemies.push_back(n);
  }
  if (enemies.empty()) return;
  emit e_.events.fightRequested(ToBytes(maps[*map]), enemies);
}
