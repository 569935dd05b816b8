// Fuzz target: ScriptRun over arbitrary scripts calling each other, with waits answered, frames
// pushed by the screen and small line budgets; the frames must stay mirrored in the world.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzWorld.h"
#include "script/ScriptRun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Game g;
  FillFuzzWorld(g);
  // The input is up to four scripts "s0.skr" to "s3.skr", cut at NUL bytes.
  const std::string all(reinterpret_cast<const char*>(data), size);
  size_t from = 0;
  for (int i = 0; i < 4 && from <= all.size(); ++i) {
    size_t end = all.find('\0', from);
    if (end == std::string::npos) end = all.size();
    g.Scripts.Add({all.substr(from, end - from), "s" + std::to_string(i) + ".skr"});
    from = end + 1;
  }
  ScriptRun run(g);
  if (!run.StartNamed("s0.skr")) __builtin_trap();
  for (int steps = 0; run.Active() && steps < 2000; ++steps) {
    const int budget = 1 + static_cast<int>(size + steps) % 50;
    const ScriptRun::Status s = run.Step(budget);
    if (run.LinesRun() > budget) __builtin_trap();
    if (run.Active() && (run.Depth() < 1 || run.Depth() > ScriptRun::MaxLevels ||
                         g.ScriptLevel != run.Depth()))
      __builtin_trap();
    if (s == ScriptRun::Status::Waiting) {
      // A fight gives the screen's own script a turn on top of the waiting frame.
      if (run.Wait().What == WaitKind::Fight && steps % 3 == 0) {
        run.PushNamed("s3.skr");
        continue;
      }
      g.FightRunning = false;
      g.EngineMode = 0;
      run.Resume();
    }
  }
  if (run.status() == ScriptRun::Status::Failed &&
      (run.Code() < 1 || (run.Code() > 26 && run.Code() != ScriptRun::ScriptNotFound &&
                          run.Code() != ScriptRun::TooManyLevels)))
    __builtin_trap();
  return 0;
}
