// AskSaveChanges.
#include "session/SavePrompt.h"

#include <QString>

#include "gamedata/AssetFiles.h"
#include "session/EditorState.h"
#include "gamedata/ScriptLibrary.h"
#include "script/Game.h"
#include "session/Dialogs.h"
#include "session/Editor.h"

namespace {

struct SaveCase {
  const char* question;
  bool (*save)(Editor&);
  const char* failure;  // nullptr: no message of its own
};

bool SaveSelectedScript(Editor& e) { return SaveScript(e.game, e.SelIndex); }

// Whether the current mode has something to save.
bool HasAsset(const Editor& e) {
  const Game& g = e.game;
  switch (e.EditMode) {
    case kMapMode: return !g.MapName.empty();
    case kTilesetMode: return !g.TilesetName.empty();
    case kDoodadMode: return !g.DoodadSetName.empty();
    case kEventMode: return !g.EventMapName.empty();
    case kScriptMode: return e.SelIndex > 0 && e.SelIndex <= g.ScriptCount();
    case kCharacterMode:
    case kItemMode: return true;
  }
  return false;
}

const SaveCase* CaseFor(int mode) {
  static const SaveCase cases[kModeCount] = {
      {"Wollen sie die Map abspeichern?", [](Editor& e) { return SaveMap(e.game); },
       "Fehler beim speichern der Map!"},
      {"Wollen sie das Tileset abspeichern?", [](Editor& e) { return SaveTileset(e.game); },
       "Fehler beim speichern des TileSet!"},
      {"Wollen sie das Doodadset abspeichern?", [](Editor& e) { return SaveDoodadSet(e.game); },
       "Fehler beim speichern des Doodad Set!"},
      {"Wollen sie die Events abspeichern?", [](Editor& e) { return SaveEventMap(e.game); },
       "Fehler beim speichern der Events!"},
      // The script's own failure message: a failed write must not pass in silence.
      {"Wollen sie das Skript abspeichern?", SaveSelectedScript,
       "Fehler beim speichern des Skripts!"},
      {"Wollen sie die Charakter abspeichern?", [](Editor& e) { return SaveCharacters(e.game); },
       "Fehler beim abspeichern der Charakter"},
      {"Wollen sie die Items abspeichern?", [](Editor& e) { return SaveItems(e.game); },
       "Fehler beim abspeichern der Items"},
  };
  if (mode < 0 || mode >= kModeCount) return nullptr;
  return &cases[mode];
}

}  // namespace

bool AskSaveChanges(Editor& e, bool force) {
  Game& g = e.game;
  if (!force && !e.Modified) return true;
  const SaveCase* c = CaseFor(e.EditMode);
  if (!c || !HasAsset(e)) return true;
  if (!e.dialogs.AskYesNo(QString::fromUtf8(c->question), QStringLiteral("Speichern?"),
                          Dialogs::Icon::Question)) {
    // No: nothing is saved. A script's edits are dropped by reading its file again.
    if (e.EditMode == kScriptMode) DiscardScriptChanges(g, e.SelIndex);
    return true;
  }
  if (c->save(e)) {
    e.Modified = false;
    return true;
  }
  // The asset stays in memory and still counts as changed, so the work is not lost. The
  // system's reason follows the message, so that the user can do something about it.
  QString text = QString::fromUtf8(c->failure);
  if (!g.SaveError.empty()) text += QStringLiteral("\n\n") + QString::fromLocal8Bit(g.SaveError);
  e.dialogs.Message(text, QStringLiteral("Fehler"), Dialogs::Icon::Exclamation);
  return false;
}
