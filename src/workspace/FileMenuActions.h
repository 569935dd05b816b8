// What the entries of an editor window's "Datei" menu do.
#pragma once
#include "session/FileMenu.h"

struct Editor;
class QWidget;

// Connects the entries of an editor window's "Datei" menu: "Speichern" to SaveMenu, MnuMode(m)
// to the mode switch (the check marks are the switch's to set; Scriptedit keeps its own on
// "Script-Editor"), "Beenden" to QuitProgram, "Spielordner öffnen…", "Neues Spiel…" and "Zuletzt geöffnet"
// to opening another game.
void ConnectFileMenu(Editor& e, QWidget* window, const FileMenu& f, EditorWindow w);
