// The play window: timer, keys, scaling, sound, the debug pane and the playtest's aids.
#include "playscreen/PlayWindow.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenuBar>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <fstream>

#include "gamedata/Encoding.h"
#include "gamedata/GameFolder.h"
#include "gamedata/SafeFile.h"
#include "playscreen/LiveAssets.h"
#include "playscreen/PlayView.h"
#include "playscreen/QtSound.h"
#include "playscreen/StatePane.h"
#include "script/Game.h"
#include "session/Dialogs.h"
#include "session/QtText.h"

namespace {

// Drives a play session from a Qt window: a timer turns real time into steps, keys become session
// input, and each round ends in a redraw. Start begins the session and then the timer; Tick and
// Advance both go through StepOnce, AfterSteps and Redraw. AfterSteps does the work that is due
// only now and then, such as looking for saved files. Setting canvas_.assetSerial to -1 is the
// shared signal that the pictures must be loaded again. The panes and the test menu exist only
// with opt_.aids, so code that both cases reach checks their pointers first.
constexpr int kFrameMs = 16;             // about 60 frames a second
constexpr int64_t kBusySteps = 300;      // a run that has not waited for 3 s is offered to stop
// With steps of 10 ms this is every quarter of a second of game time.
constexpr int64_t kStateRefreshSteps = 25;
constexpr int64_t kLiveCheckSteps = 50;  // the saved files are looked at twice a second

// Arrow keys and W A S D fall on the same PlayKey, so the game cannot tell Up from W. KeyDown
// calls this only after the text input has had its turn, which is why the letters can still be
// typed there.
PlayKey KeyOf(const QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Up: case Qt::Key_W: return PlayKey::Up;
    case Qt::Key_Down: case Qt::Key_S: return PlayKey::Down;
    case Qt::Key_Left: case Qt::Key_A: return PlayKey::Left;
    case Qt::Key_Right: case Qt::Key_D: return PlayKey::Right;
    case Qt::Key_Return: case Qt::Key_Enter: return PlayKey::Enter;
    case Qt::Key_Space: return PlayKey::Space;
    case Qt::Key_Escape: return PlayKey::Esc;
    default: return PlayKey::None;
  }
}

}  // namespace

// The session's callbacks are set here, before Start runs the session, so that its first sounds,
// messages and events already find a listener. They capture this, which is sound because the
// window owns the session.
PlayWindow::PlayWindow(PlayWindowOptions options, Sound* sound, Dialogs* dialogs, QWidget* parent)
    : QMainWindow(parent), opt_(std::move(options)), sound_(sound), dialogs_(dialogs) {
  setObjectName("PlayWindow");
  // Closing leaves the object alive for its owner to delete; the delayed call of Closed in
  // closeEvent counts on that.
  setAttribute(Qt::WA_DeleteOnClose, false);
  PlayOptions po;
  po.GameFolder = opt_.gameFolder;
  po.Overlay = opt_.overlay;
  po.Seed = opt_.seed;
  po.StartMenu = opt_.startMenu;
  session_ = std::make_unique<PlaySession>(po);
  session_->PlaySound = [this](const std::string& f) { PlaySound(f, false); };
  session_->PlayMusic = [this](const std::string& f) { PlaySound(f, true); };
  session_->DebugLine = [this](const std::string& l) {
    // An error of a run names its script and line; the pane keeps them for the double-click.
    const auto& runs = session_->Runs();
    // Searched from the newest run back, so when several runs ended with the same message the
    // latest gives script and line.
    for (auto it = runs.rbegin(); it != runs.rend(); ++it)
      if (it->Error && it->Message == l) return AddDebugLine(ToQString(l), it->ErrorScript, it->ErrorLine);
    AddDebugLine(ToQString(l));
  };
  session_->Recorder = [this](int64_t step, const InputEvent& e) {
    // Events are collected from the start even while recording is off, since a recording switched
    // on later must still hold the earlier input. Only the writing to the file depends on
    // recordingOn_.
    recording_.Add(step, e);
    if (recordingOn_) WriteRecording();
  };
  if (!sound_) {
    // A sound passed in is only borrowed; without one the window makes its own and keeps it in
    // ownSound_, so sound_ is set from here on.
    ownSound_ = std::make_unique<QtSound>([this](const QString& l) { AddDebugLine(l); });
    sound_ = ownSound_.get();
  }

  view_ = new PlayView(this);
  // The view keeps this pointer, so it is set once and Redraw only has to ask for a repaint.
  view_->SetFrame(&canvas_.frame);
  view_->keyDown = [this](QKeyEvent* e) { KeyDown(e); };
  view_->keyUp = [this](QKeyEvent* e) { KeyUp(e); };
  // Keys held when the window loses the keyboard would never come up.
  view_->focusLost = [this] {
    // The releases are sent while held_ still lists the keys. If a key does come up later, KeyUp
    // no longer finds it and sends no second release.
    for (PlayKey k : held_) Send({InputEvent::Kind::Release, k, {}, 0});
    held_.clear();
    ctrl_ = false;
    session_->SetGhost(false);
  };
  setCentralWidget(view_);
  BuildMenus();
  BuildPanes();
  setWindowTitle(QStringLiteral("Zarvenia"));

  frameClock = new QTimer(this);
  // Qt's default timer type may be off by about five percent; the precise one tries to keep to the
  // millisecond.
  frameClock->setTimerType(Qt::PreciseTimer);
  frameClock->setInterval(kFrameMs);
  // The timer is only connected here. Start sets it going once the session has started, so Tick
  // does not run before that.
  connect(frameClock, &QTimer::timeout, this, [this] { Tick(); });
}

