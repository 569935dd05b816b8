// The test run core and its closing lines.
#include "script/TestRun.h"

#include "script/Game.h"
#include "script/Interpreter.h"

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

int TestRunScript(Game& g, std::string_view text, const std::function<void()>& clearLog) {
  if (clearLog) clearLog();
  g.ScriptLevel = 1;
  g.ScriptTexts.Clear();
  g.ScriptTexts.Add(std::string(text));
  g.ScriptStarted.Clear();
  g.ScriptStarted.Add(false);
  const int code = RunScript(g, g.ScriptTexts[1], -1);
  if (g.AddItem) g.AddItem(ClosingLine(code));
  return code;
}
