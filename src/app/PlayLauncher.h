// The editor's playtest: "Spielen", "Hier spielen" and "Kampf testen" open the play window on
// the game as saved, with its own overlay folder, and its error lines lead back to Scriptedit.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QObject>

#include "playscreen/PlayWindow.h"

struct Editor;
struct Game;
class Scriptedit;
class Sound;

class PlayLauncher {
 public:
  // Takes the session's requests to play, to play here and to test a fight while it lives.
  PlayLauncher(Editor& e, Scriptedit* scriptedit);
  ~PlayLauncher();

  // Each asks to save the asset being edited first, as the mode switch does; a save that fails
  // starts nothing. A playtest already open is ended first.
  // "Spielen" goes straight into the game; "Spielen mit Startmenü" shows the start menu first.
  void Play();
  void PlayWithStartMenu();
  void PlayHere(int x, int y);
  void TestFight(const std::string& map, const std::vector<int>& enemies);

  // The open play window; null when none.
  PlayWindow* Window() const { return window_.get(); }
  // Ends the playtest (closing its window).
  void End();

  // The playtest's overlay: a folder per game in the user's data folder, so that its saves last
  // between playtests and the game folder stays as it is. Tests point it elsewhere.
  std::function<std::filesystem::path(const Game&)> OverlayFor;
  // The sound seam; null for the machine's sound.
  Sound* sound = nullptr;
  // Show the window (tests that only look at it leave it hidden).
  bool show = true;

 private:
  void Open(PlayWindowOptions options);
  void OpenScript(const std::string& script, int line);

  Editor& e_;
  Scriptedit* scriptedit_;
  std::unique_ptr<PlayWindow> window_;
  // The receiver of the session's requests: they stop coming when the launcher goes.
  QObject link_;
};
