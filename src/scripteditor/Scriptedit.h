// The script editor window "Scriptedit" (script mode): the game's scripts on the left, the
// text of the selected one on the right, and the "Script Debug" window of its test runs.
#pragma once
#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>

#include "session/FileMenu.h"
#include "session/ModeWindow.h"

struct Editor;
class Dbug;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;

class Scriptedit : public QMainWindow, public ModeWindow {
  Q_OBJECT
 public:
  // Enters itself in the session.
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
  QWidget* Window() override { return this; }
  // RefreshPanels in script mode: a full refresh reads the library again from the script files
  // and lists it, selecting SelIndex; then Text1 shows the selected script's text.
  void Refresh(bool keepLists) override;
  // The scripts have no pictures, and the window nothing of its own to start a mode with.
  void DrawPalettes(bool) override {}
  void EnterMode(int) override {}
  // Closing the window: the workspace makes it end the program as "Beenden" does.
  std::function<void()> CloseRequested = [] {};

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
