// "Datei" > "Zuletzt geöffnet".
#include "workspace/RecentGameMenu.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <filesystem>

#include "gamedata/GamesHome.h"
#include "gamedata/Text.h"
#include "script/Game.h"
#include "session/Dialogs.h"
#include "session/Editor.h"
#include "session/EditorState.h"
#include "session/QtText.h"
#include "session/RecentGames.h"
#include "session/ReplaceAsset.h"
#include "workspace/GameChooser.h"
#include "workspace/OpenGameFolder.h"

namespace fs = std::filesystem;

namespace {

// A folder opened through "Spielordner öffnen…" is kept by its full path.
bool IsFolderEntry(const QString& entry) { return entry.startsWith(QLatin1Char('/')); }
// The entry goes through Qt's file name encoding, so the path holds the bytes the file system
// uses.
fs::path FolderOf(const QString& entry) { return fs::path(QFile::encodeName(entry).toStdString()); }

// Compares by the kind of entry: a name with GameName, ignoring case, and a path with GameRoot
// through fs::equivalent, so two spellings of one folder match. The error code keeps a vanished
// folder from throwing; it then counts as not open.
bool IsOpen(const Editor& e, const QString& entry) {
  if (!IsFolderEntry(entry)) return EqualsNoCase(ToBytes(entry), e.game.GameName);
  std::error_code ec;
  return !e.game.GameRoot.empty() && fs::equivalent(FolderOf(entry), e.game.GameRoot, ec);
}

// Tells the user first, then drops the entry from the settings, so the next fill of the menu no
// longer offers it.
void Gone(Editor& e, const QString& entry, const QString& text) {
  e.dialogs.Message(text, QStringLiteral("Fehler"), Dialogs::Icon::Exclamation);
  ForgetRecentGame(e.settings, entry);
}

}  // namespace

void FillRecentMenu(Editor& e, QMenu* menu, EditorWindow from) {
  menu->clear();
  const QStringList entries = RecentGames(e.settings);
  if (entries.isEmpty()) {
    menu->addAction(QStringLiteral("(keine)"))->setEnabled(false);
    return;
  }
  for (int i = 0; i < entries.size(); ++i) {
    // A copy of its own, because the handler below keeps it after entries is gone.
    const QString entry = entries[i];
    QString shown = entry;
    // Only path entries are checked here. A missing game of the games folder shows up when it is
    // chosen.
    if (IsFolderEntry(entry) && !GameFolderProblem(FolderOf(entry)).empty())
      shown += QString::fromUtf8(" (nicht mehr vorhanden)");
    // The first entry becomes "&1 name", so the key 1 picks it. The entry's text is put in last,
    // so a "%1" inside a path is not taken for a placeholder.
    QAction* a = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
    a->setObjectName(QStringLiteral("RecentGame(%1)").arg(i));
    a->setCheckable(true);
    a->setChecked(IsOpen(e, entry));
    // e is held by reference and must outlive the menu; entry and from are copied.
    QObject::connect(a, &QAction::triggered, menu, [&e, entry, from] { OpenRecentGame(e, entry, from); });
  }
}

bool OpenRecentGame(Editor& e, const QString& entry, EditorWindow from) {
  Game& g = e.game;
  // Choosing the ticked game does nothing, not even the save prompt.
  if (IsOpen(e, entry)) return true;
  if (IsFolderEntry(entry)) {
    // Checked again, as the folder may have gone since the menu was filled.
    if (!GameFolderProblem(FolderOf(entry)).empty()) {
      Gone(e, entry, QStringLiteral("Den Spielordner \"%1\" gibt es nicht mehr.").arg(entry));
      return false;
    }
    return OpenGameFolder(e, FolderOf(entry), from);
  }
  const std::string name = ToBytes(entry);
  // Games counts from 1, so 0 can stand for "not found".
  int index = 0;
  for (int i = 1; i <= g.GameCount(); ++i)
    if (EqualsNoCase(g.Games[i], name)) index = i;
  if (index == 0) {
    Gone(e, entry, QStringLiteral("Das Spiel \"%1\" gibt es nicht mehr.").arg(entry));
    return false;
  }
  // The search came first, so a missing game leaves the open one alone. The index still holds
  // afterwards, because LeaveOpenGame puts the list of games back.
  if (!LeaveOpenGame(e, from)) return false;
  OpenGame(e, index);
  return true;
}
