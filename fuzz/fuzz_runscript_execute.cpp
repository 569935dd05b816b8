// Fuzz target: executing mode over arbitrary script text, resumed after every suspension.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzWorld.h"
#include "script/Interpreter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Game g;
  FillFuzzWorld(g);
  g.ScriptLevel = 1;
  g.ScriptTexts.Clear();
  g.ScriptTexts.Add(std::string(reinterpret_cast<const char*>(data), size));
  g.ScriptStarted.Clear();
  g.ScriptStarted.Add(false);
  int code = RunScript(g, g.ScriptTexts[1], 0);
  // Every resumption reads at least one line, so this ends; the bound only guards the target.
  for (int runs = 0; code == 0 && runs < 100000; ++runs) {
    if (g.ScriptLevel < 1 || g.ScriptLevel > g.ScriptStarted.Count() ||
        !g.ScriptStarted[g.ScriptLevel])
      break;
    code = RunScript(g, g.ScriptTexts[g.ScriptLevel], 0);
  }
  if (code < 0 || code > 26) __builtin_trap();
  return 0;
}