PlayWindow::~PlayWindow() {
  // The view outlives the session by a moment (the base class hides it): losing the keyboard
  // then must not reach the session any more.
  view_->focusLost = nullptr;
  view_->keyDown = view_->keyUp = nullptr;
  if (sound_) sound_->StopMusic();
}

// Without opt_.aids this returns after the game menu and the test entries are not created, so the
// setters behind them check each pointer before using it.
void PlayWindow::BuildMenus() {
  QMenu* spiel = menuBar()->addMenu(QStringLiteral("Spiel"));
  spiel->setObjectName("SpielMnu");
  fullScreenEntry = spiel->addAction(QStringLiteral("Vollbild"));
  fullScreenEntry->setObjectName("fullscreenMnu");
  fullScreenEntry->setShortcut(QKeySequence(Qt::Key_F11));
  fullScreenEntry->setShortcutContext(Qt::ApplicationShortcut);
  connect(fullScreenEntry, &QAction::triggered, this, [this] { ToggleFullScreen(); });
  // Full screen hides the menu bar, and a hidden menu's shortcuts do not fire: the window
  // carries the action itself, so that F11 also leaves full screen.
  addAction(fullScreenEntry);
  // An action group is exclusive by default: checking one scaling entry unchecks the other.
  auto* scaling = new QActionGroup(this);
  wholeScaleEntry = spiel->addAction(QStringLiteral("Ganzzahlig vergrößern"));
  wholeScaleEntry->setObjectName("wholeMnu");
  fillWindowEntry = spiel->addAction(QStringLiteral("Fenster füllen"));
  fillWindowEntry->setObjectName("fillMnu");
  for (QAction* a : {wholeScaleEntry, fillWindowEntry}) {
    a->setCheckable(true);
    scaling->addAction(a);
  }
  wholeScaleEntry->setChecked(true);
  connect(wholeScaleEntry, &QAction::triggered, this, [this] { SetFill(false); });
  connect(fillWindowEntry, &QAction::triggered, this, [this] { SetFill(true); });
  spiel->addSeparator();
  quitEntry = spiel->addAction(QStringLiteral("Beenden"));
  quitEntry->setObjectName("quitMnu");
  connect(quitEntry, &QAction::triggered, this, [this] { close(); });
  if (!opt_.aids) return;

  QMenu* test = menuBar()->addMenu(QStringLiteral("Testen"));
  test->setObjectName("TestenMnu");
  instantTextEntry = test->addAction(QStringLiteral("Text sofort"));
  instantTextEntry->setObjectName("instantMnu");
  instantTextEntry->setCheckable(true);
  connect(instantTextEntry, &QAction::toggled, this, [this](bool on) { SetInstantText(on); });
  showEventsEntry = test->addAction(QStringLiteral("Events zeigen"));
  showEventsEntry->setObjectName("eventsMnu");
  showEventsEntry->setCheckable(true);
  connect(showEventsEntry, &QAction::toggled, this, [this](bool on) { SetShowEvents(on); });
  QMenu* speed = test->addMenu(QStringLiteral("Tempo"));
  auto* speeds = new QActionGroup(this);
  const int factors[3] = {1, 2, 4};
  for (int i = 0; i < 3; ++i) {
    speedEntries[i] = speed->addAction(QStringLiteral("×%1").arg(factors[i]));
    speedEntries[i]->setObjectName(QStringLiteral("speedMnu%1").arg(factors[i]));
    speedEntries[i]->setCheckable(true);
    speeds->addAction(speedEntries[i]);
    // Connected to triggered, which fires when the user picks the entry but not on setChecked, so
    // SetSpeed can set the marks without being called again. The factor is captured by value
    // because the array is gone when this function returns.
    connect(speedEntries[i], &QAction::triggered, this, [this, f = factors[i]] { SetSpeed(f); });
  }
  speedEntries[0]->setChecked(true);
  test->addSeparator();
  goToEntry = test->addAction(QStringLiteral("Gehe zu..."));
  goToEntry->setObjectName("gotoMnu");
  connect(goToEntry, &QAction::triggered, this, [this] { GoToDialog(); });
  QMenu* save = test->addMenu(QStringLiteral("Speichern"));
  QMenu* load = test->addMenu(QStringLiteral("Laden"));
  for (int i = 0; i < 3; ++i) {
    saveSlotEntries[i] = save->addAction(QStringLiteral("Spielstand %1").arg(i + 1));
    saveSlotEntries[i]->setObjectName(QStringLiteral("saveMnu%1").arg(i + 1));
    // The index is captured by value, and 1 is added because slots count from 1.
    connect(saveSlotEntries[i], &QAction::triggered, this, [this, i] { SaveSlot(i + 1); });
    loadSlotEntries[i] = load->addAction(QStringLiteral("Spielstand %1").arg(i + 1));
    loadSlotEntries[i]->setObjectName(QStringLiteral("loadMnu%1").arg(i + 1));
    connect(loadSlotEntries[i], &QAction::triggered, this, [this, i] { LoadSlot(i + 1); });
  }
  abortScriptEntry = test->addAction(QStringLiteral("Skript abbrechen"));
  abortScriptEntry->setObjectName("abortMnu");
  abortScriptEntry->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Pause));
  connect(abortScriptEntry, &QAction::triggered, this, [this] { AbortScript(); });
  addAction(abortScriptEntry);
  test->addSeparator();
  recordEntry = test->addAction(QStringLiteral("Aufzeichnen"));
  recordEntry->setObjectName("recordMnu");
  recordEntry->setCheckable(true);
  connect(recordEntry, &QAction::toggled, this, [this](bool on) { SetRecording(on); });
}

