// AskSaveChanges.
#include "session/SavePrompt.h"

#include <QString>

#include "gamedata/AssetFiles.h"
#include "gamedata/EditorState.h"
#include "gamedata/ScriptLibrary.h"
#include "script/Game.h"
#include "session/Dialogs.h"
#include "session/Editor.h"

namespace {

struct SaveCase {
  const char* question;
  bool (*save)(Game&);
  const char* failure;  // nullptr: no message of its own
};

bool SaveSelectedScript(Game& g) { return SaveScript(g, g.SelIndex); }

// Whether the current mode has something to save.
bool HasAsset(const Game& g) {
  switch (g.EditMode) {
    case kMapMode: return !g.MapName.empty();
    case kTilesetMode: return !g.TilesetName.empty();
    case kDoodadMode: return !g.DoodadSetName.empty();
    case kEventMode: return !g.EventMapName.empty();
    case kScriptMode: return g.SelIndex > 0 && g.SelIndex <= g.ScriptCount();
    case kCharacterMode:
    case kItemMode: return true;
  }
  return false;
}

const SaveCase* CaseFor(int mode) {
  static const SaveCase cases[kModeCount] = {
      {"Wollen sie die Map abspeichern?", [](Game& g) { return SaveMap(g); },
       "Fehler beim speichern der Map!"},
      {"Wollen sie das Tileset abspeichern?", [](Game& g) { return SaveTileset(g); },
       "Fehler beim speichern des TileSet!"},
      {"Wollen sie das Doodadset abspeichern?", [](Game& g) { return SaveDoodadSet(g); },
       "Fehler beim speichern des Doodad Set!"},
      {"Wollen sie die Events abspeichern?", [](Game& g) { return SaveEventMap(g); },
       "Fehler beim speichern der Events!"},
      // The script's own failure message: a failed write must not pass in silence.
      {"Wollen sie das Skript abspeichern?", SaveSelectedScript,
       "Fehler beim speichern des Skripts!"},
      {"Wollen sie die Charakter abspeichern?", [](Game& g) { return SaveCharacters(g); },
       "Fehler beim abspeichern der Charakter"},
      {"Wollen sie die Items abspeichern?", [](Game& g) { return SaveItems(g); },
       "Fehler beim abspeichern der Items"},
  };
  if (mode < 0 || mode >= kModeCount) return nullptr;
  return &cases[mode];
}

}  // namespace

bool AskSaveChanges(Editor& e, bool force) {
  Game& g = e.game;
  if (!force && !g.Modified) return true;
  const SaveCase* c = CaseFor(g.EditMode);
  if (!c || !HasAsset(g)) return true;
  if (!e.dialogs.AskYesNo(QString::fromUtf8(c->question), QStringLiteral("Speichern?"),
                          Dialogs::Icon::Question)) {
    // No: nothing is saved. A script's edits are dropped by reading its file again.
    if (g.EditMode == kScriptMode) DiscardScriptChanges(g, g.SelIndex);
    return true;
  }
  if (c->save(g)) {
    g.Modified = false;
    return true;
  }
  // The asset stays in memory and still counts as changed, so the work is not lost. The
  // system's reason follows the message, so that the user can do something about it.
  QString text = QString::fromUtf8(c->failure);
  if (!g.SaveError.empty()) text += QStringLiteral("\n\n") + QString::fromLocal8Bit(g.SaveError);
  e.dialogs.Message(text, QStringLiteral("Fehler"), Dialogs::Icon::Exclamation);
  return false;
}
