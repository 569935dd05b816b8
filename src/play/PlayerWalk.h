// The player walking from cell to cell by the keys held, and what the cells ask on the way:
// the push script of a refused step, the leave and enter scripts of a step taken, the script of
// what the player uses.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "play/FigureMotion.h"
#include "play/InputEvent.h"

struct EventCell;
struct Game;

// A script a cell or an NPC asks to run, with the trigger that ran it ("push", "enter", ...);
// an empty Script asks nothing.
struct Trigger {
  std::string Script;
  std::string Kind;
};

// The NPC standing on, or moving into or out of, cell (x, y); 0 for none. npcs holds each NPC's
// movement (index = NPC number).
int NpcAt(const Game& g, const std::vector<FigureMotion>& npcs, int x, int y);
// An event map that fits the map is loaded (without one every cell is walkable and quiet).
bool HasEvents(const Game& g);
// A figure may stand on the event cell: it is walkable and holds no box.
bool CellPassable(const EventCell& e);

class PlayerWalk {
 public:
  const FigureMotion& Motion() const { return motion_; }
  // Movement orders move the player's figure too.
  FigureMotion& Motion() { return motion_; }
  bool Moving() const { return motion_.Moving; }
  void Stop() { motion_ = FigureMotion{}; }
  // Walks through walls, boxes and figures (the playtest's Ctrl).
  void SetGhost(bool on) { ghost_ = on; }

  // The direction keys held, the last pressed first.
  void Hold(PlayKey k);
  void Let(PlayKey k);
  PlayKey Held() const { return held_; }

  // Turns the player to dir and walks when the cell there is free; a refused step returns the
  // push script of that cell.
  Trigger Try(Game& g, const std::vector<FigureMotion>& npcs, Long dir, int64_t step);
  // A held key tries again half a second after its last refused step.
  bool RepeatDue(int64_t step) const;
  // A step of dt seconds of walking at speed cells a second; true when the figure arrived on a
  // new cell, with the left cell's leave script and the new cell's enter script.
  bool Advance(Game& g, float speed, float dt, Trigger& leave, Trigger& enter);
  // Enter or Space: an NPC on the faced cell turns to the player and its script is returned;
  // else the cell's use script.
  Trigger Use(Game& g, const std::vector<FigureMotion>& npcs) const;

 private:
  bool CanEnter(const Game& g, const std::vector<FigureMotion>& npcs, int x, int y) const;

  FigureMotion motion_;
  PlayKey held_ = PlayKey::None;
  std::vector<PlayKey> heldKeys_;
  int64_t lastAttempt_ = -1000;
  bool ghost_ = false;
};
