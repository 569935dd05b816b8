// RunScript over long scripts: the time per line must not grow with the script's length.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// MakeScript's text as executing mode runs it straight through: MSG suspends there, so it is
// replaced by an assignment of the same expression; the user list holds MaxListEntries
// entries, so the items beyond them become an assignment of a text of the same parts.
std::string ExecutableScript(int n) {
  std::string text = MakeScript(n);
  for (size_t p = 0; (p = text.find("MSG [b]", p)) != std::string::npos;) text.replace(p, 7, "D [b]  ");
  const std::string_view item = "ADDLISTITEM \"Eintrag\"\\[a]\\2";
  int items = 0;
  for (size_t p = 0; (p = text.find(item, p)) != std::string::npos; p += item.size())
    if (++items > MaxListEntries) text.replace(p, item.size(), "E \"Eintrag\" [a]             ");
  return text;
}

// The floor: a minimal interpreter of the same language for the lines MakeScript writes. It
// re-reads the text as it goes, as the real one does, but keeps nothing it need not keep: the
// line and its parameters are views into the script, variables live in a plain array, and the
// keywords are tested in a chain. What the real interpreter costs beyond it is the price of its
// rules (errors, the observer, case rules, the run state kept for suspending).
class MinimalInterpreter {
 public:
  struct Value {
    bool text = false;
    double num = 0;
    std::string str;
  };

  int Run(std::string_view script) {
    size_t pos = 0;
    int skip = 0, depth = 0;
    while (pos < script.size()) {
      const char* base = script.data();
      const void* lf = std::memchr(base + pos, '\n', script.size() - pos);
      const size_t end = lf ? static_cast<size_t>(static_cast<const char*>(lf) - base) : script.size();
      std::string_view line = script.substr(pos, end - pos);
      pos = end + 1;
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      line = Trim(line);
      if (line.empty() || line[0] == '\'') continue;
      const size_t space = line.find(' ');
      const std::string_view keyword = line.substr(0, space);
      std::string_view params[4];
      int count = 0;
      if (space != std::string_view::npos) {
        std::string_view rest = line.substr(space + 1);
        bool quoted = false;
        size_t start = 0;
        for (size_t i = 0; i < rest.size() && count < 3; ++i) {
          if (rest[i] == '"') quoted = !quoted;
          if (rest[i] == '\\' && !quoted) {
            params[count++] = Trim(rest.substr(start, i - start));
            start = i + 1;
          }
        }
        params[count++] = Trim(rest.substr(start));
      }
      if (skip) {
        if (keyword == "IF") ++depth;
        else if (keyword == "ENDIF") { if (depth > 0) --depth; else skip = 0; }
        else if (keyword == "ELSE" && depth == 0) skip = 0;
        continue;
      }
      if (keyword.size() == 1 && keyword[0] >= 'A' && keyword[0] <= 'J') {
        vars[keyword[0] - 'A'] = Eval(params[0]);
      } else if (keyword == "IF") {
        const double a = Eval(params[0]).num, b = Eval(params[2]).num;
        const std::string_view op = params[1];
        const bool r = op == "<" ? a < b : op == ">" ? a > b : a == b;
        if (!r) { skip = 1; depth = 0; }
      } else if (keyword == "ELSE") {
        skip = 1; depth = 0;
      } else if (keyword == "ENDIF" || keyword == "BEGIN") {
      } else if (keyword == "CHANGE") {
        hp = static_cast<int>(Eval(params[2]).num);
      } else if (keyword == "ADDLISTITEM") {
        list.push_back({Eval(params[0]).str, static_cast<int>(Eval(params[1]).num)});
      } else if (keyword == "END") {
        return 0;
      } else {
        return 1;
      }
    }
    return 2;
  }

  Value vars[10];
  int hp = 0;
  std::vector<std::pair<std::string, int>> list;

 private:
  static std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
  }

  Value Eval(std::string_view t) {
    Value v;
    char op = '+';
    for (size_t i = 0; i < t.size();) {
      const char c = t[i];
      if (c >= '0' && c <= '9') {
        double n = 0;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') n = n * 10 + (t[i++] - '0');
        Combine(v, op, n);
      } else if (c == '"') {
        const size_t close = t.find('"', i + 1);
        v.text = true;
        v.str.append(t.substr(i + 1, close - i - 1));
        i = close + 1;
      } else if (c == '[') {
        const size_t close = t.rfind(']');
        const std::string_view inner = t.substr(i + 1, close - i - 1);
        if (inner.size() == 1) {
          const Value& r = vars[inner[0] - 'a'];
          if (r.text) { v.text = true; v.str += r.str; } else Combine(v, op, r.num);
        } else {  // [str X]
          const Value r = Eval(inner.substr(4));
          v.text = true;
          v.str += std::to_string(static_cast<long long>(r.num));
        }
        i = close + 1;
      } else {
        if (c == '+' || c == '-' || c == '*' || c == '/') op = c;
        ++i;
      }
    }
    return v;
  }

  static void Combine(Value& v, char op, double n) {
    const float a = static_cast<float>(v.num), b = static_cast<float>(n);
    v.num = op == '-' ? a - b : op == '*' ? a * b : op == '/' ? (b == 0 ? 0 : a / b) : a + b;
  }
};

// Seconds the minimal interpreter takes for text, one run.
double MinimalSeconds(const std::string& text) {
  MinimalInterpreter m;
  const auto t0 = std::chrono::steady_clock::now();
  const int code = m.Run(text);
  const auto t1 = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(code);
  benchmark::DoNotOptimize(m.hp);
  return std::chrono::duration<double>(t1 - t0).count();
}

// The minimal interpreter alone, for its own figure.
void BM_MinimalInterpreter(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string text = ExecutableScript(n);
  for (auto _ : state) {
    MinimalInterpreter m;
    int code = m.Run(text);
    benchmark::DoNotOptimize(code);
    if (code != 0) state.SkipWithError("the minimal interpreter failed");
  }
  state.counters["time_per_line"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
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
  const std::string text = ExecutableScript(n);
  BenchGame g;
  double seconds = 0, best = 1e9, floor = 1e9;
  for (auto _ : state) {
    Prepare(g, text);
    // As ScriptRun starts a script: from the run state's slot, which the interpreter takes
    // over for the call.
    const auto t0 = std::chrono::steady_clock::now();
    int code = RunScript(g, g.ScriptTexts[g.ScriptLevel], 0);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    seconds += s;
    best = std::min(best, s);
    benchmark::DoNotOptimize(code);
    if (code != 0) state.SkipWithError("the script failed");
    // The floor is run beside every run, so that the machine's load weighs on both alike.
    state.PauseTiming();
    floor = std::min(floor, MinimalSeconds(text));
    state.ResumeTiming();
  }
  state.counters["lines"] = n;
  // How many times the minimal interpreter's time a line takes (the goal: at most 3), the
  // best run of each; and the mean run against the floor's best, which load makes noisier.
  state.counters["x_minimal"] = best / floor;
  state.counters["x_minimal_mean"] = seconds / static_cast<double>(state.iterations()) / floor;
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
BENCHMARK(BM_ExecuteScript)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MinimalInterpreter)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResumeScript)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResumeEveryLine)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
