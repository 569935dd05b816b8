// The menu "Ansicht" of the editor windows.
#include "session/ViewMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

// Appends a menu with one checkable entry, ticked before the caller receives it and can connect a
// handler. The menu bar owns the menu; the returned struct only points to it.
ViewMenu BuildViewMenu(QMenuBar* bar) {
  ViewMenu m;
  m.menu = bar->addMenu(QStringLiteral("Ansicht"));
  m.menu->setObjectName("AnsichtMnu");
  m.animationEntry = m.menu->addAction(QStringLiteral("Animation"));
  m.animationEntry->setObjectName("AniMnu");
  m.animationEntry->setCheckable(true);
  m.animationEntry->setChecked(true);
  return m;
}
