// The game loop: walking, triggers, movement orders, dialogs, fights, effects and the menu.
#include "play/PlaySession.h"

#include <algorithm>
#include <cmath>

#include "gamedata/Animation.h"
#include "gamedata/AssetFiles.h"
#include "gamedata/Encoding.h"
#include "gamedata/GameFolder.h"
#include "gamedata/Overlay.h"
#include "gamedata/ScriptLibrary.h"
#include "gamedata/Text.h"
#include "play/Dialog.h"
#include "play/FightController.h"
#include "play/FightGround.h"
#include "play/FightResult.h"
#include "play/FightTurns.h"
#include "play/FigureMotion.h"
#include "play/MakeDialog.h"
#include "play/MemberDialog.h"
#include "play/MessageDialog.h"
#include "play/PlayerWalk.h"
#include "play/PlayMenu.h"
#include "play/PlayScreenOps.h"
#include "play/SceneBuilder.h"
#include "play/LiveMapMerge.h"
#include "play/SlotFile.h"
#include "play/SlotSummary.h"
#include "play/StartMenu.h"
#include "script/FightRules.h"
#include "script/Game.h"
#include "script/GameState.h"
#include "script/ScriptRun.h"
#include "script/Trace.h"

namespace {

constexpr float kDt = 0.01f;              // seconds per step
constexpr float kWalkSpeed = 4;           // cells a second
constexpr int64_t kAnimationSteps = 50;   // steps between animation ticks (as the map view)
constexpr int64_t kNoticeSteps = 300;    // how long a run's error stays on the screen
// A slot file larger than this is no slot file: the slot list does not read it.
constexpr size_t kMaxSlotListFile = 1 << 20;
// The game's own title picture, drawn behind the start menu when the game folder has it.
constexpr const char* kTitlePicture = "titel.bmp";

bool IsDirection(PlayKey k) {
  return k == PlayKey::Up || k == PlayKey::Down || k == PlayKey::Left || k == PlayKey::Right;
}

Long DirectionOf(PlayKey k) {
  switch (k) {
    case PlayKey::Up: return 1;
    case PlayKey::Down: return 2;
    case PlayKey::Left: return 3;
    case PlayKey::Right: return 4;
    default: return 0;
  }
}

}  // namespace

struct PlaySession::Impl {
  PlaySession& self;
  PlayOptions opt;
  Game g;
  PlayScreenOps screen;
  std::unique_ptr<RunTrace> tracer;
  int64_t step = 0;

  // The active run and its record.
  std::unique_ptr<ScriptRun> run;
  size_t record = 0;
  std::vector<RunRecord> runs;
  // What the run waits for, and the dialog that answers it.
  WaitKind wait = WaitKind::None;
  std::unique_ptr<Dialog> dialog;
  // The last page of a message just answered: a list asked next shows it above itself.
  std::vector<std::string> question;
  // Scripts to run one after the other when the active run ends (the leave/enter pair).
  std::vector<std::pair<std::string, std::string>> queued;

  bool effectHidden = false;  // an "OUT" effect ended: black until the screen is redrawn
  int effectSerial = 0;

  // The fight's rounds, once its run is past FIGHTSTART.
  FightController fight;
  // Where the fighters are drawn on the fight's map: laid out again when another map was
  // loaded or the number of slots changed.
  SceneFightLayout fightLayout;
  int fightLayoutSerial = -1;
  // A test fight ("Kampf testen"): its script, the game as it was before it (for another
  // round), how it ended, and the screen saying so once its run has ended.
  struct {
    std::string text;
    std::string before;
    size_t record = 0;
    bool running = false;
    FightResult::Outcome outcome = FightResult::Outcome::Ended;
    std::unique_ptr<FightResult> result;
  } test;

  // Figures.
  PlayerWalk walk;
  std::vector<FigureMotion> npcs;  // index = NPC number

  PlayMenu menu;
  // The maps as their files hold them, for merging a map saved while it is played.
  LiveMapMerge live;
  // Before the game begins, when the play starts with it.
  std::unique_ptr<StartMenu> start;
  // Game time played (steps) before the last start or load, and the step of it.
  int64_t playedBefore = 0, playedFrom = 0;
  bool gameOver = false;
  bool quit = false;
  std::string notice;
  int64_t noticeEnd = 0;
  int assetSerial = 0;
  int64_t animationTick = 0;
  Scene scene;

  Impl(PlaySession& s, PlayOptions o)
      : self(s), opt(std::move(o)), menu([this](int slot) { return SlotInfo(slot); }) {}

  long Now() const { return static_cast<long>(step * 10); }

  // ----- starting -------------------------------------------------------------------------

