// The character and item editor window "Blaedit" (character mode and item mode): a column of
// pictures on the left, the property rows, help text and choice list on the right.
#pragma once
#include <QMainWindow>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editing/PropertyRows.h"
#include "session/GameMenu.h"
#include "session/EditMenu.h"
#include "session/FileMenu.h"
#include "session/ModeWindow.h"
#include "session/ModeWindowLink.h"
#include "session/SurfaceView.h"

struct Editor;
class EditCommand;
class PictureBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QScrollBar;
class QTimer;

class Blaedit : public QMainWindow, public ModeWindow {
  Q_OBJECT
 public:
  // Enters itself in the session.
  explicit Blaedit(Editor& e);
  ~Blaedit() override;

  QWidget* Client = nullptr;
  QComboBox* Combo1 = nullptr;      // the doodad set picturing the characters (items)
  QPushButton* Command1 = nullptr;  // "Neu"
  QPushButton* Command2 = nullptr;  // "Löschen"
  PictureBox* Trev[10] = {};        // the picture column
  QLabel* Pel[10] = {};             // captions beside the pictures
  QScrollBar* VScroll1 = nullptr;   // scrolls the picture column
  QFrame* Picture1 = nullptr;       // the panel on the right
  QLabel* Laber[10] = {};           // captions of the property rows
  QLineEdit* Tex[10] = {};          // values of the property rows
  QScrollBar* VScroll2 = nullptr;   // scrolls the property rows
  QLabel* Label1 = nullptr;         // help text, 225 pixels wide (129 beside List1)
  QListWidget* List1 = nullptr;     // choice list, hidden at first
  QTimer* Timer1 = nullptr;         // 250 ms animation tick
  // Hidden picture box: the bitmap of the current characters' or items' doodad set, at its
  // natural size; the source of every picture of the column.
  SurfaceView* Picture4 = nullptr;
  // Loads a bitmap of the game (an asset name; "" empties it) into Picture4, which takes its
  // size. False when the file cannot be found or read (Picture4 is then empty).
  bool LoadPicture4(const std::string& bitmap);

  // The window as the mode switch and the refresh see it.
  QWidget* Window() override { return this; }
  // RefreshCharacters or RefreshItems for the mode.
  void Refresh(bool keepLists) override;
  // The picture column, when it is laid out again.
  void DrawPalettes(bool relayout) override;
  // Ticks the mode's entry of the mode menu, loads the picture source of the characters or
  // items and shows the help text of step 0 without the choice list.
  void EnterMode(int m) override;
  // After an undo or redo: the window shows the data as it now is; an entry that came or went
  // sends it back to the choice of entries, since the numbers behind it moved.
  void AfterEdit(unsigned effect) override;

  // RefreshPanels in character and in item mode: the state buttons and the picture scroll
  // range for the step of the editor (CharEditState), the doodad set list on a full refresh, and
  // the property rows of the selected character (13 rows, 10 shown) or item (7 rows).
  void RefreshCharacters(bool keepLists);
  void RefreshItems(bool keepLists);
  // DrawPalettes in character and item mode: the picture column for the step of the editor,
  // each row with its doodad frame from Picture4 and its caption.
  void DrawPictureColumn();
  // Closing the window: the workspace makes it end the program as "Beenden" does.
  std::function<void()> CloseRequested = [] {};

  FileMenu Datei;
  QAction** MnuMode = Datei.MnuMode;
  // "Bearbeiten": undo and redo of this window's edits.
  EditMenu Bearbeiten;
  QMenu* Ansicht = nullptr;
  QAction* AniMnu = nullptr;  // "Animation", ticked at start
  GameMenu SpielMenu;  // "Spiel" with "Spielen" (F12), then "Kampf testen"
  QMenu*& Spiel = SpielMenu.menu;
  QAction* fightmnu = nullptr;  // "Kampf testen"
  // "Kampf testen": asks for the map and the characters to fight, then starts the playtest.
  void fightmnu_Click();

  // Which list List1 shows, and the number each of its lines stands for (line k: entry k).
  ChoiceList ShittMode = kNoChoice;
  std::vector<int> ListNumbers;

  // The help text of the current step of mode 5 or 6 in Label1 (225 pixels wide), with List1
  // hidden.
  void ShowStepHelp(int mode);

  // Handlers (the controls call them; tests may too).
  void Combo1_Click();
  void Command1_Click();
  void Command2_Click();
  void Trev_Click(int k);
  void Laber_Click(int k);
  void List1_Click();
  void ladmnu_Click();
  void AniMnu_Click();
  void Tex_Change(int k);
  // Whether the text typed into box k (row r) is taken now: a number row takes no text without
  // a number yet, and notes in the status bar where it bounds the number.
  bool TakeRowText(int k, int r, const std::string& text);
  void Tex_GotFocus(int k);
  void Tex_LostFocus(int k);
  void VScroll1_Change();
  void VScroll2_Change();
  void Timer1_Timer();

 protected:
  bool eventFilter(QObject* o, QEvent* ev) override;
  void showEvent(QShowEvent*) override;
  void hideEvent(QHideEvent*) override;
  void closeEvent(QCloseEvent*) override;

 private:
  int wheelRest_ = 0;  // wheel turns below one notch over the picture column
  bool Characters() const;
  int EntryCount() const;
  int PictureCount() const;
  // Steps of the editor; each refreshes the window.
  void EnterStep(int state, int selIndex);
  // Every data change of the window goes through the edit history. A replacement that would
  // change nothing is not a step. With typing, the step joins the one before it (the keystrokes
  // of one row).
  void Push(std::unique_ptr<EditCommand> command, bool typing);
  void StoreCharacter(int index, const Character& c, const char* label, bool typing);
  void StoreItem(int index, const Item& it, const char* label, bool typing);
  // Shows a row's value in its text box when the row is on screen.
  void ShowRowValue(int row);
  void FillChoiceList(ChoiceList list);

  // The entry as it was when typing into a row began. Each keystroke applies the row's whole
  // text to it, so that a half-typed number (the 1 of 120) does not pull the other points
  // down for good.
  struct TypingBase {
    int mode = -1, index = 0, row = -1;
    Character character;
    Item item;
    bool pushed = false;  // a step of this typing is on the history, later keystrokes join it
  } typing_;
  // The number of entries the window showed last, to tell an undone "Neu" or "Löschen".
  int shownCount_ = 0;

  Editor& e_;
  ModeWindowLink* link_ = nullptr;  // the session's notices for the character and item modes
};
