// ScriptRun: one run of a script with its call frames, run in steps under a line budget.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/GameData.h"
#include "script/Interpreter.h"
#include "script/RunWait.h"

struct Game;

// An active run as it stands, frame by frame, so that it can be put back on a world later
// (a save during a run). Offset is where the frame's text goes on; Started tells whether its
// "BEGIN" has run.
struct RunFrameState {
  std::string Name, Text;
  int Line = 0;
  RunWait Wait;
  size_t Offset = 0;
  bool Started = false;
  bool operator==(const RunFrameState&) const = default;
};

// Where and why a run stopped with an error.
struct RunError {
  int Code = 0;         // an error code of RunScript, or one of the run's own below
  std::string Script;   // the name of the script the error is in ("" for a text of no file)
  int Line = 0;         // its line, 0 where the error belongs to no single line
  // "Fehler in skripte\x.skr, Zeile 12: Unbekannter Befehl!" (Windows-1252).
  std::string Text() const;
};

// The text of the script a run starts by name, as RUNSCRIPT finds it: the script library first
// (names compared without case and surrounding spaces), then the game's files (the overlay
// before the game folder). False when neither has it.
bool LookUpScript(const Game& g, const std::string& name, std::string& text);

// A run of a script in executing mode (or describing mode, for the test run): a stack of frames,
// one per script level, mirrored into ScriptLevel, ScriptTexts and ScriptStarted of the world.
// Step runs it until it ends, fails, waits for the game screen, is paused by its observer, or
// has spent its budget of lines; the caller answers a wait and calls Resume, or calls Step again
// after a spent budget. RUNSCRIPT pushes a frame; when it ends the caller goes on with the line
// after its RUNSCRIPT. While a run waits, the game screen may push scripts of its own (a
// fighter's turn), which run on top of the waiting frame; the wait holds again once they end.
// While a step runs, the world's screen sees every operation as before (RunScriptByName too:
// the run pushes the frame itself), and the world's observer sees every line.
class ScriptRun : private RunObserver {
 public:
  enum class Status {
    Idle,     // never started
    Ready,    // has lines to run: call Step (a fresh start, a spent budget, an answered wait)
    Waiting,  // waits for the game screen: answer Wait(), then Resume
    Paused,   // the observer paused it before a line; Step goes on with that line
    Ended,    // the started script has ended (or GAMEOVER emptied the run state)
    Stopped,  // Stop ended it where it stood
    Failed,   // an error stopped it: Error()
  };
  static constexpr int DefaultBudget = 10000;
  static constexpr int MaxLevels = 100;
  // The run's own errors, beside RunScript's codes.
  static constexpr int ScriptNotFound = 101;
  static constexpr int TooManyLevels = 102;
  // The text of a result code: the test run's closing line, or the run's own errors.
  static std::string CodeText(int code);

  explicit ScriptRun(Game& g);
  ~ScriptRun() override;
  ScriptRun(const ScriptRun&) = delete;
  ScriptRun& operator=(const ScriptRun&) = delete;

  // Sets up level 1 with text, the script named name ("" for a text of no file).
  void Start(const std::string& name, std::string text);
  // Starts the script of that name, looked up as RUNSCRIPT looks it up; false, and the run
  // failed with ScriptNotFound, when there is none.
  bool StartNamed(const std::string& name);
  // Pushes a script of the game screen's own on an active run; it runs at the next Step.
  // False when the run is not active or already MaxLevels deep (the run is not changed).
  bool Push(const std::string& name, std::string text);
  bool PushNamed(const std::string& name);

  // Runs at most budget lines (at least one; "BEGIN" lines are not counted). Returns the status
  // afterwards.
  Status Step(int budget = DefaultBudget);
  // The wait has been answered: the waiting frame goes on at the next Step.
  void Resume();
  // Ends the run where it stands.
  void Stop();
  // The frames of an active run (empty when it is not active), and a run set up from them:
  // the world's ScriptLevel, ScriptTexts and ScriptStarted as they were, waiting when the top
  // frame waited. False for no frames or more than MaxLevels (nothing changed).
  std::vector<RunFrameState> Frames() const;
  bool Restore(const std::vector<RunFrameState>& frames);

  Status status() const { return status_; }
  // Ready, Waiting or Paused: the run is not over.
  bool Active() const;
  // The pending wait while Waiting (WaitKind::None otherwise).
  const RunWait& Wait() const;
  const RunError& Error() const { return error_; }
  // 0, or the code of the error that stopped the run.
  int Code() const { return error_.Code; }
  // True when GAMEOVER ended the run.
  bool GameOver() const { return gameOver_; }
  // How many levels deep the run is (1 = the started script).
  int Depth() const { return static_cast<int>(frames_.size()); }
  // The top frame's script name, whole text and line (the line paused before, or the last one
  // run); at the end of a run, those of the last frame that ran.
  const std::string& CurrentScript() const;
  const std::string& CurrentText() const;
  int CurrentLine() const;
  // Lines run by the last Step ("BEGIN" lines not counted).
  int LinesRun() const { return linesRun_; }

  // Describing mode (the test run) instead of executing mode.
  bool Describing = false;
  // False leaves RUNSCRIPT to the game screen alone: the calling script goes on at once, as in
  // a batch run without a screen.
  bool FollowCalls = true;
  // Called before every call of RunScript (a screen that must look at the tile size again).
  std::function<void()> BeforeCall;

 private:
  struct Frame {
    std::string Name;
    std::string Text;
    int Line = 0;
    RunWait Wait;
  };
  class Relay;

  bool BeforeLine(Game& g, int line, const CommandLine& cl) override;
  void AfterLine(Game& g, int line, const CommandLine& cl, int code) override;
  bool PushFrame(const std::string& name, std::string text);
  void Fail(int code, const std::string& script, int line);
  // The wait the last line asked for; Kind::None when it asked none.
  RunWait NotedWait() const;
  void RunFrames();

  Game& g_;
  std::unique_ptr<Relay> relay_;
  std::vector<Frame> frames_;
  Frame last_;  // the frame that ran last, kept when the stack empties
  Status status_ = Status::Idle;
  RunError error_;
  bool gameOver_ = false;
  // The step in progress.
  RunObserver* inner_ = nullptr;
  int budget_ = 0;
  int linesRun_ = 0;
  bool sliced_ = false;  // the budget, not the observer, paused the last call
  bool fightBefore_ = false;
};
