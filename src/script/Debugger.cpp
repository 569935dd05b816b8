// The step-through run on a copy of the game's data and a temporary overlay of its folder.
#include "script/Debugger.h"

#include <random>

#include "gamedata/Text.h"
#include "script/Game.h"
#include "script/TestRun.h"

ScriptDebugger::ScriptDebugger(const Game& source, DebugPlayer& player,
                               const std::filesystem::path& overlayBase)
    : world_(std::make_unique<Game>(source)),
      player_(player),
      screen_(*world_),
      overlay_(overlayBase),
      run_(*world_) {
  Game& g = *world_;
  // The copy's random source would draw from the original's generator.
  auto rng = std::make_shared<std::mt19937>(std::random_device{}());
  g.Random = [rng] { return std::uniform_real_distribution<double>(0.0, 1.0)(*rng); };
  g.AddItem = [](const std::string&) {};
  g.Observer = this;
  // Without an overlay of its own the run must write nowhere: below a file no folder can be
  // made, so every write fails and the game folder stays untouched.
  g.Overlay = overlay_.path().empty() ? std::filesystem::path("/dev/null/zv-overlay")
                                      : overlay_.path();
  // A map loaded by the last line may have brought other tiles without a word to the screen.
  run_.BeforeCall = [this] { screen_.FitColumns(world_->TileWidth); };
}

ScriptDebugger::~ScriptDebugger() = default;

std::string ScriptDebugger::Key(const std::string& script) { return LowerCase(TrimSpaces(script)); }

void ScriptDebugger::Start(const std::string& name, std::string text) {
  run_.Start(name, std::move(text));
  state_ = State::Ready;
  stopped_ = false;
  letNext_ = false;
}

std::string ScriptDebugger::Result() const {
  if (!stopped_) return ScriptRun::CodeText(Code());
  if (CurrentLine() < 1) return "Script angehalten.";
  return "Script in Zeile " + std::to_string(CurrentLine()) + " angehalten.";
}

void ScriptDebugger::ToggleBreakpoint(const std::string& script, int line) {
  const auto key = std::make_pair(Key(script), line);
  if (!breakpoints_.erase(key)) breakpoints_.insert(key);
}

bool ScriptDebugger::HasBreakpoint(const std::string& script, int line) const {
  return breakpoints_.count({Key(script), line}) > 0;
}

void ScriptDebugger::SetBreakpoints(const std::set<std::pair<std::string, int>>& points) {
  breakpoints_.clear();
  for (const auto& [script, line] : points) breakpoints_.insert({Key(script), line});
}

bool ScriptDebugger::BeforeLine(Game&, int line, const CommandLine& cl) {
  if (cl.Keyword() == "BEGIN") return false;
  if (letNext_) {
    letNext_ = false;
    return false;
  }
  if (stepping_) return true;
  return !breakpoints_.empty() && HasBreakpoint(CurrentScript(), line);
}

void ScriptDebugger::Stop() {
  if (state_ == State::Ended) return;
  run_.Stop();
  stopped_ = true;
  state_ = State::Ended;
}

void ScriptDebugger::Go(bool step) {
  if (state_ == State::Ended) return;
  stepping_ = step;
  letNext_ = state_ == State::Paused;
  state_ = State::Running;
}

bool ScriptDebugger::Slice(int budget) {
  if (state_ != State::Running) return false;
  for (int left = budget;;) {
    const ScriptRun::Status s = run_.Step(left);
    left -= run_.LinesRun();
    switch (s) {
      case ScriptRun::Status::Ready:
        if (left > 0) continue;
        return true;
      case ScriptRun::Status::Paused:
        state_ = State::Paused;
        return false;
      case ScriptRun::Status::Waiting:
        AnswerWait();
        run_.Resume();
        if (left > 0) continue;
        return true;
      default:
        state_ = State::Ended;
        return false;
    }
  }
}

void ScriptDebugger::AnswerWait() {
  Game& g = *world_;
  const RunWait& w = run_.Wait();
  switch (w.What) {
    case WaitKind::Message:
      player_.Message(w.Text);
      break;
    case WaitKind::TextInput:
      g.InputText = player_.TextInput(w.Text, w.DefaultText);
      break;
    case WaitKind::UserList: {
      std::vector<std::string> texts;
      for (int i = 1; i <= g.UserListCount(); ++i) texts.push_back(g.UserList[i].Text);
      const int chosen = player_.Choose("Liste", texts, g.UserListEscAllowed);
      g.ListItemValue = chosen >= 0 && chosen < g.UserListCount() ? g.UserList[chosen + 1].Value
                                                                   : Integer{0};
      break;
    }
    case WaitKind::MemberChoice:
    case WaitKind::EnemyChoice: {
      const bool party = w.What == WaitKind::MemberChoice;
      std::vector<std::string> names;
      const int count = party ? g.PartyCount() : g.EnemyCount();
      for (int i = 1; i <= count; ++i)
        names.push_back(party ? g.Party[i].Name : g.Enemies[i].Char.Name);
      const int chosen = player_.Choose(party ? "Party" : "Gegner", names, true);
      if (chosen < 0) break;
      if (party && g.ChoosingUser) {
        g.UserIndex = static_cast<Integer>(chosen + 1);
        g.UserIsParty = true;
      } else {
        g.TargetIndex = static_cast<Integer>(chosen + 1);
        g.TargetIsParty = party;
      }
      break;
    }
    // The step-through run has no game screen to play effects, sequences or fights: they are
    // over at once, and the fight's script reads the field as FIGHTSTART left it.
    default:
      break;
  }
}
