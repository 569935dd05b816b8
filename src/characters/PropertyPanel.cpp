// The property rows, help text and choice list of the character and item editor.
#include "characters/PropertyPanel.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

#include "characters/BlaeditLayout.h"
#include "editing/ReplaceEntry.h"
#include "editing/TypedValue.h"
#include "panels/PanelSupport.h"
#include "script/Game.h"
#include "session/Editor.h"
#include "session/EditorState.h"
#include "session/QtText.h"
#include "session/StatusNote.h"

namespace {
// Shows the fields of the selected character or item as rows of text and turns edits into
// replacement commands for the edit history. Entering a row sets its help text and choice list.
// Typed text passes from OnRowEdited through TakeRowText to StoreCharacter or StoreItem, and a
// chosen line goes from OnChoiceChosen to the same two, which hand over to Push. typing_ ties the
// keystrokes of one row into one undo step, and e_.Refreshing keeps the handlers quiet while the
// panel itself fills its controls. The position of a name in this table is the ItemType number
// stored in the item.
const char* const kItemTypes[4] = {"Gegenstand", "Waffe", "Zauberspruch", "Rüstung"};
}  // namespace

PropertyPanel::PropertyPanel(Editor& e, QWidget* client, int x, int width, int height)
    : QFrame(client), e_(e) {
  setObjectName("Picture1");
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Sunken);
  // Opaque, so that a long caption of the picture column ends at its edge.
  setAutoFillBackground(true);
  setGeometry(x, 0, width, height);

  const int rowsTop = kMargin;
  // Wide enough for the longest caption, "Kampf-Benutzen-Skirpt".
  const int laberW = 122;
  // Three margins are taken off: left of the captions, between boxes and scroll bar, and at the
  // right edge. A panel 400 wide leaves 400 - 122 - 16 - 12 = 250 for the boxes.
  const int texW = this->width() - laberW - kScrollWidth - 3 * kMargin;
  for (int i = 0; i < kRows; ++i) {
    captions[i] = new QLabel(this);
    captions[i]->setObjectName(QStringLiteral("Laber(%1)").arg(i));
    captions[i]->setGeometry(kMargin, rowsTop + i * kRowPitch, laberW, kRowPitch);
    valueBoxes[i] = new QLineEdit(this);
    valueBoxes[i]->setObjectName(QStringLiteral("Tex(%1)").arg(i));
    valueBoxes[i]->setGeometry(kMargin + laberW, rowsTop + i * kRowPitch, texW, kRowPitch);
    valueBoxes[i]->setEnabled(false);
    valueBoxes[i]->setMaxLength(kMaxTextLength);
    // textChanged also fires when the program sets the text, which is why OnRowEdited checks
    // e_.Refreshing first.
    connect(valueBoxes[i], &QLineEdit::textChanged, this, [this, i] { OnRowEdited(i); });
    // QLineEdit has no signal for gaining focus and QLabel none for a plain click, so both are
    // watched through eventFilter.
    valueBoxes[i]->installEventFilter(this);
    captions[i]->installEventFilter(this);
  }
  rowScroll = new QScrollBar(Qt::Vertical, this);
  rowScroll->setObjectName("VScroll2");
  rowScroll->setGeometry(kMargin + laberW + texW + kMargin, rowsTop, kScrollWidth,
                         kRows * kRowPitch);
  rowScroll->setRange(0, 0);
  rowScroll->setSingleStep(1);
  rowScroll->setPageStep(1);
  connect(rowScroll, &QScrollBar::valueChanged, this, [this] { OnRowsScrolled(); });

  const int helpTop = rowsTop + kRows * kRowPitch + kMargin;
  const int helpH = this->height() - helpTop - kMargin;
  help = new QLabel(this);
  help->setObjectName("Label1");
  help->setGeometry(kMargin, helpTop, kHelpWidth, helpH);
  help->setWordWrap(true);
  help->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  choiceList = new QListWidget(this);
  choiceList->setObjectName("List1");
  // In a panel 400 wide the list starts at 137 and is 259 wide, ending one margin before the edge
  // at 396.
  choiceList->setGeometry(kMargin + kHelpWidthBesideList + kMargin, helpTop,
                          this->width() - (kHelpWidthBesideList + 3 * kMargin), helpH);
  choiceList->hide();
  // A choice is a line the user selects; the list only getting the focus chooses nothing.
  connect(choiceList, &QListWidget::itemSelectionChanged, this, [this] { OnChoiceChosen(); });
}

