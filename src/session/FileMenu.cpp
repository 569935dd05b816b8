// The "Datei" menu of the editor windows.
#include "session/FileMenu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include "session/EditorState.h"

namespace {

// Builds the file menu of an editor window and maps modes to windows and captions. BuildFileMenu
// creates and names the entries and hands back their pointers, which the caller uses to connect
// them. The window kind decides the caption table, the save entry's object name, whether a load
// entry exists and whether a mode starts ticked. Both tables are indexed by mode number, 0 to 6.
const char* const kMaineditCaptions[7] = {"Map-Editor",    "Tileset-Editor", "Doodad-Editor",
                                          "Event-Editor",  "Script-Editor",  "Charakter-Editor",
                                          "Item-Editor"};
// Differs from the table above only at index 1: "Tile-Editor" instead of "Tileset-Editor".
const char* const kOtherCaptions[7] = {"Map-Editor",   "Tile-Editor",   "Doodad-Editor",
                                       "Event-Editor", "Script-Editor", "Charakter-Editor",
                                       "Item-Editor"};

}  // namespace

// Modes 0 to 3, and any number outside the known modes, fall through to Mainedit.
EditorWindow WindowOfMode(int mode) {
  if (mode == kScriptMode) return EditorWindow::Scriptedit;
  if (mode == kCharacterMode || mode == kItemMode) return EditorWindow::Blaedit;
  return EditorWindow::Mainedit;
}

QString ModeCaption(EditorWindow w, int m) {
  // Mode -1 or 7 gives an empty string instead of reading outside the tables.
  if (m < 0 || m >= kModeCount) return {};
  return QString::fromUtf8(w == EditorWindow::Mainedit ? kMaineditCaptions[m] : kOtherCaptions[m]);
}

FileMenu BuildFileMenu(QMenu* menu, EditorWindow w) {
  FileMenu f;
  f.menu = menu;
  menu->setObjectName("DateiMnu");
  f.newEntry = menu->addAction(QStringLiteral("Neu"));
  f.newEntry->setObjectName("NewMnu");
  // For the other windows loadEntry stays null, so test it before use.
  if (w == EditorWindow::Blaedit) {
    f.loadEntry = menu->addAction(QStringLiteral("Laden"));
    f.loadEntry->setObjectName("ladmnu");
  }
  f.saveEntry = menu->addAction(QStringLiteral("Speichern"));
  f.saveEntry->setObjectName(w == EditorWindow::Mainedit ? "SaveMnu" : "savmnu");
  f.saveEntry->setShortcut(QKeySequence::Save);
  f.modeMenu = menu->addMenu(QStringLiteral("Modus"));
  f.modeMenu->setObjectName("ModusMnu");
  for (int m = 0; m < kModeCount; ++m) {
    QAction* a = f.modeMenu->addAction(ModeCaption(w, m));
    a->setObjectName(QStringLiteral("MnuMode(%1)").arg(m));
    // No action group ties these entries together, so ticking one does not untick the others.
    a->setCheckable(true);
    f.modeEntries[m] = a;
  }
  if (w == EditorWindow::Scriptedit) f.modeEntries[kScriptMode]->setChecked(true);
  menu->addSeparator();
  f.quitEntry = menu->addAction(QStringLiteral("Beenden"));
  f.quitEntry->setObjectName("quitmnu");
  // The entries of the editor's own come after the designed ones.
  menu->addSeparator();
  f.openFolderEntry = menu->addAction(QString::fromUtf8("Spielordner öffnen…"));
  f.openFolderEntry->setObjectName("OpenFolderMnu");
  f.newGameEntry = menu->addAction(QString::fromUtf8("Neues Spiel…"));
  f.newGameEntry->setObjectName("NewGameMnu");
  f.recentMenu = menu->addMenu(QStringLiteral("Zuletzt geöffnet"));
  f.recentMenu->setObjectName("RecentMnu");
  return f;
}
