// The test run core and its closing lines.
#include "script/TestRun.h"

#include <limits>
#include <utility>

#include "script/Game.h"
#include "script/CommandSupport.h"
#include "script/Interpreter.h"
#include "script/ScriptRun.h"
#include "script/ScriptText.h"

std::string ClosingLine(int code) {
  switch (code) {
    case 0: return "Script erfolgreich ausgef\xFChrt!";
    case 1: return "Das Script hat keinen Anfang. BEGIN Befehl fehlt";
    case 2: return "Das Script hat kein Ende. END Befehl fehlt";
    case 3: return "Map nicht gefunden.";
    case 4: return "Fehler beim Laden der Map.";
    case 5: return "Fehler beim Laden der Event Map.";
    case 6: return "Event Map nicht gefunden.";
    case 7: return "TileMap nicht gefunden.";
    case 8: return "Fehler beim Laden der Tilemap.";
    case 9: return "DoodadMap nicht gefunden.";
    case 10: return "Fehler beim Laden der DoodadMap.";
    case 11: return "Unbekannter Befehl!";
    case 12: return "Charakter nicht gefunden!";
    case 13: return "Unbekannter Parameter!";
    case 14: return "Zielkoordinaten liegen au\xDF" "erhalb des Spielfelds!";
    case 15: return "Nicht genug Parameter!";
    case 16: return "NPC nicht gefunden!";
    case 17: return "Fehler beim erstellen einer Tempor\xE4ren Datei!";
    case 18: return "Fightmode nicht an!";
    case 19: return "Fehler beim laden der Tempor\xE4ren Datei!";
    case 20: return "Kein Item User ausgew\xE4hlt!";
    case 21: return "Keine auswahl m\xF6glich!";
    case 22: return "Typen unvergleichbar!";
    case 23: return "Enemy nicht gefunden!";
    case 24: return "Item nicht gefunden!";
    case 25: return "Enemy's bekommen keine EP's!";
    default: return "Unbekannte Fehlermeldung (" + std::to_string(code) + ")";
  }
}

namespace {
// Notes the line each sentence comes from while the describing run says it.
class SourceRecorder : public RunObserver {
 public:
  int line = 0;
  std::string called;
  bool BeforeLine(Game& g, int l, const CommandLine& cl) override {
    line = l;
    called.clear();
    // The name as the executing run would call it; evaluating only reads.
    if (cl.Keyword == "RUNSCRIPT" && cl.Count() >= 1) called = cmd::EvalText(g, cl.Param(1));
    return false;
  }
  void AfterLine(Game&, int, const CommandLine&, int) override {}
};
}  // namespace

int TestRunScript(Game& g, std::string_view text, const std::function<void()>& clearLog,
                  std::vector<SentenceSource>* sources, int* stopLine) {
  if (clearLog) clearLog();
  ScriptRun run(g);
  run.Describing = true;
  run.Start({}, std::string(text));
  // The closing line of the run, where the run stopped.
  auto close = [&] {
    const int code = run.Code();
    if (stopLine) *stopLine = code == 1 ? FirstCommandLineNumber(text) : run.CurrentLine();
    if (g.AddItem) g.AddItem(ClosingLine(code));
    return code;
  };
  // A describing run never waits and calls nothing, so one step with no limit describes it all.
  if (!sources) {
    run.Step(std::numeric_limits<int>::max());
    return close();
  }
  sources->clear();
  SourceRecorder recorder;
  RunObserver* const observer = std::exchange(g.Observer, &recorder);
  auto sink = g.AddItem;
  g.AddItem = [&](const std::string& sentence) {
    sources->push_back({recorder.line, recorder.called});
    if (sink) sink(sentence);
  };
  run.Step(std::numeric_limits<int>::max());
  g.AddItem = sink;
  g.Observer = observer;
  // The frame's own errors (no BEGIN, no END) belong to no single line.
  sources->push_back({run.Code() > 2 ? recorder.line : 0, {}});
  return close();
}
