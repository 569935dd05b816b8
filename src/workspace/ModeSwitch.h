// The seven editor modes: the mode menus of the three windows, the mode switch, "Speichern"
// and ending the program from an editor window.
#pragma once
#include <QString>

struct Editor;
class QAction;
class QMenu;
class QWidget;

enum class EditorWindow { Mainedit, Scriptedit, Blaedit };

// Caption of mode m in the mode menu of window w.
QString ModeCaption(EditorWindow w, int m);
// Builds the "Datei" menu of an editor window: "Neu" (no action), for Blaedit "Laden",
// "Speichern", "Modus" with MnuMode(0..6), a separator and "Beenden". Fills the pointers.
struct FileMenu {
  QMenu* menu = nullptr;
  QAction* NewMnu = nullptr;
  QAction* ladmnu = nullptr;  // Blaedit only
  QAction* SaveMnu = nullptr;  // object name "SaveMnu" in Mainedit, "savmnu" in the others
  QMenu* ModeMenu = nullptr;
  QAction* MnuMode[7] = {};
  QAction* quitmnu = nullptr;
};
FileMenu BuildFileMenu(Editor& e, QWidget* window, QMenu* menu, EditorWindow w);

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
QWidget* WindowOf(Editor& e, EditorWindow w);
