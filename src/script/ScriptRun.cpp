// ScriptRun: the frame stack, the step under a line budget and the wait for the game screen.
#include "script/ScriptRun.h"

#include <algorithm>
#include <utility>

#include "gamedata/Overlay.h"
#include "gamedata/Text.h"
#include "script/Game.h"
#include "script/ScreenOps.h"
#include "script/TestRun.h"

// Stands between the interpreter and the game screen while a step runs: every operation goes on
// to the screen, and the run notes what the current line asked the screen to do.
class ScriptRun::Relay : public ScreenOps {
 public:
  ScreenOps* inner = nullptr;
  RunWait noted;
  bool called = false;  // RunScriptByName
  std::string callName;
  bool touched = false;  // noted holds something since the last Clear

  // Runs before every line, and most lines show nothing: only a wait that was noted is reset.
  void Clear() {
    if (touched) noted = RunWait{};
    touched = false;
    called = false;
    callName.clear();
  }

  void SwitchScreen(Integer screen, bool show) override {
    inner->SwitchScreen(screen, show);
    if (!show) return;
    if (screen == 20) Note(WaitKind::UserList);
    if (screen == 19) Note(WaitKind::MemberChoice);
    if (screen == 18) Note(WaitKind::EnemyChoice);
  }
  void RedrawScreen() override { inner->RedrawScreen(); }
  void SetTileMetrics(Single tw, Single th, Single dw, Single dh) override {
    inner->SetTileMetrics(tw, th, dw, dh);
  }
  void PlaySoundEffect(const std::string& file) override { inner->PlaySoundEffect(file); }
  void PlayMusic(const std::string& file) override { inner->PlayMusic(file); }
  void RunScriptByName(const std::string& name) override {
    inner->RunScriptByName(name);
    called = true;
    callName = name;
  }
  void ShowMessage(const std::string& text, Integer style) override {
    inner->ShowMessage(text, style);
    Note(WaitKind::Message);
    noted.Text = text;
    noted.Style = style;
  }
  void ShowTextInput(const std::string& title, const std::string& defaultText) override {
    inner->ShowTextInput(title, defaultText);
    Note(WaitKind::TextInput);
    noted.Text = title;
    noted.DefaultText = defaultText;
  }
  void StartSequence(Integer value) override {
    inner->StartSequence(value);
    Note(WaitKind::Sequence);
    noted.Duration = value;
  }
  void CopyScreenToEffect(Long screenDC, Long effectDC, Integer width, Integer height) override {
    inner->CopyScreenToEffect(screenDC, effectDC, width, height);
    Note(WaitKind::Effect);
  }
  // Any other dialog: the command has said all there is to note.
  void ShowDialog(const RunWait& wait) override {
    inner->ShowDialog(wait);
    noted = wait;
    touched = true;
  }

 private:
  void Note(WaitKind kind) {
    noted = RunWait{};
    noted.What = kind;
    touched = true;
  }
};

namespace {
// Codes RunScript returns for errors of the script's frame, which belong to no single line.
bool FrameError(int code) { return code == 1 || code == 2; }
}  // namespace

std::string ScriptRun::CodeText(int code) {
  if (code == ScriptNotFound) return "Skript nicht gefunden!";
  if (code == TextTooLong) return "Text zu lang (mehr als " + std::to_string(MaxTextLength) + " Zeichen)!";
  if (code == ListFull) return "Liste voll (mehr als " + std::to_string(MaxListEntries) + " Eintr\xE4ge)!";
  if (code == TooManyLevels)
    return "Zu viele verschachtelte Skripte (mehr als " + std::to_string(MaxLevels) + ")!";
  return ClosingLine(code);
}

std::string RunError::Text() const {
  std::string where = "Fehler";
  if (!Script.empty()) where += " in " + Script;
  if (Line > 0) where += (Script.empty() ? " in Zeile " : ", Zeile ") + std::to_string(Line);
  return where + ": " + ScriptRun::CodeText(Code);
}

bool LookUpScript(const Game& g, const std::string& name, std::string& text) {
  const std::string wanted = TrimSpaces(name);
  if (wanted.empty()) return false;
  // The library holds the texts as the editor has them; the last of two equal names wins, as
  // the script list shows the later one.
  for (int i = g.ScriptCount(); i >= 1; --i)
    if (EqualsNoCase(TrimSpaces(g.Scripts[i].Name), wanted)) {
      text = g.Scripts[i].Text;
      return true;
    }
  return ReadOverlaidFile(g.GameRoot, g.Overlay, wanted, text);
}

