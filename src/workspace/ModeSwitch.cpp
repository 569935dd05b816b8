// The mode menus, the mode switch, "Speichern" and ending the program.
#include "workspace/ModeSwitch.h"

#include <QAction>
#include <QMenu>

#include "characters/Blaedit.h"
#include "gamedata/AssetFiles.h"
#include "gamedata/ScriptLibrary.h"
#include "mapeditor/DrawMap.h"
#include "mapeditor/Surface.h"
#include "panels/RefreshPanels.h"
#include "script/Game.h"
#include "scripteditor/Scriptedit.h"
#include "workspace/Dialogs.h"
#include "workspace/Editor.h"
#include "workspace/Mainedit.h"
#include "workspace/SavePrompt.h"
#include "workspace/WindowGeometry.h"

namespace {

const char* const kMaineditCaptions[7] = {"Map-Editor",    "Tileset-Editor", "Doodad-Editor",
                                          "Event-Editor",  "Script-Editor",  "Charakter-Editor",
                                          "Item-Editor"};
const char* const kOtherCaptions[7] = {"Map-Editor",   "Tile-Editor",   "Doodad-Editor",
                                       "Event-Editor", "Script-Editor", "Charakter-Editor",
                                       "Item-Editor"};

void Error(Editor& e, const char* text) {
  e.dialogs.Message(QString::fromUtf8(text), QStringLiteral("Fehler"), Dialogs::Icon::Exclamation);
}

void LoadItemsReporting(Editor& e) {
  if (!LoadItems(e.game)) Error(e, "Fehler beim laden der Itemdatei");
}
void LoadCharactersReporting(Editor& e) {
  if (!LoadCharacters(e.game)) Error(e, "Fehler beim laden der Charakterdatei");
}
void LoadScriptsReporting(Editor& e) {
  if (!LoadScripts(e.game)) Error(e, "Fehler beim laden der Skripts");
}

// Character or item mode: the window, its check marks, the lists, the picture source and the
// help text of step 0.
void OpenBlaedit(Editor& e, int m, EditorWindow from) {
  Game& g = e.game;
  ShowEditorWindow(e, EditorWindow::Blaedit, from);
  Blaedit* b = e.blaedit;
  if (b) {
    b->MnuMode[5]->setChecked(m == 5);
    b->MnuMode[6]->setChecked(m == 6);
  }
  if (m == 5) {
    if (from == EditorWindow::Blaedit) {
      LoadItemsReporting(e);
      LoadCharactersReporting(e);
    } else {
      LoadCharactersReporting(e);
      LoadItemsReporting(e);
    }
  } else {
    LoadItemsReporting(e);
    LoadScriptsReporting(e);
  }
  if (!b) return;
  b->LoadPicture4(m == 5 ? g.CharDoodadBitmap : g.ItemDoodadBitmap);
  b->ShowStepHelp(m);
}

}  // namespace

QString ModeCaption(EditorWindow w, int m) {
  if (m < 0 || m > 6) return {};
  return QString::fromUtf8(w == EditorWindow::Mainedit ? kMaineditCaptions[m] : kOtherCaptions[m]);
}

FileMenu BuildFileMenu(Editor& e, QWidget* window, QMenu* menu, EditorWindow w) {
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
  QObject::connect(f.SaveMnu, &QAction::triggered, window, [&e] { SaveMenu(e); });
  f.ModeMenu = menu->addMenu(QStringLiteral("Modus"));
  f.ModeMenu->setObjectName("ModusMnu");
  for (int m = 0; m < 7; ++m) {
    QAction* a = f.ModeMenu->addAction(ModeCaption(w, m));
    a->setObjectName(QStringLiteral("MnuMode(%1)").arg(m));
    a->setCheckable(true);
    // The check marks are set by the mode switch only (Scriptedit keeps its own on mode 4).
    QObject::connect(a, &QAction::triggered, window, [&e, m, w, a] {
      a->setChecked(w == EditorWindow::Scriptedit ? m == 4 : !a->isChecked());
      SwitchMode(e, m, w);
    });
    f.MnuMode[m] = a;
  }
  if (w == EditorWindow::Scriptedit) f.MnuMode[4]->setChecked(true);
  menu->addSeparator();
  f.quitmnu = menu->addAction(QStringLiteral("Beenden"));
  f.quitmnu->setObjectName("quitmnu");
  QObject::connect(f.quitmnu, &QAction::triggered, window, [&e] { QuitProgram(e); });
  return f;
}

