// Opening the playtest from the editor's windows.
#include "app/PlayLauncher.h"

#include <QFile>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QStandardPaths>

#include "gamedata/Overlay.h"
#include "session/EditorState.h"
#include "gamedata/Text.h"
#include "playscreen/PlayView.h"
#include "script/Game.h"
#include "scripteditor/Scriptedit.h"
#include "session/Dialogs.h"
#include "session/Editor.h"
#include "session/QtText.h"
#include "session/SavePrompt.h"
#include "workspace/ModeSwitch.h"

namespace {

std::filesystem::path DefaultOverlay(const Game& g) {
  const QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  return LastingOverlay(std::filesystem::path(QFile::encodeName(base).toStdString()) / "spielstaende",
                        g.GameRoot);
}

}  // namespace

PlayLauncher::PlayLauncher(Editor& e, Scriptedit* scriptedit)
    : OverlayFor(DefaultOverlay), e_(e), scriptedit_(scriptedit) {
  QObject::connect(&e.events, &EditorEvents::playRequested, &link_, [this] { Play(); });
  QObject::connect(&e.events, &EditorEvents::playWithStartMenuRequested, &link_,
                   [this] { PlayWithStartMenu(); });
  QObject::connect(&e.events, &EditorEvents::playHereRequested, &link_,
                   [this](int x, int y) { PlayHere(x, y); });
  QObject::connect(&e.events, &EditorEvents::fightRequested, &link_,
                   [this](const std::string& map, const std::vector<int>& enemies) { TestFight(map, enemies); });
}

PlayLauncher::~PlayLauncher() { End(); }

void PlayLauncher::End() {
  if (!window_) return;
  window_->Closed = nullptr;
  window_->close();
  window_.reset();
}

void PlayLauncher::Play() { Open({}); }

void PlayLauncher::PlayWithStartMenu() {
  PlayWindowOptions o;
  o.startMenu = true;
  Open(o);
}

void PlayLauncher::PlayHere(int x, int y) {
  const Game& g = e_.game;
  PlayWindowOptions o;
  o.hereMap = g.MapName;
  // The event map shown with the map, when it belongs to it.
  if (!g.EventMapName.empty() && EqualsNoCase(TrimSpaces(g.EventMapMapName), TrimSpaces(g.MapName)))
    o.hereEventMap = g.EventMapName;
  o.hereX = x;
  o.hereY = y;
  if (o.hereMap.empty()) return;
  Open(o);
}

void PlayLauncher::TestFight(const std::string& map, const std::vector<int>& enemies) {
  PlayWindowOptions o;
  o.fightMap = map;
  o.fightEnemies = enemies;
  Open(o);
}

void PlayLauncher::Open(PlayWindowOptions o) {
  Game& g = e_.game;
  if (g.GameRoot.empty()) return;
  // What is played is what is on disk: the asset being edited is saved first, if the user
  // wants; the editor's data stays as it is either way.
  if (!AskSaveChanges(e_, false)) return;
  End();
  o.gameFolder = g.GameRoot;
  o.overlay = OverlayFor(g);
  o.aids = true;
  std::error_code ec;
  std::filesystem::create_directories(o.overlay, ec);
  window_ = std::make_unique<PlayWindow>(o, sound, &e_.dialogs);
  std::string error;
  if (!window_->Start(error)) {
    window_.reset();
    e_.dialogs.Message(QStringLiteral("Das Spiel kann nicht gestartet werden: %1").arg(ToQString(error)),
                       QStringLiteral("Fehler"), Dialogs::Icon::Exclamation);
    return;
  }
  window_->OpenScript = [this](const std::string& script, int line) { OpenScript(script, line); };
  // Closing the window ends the playtest; the window goes once its close is over.
  window_->Closed = [this] {
    if (window_) window_.release()->deleteLater();
  };
  if (!show) return;
  // Twice the view's size where the screen has room for it, pixel art stays sharp.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize room = screen ? screen->availableGeometry().size() : QSize(1280, 1024);
  const QSize panes(260, 150);  // the state pane beside, the menu bar and debug pane below
  const bool twice = room.width() >= 1280 + panes.width() && room.height() >= 960 + panes.height();
  window_->resize((twice ? QSize(1280, 960) : QSize(640, 480)) + panes);
  window_->show();
  window_->View()->setFocus();
}

void PlayLauncher::OpenScript(const std::string& script, int line) {
  Game& g = e_.game;
  if (!scriptedit_) return;
  if (e_.EditMode != kScriptMode && !SwitchMode(e_, kScriptMode, WindowOfMode(e_.EditMode))) return;
  for (int i = 1; i <= g.ScriptCount(); ++i) {
    if (!EqualsNoCase(TrimSpaces(g.Scripts[i].Name), TrimSpaces(script))) continue;
    if (e_.SelIndex != i) scriptedit_->scriptList->setCurrentRow(i - 1);
    if (e_.SelIndex == i && line > 0) scriptedit_->scriptText->SelectLine(line);
    scriptedit_->raise();
    scriptedit_->activateWindow();
    return;
  }
}
