// The right-hand panel of the character and item editor: ten property rows of the entry being
// edited, their scroll bar, the help text and the choice list. Typing into a row, or choosing
// a line of the list, changes the entry through the edit history.
#pragma once
#include <QFrame>

#include <memory>
#include <string>
#include <vector>

#include "editing/PropertyRows.h"

struct Editor;
class EditCommand;
class QLabel;
class QLineEdit;
class QListWidget;
class QScrollBar;

class PropertyPanel : public QFrame {
  Q_OBJECT
 public:
  // Fills the right part of the client area, width by height, from its left edge x.
  PropertyPanel(Editor& e, QWidget* client, int x, int width, int height);

  static constexpr int kRows = 10;  // rows on screen
  QLabel* captions[kRows] = {};       // Laber(i)
  QLineEdit* valueBoxes[kRows] = {};  // Tex(i)
  QScrollBar* rowScroll = nullptr;    // VScroll2
  QLabel* help = nullptr;             // Label1: 225 pixels wide (129 beside the choice list)
  QListWidget* choiceList = nullptr;  // List1: hidden at first

  // Which list the choice list shows, and the number each of its lines stands for (line k:
  // entry k).
  ChoiceList ShittMode = kNoChoice;
  std::vector<int> listNumbers;

  // The rows of the selected character (13 rows, 10 shown) or item (7 rows), from the data;
  // in step 0 of the editor the rows are empty.
  void RefreshCharacterRows();
  void RefreshItemRows();
  // The help text, full width, with the choice list hidden.
  void ShowHelp(const char* text);

  // Every data change of the window goes through the edit history. A replacement that would
  // change nothing is not a step. With typing, the step joins the one before it (the keystrokes
  // of one row).
  void Push(std::unique_ptr<EditCommand> command, bool typing);
  void StoreCharacter(int index, const Character& c, const char* label, bool typing);
  void StoreItem(int index, const Item& it, const char* label, bool typing);
  // Whatever is typed next starts a step of its own.
  void EndTyping() { typing_ = {}; }

  // Handlers (the controls call them; tests may too).
  void OnRowEdited(int k);
  void OnRowEntered(int k);
  void OnRowLeft(int k);
  void OnCaptionClicked(int k);
  void OnChoiceChosen();
  void OnRowsScrolled();
  // Whether the text typed into box k (row r) is taken now: a number row takes no text without
  // a number yet, and notes in the status bar where it bounds the number.
  bool TakeRowText(int k, int r, const std::string& text);

 protected:
  bool eventFilter(QObject* o, QEvent* ev) override;

 private:
  bool Characters() const;
  void ShowRow(int i, const QString& caption, const QString& value, bool used);
  void EmptyRows();
  // Shows a row's value in its text box when the row is on screen.
  void ShowRowValue(int row);
  void FillChoiceList(ChoiceList list);

  Editor& e_;
  // The entry as it was when typing into a row began. Each keystroke applies the row's whole
  // text to it, so that a half-typed number (the 1 of 120) does not pull the other points
  // down for good.
  struct TypingBase {
    int mode = -1, index = 0, row = -1;
    Character character;
    Item item;
    bool pushed = false;  // a step of this typing is on the history, later keystrokes join it
  } typing_;
};
