// Starting the editor.
#include "app/EditorStart.h"

#include "app/Workspace.h"
#include "gamedata/GameFolder.h"
#include "script/Game.h"
#include "session/Editor.h"
#include "workspace/OpenGameFolder.h"
#include "workspace/Splash.h"

bool StartEditor(Editor& e, Workspace& windows, const std::filesystem::path& game) {
  if (!game.empty()) {
    // The chooser's games stay known for "Zuletzt geöffnet".
    FindGames(e.game);
    e.Zoom = 1;
    e.game.CoordScale = 1;
    if (OpenGameFolder(e, game, EditorWindow::Mainedit)) return true;
  }
  return windows.splash->Start();
}
