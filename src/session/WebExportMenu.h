// "Spiel" > "Als Webspiel exportieren…": the game as saved, written as a web game into a folder
// the user chooses.
#pragma once

struct Editor;
class QWidget;

// Asks to save unsaved changes first (as "Spielen" does), then for the folder (through the
// editor's file dialogs, else the system's over window), exports and tells how it went.
void ExportWebGame(Editor& e, QWidget* window);
