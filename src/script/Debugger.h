// The step-through run of a script: executing mode on a copy of the game, pausing at
// breakpoints or after each line, answering what waits for the player, stepping into RUNSCRIPT.
#pragma once
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "script/Interpreter.h"
#include "script/ScreenOps.h"
#include "script/ViewScreen.h"
#include "script/WorldWatch.h"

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
  enum class State { Ready, Paused, Ended };

  // Copies source (its assets, characters, items, scripts and world) and the game folder into
  // a scratch folder that the copy reads and writes; source is not touched again.
  ScriptDebugger(const Game& source, DebugPlayer& player);
  // Removes the scratch folder.
  ~ScriptDebugger() override;
  ScriptDebugger(const ScriptDebugger&) = delete;
  ScriptDebugger& operator=(const ScriptDebugger&) = delete;

  // Prepares the run of text, the script named name ("" for a text of no file).
  void Start(const std::string& name, std::string text);
  // Runs until a breakpoint, the end or an error.
  void Run() { Continue(false); }
  // Runs the line the run stands before (the first one when it has not started) and pauses
  // before the next, in whatever script that is.
  void Step() { Continue(true); }
  // Ends the run where it stands.
  void Stop();

  State state() const { return state_; }
  // The result code once ended (0, or the error that stopped the script).
  int Code() const { return code_; }
  // The line the run is paused before (or the last one run), and its script.
  int CurrentLine() const { return line_; }
  const std::string& CurrentScript() const;
  // The whole text of the script the run stands in.
  const std::string& CurrentText() const;
  // How many scripts deep the run is (1 = the started one).
  int Depth() const { return static_cast<int>(frames_.size()); }

  // Breakpoints by script name (compared without case) and line number.
  void ToggleBreakpoint(const std::string& script, int line);
  bool HasBreakpoint(const std::string& script, int line) const;
  void SetBreakpoints(const std::set<std::pair<std::string, int>>& points);

  // The copy the run works on.
  Game& World() { return *world_; }
  const Game& World() const { return *world_; }
  // The screen operations called so far, in order.
  const std::vector<ScreenCall>& Calls() const { return screen_.Calls; }
  const std::filesystem::path& ScratchFolder() const { return scratch_; }

 private:
  // The game screen of the run: a game window's view that records every operation and notes
  // what waits for the player.
  class Screen : public ViewScreen {
   public:
    using ViewScreen::ViewScreen;
    enum class Wait { None, Message, TextInput, UserList, ChooseMember, ChooseEnemy, Call };
    Wait wait = Wait::None;
    std::string text, defaultText;
    void ShowMessage(const std::string& t, Integer style) override;
    void ShowTextInput(const std::string& title, const std::string& def) override;
    void SwitchScreen(Integer screen, bool show) override;
    void RunScriptByName(const std::string& name) override;
  };
  struct Frame {
    std::string name;
    std::string text;
  };

  bool BeforeLine(Game& g, int line, const CommandLine& cl) override;
  void AfterLine(Game& g, int line, const CommandLine& cl, int code) override;
  void Continue(bool step);
  void AnswerWait();
  void End(int code);
  static std::string Key(const std::string& script);

  std::unique_ptr<Game> world_;
  DebugPlayer& player_;
  Screen screen_;
  std::filesystem::path scratch_;
  std::vector<Frame> frames_;
  std::set<std::pair<std::string, int>> breakpoints_;
  State state_ = State::Ready;
  int code_ = 0;
  int line_ = 0;
  bool stepping_ = false;
  bool letNext_ = false;  // the line paused before runs when the run goes on
};
