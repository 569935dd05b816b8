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

void ConnectFileMenu(Editor& e, QWidget* window, const FileMenu& f, EditorWindow w) {
  QObject::connect(f.SaveMnu, &QAction::triggered, window, [&e] { SaveMenu(e); });
  if (f.OpenFolderMnu)
    QObject::connect(f.OpenFolderMnu, &QAction::triggered, window,
                     [&e, window, w] { OpenFolderMnu_Click(e, window, w); });
  if (f.NewGameMnu)
    QObject::connect(f.NewGameMnu, &QAction::triggered, window,
                     [&e, window, w] { NewGameMnu_Click(e, window, w); });
  if (f.RecentMenu)
    QObject::connect(f.RecentMenu, &QMenu::aboutToShow, window,
                     [&e, recent = f.RecentMenu, w] { FillRecentMenu(e, recent, w); });
  for (int m = 0; m < kModeCount; ++m) {
    QAction* a = f.MnuMode[m];
    // The check marks are set by the mode switch only (Scriptedit keeps its own on mode 4).
    QObject::connect(a, &QAction::triggered, window, [&e, m, w, a] {
      a->setChecked(w == EditorWindow::Scriptedit ? m == kScriptMode : !a->isChecked());
      SwitchMode(e, m, w);
    });
  }
  QObject::connect(f.quitmnu, &QAction::triggered, window, [&e] { QuitProgram(e); });
}

