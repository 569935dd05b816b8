// The script workbench's costs against the same work without it: a 100,000-line script shown
// highlighted against the plain text box, and a run to its end with the debugger attached (no
// breakpoints) against the plain executing run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <string>

#include "script/Debugger.h"
#include "script/Game.h"
#include "script/Interpreter.h"
#include "scripteditor/ScriptTextEdit.h"

namespace {

// LongScript builds one synthetic script that feeds two pairs of benchmarks. The first pair loads
// it into a new text box on each pass, plain or ScriptTextEdit; the second runs it, through
// RunScript or through ScriptDebugger. The text is built before the timed loop, while the boxes,
// the Game of the plain run and the debugger are created inside it and count towards the time.
constexpr int kLines = 100000;

std::string LongScript() {
  std::string s = "BEGIN\r\n";
  for (int i = 0; i < kLines; ++i) {
    // Four lines repeat, with an ENDIF right after each IF. As 100,000 is a multiple of 4, the
    // last round is complete and no IF stays open.
    switch (i % 4) {
      case 0: s += "A [a]+1\r\n"; break;
      case 1: s += "IF [data party,1,HP]\\>\\\"[x] \\\\ y\"\r\n"; break;
      case 2: s += "ENDIF\r\n"; break;
      default: s += "' a comment line\r\n"; break;
    }
  }
  return s + "END";
}

// QApplication keeps references to argc and argv, so they are static and live as long as it does.
QApplication& App() {
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  return app;
}

void BM_ShowPlainText(benchmark::State& state) {
  App();
  const QString text = QString::fromLatin1(LongScript());
  for (auto _ : state) {
    QPlainTextEdit box;
    box.setPlainText(text);
    benchmark::DoNotOptimize(box.document()->blockCount());
  }
}

void BM_ShowHighlightedText(benchmark::State& state) {
  App();
  const QString text = QString::fromLatin1(LongScript());
  for (auto _ : state) {
    ScriptTextEdit box;
    box.setPlainText(text);
    benchmark::DoNotOptimize(box.document()->blockCount());
  }
}

void BM_RunPlain(benchmark::State& state) {
  const std::string text = LongScript();
  for (auto _ : state) {
    Game g;
    g.ScriptLevel = 1;
    g.ScriptTexts.Clear();
    // The list was just cleared, so this text becomes entry 1, the index used for RunScript below.
    g.ScriptTexts.Add(text);
    g.ScriptStarted.Clear();
    g.ScriptStarted.Add(false);
    benchmark::DoNotOptimize(RunScript(g, g.ScriptTexts[1], 0));
  }
}

class SilentPlayer : public DebugPlayer {
 public:
  void Message(const std::string&) override {}
  std::string TextInput(const std::string&, const std::string&) override { return {}; }
  int Choose(const std::string&, const std::vector<std::string>&, bool) override { return -1; }
};

void BM_RunWithDebugger(benchmark::State& state) {
  const std::string text = LongScript();
  SilentPlayer player;
  Game source;
  for (auto _ : state) {
    // A new debugger for each pass, so none continues an earlier run; Start hands over the text
    // before Run.
    ScriptDebugger d(source, player);
    d.Start("long.skr", text);
    d.Run();
    benchmark::DoNotOptimize(d.Code());
  }
}

}  // namespace

BENCHMARK(BM_ShowPlainText)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ShowHighlightedText)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RunPlain)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RunWithDebugger)->Unit(benchmark::kMillisecond)->Iterations(5);
