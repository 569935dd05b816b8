// The character and item editor window "Blaedit" (character mode and item mode): the doodad set
// choice and the buttons above the picture column on the left, the property panel on the right.
#pragma once
#include <QMainWindow>

#include <functional>
#include <string>

#include "session/GameMenu.h"
#include "session/EditMenu.h"
#include "session/FileMenu.h"
#include "session/ModeWindow.h"
#include "session/ModeWindowLink.h"
#include "session/SurfaceView.h"

struct Editor;
class PictureColumn;
class PropertyPanel;
class QComboBox;
class QMenu;
class QPushButton;
class QTimer;

class Blaedit : public QMainWindow, public ModeWindow {
  Q_OBJECT
 public:
  // Enters itself in the session.
  explicit Blaedit(Editor& e);
  ~Blaedit() override;

  QWidget* client = nullptr;  // Client: the area the controls are placed on
  QComboBox* doodadSetChoice = nullptr;  // Combo1: the doodad set picturing the characters (items)
  QPushButton* newButton = nullptr;      // Command1: "Neu"
  QPushButton* deleteButton = nullptr;   // Command2: "Löschen"
  PictureColumn* column = nullptr;       // Trev, Pel and VScroll1
  PropertyPanel* properties = nullptr;   // Picture1 with the rows, help text and choice list
  QTimer* animationClock = nullptr;      // Timer1: 250 ms
  // Picture4, hidden: the bitmap of the current characters' or items' doodad set, at its
  // natural size; the source of every picture of the column.
  SurfaceView* pictureSource = nullptr;
  // Loads a bitmap of the game (an asset name; "" empties it) into the picture source, which
  // takes its size. False when the file cannot be found or read (the source is then empty).
  bool LoadPictureSource(const std::string& bitmap);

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
  // DrawPalettes in character and item mode: the picture column for the step of the editor.
  void DrawPictureColumn();
  // Closing the window: the workspace makes it end the program as "Beenden" does.
  std::function<void()> CloseRequested = [] {};

  FileMenu fileMenu;  // DateiMnu: "Datei"
  QAction** modeEntries = fileMenu.modeEntries;
  EditMenu editMenu;  // BearbeitenMnu: "Bearbeiten", undo and redo of this window's edits
  QMenu* viewMenu = nullptr;  // AnsichtMnu: "Ansicht"
  QAction* animationEntry = nullptr;  // AniMnu: "Animation", ticked at start
  GameMenu gameMenu;  // SpielMnu: "Spiel" with "Spielen" (F12), then "Kampf testen"
  QAction* fightEntry = nullptr;  // fightmnu: "Kampf testen"
  // "Kampf testen": asks for the map and the characters to fight, then starts the playtest.
  void OnFightTestChosen();

  // The help text of the current step of mode 5 or 6, with the choice list hidden.
  void ShowStepHelp(int mode);

  // Handlers (the controls call them; tests may too).
  void OnDoodadSetChosen();
  void OnNewClicked();
  void OnDeleteClicked();
  void OnPictureClicked(int k);
  void OnReloadChosen();
  void OnAnimationToggled();
  void OnColumnScrolled();
  void OnAnimationTick();

 protected:
  void showEvent(QShowEvent*) override;
  void hideEvent(QHideEvent*) override;
  void closeEvent(QCloseEvent*) override;

 private:
  bool Characters() const;
  int EntryCount() const;
  int PictureCount() const;
  // Steps of the editor; each refreshes the window.
  void EnterStep(int state, int selIndex);
  // The state buttons and the picture scroll range for one step of the editor.
  void RefreshButtons(int chooseMax, int editMax, int doodadMax);

  // The number of entries the window showed last, to tell an undone "Neu" or "Löschen".
  int shownCount_ = 0;

  Editor& e_;
  ModeWindowLink* link_ = nullptr;  // the session's notices for the character and item modes
};
