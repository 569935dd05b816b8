// Real time turned into the game's 10 ms steps, at a chosen speed, catching up a little at most.
#pragma once
#include <cstdint>

class PlayClock {
 public:
  static constexpr int kStepMs = 10;
  static constexpr int64_t kStepNs = 10'000'000;
  // More steps than this in one frame are dropped: after a stall the game slows down for a
  // moment instead of racing through what it missed.
  static constexpr int kMaxStepsPerFrame = 10;

  // 1, 2 or 4: game time runs that much faster than real time.
  void SetSpeed(int factor) { speed_ = factor < 1 ? 1 : factor; }
  int Speed() const { return speed_; }
  // The steps due after elapsedNs more nanoseconds of real time; a fraction of a step is kept
  // for the next frame, so game time keeps exactly to real time. At speed s up to s times the
  // catch-up limit is taken.
  int Due(int64_t elapsedNs) {
    if (elapsedNs < 0) elapsedNs = 0;
    rest_ += elapsedNs * speed_;
    int64_t steps = rest_ / kStepNs;
    rest_ %= kStepNs;
    const int64_t limit = static_cast<int64_t>(kMaxStepsPerFrame) * speed_;
    if (steps > limit) steps = limit;
    return static_cast<int>(steps);
  }

 private:
  int speed_ = 1;
  int64_t rest_ = 0;
};
