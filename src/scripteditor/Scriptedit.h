// The script editor window "Scriptedit" (script mode): the game's scripts on the left, the
// text of the selected one on the right, and the "Script Debug" window of its test runs.
#pragma once
#include <QMainWindow>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "script/TestRun.h"
#include "scripteditor/ScriptTextEdit.h"

#include "session/FileMenu.h"
#include "session/GameMenu.h"
#include "session/ModeWindow.h"
#include "session/ModeWindowLink.h"

struct Editor;
class Dbug;
class QListWidget;
class QMenu;
class QDockWidget;
class QPushButton;
class QTimer;
class QTreeWidget;
class ScriptDebugger;
class DialogPlayer;

class Scriptedit : public QMainWindow, public ModeWindow {
  Q_OBJECT
 public:
  // Enters itself in the session.
  explicit Scriptedit(Editor& e);
  ~Scriptedit() override;

  QWidget* client = nullptr;  // Client: the area the controls are placed on
  QPushButton* newButton = nullptr;      // Command1: "Neu"
  QPushButton* deleteButton = nullptr;   // Command2: "Lösch."
  QListWidget* scriptList = nullptr;     // List1: one line per script of the library
  ScriptTextEdit* scriptText = nullptr;  // Text1: the selected script's text

  FileMenu fileMenu;  // DateiMnu: "Datei"
  QAction** modeEntries = fileMenu.modeEntries;
  QMenu* scriptMenu = nullptr;  // SkriptMnu: "Skript"
  GameMenu gameMenu;  // SpielMnu: "Spiel" with "Spielen" (F12)
  QAction* testEntry = nullptr;  // testmnu: "Testen"
  // The step-through run, after "Testen".
  QAction* runEntry = nullptr;         // runmnu: "Ausführen" (F5)
  QAction* stepEntry = nullptr;        // stepmnu: "Einzelschritt" (F10)
  QAction* breakpointEntry = nullptr;  // breakmnu: "Haltepunkt setzen/entfernen" (F9)
  QAction* stopEntry = nullptr;        // stopmnu: "Anhalten" (Shift+F5)
  // The pane "Zustand" beside the text: the world of the step-through run at its last pause.
  QDockWidget* stateDock = nullptr;  // Zustand
  QTreeWidget* stateList = nullptr;  // ZustandList

  // The window's Resize: keeps the minimum width and lets the text box fill the rest.
  void LayoutText();
  QWidget* Window() override { return this; }
  // RefreshPanels in script mode: a full refresh reads the library again from the script files
  // and lists it, selecting SelIndex; then the text box shows the selected script's text.
  void Refresh(bool keepLists) override;
  // The scripts have no pictures, and the window nothing of its own to start a mode with.
  void DrawPalettes(bool) override {}
  void EnterMode(int) override {}
  // The text box keeps its own undo; the scripts have no steps in the edit history.
  void AfterEdit(unsigned) override {}
  // Closing the window: the workspace makes it end the program as "Beenden" does.
  std::function<void()> CloseRequested = [] {};

  // Handlers (the controls call them; tests may too).
  void OnScriptChosen();
  void OnTextEdited();
  void OnDeleteClicked();
  void OnTestChosen();
  void OnRunChosen();
  void OnStepChosen();
  void OnBreakpointChosen();
  void OnStopChosen();
  // A double-click on a line of the debug list: selects the script line it came from.
  void DebugLineActivated(int row);
  // A click in the gutter on line.
  void ToggleBreakpoint(int line);

  // The step-through run while there is one.
  ScriptDebugger* Debugger() const { return debugger_.get(); }
  // Where the lines of the last test run came from.
  const std::vector<SentenceSource>& Sources() const { return sources_; }

  // The debug window; created on first use.
  Dbug& DebugWindow();
  // Null until the first test run.
  Dbug* DebugWindowIfAny() const { return dbug_.get(); }
  // The text box's content as script bytes: Windows-1252, lines ended by CR LF.
  std::string TextOfBox() const;


 protected:
  bool eventFilter(QObject* o, QEvent* ev) override;
  void closeEvent(QCloseEvent*) override;
  // Leaving script mode hides the window: a run on its way ends with it, so that it asks
  // nothing in another mode, and the debug window goes with it.
  void hideEvent(QHideEvent*) override;

 private:
  // The name breakpoints of the shown script are kept under.
  std::string ShownScriptName() const;
  void StartDebugger();
  // Runs the next slice of the step-through run; a run that is still on its way goes on from
  // the event loop, so that "Anhalten" can reach it.
  void ContinueRun();
  void ShowDebugState();
  void EndDebugger();
  void ShowBreakpoints();

  Editor& e_;
  std::unique_ptr<Dbug> dbug_;
  std::vector<SentenceSource> sources_;
  std::unique_ptr<DialogPlayer> player_;
  std::unique_ptr<ScriptDebugger> debugger_;
  QTimer* sliceTimer_ = nullptr;
  bool inSlice_ = false;  // a slice runs (and may be asking the player)
  // Breakpoints by script name in lower case.
  std::set<std::pair<std::string, int>> breakpoints_;
  // The script shown while the run stands in a called one ("" for the selected one).
  std::string shownCalled_;
  // The pane's values and the number of screen operations at the last pause.
  std::vector<std::pair<std::string, std::string>> lastValues_;
  size_t lastCalls_ = 0;
  ModeWindowLink* link_ = nullptr;  // the session's notices for the script mode
};
