// The trace of a run.
#include "script/Trace.h"

#include "gamedata/Text.h"
#include "script/Game.h"

// Reports what each script line changed by comparing the world before and after it. BeforeLine
// stores the snapshot that the following AfterLine compares against, so the two calls must come in
// pairs around one line.
RunTrace::RunTrace(std::string scriptName, std::function<void(const std::string&)> out)
    : name_(std::move(scriptName)), out_(std::move(out)) {}

RunTrace::RunTrace(const ScriptRun& run, std::function<void(const std::string&)> out)
    : run_(&run), out_(std::move(out)) {}

RunTrace::~RunTrace() = default;

bool RunTrace::BeforeLine(Game& g, int, const CommandLine& cl) {
  before_ = WatchWorld(g, true);
  // Drops a copy left over from a line that got no AfterLine, since AfterLine takes any copy as
  // the sign of a CHANGE.
  data_.reset();
  if (cl.Keyword() == "CHANGE") data_ = std::make_unique<GameData>(static_cast<const GameData&>(g));
  return false;
}

void RunTrace::AfterLine(Game& g, int line, const CommandLine& cl, int) {
  std::string text =
      (run_ ? run_->CurrentScript() : name_) + " " + std::to_string(line) + " " + std::string(cl.Keyword());
  std::vector<WatchEntry> changed = ChangedEntries(before_, WatchWorld(g, true));
  if (data_) {
    for (WatchEntry& e : ChangedCells(*data_, g)) changed.push_back(std::move(e));
    for (WatchEntry& e : ChangedRecords(*data_, g)) changed.push_back(std::move(e));
    data_.reset();
  }
  // A line that changed nothing is still written, with name, number and keyword alone.
  for (const WatchEntry& e : changed) text += " " + e.Name + "=" + e.Value;
  out_(text);
}
