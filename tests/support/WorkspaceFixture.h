// A whole editor session for widget tests: a program folder with a "games" folder in a
// temporary directory, the shared state, the dialog fake and all windows.
#pragma once
#include <QAction>
#include <QListWidget>
#include <QSettings>
#include <QApplication>
#include <memory>
#include <string>

#include "characters/Blaedit.h"
#include "script/Game.h"
#include "scripteditor/Scriptedit.h"
#include "support/FakeDialogs.h"
#include "support/TempDir.h"
#include "session/Editor.h"
#include "workspace/GameChooser.h"
#include "workspace/Mainedit.h"
#include "workspace/Splash.h"
#include "app/Workspace.h"

// Settings in a file of their own, so that what a test remembers (the games opened last) is
// its own; a session uses them with editor.settings = &store.
struct TempSettings {
  TempDir settingsDir;
  QSettings store{QString::fromStdString((settingsDir.path() / "s.ini").string()), QSettings::IniFormat};
};

class Session {
 public:
  explicit Session(bool withGamesFolder = true) {
    if (withGamesFolder) std::filesystem::create_directories(dir.path() / "games");
    game.ProgramDir = dir.path();
    QObject::connect(&editor.events, &EditorEvents::endRequested, [this] { ++ended; });
    windows = std::make_unique<Workspace>(editor);
  }
  ~Session() {
    windows.reset();
    QApplication::processEvents();
  }

  // Adds a game folder "games/<name>" holding autoexec.skr.
  void AddGame(const std::string& name) const {
    dir.Write("games/" + name + "/autoexec.skr", "BEGIN\r\nEND");
  }
  // A file of the game "testgame".
  void Write(const std::string& rel, const std::string& bytes) const {
    dir.Write("games/testgame/" + rel, bytes);
  }
  std::string Read(const std::string& rel) const { return dir.Read("games/testgame/" + rel); }
  bool Exists(const std::string& rel) const { return dir.Exists("games/testgame/" + rel); }
  std::filesystem::path GameDir() const { return dir.path() / "games" / "testgame"; }

  // Start-up, chooser and opening of "testgame", as the user does it (files written before).
  void OpenTestGame() {
    AddGame("testgame");
    if (!windows->splash->Start()) return;
    windows->splash->OnHandOverTick();
    QListWidget* list = windows->form1->gameList;
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->text() == "testgame") list->setCurrentRow(i);
    windows->form1->OnOpenClicked();
    dialogs.Clear();
  }

#ifdef ZV_SOURCE_DIR
  // The bundled sample game copied into the games folder and opened through the chooser as
  // the user does it; false when the sample is missing or the chooser does not come up.
  bool OpenSampleGame() {
    const auto sample = std::filesystem::path(ZV_SOURCE_DIR) / "games" / "zarvenia";
    if (!std::filesystem::exists(sample / "autoexec.skr")) return false;
    std::filesystem::copy(sample, dir.path() / "games" / "zarvenia",
                          std::filesystem::copy_options::recursive);
    if (!windows->splash->Start()) return false;
    windows->splash->OnHandOverTick();
    QListWidget* list = windows->form1->gameList;
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->text() == "zarvenia") list->setCurrentRow(i);
    windows->form1->OnOpenClicked();
    return true;
  }
#endif

  Mainedit& main() { return *windows->mainedit; }
  Scriptedit& script() { return *windows->scriptedit; }
  Blaedit& bla() { return *windows->blaedit; }

  TempDir dir;
  Game game;
  FakeDialogs dialogs;
  Editor editor{game, dialogs};
  int ended = 0;
  std::unique_ptr<Workspace> windows;
};
