// The menu "Spiel" of the editor windows.
#include "session/GameMenu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "session/Editor.h"
#include "session/WebExportMenu.h"

GameMenu BuildGameMenu(Editor& e, QMenuBar* bar, QWidget* window) {
  GameMenu m;
  m.menu = bar->addMenu(QStringLiteral("Spiel"));
  m.menu->setObjectName("SpielMnu");
  m.playmnu = m.menu->addAction(QStringLiteral("Spielen"));
  m.playmnu->setObjectName("playmnu");
  m.playmnu->setShortcut(QKeySequence(Qt::Key_F12));
  QObject::connect(m.playmnu, &QAction::triggered, window, [&e] { emit e.events.playRequested(); });
  m.playWithStartMenu = m.menu->addAction(QStringLiteral("Spielen mit Startmenü"));
  m.playWithStartMenu->setObjectName("playstartmnu");
  QObject::connect(m.playWithStartMenu, &QAction::triggered, window,
                   [&e] { emit e.events.playWithStartMenuRequested(); });
  m.menu->addSeparator();
  m.webexportmnu = m.menu->addAction(QStringLiteral("Als Webspiel exportieren…"));
  m.webexportmnu->setObjectName("webexportmnu");
  QObject::connect(m.webexportmnu, &QAction::triggered, window, [&e, window] { ExportWebGame(e, window); });
  return m;
}
