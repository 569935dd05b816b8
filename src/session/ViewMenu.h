// The menu "Ansicht" that Mainedit and Blaedit carry: it opens with "Animation", ticked at start;
// Mainedit adds its own entries behind it.
#pragma once

class QAction;
class QMenu;
class QMenuBar;

struct ViewMenu {
  QMenu* menu = nullptr;              // AnsichtMnu: "Ansicht"
  QAction* animationEntry = nullptr;  // AniMnu: "Animation"
};

// Adds "Ansicht" to the menu bar. The entry does nothing until the window connects it.
ViewMenu BuildViewMenu(QMenuBar* bar);
