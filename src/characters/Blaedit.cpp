// The character and item editor window.
#include "characters/Blaedit.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "gamedata/EditorState.h"
#include "panels/PanelSupport.h"
#include "script/Game.h"
#include "session/Editor.h"
#include "session/PictureBox.h"
#include "session/QtText.h"
#include "session/WindowGeometry.h"

namespace {
constexpr int kMargin = 4;
constexpr int kColumnWidth = 130;  // left edge of Picture1
constexpr int kRowPitch = 15;
constexpr int kScrollWidth = 16;

const char* const kCharStartHelp =
    "Wählen sie das Charakter Doodad aus der Dropdown Liste. Mit 'Neu' erstellen sie einen neuen "
    "Charakter. Clicken sie auf eines der Kästchen auf der linken Seite um den Charakter zu "
    "bearbeiten.";
const char* const kItemStartHelp =
    "Wählen sie das Item Doodad aus der Dropdown Liste. Mit 'Neu' erstellen sie ein neues Item. "
    "Clicken sie auf eines der Kästchen auf der linken Seite um das Item zu bearbeiten.";

// The state buttons and picture scroll bar of Blaedit for one step of the editor.
void RefreshBlaeditButtons(Blaedit* w, int state, int chooseMax, int editMax, int doodadMax) {
  w->VScroll1->setMaximum(state == 0 ? chooseMax : state == 1 ? editMax : doodadMax);
  w->Command1->setEnabled(state == 0);
  w->Command2->setEnabled(state == 1);
}

// One row of Blaedit's property grid; a row without caption is empty and cannot be edited.
void ShowRow(Blaedit* w, int i, const QString& caption, const QString& value, bool used) {
  w->Laber[i]->setText(caption);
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

int SlotFrame(const Character& c, int row) {
  switch (row) {
    case 1: return c.DooDown;
    case 2: return c.DooLeft;
    case 3: return c.DooRight;
    case 4: return c.DooUp;
    case 5: return c.DooDownAni;
    case 6: return c.DooLeftAni;
    case 7: return c.DooRightAni;
    case 8: return c.DooUpAni;
    default: return 0;
  }
}

ColumnRow RowOfColumn(const Game& g, bool characters, int v, int i) {
  ColumnRow row;
  const int n = v + i + 1;  // entry or doodad number
  const int r = v + i;      // slot row
  switch (g.CharEditState) {
    case 0:
      if (characters && n <= g.CharacterCount()) {
        row = {true, g.Characters[n].DooDown, ToQString(g.Characters[n].Name)};
      } else if (!characters && n <= g.ItemCount()) {
        row = {true, g.Items[n].Doodad, ToQString(g.Items[n].Name)};
      }
      break;
    case 1:
      if (characters && r <= 8) {
        const int d = g.Characters.Valid(g.SelIndex) ? SlotFrame(g.Characters[g.SelIndex], r) : 0;
        row = {true, d, QString::fromUtf8(kSlotCaptions[r])};
      } else if (!characters && r <= 1) {
        const int d = r == 1 && g.Items.Valid(g.SelIndex) ? g.Items[g.SelIndex].Doodad : 0;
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
  Ansicht = menuBar()->addMenu(QStringLiteral("Ansicht"));
  Ansicht->setObjectName("AnsichtMnu");
  AniMnu = Ansicht->addAction(QStringLiteral("Animation"));
  AniMnu->setObjectName("AniMnu");
  AniMnu->setCheckable(true);
  AniMnu->setChecked(true);

  const QSize outer = DesignedClientSize(5550, 4695);
  const int clientH = outer.height() - menuBar()->sizeHint().height();
  const int clientW = outer.width();

  Combo1 = new QComboBox(Client);
  Combo1->setObjectName("Combo1");
  Combo1->setGeometry(kMargin, kMargin, kColumnWidth - 2 * kMargin, 22);

  const int buttonW = (kColumnWidth - 3 * kMargin) / 2;
  Command1 = new QPushButton(QStringLiteral("Neu"), Client);
  Command1->setObjectName("Command1");
  Command1->setGeometry(kMargin, 30, buttonW, 23);
  Command2 = new QPushButton(QStringLiteral("Löschen"), Client);
  Command2->setObjectName("Command2");
  Command2->setGeometry(2 * kMargin + buttonW, 30, buttonW, 23);
  Command2->setEnabled(false);

  const int columnTop = 58;
  VScroll1 = new QScrollBar(Qt::Vertical, Client);
  VScroll1->setObjectName("VScroll1");
  VScroll1->setGeometry(kMargin, columnTop, kScrollWidth, clientH - columnTop - kMargin);
  VScroll1->setRange(0, 0);
  VScroll1->setSingleStep(1);
  VScroll1->setPageStep(1);

  const int trevLeft = kMargin + kScrollWidth + kMargin;
  for (int i = 0; i < 10; ++i) {
    Trev[i] = new PictureBox(Client);
    Trev[i]->setObjectName(QStringLiteral("Trev(%1)").arg(i));
    Trev[i]->surface.background = palette().color(QPalette::Button);
    Trev[i]->surface.Clear();
    Trev[i]->setGeometry(trevLeft, columnTop + i * 25, 32, 17);
    Trev[i]->hide();
    Pel[i] = new QLabel(Client);
    Pel[i]->setObjectName(QStringLiteral("Pel(%1)").arg(i));
    Pel[i]->setGeometry(trevLeft + 32 + 8, columnTop + i * 25, kColumnWidth - trevLeft - 40, 17);
    Pel[i]->setWordWrap(true);
    Pel[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Pel[i]->hide();
  }

  Picture1 = new QFrame(Client);
  Picture1->setObjectName("Picture1");
  Picture1->setFrameShape(QFrame::Panel);
  Picture1->setFrameShadow(QFrame::Sunken);
  // Opaque, so that a long caption of the picture column ends at its edge.
  Picture1->setAutoFillBackground(true);
  Picture1->setGeometry(kColumnWidth, 0, clientW - kColumnWidth, clientH);

  const int rowsTop = kMargin;
  const int laberW = 100;
  const int texW = Picture1->width() - laberW - kScrollWidth - 3 * kMargin;
  for (int i = 0; i < 10; ++i) {
    Laber[i] = new QLabel(Picture1);
    Laber[i]->setObjectName(QStringLiteral("Laber(%1)").arg(i));
    Laber[i]->setGeometry(kMargin, rowsTop + i * kRowPitch, laberW, kRowPitch);
    Tex[i] = new QLineEdit(Picture1);
    Tex[i]->setObjectName(QStringLiteral("Tex(%1)").arg(i));
    Tex[i]->setGeometry(kMargin + laberW, rowsTop + i * kRowPitch, texW, kRowPitch);
    Tex[i]->setEnabled(false);
  }
  VScroll2 = new QScrollBar(Qt::Vertical, Picture1);
  VScroll2->setObjectName("VScroll2");
  VScroll2->setGeometry(kMargin + laberW + texW + kMargin, rowsTop, kScrollWidth,
                        10 * kRowPitch);
  VScroll2->setRange(0, 0);
  VScroll2->setSingleStep(1);
  VScroll2->setPageStep(1);

  const int helpTop = rowsTop + 10 * kRowPitch + kMargin;
  const int helpH = Picture1->height() - helpTop - kMargin;
  Label1 = new QLabel(Picture1);
  Label1->setObjectName("Label1");
  Label1->setGeometry(kMargin, helpTop, 225, helpH);
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  List1 = new QListWidget(Picture1);
  List1->setObjectName("List1");
  List1->setGeometry(kMargin + 129 + kMargin, helpTop,
                     Picture1->width() - (129 + 3 * kMargin), helpH);
  List1->hide();

  Picture4 = new SurfaceView(Client);
  Picture4->setObjectName("Picture4");
  Picture4->hide();
  Picture4->surface.Empty();

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(250);

  setFixedSize(outer);
  e.blaedit = this;
}

Blaedit::~Blaedit() {
  if (e_.blaedit == this) e_.blaedit = nullptr;
}

void Blaedit::Refresh(bool keepLists) {
  if (e_.game.EditMode == kCharacterMode)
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
  Label1->setText(QString::fromUtf8(m == kCharacterMode ? kCharStartHelp : kItemStartHelp));
  Label1->resize(225, Label1->height());
  List1->hide();
}

bool Blaedit::LoadPicture4(const std::string& bitmap) {
  const bool ok = LoadPictureAsset(Picture4->surface, e_.game.GameRoot, bitmap);
  // The box sizes itself to its picture, so its own size never crops the bitmap.
  Picture4->setGeometry(0, 0, Picture4->surface.Width(), Picture4->surface.Height());
  return ok;
}

void Blaedit::closeEvent(QCloseEvent* ev) {
  ev->ignore();
  if (!e_.Ending) CloseRequested();
}

void Blaedit::RefreshCharacters(bool keepLists) {
  Game& g = e_.game;
  Blaedit* w = this;
  RefreshBlaeditButtons(w, g.CharEditState, g.CharacterCount(), 10, g.CharDoodadCount());
  if (!keepLists) FillFileCombo(w->Combo1, g.DoodadSetList, g.CharDoodadSetName);
  if (g.CharEditState == 0) {
    EmptyRows(w);
    return;
  }
  w->VScroll2->setMaximum(3);  // 13 rows, 10 shown
  if (!g.Characters.Valid(g.SelIndex)) {
    EmptyRows(w);
    return;
  }
  const Character& c = g.Characters[g.SelIndex];
  const struct {
    const char* caption;
    Integer value;
  } numbers[] = {{"Lebenspunkte", c.HP},       {"Max Lebenspunkte", c.MaxHP},
                 {"Magiepunkte", c.MP},        {"Max Magiepunkte", c.MaxMP},
                 {"Erfahrungspunkte", c.EP},   {"Stärke", c.Str},
                 {"Intelligenz", c.Wis},       {"Vitalität", c.Con},
                 {"Geschicklichkeit", c.Dex},  {"Initiative", c.Ini},
                 {"Standartwaffe", c.StdWep},  {"Standartrüstung", c.StdArm}};
  const int top = w->VScroll2->value();
  for (int i = 0; i < 10; ++i) {
    const int r = top + i;
    if (r == 0)
      ShowRow(w, i, "Name", ToQString(c.Name), true);
    else if (r >= 1 && r <= 12)
      ShowRow(w, i, QString::fromUtf8(numbers[r - 1].caption), QString::number(numbers[r - 1].value), true);
    else
      ShowRow(w, i, {}, {}, false);
  }
}

void Blaedit::RefreshItems(bool keepLists) {
  Game& g = e_.game;
  Blaedit* w = this;
  RefreshBlaeditButtons(w, g.CharEditState, g.ItemCount(), 0, g.ItemDoodadCount());
  if (g.CharEditState == 1) w->VScroll1->setValue(0);
  if (!keepLists) FillFileCombo(w->Combo1, g.DoodadSetList, g.ItemDoodadSetName);
  if (g.CharEditState == 0) {
    EmptyRows(w);
    return;
  }
  w->VScroll2->setMaximum(0);  // 7 rows, all shown
  w->VScroll2->setValue(0);
  if (!g.Items.Valid(g.SelIndex)) {
    EmptyRows(w);
    return;
  }
  const Item& it = g.Items[g.SelIndex];
  ShowRow(w, 0, "Name", ToQString(it.Name), true);
  ShowRow(w, 1, "Typ", QString::number(it.ItemType), true);
  ShowRow(w, 2, QString::fromUtf8("Stärke"), QString::number(it.Value), true);
  ShowRow(w, 3, "Sichtbar", it.Visible ? "Ja" : "Nein", true);
  ShowRow(w, 4, "Anzahl bei Spielstart", QString::number(it.Number), true);
  ShowRow(w, 5, "Benutzen-Skirpt", ToQString(it.Script), true);
  ShowRow(w, 6, "Kampf-Benutzen-Skirpt", ToQString(it.FightScript), true);
  for (int i = 7; i < 10; ++i) ShowRow(w, i, {}, {}, false);
}

void Blaedit::DrawPictureColumn() {
  const Game& g = e_.game;
  QScrollBar* bar = VScroll1;
  const bool characters = g.EditMode == kCharacterMode;
  const ::List1<Doodad>& frames = characters ? g.CharDoodadFrames : g.ItemDoodadFrames;
  const int doodadCount = characters ? g.CharDoodadCount() : g.ItemDoodadCount();
  const int smallest = characters && g.CharEditState == 2 ? 32 : 17;
  const int emptyH = characters ? 32 : 17, emptyW = 17;
  const int v = bar->value();
  int t = bar->y();
  for (int i = 0; i < 10; ++i) {
    PictureBox* pic = Trev[i];
    QLabel* label = Pel[i];
    const ColumnRow row = RowOfColumn(g, characters, v, i);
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
    label->setGeometry(pic->x() + pic->width() + 8, t, label->width(), pic->height());
    if (g.CharEditState == 2) {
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
