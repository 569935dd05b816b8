// The seven editor modes: the mode menus of the three windows, the mode switch, "Speichern"
// and ending the program from an editor window.
#pragma once
#include "session/FileMenu.h"

struct Editor;
class QWidget;

// Connects the entries of an editor window's "Datei" menu: "Speichern" to SaveMenu, MnuMode(m)
// to the mode switch (the check marks are the switch's to set; Scriptedit keeps its own on
// "Script-Editor"), "Beenden" to QuitProgram.
void ConnectFileMenu(Editor& e, QWidget* window, const FileMenu& f, EditorWindow w);

// The Click of MnuMode(m) in window from. Returns false when the save prompt's save failed;
// the switch is then not carried out, so the unsaved work stays.
bool SwitchMode(Editor& e, int m, EditorWindow from);
// "Speichern": the forced save question.
void SaveMenu(Editor& e);
// "Beenden" and closing an editor window: the forced save question, then the program ends.
// A save that fails keeps the program open (the question comes again on the next attempt,
// and answering No ends it). Returns true when the program is ending.
bool QuitProgram(Editor& e);
// Shows window `to`, hiding window `from` when it is another one.
void ShowEditorWindow(Editor& e, EditorWindow to, EditorWindow from);