bool PropertyPanel::Characters() const { return e_.EditMode == kCharacterMode; }

// A row without caption is empty and cannot be edited.
void PropertyPanel::ShowRow(int i, const QString& caption, const QString& value, bool used) {
  captions[i]->setText(caption);
  captions[i]->setToolTip(caption);  // a long caption ends at the value box
  ShowText(valueBoxes[i], value);
  valueBoxes[i]->setEnabled(used);
}

void PropertyPanel::EmptyRows() {
  for (int i = 0; i < kRows; ++i) ShowRow(i, {}, {}, false);
}

void PropertyPanel::RefreshCharacterRows() {
  const Game& g = e_.game;
  if (e_.CharEditState == 0) {
    EmptyRows();
    return;
  }
  // The range is set before the position is read, since setMaximum pulls a value beyond it back.
  // Its largest value is 3, where the ten boxes show rows 3 to 12.
  rowScroll->setMaximum(kCharacterRows - kRows);  // 13 rows, 10 shown
  if (!g.Characters.Valid(e_.SelIndex)) {
    EmptyRows();
    return;
  }
  const Character& c = g.Characters[e_.SelIndex];
  const int top = rowScroll->value();
  for (int i = 0; i < kRows; ++i) {
    const PropertyRow* row = CharacterRow(top + i);
    if (row)
      ShowRow(i, QString::fromUtf8(row->caption), ToQString(CharacterRowText(c, top + i)), true);
    else
      ShowRow(i, {}, {}, false);
  }
}

void PropertyPanel::RefreshItemRows() {
  const Game& g = e_.game;
  if (e_.CharEditState == 0) {
    EmptyRows();
    return;
  }
  rowScroll->setMaximum(0);  // 7 rows, all shown
  rowScroll->setValue(0);
  if (!g.Items.Valid(e_.SelIndex)) {
    EmptyRows();
    return;
  }
  const Item& it = g.Items[e_.SelIndex];
  // With the scroll position at 0, box i is row i. Boxes for which ItemRow has no row are emptied
  // and disabled.
  for (int i = 0; i < kRows; ++i) {
    const PropertyRow* row = ItemRow(i);
    if (row)
      ShowRow(i, QString::fromUtf8(row->caption), ToQString(ItemRowText(it, i)), true);
    else
      ShowRow(i, {}, {}, false);
  }
}

// Resetting ShittMode along with hiding the list keeps a later choice from being applied to the
// row entered before.
void PropertyPanel::ShowHelp(const char* text) {
  help->setText(QString::fromUtf8(text));
  help->resize(kHelpWidth, help->height());
  choiceList->hide();
  ShittMode = kNoChoice;
}

// The last argument asks to join the previous step and is true from the second pushed keystroke
// on: typing 120 into a row can push three commands with false, true, true. A command that is not
// typing clears typing_ first, so the next keystroke takes a new base that includes this change.
void PropertyPanel::Push(std::unique_ptr<EditCommand> command, bool typing) {
  if (!typing) typing_ = {};
  e_.History.Push(std::move(command), e_.game, typing && typing_.pushed);
  if (typing) typing_.pushed = true;
}

// Compares with the data as it stands now, not with the typing base, so typing a value back to
// what it was still counts as a change. An unchanged entry returns before Push and leaves typing_
// as it is.
void PropertyPanel::StoreCharacter(int index, const Character& c, const char* label, bool typing) {
  Game& g = e_.game;
  if (!g.Characters.Valid(index) || g.Characters[index] == c) return;
  Push(ReplaceCharacter(index, c, label), typing);
}

void PropertyPanel::StoreItem(int index, const Item& it, const char* label, bool typing) {
  Game& g = e_.game;
  if (!g.Items.Valid(index) || g.Items[index] == it) return;
  Push(ReplaceItem(index, it, label), typing);
}