  bool Load(std::string& error) {
    std::error_code ec;
    const std::filesystem::path root = std::filesystem::absolute(opt.GameFolder, ec);
    if (ec || !AssetFileExists(root, "autoexec.skr")) {
      error = "no game folder (no autoexec.skr): " + opt.GameFolder.string();
      return false;
    }
    g.GameRoot = root.lexically_normal();
    g.GamePath = g.GameRoot.string();
    g.GameName = FsNameToText(g.GameRoot.filename().string());  // shown as game text
    g.Overlay = opt.Overlay;
    g.Screen = &screen;
    screen.Sound = [this](const std::string& f) {
      if (self.PlaySound) self.PlaySound(f);
    };
    screen.Music = [this](const std::string& f) {
      g.CurrentMusic = f;
      if (self.PlayMusic) self.PlayMusic(f);
    };
    g.Clock = [this] { return static_cast<uint32_t>(step * 10); };
    g.SeedRandom(opt.Seed);
    g.AddItem = [](const std::string&) {};
    if (!opt.StartMenu) return Restart(error);
    // The start menu comes first; the game data is there for a slot to be loaded into.
    ResetWorld();
    start = std::make_unique<StartMenu>(g.GameName, [this](int slot) { return SlotInfo(slot); },
                                        NewestSlot());
    return true;
  }

  void StartDo(const StartAction& a) {
    switch (a.What) {
      case StartAction::Kind::NewGame: {
        start.reset();
        std::string error;
        if (!Restart(error)) Say(error);
        return;
      }
      case StartAction::Kind::Load:
        if (LoadSlot(a.Slot, false)) start.reset();
        else Say("Der Spielstand konnte nicht geladen werden.");
        return;
      case StartAction::Kind::Quit: quit = true; return;
      case StartAction::Kind::None: return;
    }
  }

  // The start of the game, also after "Game Over".
  bool Restart(std::string& error) {
    ResetWorld();
    if (!StartRun("autoexec.skr", "start", true)) {
      error = runs.empty() ? "autoexec.skr cannot be started" : runs.back().Message;
      return false;
    }
    return true;
  }

  // The game data loaded afresh, nothing run yet.
  void ResetWorld() {
    ResetGameData(g);
    g.EngineMode = 0;
    g.EngineStep = 0;
    g.ViewWidth = 640;
    g.ViewHeight = 480;
    g.ViewColumns = 20;
    g.PopupRise = 0;
    g.FightMode = g.FightRunning = false;
    gameOver = false;
    wait = WaitKind::None;
    dialog.reset();
    fight.Stop();
    run.reset();
    queued.clear();
    npcs.clear();
    walk.Stop();
    if (!LoadItems(g)) Debug("Fehler beim laden der Itemdatei");
    if (!LoadCharacters(g)) Debug("Fehler beim laden der Charakterdatei");
    LoadScripts(g);
    FitView();
    playedBefore = 0;
    playedFrom = step;
  }

  void FitView() {
    g.ViewColumns = g.TileWidth >= 1 ? static_cast<Integer>(g.ViewWidth / g.TileWidth) : 20;
    g.PopupRise = g.TileHeight;
  }

  void Debug(const std::string& line) {
    if (self.DebugLine) self.DebugLine(line);
  }

  // ----- runs -------------------------------------------------------------------------------

  bool StartRun(const std::string& name, const std::string& trigger, bool fromFile = false,
                const std::string* text = nullptr) {
    if (run) return false;
    NewRun(name, trigger);
    std::string file;
    if (text) {
      run->Start(name, *text);
    } else if (fromFile && ReadOverlaidFile(g.GameRoot, g.Overlay, name, file)) {
      run->Start(name, std::move(file));
    } else if (!run->StartNamed(name)) {
      EndRun();
      return false;
    }
    wait = WaitKind::None;
    Pump();
    return true;
  }

  // The active run and its record.
  void NewRun(const std::string& name, const std::string& trigger) {
    run = std::make_unique<ScriptRun>(g);
    run->BeforeCall = [this] { FitView(); };
    NewRecord(name, trigger);
  }

  void NewRecord(const std::string& name, const std::string& trigger) {
    RunRecord r;
    r.Script = name;
    r.Trigger = trigger;
    r.StartStep = step;
    runs.push_back(r);
    record = runs.size() - 1;
    if (opt.Trace) {
      // Each line is named by the script of the frame it runs in.
      tracer = std::make_unique<RunTrace>(*run, opt.Trace);
      g.Observer = tracer.get();
    }
  }

