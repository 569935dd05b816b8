// The "Datei" menu of the editor windows.
#include "session/FileMenu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include "session/EditorState.h"

namespace {

const char* const kMaineditCaptions[7] = {"Map-Editor",    "Tileset-Editor", "Doodad-Editor",
                                          "Event-Editor",  "Script-Editor",  "Charakter-Editor",
                                          "Item-Editor"};
const char* const kOtherCaptions[7] = {"Map-Editor",   "Tile-Editor",   "Doodad-Editor",
                                       "Event-Editor", "Script-Editor", "Charakter-Editor",
                                       "Item-Editor"};

}  // namespace

EditorWindow WindowOfMode(int mode) {
  if (mode == kScriptMode) return EditorWindow::Scriptedit;
  if (mode == kCharacterMode || mode == kItemMode) return EditorWindow::Blaedit;
  return EditorWindow::Mainedit;
}

QString ModeCaption(EditorWindow w, int m) {
  if (m < 0 || m >= kModeCount) return {};
  return QString::fromUtf8(w == EditorWindow::Mainedit ? kMaineditCaptions[m] : kOtherCaptions[m]);
}

FileMenu BuildFileMenu(QMenu* menu, EditorWindow w) {
  FileMenu f;
  f.menu = menu;
  menu->setObjectName("DateiMnu");
  f.NewMnu = menu->addAction(QStringLiteral("Neu"));
  f.NewMnu->setObjectName("NewMnu");
  if (w == EditorWindow::Blaedit) {
    f.ladmnu = menu->addAction(QStringLiteral("Laden"));
    f.ladmnu->setObjectName("ladmnu");
  }
  f.SaveMnu = menu->addAction(QStringLiteral("Speichern"));
  f.SaveMnu->setObjectName(w == EditorWindow::Mainedit ? "SaveMnu" : "savmnu");
  f.SaveMnu->setShortcut(QKeySequence::Save);
  f.ModeMenu = menu->addMenu(QStringLiteral("Modus"));
  f.ModeMenu->setObjectName("ModusMnu");
  for (int m = 0; m < kModeCount; ++m) {
    QAction* a = f.ModeMenu->addAction(ModeCaption(w, m));
    a->setObjectName(QStringLiteral("MnuMode(%1)").arg(m));
    a->setCheckable(true);
    f.MnuMode[m] = a;
  }
  if (w == EditorWindow::Scriptedit) f.MnuMode[kScriptMode]->setChecked(true);
  menu->addSeparator();
  f.quitmnu = menu->addAction(QStringLiteral("Beenden"));
  f.quitmnu->setObjectName("quitmnu");
  // The entries of the editor's own come after the designed ones.
  menu->addSeparator();
  f.OpenFolderMnu = menu->addAction(QString::fromUtf8("Spielordner öffnen…"));
  f.OpenFolderMnu->setObjectName("OpenFolderMnu");
  f.NewGameMnu = menu->addAction(QString::fromUtf8("Neues Spiel…"));
  f.NewGameMnu->setObjectName("NewGameMnu");
  f.RecentMenu = menu->addMenu(QStringLiteral("Zuletzt geöffnet"));
  f.RecentMenu->setObjectName("RecentMnu");
  return f;
}