void PlayWindow::BuildPanes() {
  if (!opt_.aids) return;
  debugDock_ = new QDockWidget(QStringLiteral("Debug"), this);
  debugDock_->setObjectName("DebugDock");
  debugList_ = new QListWidget(debugDock_);
  debugList_->setObjectName("DebugList");
  debugDock_->setWidget(debugList_);
  addDockWidget(Qt::BottomDockWidgetArea, debugDock_);
  connect(debugList_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    // A line added without a script carries no data, so the string is empty and the double-click
    // does nothing.
    const std::string script = ToBytes(item->data(Qt::UserRole).toString());
    const int line = item->data(Qt::UserRole + 1).toInt();
    if (!script.empty() && OpenScript) OpenScript(script, line);
  });
  stateDock_ = new QDockWidget(QStringLiteral("Zustand"), this);
  stateDock_->setObjectName("Zustand");
  // The pane gets a reference to the session, so the constructor must create the session before it
  // calls BuildPanes.
  state_ = new StatePane(*session_, stateDock_);
  stateDock_->setWidget(state_);
  addDockWidget(Qt::RightDockWidgetArea, stateDock_);
  state_->Edited = [this](const std::string& what) {
    AddDebugLine(QStringLiteral("Zustand geändert: %1").arg(ToQString(what)));
    Redraw();
  };
  // The panes leave the view the room for twice its size where the screen has it.
  resizeDocks({debugDock_}, {90}, Qt::Vertical);
  resizeDocks({stateDock_}, {250}, Qt::Horizontal);
  QMenu* panes = menuBar()->addMenu(QStringLiteral("Ansicht"));
  panes->addAction(stateDock_->toggleViewAction());
  panes->addAction(debugDock_->toggleViewAction());
}

