// Helpers shared by the side panels and the windows' refresh.
#include "panels/PanelSupport.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>
#include <QWidget>

#include "session/EditorState.h"
#include "gamedata/Text.h"
#include "render/Surface.h"
#include "script/Game.h"
#include "session/Dialogs.h"
#include "session/Editor.h"
#include "session/Cursors.h"
#include "session/QtText.h"
#include "mapeditor/ToolPictures.h"

// Builds the side panels' captions, boxes, lists and tool buttons, and moves values between such
// controls and the data. The list and number helpers convert between Qt strings and game text, and
// the event tests recognise when a typed value is finished. The button-group helpers let an
// exclusive strip have nothing chosen, which ChooseTool uses for tools that act at once. Controls
// built here are children of the widget passed in, which destroys them.
void FillFileCombo(QComboBox* combo, const OneBasedList<std::string>& list, std::string_view name) {
  if (!combo) return;
  combo->clear();
  combo->setCurrentIndex(-1);
  const std::string wanted = LowerCase(name);
  int chosen = -1;
  for (int k = 1; k <= list.Count(); ++k) {
    combo->addItem(ToQString(list[k]));
    // The list counts from 1 and the combo from 0, so a match at k = 3 selects index 2.
    if (LowerCase(list[k]) == wanted) chosen = k - 1;
  }
  // Adding the first entry selects it; the choice is what the names say, or none.
  combo->setCurrentIndex(chosen);
}

std::string ChosenText(const QComboBox* combo) {
  if (!combo || combo->currentIndex() < 0) return {};
  return ToBytes(combo->itemText(combo->currentIndex()));
}

void ShowText(QLineEdit* box, const QString& text) {
  // Rewriting equal text would also lose the selection and the cursor's place.
  if (box && box->text() != text) box->setText(text);
}

double TypedNumber(const QLineEdit* box) {
  // 2.5 gives 2, 3.5 gives 4 and 12abc gives 12. The box must not be null.
  return RoundHalfEven(LeadingNumber(ToBytes(box->text())));
}

bool LeavesBox(const QEvent* event) {
  if (event->type() != QEvent::FocusOut) return false;
  const Qt::FocusReason why = static_cast<const QFocusEvent*>(event)->reason();
  return why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason;
}

bool EndsEntry(const QEvent* event) {
  if (LeavesBox(event)) return true;
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<const QKeyEvent*>(event)->key();
  // Return is the main key, Enter the one on the keypad.
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool StampFormVisible(const Editor& e) { return e.tools.stampShown; }

void SetMaximum(QScrollBar* bar, int maximum) {
  if (bar) bar->setMaximum(maximum);
}

void SwitchAllOff(QButtonGroup* group) {
  if (!group) return;
  const bool exclusive = group->exclusive();
  // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted for
  // the loop and then put back as it was.
  group->setExclusive(false);
  for (QAbstractButton* b : group->buttons()) b->setChecked(false);
  group->setExclusive(exclusive);
}

QButtonGroup* MakeToolStrip(QWidget* frame, const char* name, std::span<const ToolEntry> tools,
                            std::vector<QToolButton*>& buttons) {
  auto* group = new QButtonGroup(frame);
  group->setExclusive(true);
  buttons.clear();
  for (int i = 0; i < static_cast<int>(tools.size()); ++i) {
    const ToolAbout& tool = tools[i].about;
    QToolButton* b = MakePictureButton(frame, QStringLiteral("%1(%2)").arg(name).arg(i),
                                       ToolButtonIcon(tool), true);
    // One row with a margin of 1 pixel: button 2 starts at 1 + 2 * 22 = 45.
    b->move(1 + i * kButtonSize, 1);
    b->setToolTip(QString::fromUtf8(tool.Tip()));
    // The text is dereferenced, so a tool without a shortcut needs an empty string, not null.
    if (*tool.shortcut) b->setShortcut(QKeySequence(QString::fromUtf8(tool.shortcut)));
    group->addButton(b, i);
    buttons.push_back(b);
  }
  return group;
}

bool ChooseTool(QWidget* view, QButtonGroup* group, const ToolAbout& tool) {
  SetToolCursor(view, tool.cursor);
  if (!tool.actAtOnce) return false;
  // A click has already checked the button. setChecked raises no clicked signal, so releasing it
  // here does not run a click handler again.
  SwitchAllOff(group);
  return true;
}

int FirstOn(const QButtonGroup* group) {
  if (!group) return -1;
  int first = -1;
  for (QAbstractButton* b : group->buttons()) {
    const int id = group->id(b);
    // The buttons need not come in id order, so the smallest checked id is kept: with 4 and 2 on,
    // the result is 2.
    if (b->isChecked() && (first < 0 || id < first)) first = id;
  }
  return first;
}

QToolButton* MakePictureButton(QWidget* parent, const QString& name, PanelIcon icon,
                               bool checkable) {
  return MakePictureButton(parent, name, PanelIconPicture(icon), checkable);
}

QToolButton* MakePictureButton(QWidget* parent, const QString& name, const QIcon& icon,
                               bool checkable) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setIcon(icon);
  b->setCheckable(checkable);
  b->resize(kButtonSize, kButtonSize);
  return b;
}

QLabel* MakeCaption(QWidget* parent, const QString& name, const QString& text, int x, int y,
                    int w) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setToolTip(text);  // a caption cut by a narrow panel is whole a hover away
  l->setGeometry(x, y, w, 20);
  return l;
}

QLineEdit* MakeValueBox(QWidget* parent, const QString& name, int maxLength, int x, int y,
                        int w) {
  auto* t = new QLineEdit(parent);
  t->setObjectName(name);
  // The limit also cuts text set by code, not just typing.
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
  // The panels are narrow and names long: the chosen one is whole in the tool tip.
  QObject::connect(c, &QComboBox::currentTextChanged, c, [c](const QString& t) { c->setToolTip(t); });
  c->setGeometry(x, y, w, kButtonSize);
  return c;
}

void PaintPanelBackground(QWidget* panel, const QColor& colour) {
  panel->setAutoFillBackground(true);
  QPalette pal = panel->palette();
  // Only the Window role changes; the Button and Highlight colours that PaletteStrip reads from
  // its panel stay as they were.
  pal.setColor(QPalette::Window, colour);
  panel->setPalette(pal);
}
