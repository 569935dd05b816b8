// zarvenia-editor: creates the shared state and starts with the splash window.
#include <QApplication>
#include <QFile>
#include <QSettings>

#include "app/Workspace.h"
#include "script/Game.h"
#include "session/Editor.h"
#include "session/QtDialogs.h"
#include "session/WindowGeometry.h"
#include "workspace/Mainedit.h"
#include "workspace/Splash.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setApplicationName(QStringLiteral("Zarvenia Editor"));
  // The program ends through its own windows ("Beenden", closing one of them), after the save
  // question; hiding windows on a mode switch must not end it.
  app.setQuitOnLastWindowClosed(false);

  Game game;
  game.ProgramDir = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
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
  if (!windows.splash->Start()) return 1;
  const int code = app.exec();
  if (!game.GameName.empty())  // Mainedit was shown
    RememberWindowPlace(windows.mainedit.get(), store, QStringLiteral("Mainedit"));
  return code;
}
