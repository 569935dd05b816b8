// zarvenia-editor: creates the shared state and starts with the splash window, or with the game
// given on the command line.
#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include "app/CommandLine.h"
#include "app/EditorStart.h"
#include "app/Workspace.h"
#include "gamedata/GamesHome.h"
#include "script/Game.h"
#include "session/Editor.h"
#include "session/QtDialogs.h"
#include "session/WindowGeometry.h"
#include "workspace/Mainedit.h"

int main(int argc, char** argv) {
  // --help and --version answer on the terminal, with no display needed.
  const CommandLine command = ReadCommandLine(argc, argv);
  if (const int code = AnswerCommandLine(command, "zarvenia-editor"); code >= 0) return code;

  QApplication app(argc, argv);
  app.setApplicationName(QStringLiteral("Zarvenia Editor"));
  app.setDesktopFileName(QStringLiteral("org.zarvenia.Editor"));
  // The program ends through its own windows ("Beenden", closing one of them), after the save
  // question; hiding windows on a mode switch must not end it.
  app.setQuitOnLastWindowClosed(false);

  Game game;
  game.ProgramDir = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
  // An installed program cannot write beside itself: the games are the user's own then.
  const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  const GamesHome home = FindGamesHome(game.ProgramDir, std::filesystem::path(QFile::encodeName(data).toStdString()) / "games");
  if (!home.beside) game.GamesDir = home.folder;
  QtDialogs dialogs;
  Editor editor(game, dialogs);
  // exit() leaves the event loop without closing the windows again, so the save question of
  // the window that ended the program is the only one asked.
  QObject::connect(&editor.events, &EditorEvents::endRequested, [] { QCoreApplication::exit(0); });

  // Mainedit opens as large and where the user left it the last time; the store also keeps the
  // games opened last.
  QSettings store(QStringLiteral("Zarvenia"), QStringLiteral("Zarvenia Editor"));
  editor.settings = &store;
  Workspace windows(editor);
  RestoreWindowPlace(windows.mainedit.get(), store, QStringLiteral("Mainedit"));
  if (!StartEditor(editor, windows, command.path)) return 1;
  const int code = app.exec();
  if (!game.GameName.empty())  // Mainedit was shown
    RememberWindowPlace(windows.mainedit.get(), store, QStringLiteral("Mainedit"));
  return code;
}