QWidget* WindowOf(Editor& e, EditorWindow w) {
  switch (w) {
    case EditorWindow::Mainedit: return e.mainedit;
    case EditorWindow::Scriptedit: return e.scriptedit;
    case EditorWindow::Blaedit: return e.blaedit;
  }
  return nullptr;
}

void ShowEditorWindow(Editor& e, EditorWindow to, EditorWindow from) {
  QWidget* target = WindowOf(e, to);
  if (target && !target->isVisible()) {
    CenterOnScreen(target);
    target->show();
  }
  if (target) {
    target->raise();
    target->activateWindow();
  }
  if (from != to)
    if (QWidget* source = WindowOf(e, from)) source->hide();
}

bool SwitchMode(Editor& e, int m, EditorWindow from) {
  if (m < 0 || m > 6) return false;
  Game& g = e.game;
  // 1. The mode being left may be saved; a failed save keeps it (and its window) as it is.
  if (!AskSaveChanges(e, false)) return false;
  // 2. Each mode starts with nothing loaded, and with nothing to undo.
  e.History.Clear();
  g.Modified = false;
  g.TilesetName.clear();
  g.MapName.clear();
  g.DoodadSetName.clear();
  g.TilesetBitmap.clear();
  g.DoodadBitmap.clear();
  g.Tiles.Clear();
  g.TileFrames.Clear();
  g.Doodads.Clear();
  g.DoodadFrames.Clear();
  // The pictures of the dropped bitmaps go with them, so that no mode shows a bitmap it has
  // not loaded.
  e.Picture2.Empty();
  e.Picture4.Empty();
  g.CharEditState = 0;
  g.SelIndex = 0;
  if (from == EditorWindow::Mainedit) {
    g.EventMapName.clear();
    g.EventMapMapName.clear();
  }
  // 3. Mainedit's mode menu always shows the current mode.
  if (e.mainedit)
    for (int k = 0; k < 7; ++k) e.mainedit->MnuMode[k]->setChecked(k == m);
  // 4. Open the mode.
  switch (m) {
    case 0:
    case 1:
    case 2:
      if (e.mainedit) e.mainedit->stampfuncMnu->setEnabled(m != 2);
      ShowEditorWindow(e, EditorWindow::Mainedit, from);
      if (e.mainedit) e.mainedit->ShowPanel(m);
      break;
    case 3:
      LoadScriptsReporting(e);
      ShowEditorWindow(e, EditorWindow::Mainedit, from);
      if (e.mainedit) e.mainedit->ShowPanel(3);
      break;
    case 4:
      if (from != EditorWindow::Scriptedit) {
        LoadItemsReporting(e);
        LoadCharactersReporting(e);
        ShowEditorWindow(e, EditorWindow::Scriptedit, from);
      }
      break;
    case 5:
    case 6:
      OpenBlaedit(e, m, from);
      break;
  }
  // 5., 6.
  g.EditMode = static_cast<Byte>(m);
  RefreshPanels(e, false);
  DrawMap(e);
  return true;
}

void SaveMenu(Editor& e) { AskSaveChanges(e, true); }

bool QuitProgram(Editor& e) {
  if (e.Ending) return true;
  if (!AskSaveChanges(e, true)) return false;
  e.Ending = true;
  e.EndProgram();
  return true;
}
