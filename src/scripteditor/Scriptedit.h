// The script editor window "Scriptedit" (script mode): the game's scripts on the left, the
// text of the selected one on the right, and the "Script Debug" window of its test runs.
#pragma once
#include <QMainWindow>
#include <memory>
#include <string>

#include "workspace/ModeSwitch.h"

struct Editor;
class Dbug;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;

class Scriptedit : public QMainWindow {
  Q_OBJECT
 public:
  explicit Scriptedit(Editor& e);
  ~Scriptedit() override;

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

  // Handlers (the controls call them; tests may too).
  void List1_Click();
  void Text1_Change();
  void Command2_Click();
  void testmnu_Click();

  // The debug window; created on first use.
  Dbug& DebugWindow();
  // Null until the first test run.
  Dbug* DebugWindowIfAny() const { return dbug_.get(); }
  // Text1's content as script bytes: Windows-1252, lines ended by CR LF.
  std::string TextOfBox() const;

 protected:
  bool eventFilter(QObject* o, QEvent* ev) override;
  void closeEvent(QCloseEvent*) override;

 private:
  Editor& e_;
  std::unique_ptr<Dbug> dbug_;
};
