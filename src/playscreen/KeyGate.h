// The keys of the window as the game loop takes them: one key down at a time, and a key's
// release never in the step of its press.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "play/InputEvent.h"

// The window hears keys at any moment and in any overlap; the game, and the input files it is
// replayed from, know a key as held for whole steps, one key after another. The gate turns the
// first into the second: a key pressed while another is down releases that one first, letting
// go of the later of two held arrows brings the earlier one back, and a release waits until a
// step has passed since its press (a tap between two steps still walks).
class KeyGate {
 public:
  using Send = std::function<void(const InputEvent&)>;

  // now is the number of steps the game has taken.
  void Press(PlayKey k, int64_t now, const Send& send);
  void Release(PlayKey k, int64_t now, const Send& send);
  // Before each step: what had to wait goes out.
  void Boundary(int64_t now, const Send& send);
  // Lets go of everything (the window lost the keyboard).
  void ReleaseAll(int64_t now, const Send& send);
  // The key the game holds down now; None when none.
  PlayKey Down() const { return down_; }

 private:
  void Flush(int64_t now, const Send& send);

  std::vector<PlayKey> held_;   // keys physically held, in the order they went down
  std::deque<InputEvent> queue_;
  PlayKey down_ = PlayKey::None;
  int64_t downStep_ = 0;
};