// The two steps that can fail come first; when one does, the function returns false before the
// timer runs or a start is pending.
bool PlayWindow::Start(std::string& error) {
  // Without its font the game screen would show no text at all.
  if (!canvas_.text.Ready(&error)) return false;
  if (!session_->Start(error)) return false;
  // What killed saves left where this play writes: the overlay, or the game folder itself.
  RemoveStaleSaveFiles(opt_.overlay.empty() ? opt_.gameFolder : opt_.overlay);
  setWindowTitle(QStringLiteral("Zarvenia - %1").arg(QFile::decodeName(session_->World().GameRoot.filename().c_str())));
  // Made after the session has started, because it notes the files of what the world has loaded at
  // that moment.
  if (opt_.aids) live_ = std::make_unique<LiveAssets>(session_->World());
  PlayStart start;
  // A map to play on wins over a fight, and a fight over the start menu; with none of them set,
  // PlayStart keeps its defaults.
  if (!opt_.hereMap.empty()) {
    start.What = PlayStart::Kind::Here;
    start.Map = opt_.hereMap;
    start.EventMap = opt_.hereEventMap;
    start.X = opt_.hereX;
    start.Y = opt_.hereY;
  } else if (!opt_.fightMap.empty()) {
    start.What = PlayStart::Kind::Fight;
    start.Map = opt_.fightMap;
    start.Enemies = opt_.fightEnemies;
  } else if (opt_.startMenu) {
    start.What = PlayStart::Kind::StartMenu;
  }
  start_ = PendingStart(start);
  // The recording gets the same start, so that a replay can begin where this play began.
  recording_.SetStart(start);
  // A first try before any step; if the start is not yet settled, StepOnce polls again after each
  // step.
  PollStart();
  AfterSteps();
  Redraw();
  real_.start();
  // Taken just before the timer starts, so the first Tick does not count the loading time as play.
  lastRealNs_ = RealTime ? RealTime() : 0;
  frameClock->start();
  return true;
}

void PlayWindow::Send(const InputEvent& e) { session_->Input(e); }

// Each stage returns once it has used the key, so the order decides who gets it: Control, the text
// input, leaving full screen, the message still appearing, and last the game.
void PlayWindow::KeyDown(QKeyEvent* e) {
  if (e->key() == Qt::Key_Control) {
    ctrl_ = true;
    if (opt_.aids) session_->SetGhost(true);
    return;
  }
  // The text input takes letters (W A S D among them), Backspace and Enter.
  if (session_->TextInputOpen()) {
    // The first key takes over the session's text, so typing continues the default instead of
    // replacing it. Redraw clears editing_ once no text input is shown, and the next one starts
    // afresh.
    if (!editing_) {
      editing_ = true;
      edit_ = session_->EditedText();
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      editing_ = false;
      // One event carries the whole text. The single letters only go through EditText and are not
      // sent as events.
      Send({InputEvent::Kind::Type, PlayKey::None, edit_, 0});
      Redraw();
      return;
    }
    if (e->key() == Qt::Key_Backspace) {
      // The text is Windows-1252 with one byte per character, so dropping the last byte drops the
      // last character.
      if (!edit_.empty()) edit_.pop_back();
    } else if (!e->text().isEmpty() && e->text().at(0).isPrint() && edit_.size() < 255) {
      edit_ += ToBytes(e->text());
    }
    session_->EditText(edit_);
    Redraw();
    return;
  }
  // Repeats are dropped only after the text input, so a held letter or Backspace repeats there
  // while the game sees one press.
  if (e->isAutoRepeat()) return;
  const PlayKey k = KeyOf(e);
  if (k == PlayKey::None) return;
  // Esc first leaves full screen; the game's menu needs the next one.
  if (k == PlayKey::Esc && isFullScreen()) {
    ToggleFullScreen();
    return;
  }
  // A message still appearing letter by letter shows at once on the first key.
  if ((k == PlayKey::Enter || k == PlayKey::Space) && !reveal_.Complete()) {
    // This key is not put into held_ and not sent, so the game sees neither its press nor its
    // release.
    reveal_.ShowWhole();
    Redraw();
    return;
  }
  // Each key is listed once, so the single erase in KeyUp is enough.
  if (std::find(held_.begin(), held_.end(), k) == held_.end()) held_.push_back(k);
  Send({InputEvent::Kind::Press, k, {}, 0});
  Redraw();
}

