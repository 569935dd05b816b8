// Creating the windows of a run.
#include "app/Workspace.h"

#include <QFile>

#include "app/PlayLauncher.h"
#include "script/Game.h"
#include "characters/Blaedit.h"
#include "scripteditor/Scriptedit.h"
#include "session/Editor.h"
#include "workspace/GameChooser.h"
#include "workspace/Mainedit.h"
#include "workspace/FileMenuActions.h"
#include "workspace/ModeSwitch.h"
#include "workspace/Splash.h"

Workspace::Workspace(Editor& e) {
  mainedit = std::make_unique<Mainedit>(e);
  scriptedit = std::make_unique<Scriptedit>(e);
  blaedit = std::make_unique<Blaedit>(e);
  form1 = std::make_unique<GameChooser>(e);
  splash = std::make_unique<Splash>(e);
  ConnectFileMenu(e, scriptedit.get(), scriptedit->fileMenu, EditorWindow::Scriptedit);
  ConnectFileMenu(e, blaedit.get(), blaedit->fileMenu, EditorWindow::Blaedit);
  scriptedit->CloseRequested = [&e] { QuitProgram(e); };
  blaedit->CloseRequested = [&e] { QuitProgram(e); };
  play = std::make_unique<PlayLauncher>(e, scriptedit.get());
  // The title bars name the open game by its folder.
  QObject::connect(&e.events, &EditorEvents::gameOpened, mainedit.get(), [this, &e] {
    const QString title = QString::fromUtf8("Zarvenia Editor – ") +
                          QFile::decodeName(e.game.GameRoot.filename().c_str());
    for (QWidget* w : {static_cast<QWidget*>(mainedit.get()), static_cast<QWidget*>(scriptedit.get()),
                       static_cast<QWidget*>(blaedit.get())})
      w->setWindowTitle(title);
  });
}

// The windows leave the session as they go, the last made first.
Workspace::~Workspace() = default;