  void EndRun() {
    RunRecord& r = runs[record];
    r.EndStep = step;
    if (run && run->status() == ScriptRun::Status::Failed) {
      const RunError& e = run->Error();
      r.Error = true;
      r.Code = e.Code;
      r.ErrorScript = e.Script;
      r.ErrorLine = e.Line;
      r.Message = e.Text();
      Say(r.Message);
      Debug(r.Message);
    }
    g.Observer = nullptr;
    tracer.reset();
    run.reset();
    wait = WaitKind::None;
    dialog.reset();
    question.clear();
    effectHidden = false;
    fight.Stop();
    // A fight whose script stopped cannot go on: the world before it comes back, as after
    // FIGHTEND, so that the player is not left on the fight map.
    if ((r.Error || r.Aborted) && g.FightMode) LeaveFight();
    if (g.EngineMode == 2) gameOver = true;
    if (test.running && record == test.record) {
      test.running = false;
      if (!r.Error && !r.Aborted && !gameOver) test.result = std::make_unique<FightResult>(test.outcome);
    }
    // The enter script of a step whose leave script ended the game belongs to the game that
    // ended: it does not run, neither now nor after the new start.
    if (gameOver) queued.clear();
    if (!queued.empty()) {
      auto next = queued.front();
      queued.erase(queued.begin());
      StartRun(next.first, next.second);
    }
  }

  void LeaveFight() {
    g.FightMode = g.FightRunning = false;
    g.Npcs.Clear();
    g.Enemies.Clear();
    if (LoadGameState(g, "temp.tmp", true))
      for (int n = 1; n <= g.PartyCount(); ++n) g.Party[n].FighterSlot = 0;
    AfterRunStep();
    std::fill(npcs.begin(), npcs.end(), FigureMotion{});
  }

  // Runs the active run until it waits, ends, errs or has used this step's budget.
  void Pump() {
    if (!run || wait != WaitKind::None) return;
    screen.Redrawn = false;
    const ScriptRun::Status s = run->Step();
    if (screen.Redrawn) effectHidden = false;
    AfterRunStep();
    switch (s) {
      case ScriptRun::Status::Waiting: BeginWait(); return;
      case ScriptRun::Status::Ready:
      case ScriptRun::Status::Paused: return;
      default: EndRun(); return;
    }
  }

  // The world after a slice of a run: new assets, a loaded game state.
  void AfterRunStep() {
    if (g.WorldChanged) {
      g.WorldChanged = false;
      ++assetSerial;
      FitView();
    }
    if (g.EngineMode == 6) {
      g.EngineMode = 0;
      ++assetSerial;
      FitView();
    }
    npcs.resize(static_cast<size_t>(g.NpcCount()) + 1);
    DelayNumbers();
  }

  // A damage number of a blow that flies (a sprite on its way to the number's cell) starts
  // when the sprite arrives, so that it appears where and when the blow lands.
  void DelayNumbers() {
    const Long now = Now();
    for (int i = 1; i <= g.PointsPopupCount(); ++i) {
      PointsPopup& p = g.PointsPopups[i];
      if (p.StartTime != now) continue;
      Long arrives = now;
      // A fighter stepping forward strikes when it stands there.
      if (fight.Acting().Index != 0)
        arrives = std::max<Long>(arrives, static_cast<Long>(fight.ForwardDone() * 10));
      for (int v = 1; v <= g.VooDooCount(); ++v) {
        const VooDoo& s = g.VooDoos[v];
        if (std::lround(s.ToX) == std::lround(p.X) && std::lround(s.ToY) == std::lround(p.Y))
          arrives = std::max(arrives, s.EndTime);
      }
      p.StartTime += arrives - now;
      p.EndTime += arrives - now;
    }
  }

  // Sprites fly or numbers wait for them: a fight's next turn waits until the blow has landed
  // (the pause after each turn then lets its number be read).
  bool EffectsBusy() const {
    const long now = Now();
    for (int i = 1; i <= g.VooDooCount(); ++i)
      if (now <= g.VooDoos[i].EndTime) return true;
    for (int i = 1; i <= g.PointsPopupCount(); ++i)
      if (now < g.PointsPopups[i].StartTime) return true;
    return false;
  }

  // Turns the run's suspension into the dialog or wait the player sees.
  void BeginWait() {
    const RunWait& w = run->Wait();
    wait = w.What;
    dialog = MakeDialog(w, w.What == WaitKind::UserList ? std::move(question)
                                                        : std::vector<std::string>{});
    question.clear();
    if (dialog) {
      if (dialog->Open(g, step)) Answered();
      return;
    }
    switch (w.What) {
      case WaitKind::Effect:
        ++effectSerial;
        effectHidden = false;
        return;
      case WaitKind::Fight:
        // Back at the fight after a fighter's turn, or the fight begins.
        if (fight.Active()) return TurnEnded();
        fight.Begin();
        return;
      default:
        return Answered();
    }
  }