ScriptRun::ScriptRun(Game& g) : g_(g), relay_(std::make_unique<Relay>()) {}

ScriptRun::~ScriptRun() = default;

bool ScriptRun::Active() const {
  return status_ == Status::Ready || status_ == Status::Waiting || status_ == Status::Paused;
}

const RunWait& ScriptRun::Wait() const {
  static const RunWait none;
  return status_ == Status::Waiting && !frames_.empty() ? frames_.back().Wait : none;
}

const std::string& ScriptRun::CurrentScript() const {
  return frames_.empty() ? last_.Name : frames_.back().Name;
}

const std::string& ScriptRun::CurrentText() const {
  return frames_.empty() ? last_.Text : frames_.back().Text;
}

int ScriptRun::CurrentLine() const { return frames_.empty() ? last_.Line : frames_.back().Line; }

void ScriptRun::Start(const std::string& name, std::string text) {
  frames_.clear();
  last_ = Frame{};
  error_ = RunError{};
  gameOver_ = false;
  linesRun_ = 0;
  g_.ScriptLevel = 1;
  g_.ScriptTexts.Clear();
  g_.ScriptTexts.Add(text);
  g_.ScriptStarted.Clear();
  g_.ScriptStarted.Add(false);
  frames_.push_back(Frame{name, std::move(text), 0, {}});
  status_ = Status::Ready;
}

bool ScriptRun::StartNamed(const std::string& name) {
  std::string text;
  if (!LookUpScript(g_, name, text)) {
    Start(name, {});
    Fail(ScriptNotFound, name, 0);
    return false;
  }
  Start(name, std::move(text));
  return true;
}

bool ScriptRun::PushFrame(const std::string& name, std::string text) {
  if (Depth() >= MaxLevels) return false;
  const int level = Depth() + 1;
  if (g_.ScriptTexts.Count() < level) g_.ScriptTexts.Resize(level);
  if (g_.ScriptStarted.Count() < level) g_.ScriptStarted.Resize(level);
  g_.ScriptTexts[level] = text;
  g_.ScriptStarted[level] = false;
  g_.ScriptLevel = static_cast<Integer>(level);
  frames_.push_back(Frame{name, std::move(text), 0, {}});
  return true;
}

bool ScriptRun::Push(const std::string& name, std::string text) {
  if (!Active() || !PushFrame(name, std::move(text))) return false;
  status_ = Status::Ready;
  return true;
}

bool ScriptRun::PushNamed(const std::string& name) {
  std::string text;
  if (!Active() || !LookUpScript(g_, name, text)) return false;
  return Push(name, std::move(text));
}

void ScriptRun::Resume() {
  if (status_ != Status::Waiting) return;
  frames_.back().Wait = RunWait{};
  status_ = Status::Ready;
}

std::vector<RunFrameState> ScriptRun::Frames() const {
  std::vector<RunFrameState> r;
  if (!Active()) return r;
  for (size_t i = 0; i < frames_.size(); ++i) {
    const Frame& f = frames_[i];
    const int level = static_cast<int>(i) + 1;
    RunFrameState st{f.Name, f.Text, f.Line, f.Wait, 0, false};
    if (g_.ScriptTexts.Valid(level)) {
      // The rest of a level is the end of its text.
      const size_t rest = g_.ScriptTexts[level].size();
      st.Offset = rest <= f.Text.size() ? f.Text.size() - rest : 0;
    }
    st.Started = g_.ScriptStarted.Valid(level) && g_.ScriptStarted[level];
    r.push_back(std::move(st));
  }
  return r;
}

bool ScriptRun::Restore(const std::vector<RunFrameState>& frames) {
  if (frames.empty() || static_cast<int>(frames.size()) > MaxLevels) return false;
  frames_.clear();
  last_ = Frame{};
  error_ = RunError{};
  gameOver_ = false;
  linesRun_ = 0;
  g_.ScriptTexts.Clear();
  g_.ScriptStarted.Clear();
  for (const RunFrameState& f : frames) {
    ScriptRest rest;
    rest.Keep(f.Text, f.Offset);
    g_.ScriptTexts.Add(std::move(rest));
    g_.ScriptStarted.Add(f.Started);
    frames_.push_back(Frame{f.Name, f.Text, f.Line, f.Wait});
  }
  g_.ScriptLevel = static_cast<Integer>(frames.size());
  status_ = frames.back().Wait.What != WaitKind::None ? Status::Waiting : Status::Ready;
  return true;
}