// Takes the row number within the entry, not the box. Scrolled to 3, row 2 gives k = -1 and
// nothing is written. The guard keeps the new text from being taken as typing.
void PropertyPanel::ShowRowValue(int row) {
  const Game& g = e_.game;
  const int k = row - rowScroll->value();
  if (k < 0 || k >= kRows) return;
  std::string text;
  if (Characters() && g.Characters.Valid(e_.SelIndex))
    text = CharacterRowText(g.Characters[e_.SelIndex], row);
  else if (!Characters() && g.Items.Valid(e_.SelIndex))
    text = ItemRowText(g.Items[e_.SelIndex], row);
  else
    return;
  RefreshingGuard guard(e_);
  ShowText(valueBoxes[k], ToQString(text));
}

// Giving the box the focus leads through eventFilter to OnRowEntered, just as a click into the box
// does.
void PropertyPanel::OnCaptionClicked(int k) {
  if (valueBoxes[k]->isEnabled()) valueBoxes[k]->setFocus(Qt::MouseFocusReason);
}

// Text and number are added together, so a line's position finds its number even when entries are
// left out. If of three items just the third is a weapon, the list has one line and listNumbers
// holds 3.
void PropertyPanel::FillChoiceList(ChoiceList list) {
  const Game& g = e_.game;
  choiceList->clear();
  listNumbers.clear();
  auto add = [this](const QString& text, int number) {
    choiceList->addItem(text);
    listNumbers.push_back(number);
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

// Ends the previous typing even when it returns early. The guard stays up while the list is
// refilled, so a selection change on the way is not stored as a choice.
void PropertyPanel::OnRowEntered(int k) {
  typing_ = {};
  if (e_.Refreshing || e_.CharEditState == 0) return;
  RefreshingGuard guard(e_);
  const int r = rowScroll->value() + k;
  const PropertyRow* row = Characters() ? CharacterRow(r) : ItemRow(r);
  ShittMode = kNoChoice;
  if (!row) return;
  help->setText(QString::fromUtf8(row->help));
  if (row->choice == kNoChoice) {
    help->resize(kHelpWidth, help->height());
    choiceList->hide();
    return;
  }
  ShittMode = row->choice;
  help->resize(kHelpWidthBesideList, help->height());
  choiceList->show();
  FillChoiceList(row->choice);
}

// Serves both leaving a row and pressing Enter in it. Clearing typing_ comes before the checks, so
// the undo step is closed even when no refresh follows.
void PropertyPanel::OnRowLeft(int) {
  typing_ = {};
  // Rewrites the row from the data, so that a clamped number or "Namenlos" shows.
  if (e_.Refreshing || (e_.EditMode != kCharacterMode && e_.EditMode != kItemMode) ||
      !window()->isVisible())
    return;
  e_.refreshPanels(false);
}

void PropertyPanel::OnRowEdited(int k) {
  Game& g = e_.game;
  if (e_.Refreshing || e_.CharEditState == 0) return;
  const int r = rowScroll->value() + k;
  const std::string text = ToBytes(valueBoxes[k]->text());
  const bool characters = Characters();
  if (characters ? !g.Characters.Valid(e_.SelIndex) : !g.Items.Valid(e_.SelIndex)) return;
  // Refused text returns before a typing base is taken, so the data and the history stay
  // untouched.
  if (!TakeRowText(k, r, text)) return;
  // r includes the scroll position, so the same box after scrolling counts as another row. A new
  // base starts with pushed false and thereby opens a new undo step. It has to be copied before
  // the first change is stored.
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
    // The text is applied to the base copy, not to the result of the previous keystroke. Typing
    // 120 passes through 1 and 12, and whatever those did to other fields is gone again at 120.
    StoreCharacter(e_.SelIndex, CharacterWithRow(typing_.character, r, text), row->caption, true);
    // The current points and their maximum keep each other in line.
    static const int partner[5] = {0, 2, 1, 4, 3};
    // Rows 1 and 2 belong together, as do 3 and 4: an edit in row 3 rewrites row 4. The row being
    // typed into is left alone, so its text is not changed under the user's hands.
    if (r >= 1 && r <= 4) ShowRowValue(partner[r]);
  } else {
    const PropertyRow* row = ItemRow(r);
    if (!row) return;
    StoreItem(e_.SelIndex, ItemWithRow(typing_.item, r, text), row->caption, true);
  }
}

// Text rows are taken as they are. A number outside the range also returns true: the note reports
// the bound, and the caller goes on with the text as typed.
bool PropertyPanel::TakeRowText(int k, int r, const std::string& text) {
  const NumberRange range = Characters() ? CharacterRowRange(r) : ItemRowRange(r);
  if (!range.numeric) return true;
  const PropertyRow* row = Characters() ? CharacterRow(r) : ItemRow(r);
  const QString what = row ? QString::fromUtf8(row->caption) : QString();
  const TypedValue typed = ReadTypedValue(text, range.least, range.most);
  switch (typed.state) {
    // Nothing typed yet that counts: the entry keeps the value it has.
    case TypedState::Unfinished: return false;
    case TypedState::TooSmall:
      ShowStatusNote(valueBoxes[k], QStringLiteral("%1: %2 ist auf %3 begrenzt, den kleinsten Wert.")
                                        .arg(what)
                                        .arg(typed.value)
                                        .arg(range.least));
      return true;
    case TypedState::TooLarge:
      ShowStatusNote(valueBoxes[k], QStringLiteral("%1: %2 ist auf %3 begrenzt, den größten Wert.")
                                        .arg(what)
                                        .arg(typed.value)
                                        .arg(range.most));
      return true;
    case TypedState::Fits: break;
  }
  // Reached when the number fits, so a note from an earlier keystroke does not linger.
  ClearStatusNote(valueBoxes[k]);
  return true;
}

// Changes one field in a copy of the entry and stores it as a step of its own, not as typing.
// ShittMode decides the field; a kind that does not belong to the current mode returns without a
// change.
void PropertyPanel::OnChoiceChosen() {
  Game& g = e_.game;
  if (e_.Refreshing) return;
  const QList<QListWidgetItem*> chosen = choiceList->selectedItems();
  if (chosen.isEmpty()) return;
  const int line = choiceList->row(chosen.front());
  // Checked against listNumbers, since the line is used as an index into it.
  if (line < 0 || line >= static_cast<int>(listNumbers.size())) return;
  const int number = listNumbers[static_cast<size_t>(line)];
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
    // The type is stored as its number, 0 to 3, but a script by its name, so the number must be a
    // valid script before the name is read.
    if (ShittMode == kItemTypeChoice)
      it.ItemType = static_cast<Byte>(number);
    else if ((ShittMode == kScriptChoice || ShittMode == kFightScriptChoice) &&
             g.Scripts.Valid(number))
      (ShittMode == kScriptChoice ? it.Script : it.FightScript) = g.Scripts[number].Name;
    else
      return;
    StoreItem(e_.SelIndex, it, ItemRow(r)->caption, false);
  }
  // Runs even when the choice equals the stored value, so text left half-typed in that box gives
  // way to the value in force.
  ShowRowValue(r);
}