  // The wait is answered: the run goes on at the next step.
  void Answered() {
    wait = WaitKind::None;
    dialog.reset();
    if (run) run->Resume();
  }

  // The entries "choose" picks among in what the run waits for.
  int Entries() const {
    if (wait == WaitKind::Fight) return fight.Entries();
    return dialog ? dialog->Entries(g) : 0;
  }

  void WaitKey(PlayKey k) {
    if (wait == WaitKind::Fight) return Do(fight.Key(k, g));
    if (dialog && dialog->Key(k, g)) AnsweredByPlayer();
  }

  // A message answered may be the question of a list that follows: the run goes on at once,
  // so that the list opens under the question in the same frame.
  void AnsweredByPlayer() {
    const bool message = wait == WaitKind::Message;
    if (message) question = static_cast<const MessageDialog&>(*dialog).LastPage();
    Answered();
    if (message) Pump();
  }

  void WaitChoose(int n) {
    if (wait == WaitKind::Fight) return Do(fight.Choose(n, g));
    if (dialog && dialog->Choose(n, g)) AnsweredByPlayer();
  }

  // ----- fights -----------------------------------------------------------------------------

  bool OrdersMoving() const {
    if (g.PlayerMove.Active) return true;
    for (int n = 1; n <= g.NpcCount(); ++n)
      if (g.Npcs[n].Move.Active) return true;
    return false;
  }

  void Do(const FightOrder& o) {
    switch (o.What) {
      case FightOrder::Kind::Turn: return RunTurn(o.Script);
      case FightOrder::Kind::End:
        if (test.running && record == test.record)
          test.outcome = LivingMembers(g).empty() ? FightResult::Outcome::Lost
                         : FightDecided(g)          ? FightResult::Outcome::Won
                                                    : FightResult::Outcome::Ended;
        fight.Stop();
        g.FightRunning = false;
        return Answered();
      case FightOrder::Kind::None: return;
    }
  }

  // Runs a fighter's script as a frame on the fight's run; an empty script is a turn waited.
  void RunTurn(const std::string& script) {
    if (script.empty() || !run) return TurnEnded();
    if (!run->PushNamed(script)) {
      Say("Fehler in " + script + ": " + ScriptRun::CodeText(ScriptRun::ScriptNotFound));
      Debug(notice);
      return TurnEnded();
    }
    fight.TurnRunning();
    wait = WaitKind::None;
    Pump();
  }

  void TurnEnded() {
    fight.TurnEnded(g, step);
    wait = WaitKind::Fight;
  }

  // ----- walking ----------------------------------------------------------------------------

  // Keys move or use only when nothing else has the player's attention.
  bool Free() const {
    return !run && !g.PlayerMove.Active && !menu.IsOpen() && !gameOver && !test.result && !start &&
           !walk.Moving();
  }

  void Start(const Trigger& t) {
    if (!t.Script.empty()) StartRun(t.Script, t.Kind);
  }

  void Arrive(const Trigger& leave, const Trigger& enter) {
    if (!enter.Script.empty()) queued.push_back({enter.Script, enter.Kind});
    Start(leave);
    if (!run && !queued.empty()) {
      auto next = queued.front();
      queued.erase(queued.begin());
      StartRun(next.first, next.second);
    }
  }

  // ----- input ------------------------------------------------------------------------------

  void Press(PlayKey k) {
    if (IsDirection(k)) walk.Hold(k);
    if (gameOver) {
      std::string error;
      Restart(error);
      return;
    }
    if (run) {
      if (wait != WaitKind::None) WaitKey(k);
      return;
    }
    if (start) return StartDo(start->Key(k));
    if (test.result) return TestFightDo(test.result->Key(k));
    if (menu.IsOpen()) return MenuDo(menu.Key(k, g));
    if (g.PlayerMove.Active || walk.Moving()) return;
    if (IsDirection(k)) return Start(walk.Try(g, npcs, DirectionOf(k), step));
    if (k == PlayKey::Enter || k == PlayKey::Space) return Start(walk.Use(g, npcs));
    if (k == PlayKey::Esc) menu.Open();
  }

  void Release(PlayKey k) { walk.Let(k); }

  void Choose(int n) {
    if (run && wait != WaitKind::None) return WaitChoose(n);
    if (start) return StartDo(start->Choose(n));
    if (test.result) return TestFightDo(test.result->Choose(n));
    if (menu.IsOpen()) MenuDo(menu.Choose(n, g));
  }

  // Starts a test fight on the game as it stands.
  bool StartTestFight(const std::string& text) {
    if (run || gameOver) return false;
    bool ok = false;
    test.before = EncodeGameState(g, "Kampf testen", &ok);
    if (!ok) test.before.clear();
    test.text = text;
    test.result.reset();
    menu.Close();
    if (!StartRun("kampf_testen.skr", "screen", false, &test.text)) return false;
    // A fight over before it began has ended its run already.
    test.running = run != nullptr;
    test.record = record;
    return true;
  }

