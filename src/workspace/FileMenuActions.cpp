// The entries of the "Datei" menus.
#include "workspace/FileMenuActions.h"

#include <QAction>
#include <QMenu>

#include "session/Editor.h"
#include "session/EditorState.h"
#include "workspace/ModeSwitch.h"
#include "workspace/NewGameMenu.h"
#include "workspace/OpenGameFolder.h"
#include "workspace/RecentGameMenu.h"

// Ties the entries of a "Datei" menu to the session's functions, with the window as context
// object, so the connections end with it. The folder, new game and recent entries may be null and
// are then skipped; the save, mode and quit entries must exist.
void ConnectFileMenu(Editor& e, QWidget* window, const FileMenu& f, EditorWindow w) {
  QObject::connect(f.saveEntry, &QAction::triggered, window, [&e] { SaveMenu(e); });
  if (f.openFolderEntry)
    QObject::connect(f.openFolderEntry, &QAction::triggered, window,
                     [&e, window, w] { OnOpenFolderChosen(e, window, w); });
  if (f.newGameEntry)
    QObject::connect(f.newGameEntry, &QAction::triggered, window,
                     [&e, window, w] { OnNewGameChosen(e, window, w); });
  if (f.recentMenu)
    QObject::connect(f.recentMenu, &QMenu::aboutToShow, window,
                     [&e, recent = f.recentMenu, w] { FillRecentMenu(e, recent, w); });
  for (int m = 0; m < kModeCount; ++m) {
    QAction* a = f.modeEntries[m];
    // The check marks are set by the mode switch only (Scriptedit keeps its own on mode 4).
    QObject::connect(a, &QAction::triggered, window, [&e, m, w, a] {
      // Qt has already toggled the entry when triggered arrives, so the negation puts the old mark
      // back, and a switch stopped by a failed save leaves the marks as they were.
      a->setChecked(w == EditorWindow::Scriptedit ? m == kScriptMode : !a->isChecked());
      SwitchMode(e, m, w);
    });
  }
  QObject::connect(f.quitEntry, &QAction::triggered, window, [&e] { QuitProgram(e); });
}

