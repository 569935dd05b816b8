// The step-through run of a script: executing mode on a copy of the game's data with a fresh
// overlay for what the run writes, pausing at breakpoints or after each line, answering what
// waits for the player, stepping into RUNSCRIPT, in slices that an event loop can interleave.
#pragma once
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gamedata/Overlay.h"
#include "script/Interpreter.h"
#include "script/ScreenOps.h"
#include "script/ScriptRun.h"
#include "script/ViewScreen.h"

// Answers the lines that wait for the player, as the game would ask him.
class DebugPlayer {
 public:
  virtual ~DebugPlayer() = default;
  virtual void Message(const std::string& text) = 0;
  // The text typed in.
  virtual std::string TextInput(const std::string& title, const std::string& defaultText) = 0;
  // The 0-based number of the chosen entry, or -1 when the player closed the list (ESC).
  virtual int Choose(const std::string& title, const std::vector<std::string>& entries,
                     bool escAllowed) = 0;
};

class ScriptDebugger : private RunObserver {
 public:
  enum class State { Ready, Running, Paused, Ended };

  // Copies source's data (assets, characters, items, scripts and world); the run reads the
  // game folder and writes into a fresh temporary overlay below overlayBase (the system's
  // temporary folder when empty). Nothing is copied from the game folder; source is not
  // touched again.
  ScriptDebugger(const Game& source, DebugPlayer& player,
                 const std::filesystem::path& overlayBase = {});
  // Removes the overlay.
  ~ScriptDebugger() override;
  ScriptDebugger(const ScriptDebugger&) = delete;
  ScriptDebugger& operator=(const ScriptDebugger&) = delete;

  // Prepares the run of text, the script named name ("" for a text of no file).
  void Start(const std::string& name, std::string text);
  // Runs until a breakpoint, the end or an error.
  void Run() {
    Go(false);
    while (Slice()) {}
  }
  // Runs the line the run stands before (the first one when it has not started) and pauses
  // before the next, in whatever script that is.
  void Step() {
    Go(true);
    while (Slice()) {}
  }
  // The run in slices, for a caller that must stay responsive: Go sets out towards the next
  // pause (after one line when step); each Slice runs at most budget lines and returns true
  // while the run is still on its way (State Running).
  void Go(bool step);
  bool Slice(int budget = ScriptRun::DefaultBudget);
  // Ends the run where it stands.
  void Stop();

  State state() const { return state_; }
  // True when Stop ended the run.
  bool Stopped() const { return stopped_; }
  // The result code once ended (0, or the error that stopped the script).
  int Code() const { return run_.Code(); }
  // Where the error that stopped the run stands (Code 0 when none did).
  const RunError& Error() const { return run_.Error(); }
  // How the run ended, as the pane says it: the closing line of its code, or that it was
  // stopped and where.
  std::string Result() const;
  // The line the run is paused before (or the last one run), and its script.
  int CurrentLine() const { return run_.CurrentLine(); }
  const std::string& CurrentScript() const { return run_.CurrentScript(); }
  // The whole text of the script the run stands in.
  const std::string& CurrentText() const { return run_.CurrentText(); }
  // How many scripts deep the run is (1 = the started one).
  int Depth() const { return run_.Depth(); }

  // Breakpoints by script name (compared without case) and line number.
  void ToggleBreakpoint(const std::string& script, int line);
  bool HasBreakpoint(const std::string& script, int line) const;
  void SetBreakpoints(const std::set<std::pair<std::string, int>>& points);

  // The copy the run works on.
  Game& World() { return *world_; }
  const Game& World() const { return *world_; }
  // The screen operations called so far, in order.
  const std::vector<ScreenCall>& Calls() const { return screen_.Calls; }
  // Where the run's writes go; removed with the debugger.
  const std::filesystem::path& OverlayFolder() const { return overlay_.path(); }

 private:
  bool BeforeLine(Game& g, int line, const CommandLine& cl) override;
  void AfterLine(Game&, int, const CommandLine&, int) override {}
  void AnswerWait();
  static std::string Key(const std::string& script);

  std::unique_ptr<Game> world_;
  DebugPlayer& player_;
  ViewScreen screen_;
  TempOverlay overlay_;
  ScriptRun run_;
  std::set<std::pair<std::string, int>> breakpoints_;
  State state_ = State::Ready;
  bool stopped_ = false;
  bool stepping_ = false;
  bool letNext_ = false;  // the line paused before runs when the run goes on
};