  void TestFightDo(FightResult::Action a) {
    switch (a) {
      case FightResult::Action::Again:
        test.result.reset();
        // The party and the world as before the first round, so that each round is the same.
        if (!test.before.empty() && ApplyGameState(g, test.before, false)) {
          AfterRunStep();
          walk.Stop();
          std::fill(npcs.begin(), npcs.end(), FigureMotion{});
        }
        StartTestFight(test.text);
        return;
      case FightResult::Action::Close: quit = true; return;
      case FightResult::Action::None: return;
    }
  }

  void MenuDo(const MenuAction& a) {
    switch (a.What) {
      case MenuAction::Kind::Quit: quit = true; return;
      case MenuAction::Kind::UseItem:
        if (g.Items.Valid(a.Number) && !g.Items[a.Number].Script.empty())
          StartRun(g.Items[a.Number].Script, "item");
        return;
      case MenuAction::Kind::Save:
        if (!SaveSlot(a.Number, false)) Say("Das Spiel konnte nicht gespeichert werden.");
        else Say("Das Spiel wurde gespeichert.");
        return;
      case MenuAction::Kind::Load:
        if (!LoadSlot(a.Number, false)) Say("Der Spielstand konnte nicht geladen werden.");
        return;
      default: return;
    }
  }

  // A note of the game screen itself, shown like an error for a moment.
  void Say(const std::string& text) {
    notice = text;
    noticeEnd = step + kNoticeSteps;
  }

  // ----- saving -----------------------------------------------------------------------------

  static std::string SlotName(int slot) { return "spiel" + std::to_string(slot) + ".sav"; }

  // The slot file beside the state file, when it is there and small enough to be one (the
  // list never reads a state file).
  bool ReadOwnFile(int slot, SlotFile& own) const {
    std::string text, why;
    return ReadOverlaidFile(g.GameRoot, g.Overlay, SlotFileName(SlotName(slot)), text, kMaxSlotListFile) &&
           DecodeSlotFile(text, own, why);
  }

  // The state file of the slot, when there is one.
  std::optional<std::filesystem::path> SlotPath(int slot) const {
    std::optional<std::filesystem::path> p;
    if (!g.Overlay.empty()) p = ResolveExisting(g.Overlay, SlotName(slot));
    if (!p) p = ResolveExisting(g.GameRoot, SlotName(slot));
    std::error_code ec;
    if (p && !std::filesystem::is_regular_file(*p, ec)) p.reset();
    return p;
  }

  std::string SlotInfo(int slot) const {
    // The state file is only looked at, never read: the list is shown at once whatever lies
    // in the folder. A slot saved without its own file shows "belegt".
    if (!SlotPath(slot)) return "";
    SlotFile own;
    return ReadOwnFile(slot, own) ? SlotSummary(own) : "belegt";
  }

  // The slot saved last (its state file written last); 0 when all are empty.
  int NewestSlot() const {
    int newest = 0;
    std::filesystem::file_time_type newestTime;
    for (int slot = 1; slot <= 3; ++slot) {
      const auto p = SlotPath(slot);
      std::error_code ec;
      if (!p) continue;
      const auto t = std::filesystem::last_write_time(*p, ec);
      if (ec) continue;
      if (!newest || t > newestTime) newest = slot, newestTime = t;
    }
    return newest;
  }

  // Game time played, over starts and loads.
  int64_t PlayedMs() const { return (playedBefore + step - playedFrom) * 10; }

  // The slot's state file and, beside it, its own file (written first: a state file is never
  // in place without the values that go with it). force (the playtest's aids) saves under
  // "SAVING OFF" and during a run, whose frames go into the slot's own file.
  bool SaveSlot(int slot, bool force) {
    if (slot < 1 || slot > 3 || (run && !force) || (!g.SavingAllowed && !force)) return false;
    bool ok = true;
    const std::string state = EncodeGameState(g, "Spielstand " + std::to_string(slot), &ok);
    if (!ok) return false;
    SlotFile own = SlotFileOf(g, PlayedMs());
    own.StateSum = StateFileSum(state);
    if (run) own.Run = run->Frames();
    // A list under its question gets the question back with it.
    if (run && wait == WaitKind::UserList) {
      BuildScene();
      own.Question = scene.Dialog.Lines;
    }
    // A fight's world before it lies in "temp.tmp"; FIGHTEND needs it after a load too.
    if (g.FightMode) ReadGameStateFile(g, "temp.tmp", own.FightTemp);
    return WriteOverlaidFile(g.GameRoot, g.Overlay, SlotFileName(SlotName(slot)), EncodeSlotFile(own)) &&
           WriteOverlaidFile(g.GameRoot, g.Overlay, SlotName(slot), state);
  }

