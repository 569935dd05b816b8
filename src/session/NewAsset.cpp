// Creating new assets.
#include "session/NewAsset.h"

#include <QString>

#include "gamedata/Animation.h"
#include "gamedata/AssetFiles.h"
#include "session/EditorState.h"
#include "gamedata/GameFolder.h"
#include "gamedata/SafeFile.h"
#include "gamedata/Text.h"
#include "script/Game.h"
#include "session/Dialogs.h"
#include "session/Editor.h"
#include "session/QtText.h"
#include "session/RepaintTurn.h"
#include "session/SavePrompt.h"
#include "session/ReplaceAsset.h"

namespace {

struct KindInfo {
  const char* prompt;
  const char* title;  // also the default answer
  const char* ending;
  const char* inUse;
};

const KindInfo& Info(AssetKind k) {
  static const KindInfo infos[5] = {
      {"Wie soll das neue Tileset heißen?", "Neues Tileset", ".tle",
       "Ein Tileset mit dem Namen existiert bereits!"},
      {"Wie soll die neue Karte heißen?", "Neue Karte", ".map",
       "Eine Karte mit dem Namen existiert bereits!"},
      {"Wie soll das neue Doodad Set heißen?", "Neues Doodad Set", ".doo",
       "Ein Doodad Set mit dem Namen existiert bereits!"},
      {"Wie soll die neue Event Map heißen?", "Neue Event Map", ".evn",
       "Eine Event Map mit dem Namen existiert bereits!"},
      {"Wie soll das neue Skript heißen?", "Neues Skript", ".skr",
       "Ein Skript mit dem Namen existiert bereits!"},
  };
  return infos[static_cast<int>(k)];
}

OneBasedList<std::string>& ListOf(GameData& g, AssetKind k) {
  switch (k) {
    case AssetKind::Tileset: return g.TilesetList;
    case AssetKind::Map: return g.MapList;
    case AssetKind::DoodadSet: return g.DoodadSetList;
    case AssetKind::EventMap: return g.EventMapList;
    case AssetKind::Script: break;
  }
  return g.ScriptList;
}

// "Clear" of a surface: filled with its background colour, size kept, and shown.
void ClearSurface(Surface& s) {
  s.Clear();
  s.Refresh();
}

void Fail(Editor& e, const QString& text, const QString& title) {
  e.dialogs.Message(text, title, Dialogs::Icon::Exclamation);
}

}  // namespace

std::string FindForbiddenChar(std::string_view name) {
  static constexpr char kForbidden[] = {'\\', '.', '/', ':', '*', '?', '<', '>', '|', '"'};
  for (char c : kForbidden)
    if (name.find(c) != std::string_view::npos) return std::string(1, c);
  return "";
}

std::string InitialFileBytes(AssetKind kind) {
  using namespace std::string_literals;
  switch (kind) {
    case AssetKind::Tileset: return "\x01\x00\x01\x00\x01\x00"s;
    case AssetKind::Map: return "\x01\x00\x00\x01\x00\x01\x00\x01\x00\x00\x00\x00\x00\x00\x00"s;
    case AssetKind::DoodadSet: return "\x01"s + std::string(15, '\0');
    case AssetKind::EventMap: return "\x01\x00\x00\x00\x00\x00"s;
    case AssetKind::Script: return "BEGIN\r\nEND"s;
  }
  return {};
}

void CreateNewAsset(Editor& e, AssetKind kind, const std::function<void()>& selectOption) {
  Game& g = e.game;
  const KindInfo& info = Info(kind);
  // 1. The asset being left may be saved; when its save fails it stays loaded.
  if (!AskSaveChanges(e, false)) return;
  // 2. The name.
  const QString title = QString::fromUtf8(info.title);
  auto answer = e.dialogs.Input(QString::fromUtf8(info.prompt), title, title);
  if (!answer) return;
  const std::string name = TrimSpaces(ToBytes(*answer));
  if (name.empty()) return;
  // 3. Characters that cannot stand in a file name.
  const std::string bad = FindForbiddenChar(name);
  if (!bad.empty()) {
    Fail(e, QStringLiteral("Ungültiges Zeichen: ") + ToQString(bad), QStringLiteral("Fehgeschlagen"));
    return;
  }
  // 4. Names in use: only the game folder itself counts, in any case.
  const std::string fileName = name + info.ending;
  const std::string lower = LowerCase(fileName);
  const QString inUse = QString::fromUtf8(info.inUse);
  const QString failTitle = QStringLiteral("Erstellen Fehlgeschlagen");
  if (AssetFileExists(g.GameRoot, lower)) {
    Fail(e, inUse, failTitle);
    return;
  }
  // 7. (done first, so that nothing changes when the file cannot be made)
  switch (CreateAssetFile(g.GameRoot, lower, InitialFileBytes(kind))) {
    case CreateResult::Created: break;
    case CreateResult::Exists: Fail(e, inUse, failTitle); return;
    case CreateResult::Failed:
      Fail(e, QStringLiteral("Fehler beim erstellen der Datei!"), failTitle);
      return;
  }
  // 5., 6. The new asset is the loaded one; its file is listed. The steps of the one it
  // replaces no longer apply.
  ForgetEdits(e);
  ListOf(g, kind).Add(lower);
  switch (kind) {
    case AssetKind::Tileset:
      g.Tiles.Clear();
      g.TileFrames.Clear();
      g.TilesetTerrains = TerrainSet{};
      g.TilesetName = fileName;
      g.TilesetBitmap.clear();
      g.TileWidth = g.TileHeight = 1;
      e.SelIndex = 0;
      ClearSurface(e.tilesetPicture);
      RepaintView(e);
      break;
    case AssetKind::Map:
      g.MapCells.Reset(1, 1);
      g.MapCells(1, 1) = MapCell{1, 0};
      g.MapWidth = g.MapHeight = 1;
      g.MapName = fileName;
      g.TilesetName.clear();
      g.DoodadSetName.clear();
      g.TilesetBitmap.clear();
      e.SelIndex = 0;
      ClearSurface(e.tilesetPicture);
      if (selectOption) selectOption();
      RestartAnimation(g);
      RepaintView(e);
      break;
    case AssetKind::DoodadSet:
      g.Doodads.Clear();
      g.DoodadFrames.Clear();
      g.DoodadSetName = fileName;
      g.DoodadBitmap.clear();
      e.SelIndex = 0;
      ClearSurface(e.doodadPicture);
      RepaintView(e);
      if (selectOption) {
        RefreshingGuard guard(e);
        selectOption();
      }
      break;
    case AssetKind::EventMap:
      g.EventMapName = fileName;
      g.EventMapMapName.clear();
      g.EventCells.Reset(1, 1);
      // It belongs to no map until its map is chosen: a map still loaded (the previous event
      // map's) would lend it a size its file then claims without a map to match.
      LoadMap(g, "", true);
      g.MapName.clear();
      ClearSurface(e.tilesetPicture);
      ClearSurface(e.doodadPicture);
      emit e.events.viewCleared();
      RepaintView(e);
      break;
    case AssetKind::Script:
      e.SelIndex = static_cast<Integer>(g.ScriptList.Count());
      break;
  }
  // 8.
  e.refreshPanels(false);
  e.Modified = true;
}