void PlayWindow::KeyUp(QKeyEvent* e) {
  if (e->key() == Qt::Key_Control) {
    ctrl_ = false;
    session_->SetGhost(false);
    return;
  }
  if (e->isAutoRepeat()) return;
  const PlayKey k = KeyOf(e);
  if (k == PlayKey::None) return;
  auto it = std::find(held_.begin(), held_.end(), k);
  // Keys that KeyDown used up itself, or that were let go when the focus was lost, are not in the
  // list, and their release must not reach the session.
  if (it == held_.end()) return;
  held_.erase(it);
  Send({InputEvent::Kind::Release, k, {}, 0});
}

void PlayWindow::Tick() {
  // Whole nanoseconds from one fixed start: a frame's fraction of a millisecond is not lost.
  const int64_t now = RealTime ? RealTime() : real_.isValid() ? real_.nsecsElapsed() : 0;
  // A negative last time means there is nothing to measure from yet, so no time has passed.
  const int64_t elapsed = lastRealNs_ < 0 ? 0 : now - lastRealNs_;
  lastRealNs_ = now;
  const int due = clock_.Due(elapsed);
  // The rest of the due steps is dropped once the game has quit.
  for (int i = 0; i < due && !session_->Quit(); ++i) StepOnce();
  AfterSteps();
  Redraw();
}

// Takes the given number of steps at once, without asking the clock.
void PlayWindow::Advance(int steps) {
  for (int i = 0; i < steps && !session_->Quit(); ++i) {
    StepOnce();
    // The checks also run within a long advance: 25 steps bring them after step 10, after step 20
    // and once more at the end.
    if (i % 10 == 9) AfterSteps();
  }
  AfterSteps();
  Redraw();
}

void PlayWindow::StepOnce() {
  session_->Step();
  PollStart();
}

void PlayWindow::PollStart() {
  switch (start_.Poll(*session_)) {
    // Done and Failed both leave the switch and mark the pictures for loading; only Nothing skips
    // that.
    case PendingStart::Result::Nothing: return;
    case PendingStart::Result::Done: break;
    case PendingStart::Result::Failed:
      if (start_.Start().What == PlayStart::Kind::Here)
        AddDebugLine(QStringLiteral("Hier spielen: %1 konnte nicht geladen werden.").arg(ToQString(opt_.hereMap)));
      else
        AddDebugLine(QStringLiteral("Kampf testen: der Kampf konnte nicht beginnen."));
      break;
  }
  canvas_.assetSerial = -1;
}