  // force (the playtest's aids) loads during a run too: the run is stopped first.
  bool LoadSlot(int slot, bool force) {
    if (slot < 1 || slot > 3 || (run && !force)) return false;
    // A damaged slot would be restored up to its damage and leave the game half in the saved
    // state and half in the played one: it is refused whole, and the game goes on as it was.
    std::string bytes;
    if (!ReadGameStateFile(g, SlotName(slot), bytes) || !GameStateIsWhole(bytes)) return false;
    // The slot's own file counts only with the state file it was written with; a slot without
    // it loads as the state file alone.
    SlotFile own;
    std::string text, why;
    const bool hasOwn = ReadOverlaidFile(g.GameRoot, g.Overlay, SlotFileName(SlotName(slot)), text) &&
                        DecodeSlotFile(text, own, why) && own.StateSum == StateFileSum(bytes);
    if (run) {
      runs[record].Aborted = true;
      queued.clear();
      EndRun();
    }
    if (!ApplyGameState(g, bytes, false)) return false;
    if (hasOwn) {
      ApplySlotFile(g, own);
      if (!own.FightTemp.empty()) WriteOverlaidFile(g.GameRoot, g.Overlay, "temp.tmp", own.FightTemp);
    }
    AfterRunStep();
    walk.Stop();
    std::fill(npcs.begin(), npcs.end(), FigureMotion{});
    question = hasOwn ? own.Question : std::vector<std::string>{};
    if (hasOwn && !own.Run.empty()) RestoreRun(own.Run);
    playedBefore = hasOwn ? own.PlayedMs / 10 : 0;
    playedFrom = step;
    return true;
  }

  // A run saved with a slot goes on where it stood: its wait is shown again (a fight begins
  // its round anew).
  void RestoreRun(const std::vector<RunFrameState>& frames) {
    run = std::make_unique<ScriptRun>(g);
    run->BeforeCall = [this] { FitView(); };
    if (!run->Restore(frames)) {
      run.reset();
      return;
    }
    NewRecord(frames.front().Name, "load");
    wait = WaitKind::None;
    if (run->status() == ScriptRun::Status::Waiting) BeginWait();
  }

  // ----- the step ---------------------------------------------------------------------------

  void Advance() {
    // Before the step: a map loaded by the last one is taken as it came from its file.
    live.Track(g);
    ++step;
    const long now = Now();
    // Finished damage numbers and flying sprites go.
    auto expire = [now](auto& list) {
      auto& v = list.v;
      v.erase(std::remove_if(v.begin() + 1, v.end(),
                             [now](const auto& e) { return e.EndTime < now; }),
              v.end());
    };
    expire(g.PointsPopups);
    expire(g.VooDoos);
    if (step % kAnimationSteps == 0) {
      AdvanceAnimation(g);
      ++animationTick;
    }
    if (!notice.empty() && step >= noticeEnd) notice.clear();

    // Movement orders.
    npcs.resize(static_cast<size_t>(g.NpcCount()) + 1);
    for (int n = 1; n <= g.NpcCount(); ++n) {
      Npc& c = g.Npcs[n];
      if (!c.Move.Active) continue;
      const float speed = c.Move.Speed > 0 ? c.Move.Speed : c.Speed > 0 ? c.Speed : kWalkSpeed;
      AdvanceOrder(c.Move, c.X, c.Y, c.Direction, npcs[static_cast<size_t>(n)], speed, kDt);
    }
    if (g.PlayerMove.Active) {
      const float speed = g.PlayerMove.Speed > 0 ? g.PlayerMove.Speed : kWalkSpeed;
      AdvanceOrder(g.PlayerMove, g.PlayerX, g.PlayerY, g.PlayerDirection, walk.Motion(), speed,
                   kDt);
    } else if (walk.Moving()) {
      Trigger leave, enter;
      if (walk.Advance(g, kWalkSpeed, kDt, leave, enter)) {
        Arrive(leave, enter);
        if (Free() && walk.Held() != PlayKey::None)
          Start(walk.Try(g, npcs, DirectionOf(walk.Held()), step));
      }
    } else if (Free() && walk.Held() != PlayKey::None && walk.RepeatDue(step)) {
      Start(walk.Try(g, npcs, DirectionOf(walk.Held()), step));
    }

    // The run and what it waits for.
    if (run) {
      switch (wait) {
        case WaitKind::None: Pump(); break;
        case WaitKind::Effect:
          if (now >= g.EffectEnd) {
            effectHidden = g.EffectOut;
            g.EngineMode = 0;
            Answered();
            Pump();
            if (screen.Redrawn) effectHidden = false;
          }
          break;
        case WaitKind::Fight:
          Do(fight.Step(g, step, OrdersMoving() || EffectsBusy()));
          break;
        default:
          if (dialog && dialog->Tick(step)) Answered();
          break;
      }
    }
    // A new round may have brought fighters onto the field.
    npcs.resize(static_cast<size_t>(g.NpcCount()) + 1);
  }

