// Opening a game folder.
#include "workspace/OpenGameFolder.h"

#include <QFile>
#include <QWidget>
#include <memory>

#include "gamedata/Encoding.h"
#include "gamedata/GameFolder.h"
#include "gamedata/GamesHome.h"
#include "gamedata/SafeFile.h"
#include "script/Game.h"
#include "session/Dialogs.h"
#include "session/Editor.h"
#include "session/EditorState.h"
#include "session/QtFileDialogs.h"
#include "session/QtText.h"
#include "session/ReplaceAsset.h"
#include "session/RecentGames.h"
#include "workspace/ModeSwitch.h"
#include "workspace/RefreshPanels.h"

namespace fs = std::filesystem;

void EnterGame(Editor& e, const fs::path& root, const std::string& name, const QString& remembered) {
  Game& g = e.game;
  std::error_code ec;
  const fs::path full = fs::absolute(root, ec);
  g.GameRoot = ec ? root : full.lexically_normal();
  g.GamePath = FsNameToText(g.GameRoot.string());  // text, as GameName
  g.GameName = name;
  // Saves killed half-way in an earlier session leave nothing behind for good.
  RemoveStaleSaveFiles(g.GameRoot);
  RememberRecentGame(e.settings, remembered);
  // Mainedit comes up before the chooser goes.
  emit e.events.gameOpened();
  // The lists add to what they hold; the game left behind must not show its files here.
  ClearFileLists(g);
  FillFileLists(g, ".");
  RefreshPanels(e, false);
}

bool LeaveOpenGame(Editor& e, EditorWindow from) {
  Game& g = e.game;
  if (g.GameName.empty()) return true;
  // Map mode of the game open now asks about the work of the mode being left and empties the
  // assets; then nothing of the old game stays behind.
  if (!SwitchMode(e, kMapMode, from)) return false;
  const OneBasedList<std::string> games = g.Games;
  ResetGameData(g);
  g.Games = games;
  ForgetEdits(e);
  e.Modified = false;
  return true;
}

bool OpenGameFolder(Editor& e, const fs::path& folder, EditorWindow from) {
  const std::string problem = GameFolderProblem(folder);
  if (!problem.empty()) {
    e.dialogs.Message(QStringLiteral("\"%1\" kann nicht als Spiel geöffnet werden:\n%2")
                          .arg(QFile::decodeName(folder.c_str()), QString::fromUtf8(problem.c_str())),
                      QStringLiteral("Fehler"), Dialogs::Icon::Exclamation);
    return false;
  }
  std::error_code ec;
  fs::path root = fs::weakly_canonical(fs::absolute(folder, ec), ec);
  if (root.filename().empty()) root = root.parent_path();
  if (!LeaveOpenGame(e, from)) return false;
  // A game of the games folder is remembered by its name, as the chooser does; any other by
  // its path.
  const auto games = GamesFolder(e.game);
  const bool inGames = games && fs::equivalent(fs::weakly_canonical(*games, ec), root.parent_path(), ec);
  const std::string name = FsNameToText(root.filename().string());
  EnterGame(e, root, name, inGames ? ToQString(name) : QFile::decodeName(root.c_str()));
  return true;
}

void OnOpenFolderChosen(Editor& e, QWidget* window, EditorWindow from) {
  const Game& g = e.game;
  const fs::path start = g.GameRoot.empty() ? GamesFolder(g).value_or(fs::path()) : g.GameRoot.parent_path();
  QtFileDialogs platform(window);
  FileDialogs& files = e.fileDialogs ? *e.fileDialogs : platform;
  const auto chosen = files.OpenFolder(QString::fromUtf8("Spielordner öffnen"),
                                                         QFile::decodeName(start.c_str()));
  if (!chosen || chosen->isEmpty()) return;
  OpenGameFolder(e, fs::path(QFile::encodeName(*chosen).toStdString()), from);
}
