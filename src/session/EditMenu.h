// The "Bearbeiten" menu of the editor windows: "Rückgängig" and "Wiederholen" over the session's
// edit history.
#pragma once

class QAction;
class QMenu;
class QMenuBar;
class QWidget;
struct Editor;

struct EditMenu {
  QMenu* menu = nullptr;         // BearbeitenMnu: "Bearbeiten"
  QAction* undoEntry = nullptr;  // UndoMnu: "Rückgängig" (Ctrl+Z)
  QAction* redoEntry = nullptr;  // RedoMnu: "Wiederholen" (Ctrl+Y and Ctrl+Shift+Z)
};

// Adds "Bearbeiten" to the menu bar of `window` (the caller places it after "Datei"). The entries
// are disabled while there is nothing to undo or redo and name the step they take
// ("Rückgängig: Kartengröße"); they follow every change of the history. In the window's one-line
// text boxes the two shortcuts reach the history instead of the box's own undo, since what the
// box holds is already an edit of the asset.
EditMenu BuildEditMenu(Editor& e, QMenuBar* bar, QWidget* window);

// Brings both entries of the menu into line with the history.
void UpdateEditMenu(Editor& e, const EditMenu& m);