  // ----- the scene --------------------------------------------------------------------------

  const SceneFightLayout* FightLayout() {
    FighterColumns cols;
    if (!g.FightMode || !FighterColumnsOf(g, cols) || g.NpcCount() != cols.Slots()) return nullptr;
    if (fightLayoutSerial != assetSerial ||
        fightLayout.cells.size() != static_cast<size_t>(cols.Slots()) + 1) {
      fightLayout.cells = LayOutFighters(FightGroundOf(g), cols.Slots());
      fightLayoutSerial = assetSerial;
    }
    const Fighter who = fight.Acting();
    fightLayout.acting = who.Party    ? (g.Party.Valid(who.Index) ? g.Party[who.Index].FighterSlot : 0)
                         : who.Index ? (g.Enemies.Valid(who.Index) ? g.Enemies[who.Index].FighterSlot : 0)
                                     : 0;
    fightLayout.forward = fight.Forward(step);
    return &fightLayout;
  }

  void BuildScene() {
    Scene& s = scene;
    s = Scene{};
    BuildWorldScene(s, g, {walk.Motion(), npcs, FightLayout()}, Now());
    s.AssetSerial = assetSerial;
    s.Step = step;
    s.AnimationTick = animationTick;
    if (wait == WaitKind::Effect || effectHidden) {
      s.Effect.Kind = g.EffectKind >= 1 && g.EffectKind <= 4
                          ? static_cast<SceneEffectKind>(g.EffectKind)
                          : SceneEffectKind::None;
      s.Effect.Out = g.EffectOut;
      const long span = g.EffectEnd - g.EffectStart;
      s.Effect.Progress = effectHidden ? 1.0
                          : span > 0   ? std::clamp(double(Now() - g.EffectStart) / span, 0.0, 1.0)
                                       : 1;
      s.Effect.Serial = effectSerial;
    }
    fight.FillStatus(s.Fight, g);
    s.GameOver = gameOver;
    s.Notice = notice;
    if (gameOver) {
      s.Dialog.Kind = WaitKind::GameOver;
      s.Dialog.Title = "Game Over";
    } else if (start) {
      start->Fill(s.Dialog);
      if (AssetFileExists(g.GameRoot, kTitlePicture)) s.TitlePicture = kTitlePicture;
    } else if (test.result) {
      test.result->Fill(s.Dialog);
    } else if (menu.IsOpen()) {
      menu.Fill(s.Dialog, g);
    } else if (run && wait == WaitKind::Fight) {
      fight.Fill(s.Dialog, g);
    } else if (run && dialog) {
      dialog->Fill(s.Dialog, g);
    }
    AimEnemyArrow(s, g);
  }

  std::string EditedText() const {
    SceneDialog d;
    if (dialog && dialog->TakesText()) dialog->Fill(d, g);
    return d.Edit;
  }
};

PlaySession::PlaySession(PlayOptions options) : d_(std::make_unique<Impl>(*this, std::move(options))) {}
PlaySession::~PlaySession() = default;

bool PlaySession::Start(std::string& error) { return d_->Load(error); }

void PlaySession::Input(const InputEvent& e) {
  if (Recorder) {
    // Enter on a text input confirms what was typed into it: recorded as the text itself,
    // which plays back without the edits.
    if (e.What == InputEvent::Kind::Press && e.Key == PlayKey::Enter && TextInputOpen())
      Recorder(d_->step, {InputEvent::Kind::Type, PlayKey::None, d_->EditedText(), 0});
    else
      Recorder(d_->step, e);
  }
  switch (e.What) {
    case InputEvent::Kind::Press: d_->Press(e.Key); break;
    case InputEvent::Kind::Release: d_->Release(e.Key); break;
    case InputEvent::Kind::Type:
      if (TextInputOpen() && d_->dialog->Type(e.Text, true, d_->g)) d_->Answered();
      break;
    case InputEvent::Kind::Choose: d_->Choose(e.Choice); break;
  }
}

void PlaySession::EditText(const std::string& text) {
  if (TextInputOpen()) d_->dialog->Type(text, false, d_->g);
}

void PlaySession::Step() { d_->Advance(); }
int64_t PlaySession::StepCount() const { return d_->step; }

const Scene& PlaySession::CurrentScene() {
  d_->BuildScene();
  return d_->scene;
}

