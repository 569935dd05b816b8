// The script editor window "Scriptedit" (script mode): the game's scripts on the left, the
// text of the selected one on the right.
#pragma once
#include <QMainWindow>

#include "workspace/ModeSwitch.h"

struct Editor;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;

class Scriptedit : public QMainWindow {
  Q_OBJECT
 public:
  explicit Scriptedit(Editor& e);

  QWidget* Client = nullptr;
  QPushButton* Command1 = nullptr;  // "Neu"
  QPushButton* Command2 = nullptr;  // "Lösch."
  QListWidget* List1 = nullptr;     // one line per script of the library
  QPlainTextEdit* Text1 = nullptr;  // the selected script's text

  FileMenu Datei;
  QAction** MnuMode = Datei.MnuMode;
  QMenu* Skript = nullptr;
  QAction* testmnu = nullptr;  // "Testen"

  // The window's Resize: keeps the minimum width and lets Text1 fill the rest.
  void LayoutText();

 protected:
  bool eventFilter(QObject* o, QEvent* ev) override;
  void closeEvent(QCloseEvent*) override;

 private:
  Editor& e_;
};