void ScriptRun::Stop() {
  if (!Active()) return;
  if (!frames_.empty()) last_ = frames_.back();
  status_ = Status::Stopped;
}

void ScriptRun::Fail(int code, const std::string& script, int line) {
  error_ = RunError{code, script, FrameError(code) ? 0 : line};
  if (!frames_.empty()) last_ = frames_.back();
  status_ = Status::Failed;
}

bool ScriptRun::BeforeLine(Game& g, int line, const CommandLine& cl) {
  relay_->Clear();
  fightBefore_ = g.FightRunning;
  if (!frames_.empty()) frames_.back().Line = line;
  // BEGIN cannot be paused before, so it is no line of the budget; the line after it is.
  if (cl.Keyword() == "BEGIN" && !g.ScriptStarted[g.ScriptLevel]) {
    if (inner_) inner_->BeforeLine(g, line, cl);
    return false;
  }
  if (linesRun_ >= budget_) {
    sliced_ = true;
    return true;
  }
  if (inner_ && inner_->BeforeLine(g, line, cl)) return true;
  ++linesRun_;
  return false;
}

void ScriptRun::AfterLine(Game& g, int line, const CommandLine& cl, int code) {
  if (inner_) inner_->AfterLine(g, line, cl, code);
}

RunWait ScriptRun::NotedWait() const {
  // FIGHTSTART shows the fight sequence and leaves the fight running: the run waits for its end.
  if (g_.FightRunning && !fightBefore_) {
    RunWait w;
    w.What = WaitKind::Fight;
    return w;
  }
  if (relay_->noted.What != WaitKind::None) return relay_->noted;
  // A screen that was already showing what the line asks for is not asked again; the mode tells.
  RunWait w;
  if (g_.EngineMode == 7) w.What = WaitKind::MemberChoice;
  if (g_.EngineMode == 13) w.What = WaitKind::EnemyChoice;
  if (g_.EngineMode == 14) w.What = WaitKind::Effect;
  return w;
}

ScriptRun::Status ScriptRun::Step(int budget) {
  linesRun_ = 0;
  if (status_ != Status::Ready && status_ != Status::Paused) return status_;
  budget_ = std::max(1, budget);
  ScreenOps* const screen = g_.Screen;
  RunObserver* const observer = g_.Observer;
  static ScreenOps none;
  relay_->inner = screen ? screen : &none;
  inner_ = observer == this ? nullptr : observer;
  g_.Screen = relay_.get();
  g_.Observer = this;
  RunFrames();
  g_.Screen = screen;
  g_.Observer = observer;
  inner_ = nullptr;
  return status_;
}

void ScriptRun::RunFrames() {
  const int mode = Describing ? -1 : 0;
  for (;;) {
    if (frames_.empty()) {
      status_ = Status::Ended;
      return;
    }
    Frame& f = frames_.back();
    // A frame the game screen pushed has ended; the one below still waits for the screen.
    if (f.Wait.What != WaitKind::None) {
      status_ = Status::Waiting;
      return;
    }
    const int level = Depth();
    g_.ScriptLevel = static_cast<Integer>(level);
    if (BeforeCall) BeforeCall();
    relay_->Clear();
    sliced_ = false;
    const int code = RunScript(g_, g_.ScriptTexts[level], mode);
    if (code == Paused) {
      status_ = sliced_ ? Status::Ready : Status::Paused;
      return;
    }
    if (code != 0) return Fail(code, f.Name, f.Line);
    // GAMEOVER has emptied the run state with the rest of the game.
    if (g_.ScriptLevel != level) {
      gameOver_ = true;
      last_ = std::move(f);
      frames_.clear();
      status_ = Status::Ended;
      return;
    }
    const bool suspended =
        !Describing && g_.ScriptStarted.Count() >= level && g_.ScriptStarted[level];
    if (!suspended) {
      last_ = std::move(f);
      frames_.pop_back();
      continue;
    }
    if (relay_->called) {
      if (!FollowCalls) continue;
      std::string text;
      const std::string name = relay_->callName;
      if (!LookUpScript(g_, name, text)) return Fail(ScriptNotFound, f.Name, f.Line);
      if (!PushFrame(name, std::move(text))) return Fail(TooManyLevels, f.Name, f.Line);
      continue;
    }
    const RunWait wait = NotedWait();
    // Nothing for the screen to do: the script goes on at once.
    if (wait.What == WaitKind::None) continue;
    f.Wait = wait;
    status_ = Status::Waiting;
    return;
  }
}
