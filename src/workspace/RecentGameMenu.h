// "Datei" > "Zuletzt geöffnet": the games opened last, and opening one of them.
#pragma once
#include <QString>

#include "session/FileMenu.h"

struct Editor;
class QMenu;

// Fills the menu with the games opened last, newest first: a game of the games folder by its
// name, a folder kept elsewhere by its path ("nicht mehr vorhanden" once it is gone). The game
// open now is ticked. An empty list shows one disabled entry.
void FillRecentMenu(Editor& e, QMenu* menu, EditorWindow from);
// Opens another game in place of the one open now: the save prompt of the current mode first
// (false when it kept the work), then the new game in map mode. A game that is no longer there
// is reported and forgotten.
bool OpenRecentGame(Editor& e, const QString& entry, EditorWindow from);
