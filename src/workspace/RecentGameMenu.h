// "Datei" > "Zuletzt geöffnet": the games opened last, and opening one of them.
#pragma once
#include <string>

#include "session/FileMenu.h"

struct Editor;
class QMenu;

// Fills the menu with the games opened last, newest first; the game open now is ticked. An
// empty list shows one disabled entry.
void FillRecentMenu(Editor& e, QMenu* menu, EditorWindow from);
// Opens another game in place of the one open now: the save prompt of the current mode first
// (false when it kept the work), then the new game in map mode. A game no longer among the
// games is reported and forgotten.
bool OpenRecentGame(Editor& e, const std::string& name, EditorWindow from);
