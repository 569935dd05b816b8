// RunScript over long scripts: the time per line must not grow with the script's length.
#include <benchmark/benchmark.h>

#include <string>

#include "script/Game.h"
#include "script/Interpreter.h"
#include "script/TestRun.h"

namespace {

// A script of about n command lines mixing the usual kinds of lines, with comments and blank
// lines between them.
std::string MakeScript(int n) {
  static const char* const kLines[] = {
      "A [a]+1",
      "IF [a]\\<\\1000000",
      "B \"Runde \" [str [a]]",
      "ELSE",
      "C 0",
      "ENDIF",
      "CHANGE CHARACTER\\1\\HP\\[a]",
      "' a comment between the commands",
      "MSG [b]",
      "",
      "ADDLISTITEM \"Eintrag\"\\[a]\\2",
  };
  std::string s = "BEGIN\r\n";
  int i = 0;
  while (i < n) {
    for (const char* l : kLines) {
      s += l;
      s += "\r\n";
      ++i;
    }
  }
  s += "END\r\n";
  return s;
}

struct BenchGame : Game {
  BenchGame() {
    Characters.Add(Character{});
    Characters[1].MaxHP = 32767;
    AddItem = [this](const std::string& line) { bytes += line.size(); };
  }
  size_t bytes = 0;
};

void Prepare(Game& g, const std::string& text) {
  g.ScriptLevel = 1;
  g.ScriptTexts.Clear();
  g.ScriptTexts.Add(text);
  g.ScriptStarted.Clear();
  g.ScriptStarted.Add(false);
  g.UserList.Clear();
}

void BM_DescribeScript(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string text = MakeScript(n);
  BenchGame g;
  for (auto _ : state) {
    int code = TestRunScript(g, text);
    benchmark::DoNotOptimize(code);
    if (code != 0) state.SkipWithError("the script failed");
  }
  state.counters["lines"] = n;
  state.counters["time_per_line"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

void BM_ExecuteScript(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::string text = MakeScript(n);
  // MSG suspends in executing mode; the benchmark measures the line loop without suspensions.
  for (size_t p; (p = text.find("MSG [b]")) != std::string::npos;) text.replace(p, 7, "D [b]  ");
  BenchGame g;
  for (auto _ : state) {
    Prepare(g, text);
    int code = RunScript(g, text, 0);
    benchmark::DoNotOptimize(code);
    if (code != 0) state.SkipWithError("the script failed");
  }
  state.counters["lines"] = n;
  state.counters["time_per_line"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

// Runs the script as exec does, resuming it after every suspension until it ends.
void RunResumingToTheEnd(benchmark::State& state, const std::string& text) {
  BenchGame g;
  for (auto _ : state) {
    Prepare(g, text);
    int code = RunScript(g, text, 0);
    while (code == 0 && g.ScriptStarted[g.ScriptLevel])
      code = RunScript(g, g.ScriptTexts[g.ScriptLevel], 0);
    benchmark::DoNotOptimize(code);
  }
}

// A script that suspends on every second line, resumed until it ends, as a game (and `exec`)
// runs it.
void BM_ResumeScript(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::string text = "BEGIN\r\n";
  for (int i = 0; i < n / 2; ++i) text += "A [a]+1\r\nMSG \"m\"\r\n";
  text += "END\r\n";
  RunResumingToTheEnd(state, text);
  state.counters["lines"] = n;
  state.counters["time_per_line"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

// exec's case: every line suspends. 200,000 lines should cost at most 14 times 20,000.
void BM_ResumeEveryLine(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::string text = "BEGIN\r\n";
  for (int i = 0; i < n; ++i) text += "MSG \"m\"\r\n";
  text += "END\r\n";
  RunResumingToTheEnd(state, text);
  state.counters["lines"] = n;
}

}  // namespace

BENCHMARK(BM_DescribeScript)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExecuteScript)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResumeScript)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResumeEveryLine)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
