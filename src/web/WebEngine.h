// The game as the browser plays it: one PlaySession on the unpacked pack, fed by the page's
// clock and keys, drawn into an RGBA frame the page puts on its canvas; and the test hook's
// headless play on the same session.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "play/InputEvent.h"
#include "play/PlayClock.h"
#include "web/WebScreen.h"

class PlaySession;

class WebEngine {
 public:
  WebEngine();
  ~WebEngine();

  // Starts the game in gameFolder with its writes going to saveFolder, on the players' start
  // menu when startMenu is set (as zarvenia-player), else with "autoexec.skr" at once (as
  // zarvenia-tool play). False with the reason when the game cannot start.
  bool Start(const std::filesystem::path& gameFolder, const std::filesystem::path& saveFolder,
             uint32_t seed, bool startMenu, std::string& error);

  // Real time passed since the last frame: the due steps are played and the frame drawn.
  void Frame(double elapsedMs);
  // A key of the page went down or up; code is the DOM's KeyboardEvent.code ("ArrowUp",
  // "KeyW", "Enter"), text what it types (KeyboardEvent.key) for the text input.
  void Key(const std::string& code, const std::string& text, bool down, bool repeat);
  // The page lost the keyboard: every held key comes up.
  void ReleaseAll();

  // Plays an input script (the tool's --input format) headless from where the game stands;
  // returns the world as `zarvenia-tool play` prints it, or {"error": "..."} for bad input.
  // steps 0 bounds the play as the tool's default does.
  // The frame then shows the last step as --shot draws it.
  std::string Play(const std::string& inputUtf8, int64_t steps, bool untilIdle);
  // The world now, in the same JSON.
  std::string World();

  // Saves into or loads from slot 1..3 as the game's menu does.
  bool SaveSlot(int slot);
  bool LoadSlot(int slot);

  // The frame: 640 x 480 RGBA bytes, top row first.
  const uint8_t* Pixels() const { return screen_.Rgba(); }
  int Width() const { return screen_.Width(); }
  int Height() const { return screen_.Height(); }
  // The player chose "Beenden".
  bool Quit() const;

  // Sound requests with the file resolved in the game (overlay first); music with an empty
  // path stops it. Null for silence.
  std::function<void(const std::string& path, bool music)> Sound;
  std::function<void(const std::string& line)> DebugLine;

 private:
  void Draw(bool fresh);
  void ReportErrors();

  std::unique_ptr<PlaySession> session_;
  std::filesystem::path gameFolder_, saveFolder_;
  PlayClock clock_;
  std::vector<PlayKey> held_;
  bool editing_ = false;
  std::string edit_;
  size_t errorsReported_ = 0;
  WebScreen screen_;
};
