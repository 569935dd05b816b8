// The game loop: one played game on its own Game, advanced in steps of 10 ms of game time.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "play/InputEvent.h"
#include "play/Scene.h"

struct Game;

// How one script run ended, for the tool's report and the play window's debug pane.
struct RunRecord {
  std::string Script;       // the name the run started with ("autoexec.skr", "skripte\x.skr")
  std::string Trigger;      // "start", "enter", "leave", "push", "use", "npc", "item", "fight"
  int64_t StartStep = 0;
  int64_t EndStep = -1;     // -1 while it runs
  bool Error = false;
  int Code = 0;             // the interpreter's code of the error
  std::string ErrorScript;  // the script (level) the error happened in
  int ErrorLine = 0;
  std::string Message;      // "Fehler in skripte\x.skr, Zeile 12: Unbekannter Befehl!"
  bool Aborted = false;     // stopped by AbortRun
  bool operator==(const RunRecord&) const = default;
};

struct PlayOptions {
  std::filesystem::path GameFolder;
  // Where the game's writes go (saved games, "temp.tmp"); empty: into the game folder itself,
  // as a shipped game does.
  std::filesystem::path Overlay;
  uint32_t Seed = 0;
  // The start menu first ("Neues Spiel", "Fortsetzen", "Laden", "Beenden"); else the game
  // begins at once with "autoexec.skr".
  bool StartMenu = false;
  // Called with every executed script line (script, line number, command, changes), as exec's
  // trace prints them. Null for none.
  std::function<void(const std::string&)> Trace;
};

class PlaySession {
 public:
  explicit PlaySession(PlayOptions options);
  ~PlaySession();
  PlaySession(const PlaySession&) = delete;
  PlaySession& operator=(const PlaySession&) = delete;

  // Loads the game afresh from its folder (items, characters, scripts) and runs "autoexec.skr".
  // False with error set when the folder holds no game.
  bool Start(std::string& error);

  // Input for the coming step.
  void Input(const InputEvent& e);
  void Press(PlayKey k) { Input({InputEvent::Kind::Press, k, {}, 0}); }
  void Release(PlayKey k) { Input({InputEvent::Kind::Release, k, {}, 0}); }
  // The text of the open text input as it is being typed (Enter confirms it).
  void EditText(const std::string& text);

  // Advances the game by one step of 10 ms.
  void Step();
  int64_t StepCount() const;

  // What is to be drawn now.
  const Scene& CurrentScene();

  // No run is active, no figure moves and no dialog waits: nothing happens until a key.
  bool Idle() const;
  // The text input, or a list or choice, that the input events "type" and "choose" answer.
  bool TextInputOpen() const;
  // The text of the open text input as it stands ("" when none is open).
  std::string EditedText() const;
  bool ChoiceOpen() const;
  // The run waits for the player or the screen (a dialog, an effect, a fight), or the screen
  // itself holds (the menu, Game Over): a run that is active and not waiting is busy alone.
  bool Waiting() const;
  // The entries of the open list, choice or menu page; 0 when none is open.
  int ChoiceEntries() const;
  // The player chose "Beenden" in the menu.
  bool Quit() const;

  const std::vector<RunRecord>& Runs() const;
  // The game being played: its data and world (the playtest's state pane reads and edits it).
  Game& World();
  const Game& World() const;

  // Playtest aids.
  // Walks through walls, boxes and figures (Ctrl held).
  void SetGhost(bool on);
  // Stops the active run ("Skript abbrechen"); recorded as aborted.
  void AbortRun();
  bool RunActive() const;
  // Saves into slot 1..3 ("spiel1.sav" ...); force ignores "SAVING OFF". False on failure.
  bool SaveSlot(int slot, bool force = false);
  // force (the playtest) loads during a run too, stopping it; a run saved with the slot goes on.
  bool LoadSlot(int slot, bool force = false);
  // Runs a script text of the screen's own (a test fight built by the editor) as a run named
  // name; false while another run is active.
  bool RunText(const std::string& name, const std::string& text);
  // "Kampf testen": a fight on map against the characters enemies with the party as it is; when
  // it is over, a screen says whether it was won or lost and offers another round ("Noch
  // einmal", on the game as it was before the fight) or the end ("Beenden", which quits). False
  // while another run is active.
  bool TestFight(const std::string& map, const std::vector<int>& enemies);
  // An asset of the game was saved while it is played: the map, event map, tileset or doodad
  // set in use is read again, a script library entry is refreshed (a running script keeps its
  // text). Other names are ignored.
  void AssetSaved(const std::string& name);
  // Loads a map with its assets (and an event map, when given) and puts the player on a cell.
  bool GoTo(const std::string& map, const std::string& eventMap, int x, int y);
  // Starts the script of that name from the library as a run of its own (a playtest's fight);
  // false while another run is active or when there is no such script.
  bool RunScript(const std::string& name, const std::string& trigger);

  // Sound requests of the game ("PLAYSOUND", "PLAYAMBIENT"); null for silence.
  std::function<void(const std::string& file)> PlaySound;
  std::function<void(const std::string& file)> PlayMusic;
  // Lines for the debug pane (run errors, notes).
  std::function<void(const std::string&)> DebugLine;
  // Every input event as it is applied, with its step ("Aufzeichnen").
  std::function<void(int64_t step, const InputEvent&)> Recorder;

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};