void PlayWindow::AfterSteps() {
  if (session_->Quit() && !closing_) {
    // Closing is left to the event loop, so it does not happen in the middle of Tick or Advance.
    // closing_ keeps later calls from queuing it again.
    QTimer::singleShot(0, this, [this] { close(); });
    closing_ = true;
  }
  // A run that goes on and on without waiting for anything.
  const bool waiting = session_->Waiting();
  const int64_t now = session_->StepCount();
  // The watch starts over when no run is active, when the run waits, or when the number of runs
  // has changed. busySince_ is then the current step for a run that is busy, or -1 for not
  // measuring.
  if (!session_->RunActive() || waiting || session_->Runs().size() != runsSeen_) {
    runsSeen_ = session_->Runs().size();
    busySince_ = session_->RunActive() && !waiting ? now : -1;
    busyTold_ = false;
  } else if (busySince_ < 0) {
    busySince_ = now;
  } else if (!busyTold_ && now - busySince_ >= kBusySteps && opt_.aids) {
    // Told once per busy stretch: a run busy since step 1000 is reported at the first check from
    // step 1300 on. Redraw shows its note for as long as this flag stays set.
    busyTold_ = true;
    const std::string name = session_->Runs().empty() ? std::string() : session_->Runs().back().Script;
    AddDebugLine(QStringLiteral("Das Skript %1 läuft seit 3 Sekunden, ohne auf den Spieler zu warten: "
                                "„Skript abbrechen“ (Strg+Pause) beendet es.").arg(ToQString(name)));
  }
  // Compared by distance, not by multiples of the interval, because several steps can pass between
  // two calls and an exact multiple could be missed.
  if (live_ && now - lastLiveCheck_ >= kLiveCheckSteps) {
    lastLiveCheck_ = now;
    const std::vector<std::string> saved = live_->Changed(session_->World());
    for (const std::string& name : saved) {
      session_->AssetSaved(name);
      AddDebugLine(QStringLiteral("Neu geladen: %1").arg(ToQString(name)));
    }
    // A bitmap among them, or an asset read again: the pictures are loaded anew.
    if (!saved.empty()) canvas_.assetSerial = -1;
  }
  if (state_ && now - lastStateRefresh_ >= kStateRefreshSteps) {
    lastStateRefresh_ = now;
    state_->Refresh();
  }
}

void PlayWindow::Redraw() {
  const Scene& s = session_->CurrentScene();
  if (s.Dialog.Kind != WaitKind::TextInput) editing_ = false;
  // A new message page appears letter by letter, unless the text is to show at once.
  overlay_.messageLetters = reveal_.Letters(s, instantText_);
  // The notes are built anew for each frame, so a note disappears as soon as its condition ends.
  overlay_.lines.clear();
  if (opt_.aids) {
    // The notes are our own text; the scene's lines are game text (Windows-1252).
    auto note = [this](const QString& text) { overlay_.lines.push_back(ToBytes(text)); };
    if (clock_.Speed() > 1) note(QStringLiteral("Tempo x%1").arg(clock_.Speed()));
    if (ctrl_) note(QStringLiteral("Strg: durch alles hindurch"));
    if (recordingOn_) note(QStringLiteral("Aufzeichnung läuft"));
    if (busyTold_) note(QStringLiteral("Skript läuft ohne Pause - Strg+Pause bricht es ab"));
  }
  DrawScene(s, canvas_, overlay_);
  ++frames_;
  view_->update();
}

void PlayWindow::PlaySound(const std::string& name, bool music) {
  // An empty music name asks for silence and is not reported as a missing file.
  if (music && name.empty()) return sound_->StopMusic();
  // Files a game wrote itself are read from its overlay first, as every read of the game.
  std::optional<std::filesystem::path> path;
  if (!opt_.overlay.empty()) path = ResolveExisting(opt_.overlay, name);
  if (!path) path = ResolveExisting(opt_.gameFolder, name);
  if (!path) {
    AddDebugLine(QStringLiteral("%1 nicht gefunden: %2")
                     .arg(music ? QStringLiteral("Musik") : QStringLiteral("Sound"), ToQString(name)));
    // The old piece must not play on in place of one that is missing; a missing effect leaves the
    // music alone.
    if (music) sound_->StopMusic();
    return;
  }
  if (music)
    sound_->PlayMusic(*path);
  else
    sound_->PlayEffect(*path);
}

void PlayWindow::AddDebugLine(const QString& line, const std::string& script, int lineNo) {
  // Without the pane lines are dropped here, so callers need not ask whether it exists.
  if (!debugList_) return;
  // Given the list as parent, the item adds itself to it and is deleted by it.
  auto* item = new QListWidgetItem(line, debugList_);
  if (!script.empty()) {
    item->setData(Qt::UserRole, ToQString(script));
    item->setData(Qt::UserRole + 1, lineNo);
    item->setToolTip(QStringLiteral("Doppelklick öffnet %1 in Zeile %2").arg(ToQString(script)).arg(lineNo));
  }
  debugList_->scrollToBottom();
}

