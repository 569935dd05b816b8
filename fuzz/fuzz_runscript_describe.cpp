// Fuzz target: the test run (describing mode) over arbitrary script text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzWorld.h"
#include "script/TestRun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Game g;
  FillFuzzWorld(g);
  const Game before = g;
  size_t lines = 0;
  g.AddItem = [&lines](const std::string&) { ++lines; };
  std::string text(reinterpret_cast<const char*>(data), size);
  int code = TestRunScript(g, text);
  if (code < 0 || code > 26) __builtin_trap();
  if (lines == 0) __builtin_trap();  // the closing line is always added
  // Describing changes nothing of the world.
  if (!(g.MapCells == before.MapCells) || !(g.Characters == before.Characters) ||
      !(g.Items == before.Items) || !(g.Party == before.Party) || !(g.Npcs == before.Npcs) ||
      !(g.Enemies == before.Enemies) || !(g.UserList == before.UserList))
    __builtin_trap();
  return 0;
}