bool PlaySession::Idle() const {
  const Impl& d = *d_;
  return !d.run && !d.walk.Moving() && !d.OrdersMoving() && d.queued.empty();
}

bool PlaySession::TextInputOpen() const {
  return d_->run && d_->dialog && d_->dialog->TakesText();
}
std::string PlaySession::EditedText() const { return d_->EditedText(); }
bool PlaySession::ChoiceOpen() const {
  return (d_->run && d_->Entries() > 0 && d_->wait != WaitKind::Message) || d_->menu.IsOpen() ||
         d_->test.result || d_->start;
}
bool PlaySession::Waiting() const {
  const Impl& d = *d_;
  return (d.run && d.wait != WaitKind::None) || d.effectHidden || d.g.FightMode || d.gameOver ||
         d.menu.IsOpen() || d.test.result || d.start;
}
int PlaySession::ChoiceEntries() const {
  if (d_->run && d_->wait != WaitKind::None) return d_->Entries();
  if (d_->test.result) return FightResult::Entries();
  if (d_->start) return d_->start->Entries();
  if (!d_->menu.IsOpen()) return 0;
  SceneDialog page;
  d_->menu.Fill(page, d_->g);
  return static_cast<int>(page.Entries.size());
}
bool PlaySession::Quit() const { return d_->quit; }
const std::vector<RunRecord>& PlaySession::Runs() const { return d_->runs; }
Game& PlaySession::World() { return d_->g; }
const Game& PlaySession::World() const { return d_->g; }
void PlaySession::SetGhost(bool on) { d_->walk.SetGhost(on); }

void PlaySession::AbortRun() {
  if (!d_->run) return;
  d_->runs[d_->record].Aborted = true;
  d_->queued.clear();
  d_->EndRun();
}

bool PlaySession::TestFight(const std::string& map, const std::vector<int>& enemies) {
  std::string text = "BEGIN\r\nFIGHTINIT \"" + map + "\"\r\n";
  for (int n : enemies) text += "ADDENEMY " + std::to_string(n) + "\r\n";
  text += "FIGHTSTART\r\nFIGHTEND\r\nEND\r\n";
  return d_->StartTestFight(text);
}

bool PlaySession::RunText(const std::string& name, const std::string& text) {
  if (d_->run || d_->gameOver) return false;
  d_->menu.Close();
  return d_->StartRun(name, "screen", false, &text);
}

void PlaySession::AssetSaved(const std::string& name) {
  Game& g = d_->g;
  auto same = [&](const std::string& a) { return !a.empty() && EqualsNoCase(a, name); };
  bool changed = false;
  // What scripts changed on the live map stays; the saved edit comes in around it.
  d_->live.Track(g);
  if (same(g.MapName)) changed = d_->live.MapSaved(g) || changed;
  if (same(g.EventMapName)) changed = d_->live.EventMapSaved(g) || changed;
  if (same(g.TilesetName)) changed = LoadTileset(g, name) || changed;
  if (same(g.DoodadSetName)) changed = LoadDoodadSet(g, name, MapDoodads) || changed;
  if (same(g.CharDoodadSetName)) changed = LoadDoodadSet(g, name, CharDoodadSet) || changed;
  if (same(g.ItemDoodadSetName)) changed = LoadDoodadSet(g, name, ItemDoodadSet) || changed;
  for (int i = 1; i <= g.ScriptCount(); ++i)
    if (same(g.Scripts[i].Name)) {
      std::string text;
      if (ReadOverlaidFile(g.GameRoot, g.Overlay, g.Scripts[i].Name, text))
        g.Scripts[i].Text = text;
    }
  if (changed) {
    ++d_->assetSerial;
    d_->FitView();
  }
}

bool PlaySession::RunActive() const { return d_->run != nullptr; }
bool PlaySession::SaveSlot(int slot, bool force) { return d_->SaveSlot(slot, force); }
bool PlaySession::LoadSlot(int slot, bool force) { return d_->LoadSlot(slot, force); }

bool PlaySession::GoTo(const std::string& map, const std::string& eventMap, int x, int y) {
  Game& g = d_->g;
  if (d_->run) return false;
  if (!LoadMap(g, map, true)) return false;
  if (!eventMap.empty() && !LoadEventMap(g, eventMap, false)) return false;
  if (x < 1 || y < 1 || x > g.MapWidth || y > g.MapHeight) return false;
  g.PlayerX = static_cast<Single>(x);
  g.PlayerY = static_cast<Single>(y);
  d_->walk.Stop();
  ++d_->assetSerial;
  d_->FitView();
  return true;
}

bool PlaySession::RunScript(const std::string& name, const std::string& trigger) {
  return d_->StartRun(name, trigger);
}