void PropertyPanel::OnRowsScrolled() {
  // A refresh fills the rows from the new position itself.
  if (e_.Refreshing) return;
  e_.refreshPanels(true);
}

// Acts on focus, Enter and caption clicks but does not consume them: each event goes on to the
// base class, so the boxes keep their normal behaviour.
bool PropertyPanel::eventFilter(QObject* o, QEvent* ev) {
  const QEvent::Type t = ev->type();
  for (int k = 0; k < kRows; ++k) {
    if (o == valueBoxes[k] && (t == QEvent::FocusIn || t == QEvent::FocusOut)) {
      // Switching to another window or opening a menu leaves the row as it is.
      const Qt::FocusReason why = static_cast<QFocusEvent*>(ev)->reason();
      // typing_ and the choice list survive such a change of focus, so typing resumed afterwards
      // can still join the same undo step.
      if (why == Qt::ActiveWindowFocusReason || why == Qt::PopupFocusReason) break;
      if (t == QEvent::FocusIn)
        OnRowEntered(k);
      else
        OnRowLeft(k);
      break;
    }
    // Enter shows the value in force, as leaving the row does.
    if (o == valueBoxes[k] && t == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(ev)->key();
      // The focus stays in the box, but the typing has ended: the next keystroke begins a new undo
      // step.
      if (key == Qt::Key_Return || key == Qt::Key_Enter) OnRowLeft(k);
      break;
    }
    if (o == captions[k] && t == QEvent::MouseButtonPress) {
      OnCaptionClicked(k);
      break;
    }
  }
  return QFrame::eventFilter(o, ev);
}
