// A dialog the run waits on: made from the run's wait, it takes the player's keys and choices,
// stores the answer in the world and fills its box of the Scene.
// A new kind of dialog is its class, with `static constexpr WaitKind kKind =
// WaitKind::Named("Name")`, and one line in MakeDialog.cpp; its command (a family file in
// script/) asks for it with ShowDialog and that kind, and render/DrawScene.cpp draws its box.
#pragma once
#include <cstdint>
#include <string>

#include "play/InputEvent.h"
#include "play/Scene.h"

struct Game;

// Each method that can end the wait returns true when the answer is in the world and the run
// may go on.
class Dialog {
 public:
  virtual ~Dialog() = default;
  // Called once as it is shown at the step given; true when the wait is over before anything
  // shows (a choice with nobody to choose).
  virtual bool Open(Game& g, int64_t step) = 0;
  virtual bool Key(PlayKey key, Game& g) = 0;
  // The entries the input's "choose" picks among (0 when there are none) and picking entry n
  // (1-based).
  virtual int Entries(const Game&) const { return 0; }
  virtual bool Choose(int, Game&) { return false; }
  // A text input takes the text as typed; confirm stores it.
  virtual bool TakesText() const { return false; }
  virtual bool Type(const std::string&, bool /*confirm*/, Game&) { return false; }
  // Game time reached step: true when the wait is over by time.
  virtual bool Tick(int64_t) { return false; }
  // Fills the box (the dialog is cleared before).
  virtual void Fill(SceneDialog& d, const Game& g) const = 0;
};
