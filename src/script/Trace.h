// The trace of a run: one line per executed script line with what it changed.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "script/Interpreter.h"
#include "script/ScriptRun.h"
#include "script/WorldWatch.h"

struct GameData;

// Writes, for every line a run executes ("BEGIN" included), the script's name, the line
// number, the command word and the values it changed: "quest.skr 7 CHANGE Party(1).HP=12".
class RunTrace : public RunObserver {
 public:
  RunTrace(std::string scriptName, std::function<void(const std::string&)> out);
  // Names each line by the script of run's frame it runs in, so that the lines of a called
  // script carry its own name. The run must outlive the trace.
  RunTrace(const ScriptRun& run, std::function<void(const std::string&)> out);
  ~RunTrace() override;
  bool BeforeLine(Game& g, int line, const CommandLine& cl) override;
  void AfterLine(Game& g, int line, const CommandLine& cl, int code) override;

 private:
  std::string name_;
  const ScriptRun* run_ = nullptr;
  std::function<void(const std::string&)> out_;
  std::vector<WatchEntry> before_;
  // A copy of the cells and records, taken only before a CHANGE (the one command that writes
  // them one by one).
  std::unique_ptr<GameData> data_;
};
