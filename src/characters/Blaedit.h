// The character and item editor window "Blaedit" (character mode and item mode): a column of
// pictures on the left, the property rows, help text and choice list on the right.
#pragma once
#include <QMainWindow>

#include <functional>
#include <string>

#include "session/FileMenu.h"
#include "session/ModeWindow.h"
#include "session/SurfaceView.h"

struct Editor;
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
  QMenu* Ansicht = nullptr;
  QAction* AniMnu = nullptr;  // "Animation", ticked at start

 protected:
  void closeEvent(QCloseEvent*) override;

 private:
  Editor& e_;
};
