// "Datei" > "Neues Spiel…": a new game folder made from the sample's art, opened at once.
#pragma once
#include "session/FileMenu.h"

struct Editor;
class QWidget;

// Asks for the game's name (an input box) and its place (a folder chooser, starting in the
// games folder), makes the game and opens it as "Spielordner öffnen…" does. A name or place
// that cannot be used is refused with the reason, and nothing is written.
void OnNewGameChosen(Editor& e, QWidget* window, EditorWindow from);