void PlayWindow::SetInstantText(bool on) {
  instantText_ = on;
  if (on) reveal_.ShowWhole();
  // setChecked fires toggled, which calls this function again. The comparison ends that round, as
  // the entry then already matches.
  if (instantTextEntry && instantTextEntry->isChecked() != on) instantTextEntry->setChecked(on);
  Redraw();
}

void PlayWindow::SetShowEvents(bool on) {
  overlay_.events = on;
  if (showEventsEntry && showEventsEntry->isChecked() != on) showEventsEntry->setChecked(on);
  Redraw();
}

void PlayWindow::SetSpeed(int factor) {
  clock_.SetSpeed(factor);
  // Entry i stands for the factor 1 << i, so speed 4 checks entry 2. The marks follow what the
  // clock reports, not the factor asked for.
  for (int i = 0; i < 3; ++i)
    if (speedEntries[i]) speedEntries[i]->setChecked((1 << i) == clock_.Speed());
  Redraw();
}

void PlayWindow::SetFill(bool fill) {
  view_->SetFill(fill);
  (fill ? fillWindowEntry : wholeScaleEntry)->setChecked(true);
}

void PlayWindow::ToggleFullScreen() {
  if (isFullScreen()) {
    showNormal();
    menuBar()->show();
  } else {
    menuBar()->hide();
    showFullScreen();
  }
  // The keys reach the game only through the view, so it gets the focus back after the change.
  view_->setFocus();
}

// Moving the player away under a script that is running would leave it acting on a world it
// no longer knows: "Gehe zu" waits for the run to end, and says so.
bool PlayWindow::RefuseGoToDuringRun() {
  if (!session_->RunActive()) return false;
  const std::string name = session_->Runs().empty() ? std::string() : session_->Runs().back().Script;
  // dialogs_ may be null in a window made without it; GoToDialog checks that before it calls this.
  dialogs_->Message(QStringLiteral("Gehe zu ist nicht möglich, solange das Skript %1 läuft; es muss "
                                   "erst enden oder mit „Skript abbrechen“ (Strg+Pause) beendet werden.")
                        .arg(ToQString(name)),
                    QStringLiteral("Gehe zu"), Dialogs::Icon::Exclamation);
  return true;
}

void PlayWindow::GoToDialog() {
  if (!dialogs_) return;
  if (RefuseGoToDuringRun()) return;
  // The file lists are filled in a separate Game that has only the root folder, so the world being
  // played is not touched.
  Game probe;
  probe.GameRoot = session_->World().GameRoot;
  FillFileLists(probe);
  QStringList maps;
  for (int i = 1; i <= probe.MapList.Count(); ++i) maps << ToQString(probe.MapList[i]);
  if (maps.isEmpty()) return;
  const auto chosen = dialogs_->Choose(QStringLiteral("Karte:"), QStringLiteral("Gehe zu"), maps, true);
  if (!chosen) return;
  const auto cell = dialogs_->Input(QStringLiteral("Feld (x, y):"), QStringLiteral("Gehe zu"), QStringLiteral("1, 1"));
  if (!cell) return;
  const QStringList xy = cell->split(QLatin1Char(','));
  // "12, 7" gives x = 12 and y = 7. With "12" alone the second part is empty, okY stays false, and
  // the message below is shown.
  bool okX = false, okY = false;
  const int x = xy.value(0).trimmed().toInt(&okX), y = xy.value(1).trimmed().toInt(&okY);
  const std::string map = ToBytes(maps[*chosen]);
  // The event map beside the map, of the same name.
  std::string events = map.substr(0, map.size() >= 4 ? map.size() - 4 : 0) + ".evn";
  // A map without such a file is entered with an empty event map name.
  if (!AssetFileExists(probe.GameRoot, events)) events.clear();
  // The game went on while the questions were open: a run may have begun meanwhile.
  if (RefuseGoToDuringRun()) return;
  // The number checks come first, so GoTo is not called with a cell that could not be read.
  if (!okX || !okY || !session_->GoTo(map, events, x, y)) {
    dialogs_->Message(QStringLiteral("Dorthin geht es nicht: %1, Feld %2.").arg(maps[*chosen], *cell),
                      QStringLiteral("Gehe zu"), Dialogs::Icon::Exclamation);
    return;
  }
  canvas_.assetSerial = -1;
  Redraw();
}

