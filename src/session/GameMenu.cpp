// The menu "Spiel" of the editor windows.
#include "session/GameMenu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "session/Editor.h"
#include "session/WebExportMenu.h"

// Builds the play and export menu. The two play entries only emit signals on e.events, so starting
// the game is left to whoever is connected, while the export entry calls ExportWebGame directly
// with the window. All three connections end when window is destroyed, but their lambdas hold e by
// reference, so the session must outlive the window.
GameMenu BuildGameMenu(Editor& e, QMenuBar* bar, QWidget* window) {
  GameMenu m;
  m.menu = bar->addMenu(QStringLiteral("Spiel"));
  m.menu->setObjectName("SpielMnu");
  m.playEntry = m.menu->addAction(QStringLiteral("Spielen"));
  m.playEntry->setObjectName("playmnu");
  m.playEntry->setShortcut(QKeySequence(Qt::Key_F12));
  QObject::connect(m.playEntry, &QAction::triggered, window, [&e] { emit e.events.playRequested(); });
  m.playWithStartMenuEntry = m.menu->addAction(QStringLiteral("Spielen mit Startmenü"));
  m.playWithStartMenuEntry->setObjectName("playstartmnu");
  QObject::connect(m.playWithStartMenuEntry, &QAction::triggered, window,
                   [&e] { emit e.events.playWithStartMenuRequested(); });
  m.menu->addSeparator();
  m.webExportEntry = m.menu->addAction(QStringLiteral("Als Webspiel exportieren…"));
  m.webExportEntry->setObjectName("webexportmnu");
  QObject::connect(m.webExportEntry, &QAction::triggered, window, [&e, window] { ExportWebGame(e, window); });
  return m;
}
