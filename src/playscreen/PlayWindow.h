// The play window: a game played in a window, driven by a timer in 10 ms steps, with its keys,
// its sound, and in the editor's playtest the aids (state pane, debug pane, speed, recording).
#pragma once
#include <QElapsedTimer>
#include <QMainWindow>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "play/PlaySession.h"
#include "play/InputRecording.h"
#include "play/MessageReveal.h"
#include "play/PlayClock.h"
#include "play/PlayStart.h"
#include "qtsurface/SurfaceImage.h"
#include "render/DrawScene.h"

class Dialogs;
class LiveAssets;
class PlayView;
class QAction;
class QActionGroup;
class QDockWidget;
class QListWidget;
class QMenu;
class QTimer;
class Sound;
class StatePane;

struct PlayWindowOptions {
  std::filesystem::path gameFolder;
  // Where the game's writes go; empty: into the game folder itself (the players' program).
  std::filesystem::path overlay;
  // The editor's playtest: the aids, the state and debug panes.
  bool aids = false;
  uint32_t seed = 0;
  // "Hier spielen": once "autoexec.skr" has ended, this map and event map are loaded and the
  // player stands on the cell.
  std::string hereMap, hereEventMap;
  int hereX = 0, hereY = 0;
  // "Kampf testen": once "autoexec.skr" has ended, a fight on this map against these
  // characters (numbers in chars.dat) with the party autoexec made.
  std::string fightMap;
  std::vector<int> fightEnemies;
  // The start menu before the game ("Neues Spiel", "Fortsetzen", ...), as the players' program
  // shows it.
  bool startMenu = false;
  // Where "Aufzeichnen" writes the input; empty: a new file in the user's data folder.
  std::filesystem::path recordFile;
};

class PlayWindow : public QMainWindow {
  Q_OBJECT
 public:
  // sound: null for the Qt Multimedia sound of the machine. dialogs answer the aids' questions
  // ("Gehe zu"); may be null without the aids.
  PlayWindow(PlayWindowOptions options, Sound* sound = nullptr, Dialogs* dialogs = nullptr,
             QWidget* parent = nullptr);
  ~PlayWindow() override;

  // Loads the game afresh from its folder and runs "autoexec.skr"; draws the first frame.
  // False with the reason when the folder holds no game.
  bool Start(std::string& error);

  PlaySession& Session() { return *session_; }
  PlayView* View() const { return view_; }
  // A copy of the frame last drawn (640 x 480).
  QImage Frame() const { return SurfaceImage(canvas_.frame).copy(); }
  int64_t FramesDrawn() const { return frames_; }
  // What the last frame drew over the game: the aids' notes among it.
  const SceneOverlay& Overlay() const { return overlay_; }

  // The timer's handler: the steps real time has made due, then a new frame.
  void Tick();
  // The real time the timer's handler goes by, in nanoseconds from any fixed point; tests
  // put a clock of their own here.
  std::function<int64_t()> RealTime;
  // Exactly n steps of game time (whatever the clock says), then a new frame; for tests.
  void Advance(int steps);

  // The aids (menu entries call these; tests may too).
  void SetInstantText(bool on);
  void SetShowEvents(bool on);
  void SetSpeed(int factor);
  void SetFill(bool fill);
  void ToggleFullScreen();
  void GoToDialog();
  bool SaveSlot(int slot);
  bool LoadSlot(int slot);
  void AbortScript();
  void SetRecording(bool on);
  const InputRecording& Recording() const { return recording_; }
  std::filesystem::path RecordFile() const { return recordFile_; }
  // Lines of the debug pane so far.
  QListWidget* DebugList() const { return debugList_; }
  StatePane* State() const { return state_; }
  void AddDebugLine(const QString& line, const std::string& script = {}, int lineNo = 0);

  // A double-click on an error line of the debug pane: open the script at that line.
  std::function<void(const std::string& script, int line)> OpenScript;
  // The window was closed: the play is over.
  std::function<void()> Closed;

  QTimer* frameClock = nullptr;  // one tick per frame
  QAction* fullScreenEntry = nullptr;   // fullscreenMnu: "Vollbild" (F11)
  QAction* wholeScaleEntry = nullptr;   // wholeMnu: "Ganzzahlig vergrößern"
  QAction* fillWindowEntry = nullptr;   // fillMnu: "Fenster füllen"
  QAction* quitEntry = nullptr;         // quitMnu: "Beenden"
  QAction* instantTextEntry = nullptr;  // instantMnu: "Text sofort"
  QAction* showEventsEntry = nullptr;   // eventsMnu: "Events zeigen"
  QAction* goToEntry = nullptr;         // gotoMnu: "Gehe zu..."
  QAction* abortScriptEntry = nullptr;  // abortMnu: "Skript abbrechen" (Ctrl+Pause)
  QAction* recordEntry = nullptr;       // recordMnu: "Aufzeichnen"
  QAction* speedEntries[3] = {};        // speedMnu1, speedMnu2, speedMnu4
  QAction* saveSlotEntries[3] = {};     // saveMnu1..saveMnu3
  QAction* loadSlotEntries[3] = {};     // loadMnu1..loadMnu3

 protected:
  void closeEvent(QCloseEvent*) override;

 private:
  void BuildMenus();
  void BuildPanes();
  void KeyDown(QKeyEvent* e);
  void KeyUp(QKeyEvent* e);
  void Send(const InputEvent& e);
  void AfterSteps();
  void Redraw();
  void PlaySound(const std::string& name, bool music);
  std::filesystem::path RecordPath();
  void WriteRecording();
  void StepOnce();
  void PollStart();
  bool RefuseGoToDuringRun();

  PlayWindowOptions opt_;
  std::unique_ptr<PlaySession> session_;
  std::unique_ptr<Sound> ownSound_;
  Sound* sound_ = nullptr;
  Dialogs* dialogs_ = nullptr;
  PlayView* view_ = nullptr;
  QDockWidget* debugDock_ = nullptr;
  QListWidget* debugList_ = nullptr;
  QDockWidget* stateDock_ = nullptr;
  StatePane* state_ = nullptr;
  std::unique_ptr<LiveAssets> live_;
  SceneCanvas canvas_;
  SceneOverlay overlay_;
  PlayClock clock_;
  QElapsedTimer real_;
  int64_t lastRealNs_ = -1;
  // Every input the session took, from its start; "Aufzeichnen" writes it to a file.
  InputRecording recording_;
  bool recordingOn_ = false;
  std::filesystem::path recordFile_;
  int64_t frames_ = 0;
  bool ctrl_ = false;
  std::vector<PlayKey> held_;  // game keys down now
  bool instantText_ = false;
  // The text input being typed, and whether it was open at the last frame.
  std::string edit_;
  bool editing_ = false;
  // The message page on show and the step it appeared, for the letters it shows so far.
  MessageReveal reveal_;
  // What still has to happen once "autoexec.skr" is over.
  PendingStart start_;
  // A run going on without waiting for the player: since which step, and whether the
  // debug pane was told.
  int64_t busySince_ = -1;
  bool busyTold_ = false;
  size_t runsSeen_ = 0;
  int64_t lastStateRefresh_ = -1000;
  int64_t lastLiveCheck_ = 0;
  bool closing_ = false;
};
