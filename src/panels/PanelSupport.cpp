// Helpers shared by the side panels, RefreshPanels and DrawPalettes.
#include "panels/PanelSupport.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "gamedata/Text.h"
#include "mapeditor/Surface.h"
#include "panels/DoodadPanel.h"
#include "panels/EventPanel.h"
#include "panels/MapPanel.h"
#include "panels/TilesetPanel.h"
#include "script/Game.h"
#include "workspace/Dialogs.h"
#include "workspace/Editor.h"

namespace {

// Windows-1252 bytes 0x80 to 0x9F; the five it leaves unassigned keep their C1 code points so
// that every byte round-trips.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

QString ToQt(std::string_view text) {
  QString r;
  r.reserve(static_cast<qsizetype>(text.size()));
  for (char ch : text) {
    const auto b = static_cast<unsigned char>(ch);
    r.append(b >= 0x80 && b <= 0x9F ? QChar(kHighControls[b - 0x80]) : QChar(b));
  }
  return r;
}

std::string FromQt(const QString& text) {
  std::string r;
  r.reserve(static_cast<size_t>(text.size()));
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      r += static_cast<char>(u);
      continue;
    }
    char out = '?';  // a character the games' text cannot hold
    for (int k = 0; k < 32; ++k)
      if (kHighControls[k] == u) out = static_cast<char>(0x80 + k);
    r += out;
  }
  return r;
}

void FillFileCombo(QComboBox* combo, const List1<std::string>& list, std::string_view name) {
  if (!combo) return;
  combo->clear();
  combo->setCurrentIndex(-1);
  const std::string wanted = LowerCase(name);
  int chosen = -1;
  for (int k = 1; k <= list.Count(); ++k) {
    combo->addItem(ToQt(list[k]));
    if (LowerCase(list[k]) == wanted) chosen = k - 1;
  }
  // Adding the first entry selects it; the choice is what the names say, or none.
  combo->setCurrentIndex(chosen);
}

std::string ChosenText(const QComboBox* combo) {
  if (!combo || combo->currentIndex() < 0) return {};
  return FromQt(combo->itemText(combo->currentIndex()));
}

void ShowText(QLineEdit* box, const QString& text) {
  if (box && box->text() != text) box->setText(text);
}

bool StampFormVisible(const Editor& e) { return e.stampForm && e.stampForm->isVisible(); }

QWidget* MainWindowOf(const Editor& e) {
  if (e.mapPanel) return e.mapPanel->window();
  if (e.tilesetPanel) return e.tilesetPanel->window();
  if (e.doodadPanel) return e.doodadPanel->window();
  if (e.eventPanel) return e.eventPanel->window();
  return nullptr;
}

void SwitchAllOff(QButtonGroup* group) {
  if (!group) return;
  const bool exclusive = group->exclusive();
  group->setExclusive(false);
  for (QAbstractButton* b : group->buttons()) b->setChecked(false);
  group->setExclusive(exclusive);
}

int FirstOn(const QButtonGroup* group) {
  if (!group) return -1;
  int first = -1;
  for (QAbstractButton* b : group->buttons()) {
    const int id = group->id(b);
    if (b->isChecked() && (first < 0 || id < first)) first = id;
  }
  return first;
}

bool LoadBitmapInto(Editor& e, Surface& picture, std::string_view name) {
  const std::string trimmed = TrimSpaces(name);
  if (LoadPictureAsset(picture, e.game.GameRoot, trimmed)) return true;
  e.dialogs.Message(ToQt("Fehler beim laden der Bitmap " + trimmed + "!"), "Fehler",
                    Dialogs::Icon::Exclamation);
  return false;
}

QToolButton* MakePictureButton(QWidget* parent, const QString& name, PanelIcon icon,
                               bool checkable) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setIcon(PanelIconPicture(icon));
  b->setCheckable(checkable);
  b->resize(kButtonSize, kButtonSize);
  return b;
}

QLabel* MakeCaption(QWidget* parent, const QString& name, const QString& text, int x, int y,
                    int w) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setGeometry(x, y, w, 20);
  return l;
}

QLineEdit* MakeValueBox(QWidget* parent, const QString& name, int maxLength, int x, int y,
                        int w) {
  auto* t = new QLineEdit(parent);
  t->setObjectName(name);
  t->setMaxLength(maxLength);
  QFont f("Fixedsys");
  f.setStyleHint(QFont::TypeWriter);
  t->setFont(f);
  t->setGeometry(x, y, w, kButtonSize);
  return t;
}

QComboBox* MakeChoiceList(QWidget* parent, const QString& name, int x, int y, int w) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  c->setGeometry(x, y, w, kButtonSize);
  return c;
}

void PaintPanelBackground(QWidget* panel, const QColor& colour) {
  panel->setAutoFillBackground(true);
  QPalette pal = panel->palette();
  pal.setColor(QPalette::Window, colour);
  panel->setPalette(pal);
}