bool PlayWindow::SaveSlot(int slot) {
  const bool ok = session_->SaveSlot(slot, true);
  AddDebugLine(ok ? QStringLiteral("Spielstand %1 gespeichert.").arg(slot)
                  : QStringLiteral("Spielstand %1 konnte nicht gespeichert werden.").arg(slot));
  return ok;
}

bool PlayWindow::LoadSlot(int slot) {
  const bool ok = session_->LoadSlot(slot, true);
  AddDebugLine(ok ? QStringLiteral("Spielstand %1 geladen.").arg(slot)
                  : QStringLiteral("Spielstand %1 konnte nicht geladen werden.").arg(slot));
  if (ok) {
    // The loaded state may stand on another map, so its pictures are loaded again; after a failure
    // the screen stays as it was.
    canvas_.assetSerial = -1;
    Redraw();
  }
  return ok;
}

void PlayWindow::AbortScript() {
  if (!session_->RunActive()) return;
  // The name is taken before the abort, which may change the list of runs.
  const std::string name = session_->Runs().empty() ? std::string() : session_->Runs().back().Script;
  session_->AbortRun();
  AddDebugLine(QStringLiteral("Skript abgebrochen: %1").arg(ToQString(name)));
  busyTold_ = false;
  Redraw();
}

// A file given in the options wins. Otherwise the name is made of the game folder and the time to
// the second, so recordings begun in different seconds do not overwrite each other.
std::filesystem::path PlayWindow::RecordPath() {
  if (!opt_.recordFile.empty()) return opt_.recordFile;
  const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                      QStringLiteral("/aufnahmen");
  // Creates missing parent folders too and does no harm when the folder is there already.
  QDir().mkpath(dir);
  const QString name = QStringLiteral("%1-%2.txt")
                           .arg(QFile::decodeName(session_->World().GameRoot.filename().c_str()),
                                QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
  return std::filesystem::path(QFile::encodeName(dir + QLatin1Char('/') + name).toStdString());
}

void PlayWindow::WriteRecording() {
  // The file is emptied and written whole each time, so after a write it holds the full recording
  // up to the current step. Binary mode keeps the line ends as they are.
  std::ofstream out(recordFile_, std::ios::binary | std::ios::trunc);
  // The time after the last key belongs to the play too; input files are UTF-8.
  const std::string text = Cp1252ToUtf8(recording_.Text(session_->StepCount()));
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void PlayWindow::SetRecording(bool on) {
  if (on == recordingOn_) return;
  // Set before the menu entry is touched: setChecked calls this function again, and the check
  // above then returns at once.
  recordingOn_ = on;
  if (recordEntry && recordEntry->isChecked() != on) recordEntry->setChecked(on);
  if (on) {
    // The file holds the input from the start of the play, so that a replay, which starts
    // there too, reaches the same world.
    recordFile_ = RecordPath();
    WriteRecording();
    AddDebugLine(QStringLiteral("Aufzeichnung: %1").arg(QFile::decodeName(recordFile_.c_str())));
  } else {
    // This last write adds the time that has passed since the last event.
    WriteRecording();
    AddDebugLine(QStringLiteral("Aufzeichnung beendet: %1").arg(QFile::decodeName(recordFile_.c_str())));
  }
  Redraw();
}

void PlayWindow::closeEvent(QCloseEvent* e) {
  // Stopped first, so that no further step runs while the window closes and the last recording is
  // written.
  frameClock->stop();
  if (recordingOn_) WriteRecording();
  if (sound_) sound_->StopMusic();
  e->accept();
  // Closed runs from the event loop after this handler has returned, so the listener may let go of
  // the window there. It is checked again because it can be reset in between.
  if (Closed) QTimer::singleShot(0, this, [this] { if (Closed) Closed(); });
}
