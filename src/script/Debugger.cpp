// The step-through run on a copy of the game and a scratch copy of its folder.
#include "script/Debugger.h"

#include <stdlib.h>

#include <random>
#include <system_error>

#include "gamedata/GameFolder.h"
#include "gamedata/Text.h"
#include "script/Game.h"

namespace fs = std::filesystem;

namespace {

// Deeper RUNSCRIPT chains (a script calling itself) are passed over, so that a run ends.
constexpr int kMaxDepth = 100;

// True when path lies below root (both canonical).
bool Below(const fs::path& root, const fs::path& path) {
  auto r = root.begin(), p = path.begin();
  for (; r != root.end(); ++r, ++p)
    if (p == path.end() || *r != *p) return false;
  return true;
}

// Copies the regular files and folders below from into to. A link is copied as what it points
// at when that is a file of the game folder root, so that nothing the run writes can reach
// through it and the run reads nothing the game itself would not.
void CopyFolder(const fs::path& from, const fs::path& to, const fs::path& root, int depth = 0) {
  std::error_code ec;
  fs::create_directories(to, ec);
  if (depth > 64) return;
  for (fs::directory_iterator it(from, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    const fs::path src = it->path();
    const fs::file_status own = fs::symlink_status(src, ec);
    if (ec) continue;
    if (fs::is_directory(own)) {
      CopyFolder(src, to / src.filename(), root, depth + 1);
    } else if (fs::is_regular_file(own) ||
               (fs::is_symlink(own) && fs::is_regular_file(fs::status(src, ec)) &&
                Below(root, fs::canonical(src, ec)) && !ec)) {
      fs::copy_file(src, to / src.filename(), fs::copy_options::overwrite_existing, ec);
    }
  }
}

fs::path MakeScratchFolder() {
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "zv-debug-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

}  // namespace

void ScriptDebugger::Screen::ShowMessage(const std::string& t, Integer style) {
  ViewScreen::ShowMessage(t, style);
  wait = Wait::Message;
  text = t;
}

void ScriptDebugger::Screen::ShowTextInput(const std::string& title, const std::string& def) {
  ViewScreen::ShowTextInput(title, def);
  wait = Wait::TextInput;
  text = title;
  defaultText = def;
}

void ScriptDebugger::Screen::SwitchScreen(Integer screen, bool show) {
  ViewScreen::SwitchScreen(screen, show);
  if (!show) return;
  if (screen == 20) wait = Wait::UserList;
  if (screen == 19) wait = Wait::ChooseMember;
  if (screen == 18) wait = Wait::ChooseEnemy;
}

void ScriptDebugger::Screen::RunScriptByName(const std::string& name) {
  ViewScreen::RunScriptByName(name);
  wait = Wait::Call;
  text = name;
}

ScriptDebugger::ScriptDebugger(const Game& source, DebugPlayer& player)
    : world_(std::make_unique<Game>(source)), player_(player), screen_(*world_) {
  Game& g = *world_;
  // The copy's random source would draw from the original's generator.
  auto rng = std::make_shared<std::mt19937>(std::random_device{}());
  g.Random = [rng] { return std::uniform_real_distribution<double>(0.0, 1.0)(*rng); };
  g.AddItem = [](const std::string&) {};
  g.Observer = this;
  if (!source.GameRoot.empty()) {
    scratch_ = MakeScratchFolder();
    if (!scratch_.empty()) {
      const fs::path copy = scratch_ / "game";
      std::error_code ec;
      const fs::path root = fs::canonical(source.GameRoot, ec);
      if (!ec) CopyFolder(source.GameRoot, copy, root);
      g.GameRoot = copy;
    } else {
      // Without a scratch folder nothing may be read or written in the game's folder.
      g.GameRoot = fs::path("/nonexistent/zv-debug");
    }
  }
}

ScriptDebugger::~ScriptDebugger() {
  if (!scratch_.empty()) {
    std::error_code ec;
    fs::remove_all(scratch_, ec);
  }
}

std::string ScriptDebugger::Key(const std::string& script) { return LowerCase(TrimSpaces(script)); }

void ScriptDebugger::Start(const std::string& name, std::string text) {
  Game& g = *world_;
  frames_.clear();
  frames_.push_back({name, text});
  g.ScriptLevel = 1;
  g.ScriptTexts.Clear();
  g.ScriptTexts.Add(std::move(text));
  g.ScriptStarted.Clear();
  g.ScriptStarted.Add(false);
  state_ = State::Ready;
  code_ = 0;
  line_ = 0;
  letNext_ = false;
}

const std::string& ScriptDebugger::CurrentScript() const {
  static const std::string none;
  return frames_.empty() ? none : frames_.back().name;
}

const std::string& ScriptDebugger::CurrentText() const {
  static const std::string none;
  return frames_.empty() ? none : frames_.back().text;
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
  line_ = line;
  if (cl.Keyword == "BEGIN") return false;
  if (letNext_) {
    letNext_ = false;
    return false;
  }
  if (stepping_) return true;
  return !breakpoints_.empty() && HasBreakpoint(CurrentScript(), line);
}

void ScriptDebugger::AfterLine(Game&, int, const CommandLine&, int) {}

void ScriptDebugger::Stop() { End(code_); }

void ScriptDebugger::End(int code) {
  code_ = code;
  state_ = State::Ended;
  frames_.resize(frames_.empty() ? 0 : 1);
}

void ScriptDebugger::Continue(bool step) {
  if (state_ == State::Ended || frames_.empty()) return;
  Game& g = *world_;
  stepping_ = step;
  letNext_ = state_ == State::Paused;
  for (;;) {
    const int level = static_cast<int>(frames_.size());
    g.ScriptLevel = static_cast<Integer>(level);
    screen_.wait = Screen::Wait::None;
    // A map loaded by the last line may have brought other tiles without a word to the screen.
    screen_.FitColumns(g.TileWidth);
    const int code = RunScript(g, g.ScriptTexts[level], 0);
    if (code == Paused) {
      state_ = State::Paused;
      return;
    }
    if (code != 0) return End(code);
    // GAMEOVER empties the run state with the rest of the game.
    if (g.ScriptLevel != level) return End(0);
    if (g.ScriptStarted.Count() >= level && g.ScriptStarted[level]) {
      AnswerWait();
      continue;
    }
    if (level == 1) return End(0);
    frames_.pop_back();
  }
}

void ScriptDebugger::AnswerWait() {
  Game& g = *world_;
  switch (screen_.wait) {
    case Screen::Wait::Message:
      player_.Message(screen_.text);
      break;
    case Screen::Wait::TextInput:
      g.InputText = player_.TextInput(screen_.text, screen_.defaultText);
      break;
    case Screen::Wait::UserList: {
      std::vector<std::string> texts;
      for (int i = 1; i <= g.UserListCount(); ++i) texts.push_back(g.UserList[i].Text);
      const int chosen = player_.Choose("Liste", texts, g.UserListEscAllowed);
      g.ListItemValue = chosen >= 0 && chosen < g.UserListCount() ? g.UserList[chosen + 1].Value
                                                                   : Integer{0};
      break;
    }
    case Screen::Wait::ChooseMember:
    case Screen::Wait::ChooseEnemy: {
      const bool party = screen_.wait == Screen::Wait::ChooseMember;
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
    case Screen::Wait::Call: {
      if (static_cast<int>(frames_.size()) >= kMaxDepth || screen_.text.empty()) break;
      std::string text;
      bool found = false;
      for (int i = g.ScriptCount(); i >= 1 && !found; --i)
        if (EqualsNoCase(TrimSpaces(g.Scripts[i].Name), TrimSpaces(screen_.text))) {
          text = g.Scripts[i].Text;
          found = true;
        }
      if (!found) found = ReadAssetFile(g.GameRoot, screen_.text, text);
      // A script that is not there is passed over, as a game screen that finds nothing would.
      if (!found) break;
      frames_.push_back({screen_.text, text});
      const int level = static_cast<int>(frames_.size());
      if (g.ScriptTexts.Count() < level) g.ScriptTexts.Resize(level);
      if (g.ScriptStarted.Count() < level) g.ScriptStarted.Resize(level);
      g.ScriptTexts[level] = std::move(text);
      g.ScriptStarted[level] = false;
      break;
    }
    case Screen::Wait::None:
      break;
  }
}
