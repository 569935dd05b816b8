// The character and item editor window "Blaedit" (character mode and item mode): a column of
// pictures on the left, the property rows, help text and choice list on the right.
#pragma once
#include <QMainWindow>

#include <string>

#include "mapeditor/SurfaceView.h"
#include "workspace/ModeSwitch.h"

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

class Blaedit : public QMainWindow {
  Q_OBJECT
 public:
  explicit Blaedit(Editor& e);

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

  FileMenu Datei;
  QAction** MnuMode = Datei.MnuMode;
  QMenu* Ansicht = nullptr;
  QAction* AniMnu = nullptr;  // "Animation", ticked at start

 protected:
  void closeEvent(QCloseEvent*) override;

 private:
  Editor& e_;
};
