// How a play begins: from "autoexec.skr" alone, from the start menu, "Hier spielen" on a map's
// cell, or "Kampf testen" against chosen characters; written into a recording so that its
// replay starts alike.
#pragma once
#include <string>
#include <string_view>
#include <vector>

class PlaySession;

struct PlayStart {
  // StartMenu: the start menu comes before "autoexec.skr" (PlayOptions::StartMenu).
  enum class Kind { Game, Here, Fight, StartMenu };
  Kind What = Kind::Game;
  // Here: the map, its event map ("" for none) and the cell the player stands on.
  // Fight: the fight's map and the enemies (numbers in chars.dat).
  std::string Map, EventMap;
  int X = 0, Y = 0;
  std::vector<int> Enemies;
  bool operator==(const PlayStart&) const = default;

  // The line of an input file that says it, with its line end; "" for Kind::Game:
  //   here "karten\eichenau.map" "karten\eichenau.evn" 10 18
  //   fight "karten\lichtung.map" 3 4
  //   startmenu
  std::string InputLine() const;
  // Reads the rest of such a line after its first word ("here", "fight" or "startmenu"); false
  // with the reason in error.
  bool ParseInputLine(std::string_view verb, std::string_view rest, std::string& error);
};

// The start, done once "autoexec.skr" is over. Polled right after the session has started and
// after every step, so that the window and a replay do it at the same step.
class PendingStart {
 public:
  // Nothing: nothing was done at this poll (none pending, or autoexec still runs).
  enum class Result { Nothing, Done, Failed };
  PendingStart() = default;
  explicit PendingStart(PlayStart start) : start_(std::move(start)), pending_(start_.What == PlayStart::Kind::Here || start_.What == PlayStart::Kind::Fight) {}
  Result Poll(PlaySession& session);
  bool Pending() const { return pending_; }
  const PlayStart& Start() const { return start_; }

 private:
  PlayStart start_;
  bool pending_ = false;
};
