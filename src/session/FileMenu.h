// The "Datei" menu of the three editor windows, with the mode menu MnuMode(0..6).
#pragma once
#include <QString>

class QAction;
class QMenu;

enum class EditorWindow { Mainedit, Scriptedit, Blaedit };

// The window that shows mode m: Mainedit the map, tileset, doodad and event modes, Scriptedit
// the scripts, Blaedit the characters and items.
EditorWindow WindowOfMode(int mode);

// Caption of mode m in the mode menu of window w.
QString ModeCaption(EditorWindow w, int m);

// The entries of an editor window's "Datei" menu.
struct FileMenu {
  QMenu* menu = nullptr;
  QAction* newEntry = nullptr;   // NewMnu: "Neu"
  QAction* loadEntry = nullptr;  // ladmnu: "Laden", Blaedit only
  QAction* saveEntry = nullptr;  // SaveMnu in Mainedit, savmnu in the others: "Speichern"
  QMenu* modeMenu = nullptr;     // ModusMnu: "Modus"
  QAction* modeEntries[7] = {};  // MnuMode(0..6)
  QAction* openFolderEntry = nullptr;  // OpenFolderMnu: "Spielordner öffnen…", a game folder kept anywhere
  QAction* newGameEntry = nullptr;  // NewGameMnu: "Neues Spiel…", a game folder made from the sample's art
  QMenu* recentMenu = nullptr;  // RecentMnu: "Zuletzt geöffnet", the games opened last, filled when shown
  QAction* quitEntry = nullptr;  // quitmnu: "Beenden"
};
// Builds the "Datei" menu of an editor window into menu: "Neu" (no action), for Blaedit
// "Laden", "Speichern" (Ctrl+S), "Modus" with MnuMode(0..6), a separator and "Beenden"; then,
// behind another separator, "Spielordner öffnen…", "Neues Spiel…" and "Zuletzt geöffnet". Scriptedit's "Script-Editor" starts ticked.
// The entries do nothing until the workspace connects them.
FileMenu BuildFileMenu(QMenu* menu, EditorWindow w);
