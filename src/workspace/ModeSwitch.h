// The seven editor modes: the mode switch, "Speichern" and ending the program from an editor
// window.
#pragma once
#include "session/FileMenu.h"

struct Editor;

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
