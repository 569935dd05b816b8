// Real time into game steps: whole steps kept exact over frames, catching up at most ten a
// frame at normal speed, scaled by the speed.
#include <gtest/gtest.h>

#include "play/PlayClock.h"

TEST(PlayClock, StepsFollowRealTimeWithTheRestKeptAndAStallCutShort) {
  struct Case {
    int speed;
    std::vector<int> frames;  // milliseconds between frames
    std::vector<int> steps;   // steps due at each
  };
  const Case cases[] = {
      {1, {16, 16, 16, 16, 16}, {1, 2, 1, 2, 2}},  // 80 ms: 8 steps, none lost
      {1, {500, 16}, {10, 1}},                     // a stall: ten, the rest is dropped
      {1, {0, 9, 1}, {0, 0, 1}},
      {2, {16, 16}, {3, 3}},
      {4, {16, 1000}, {6, 40}},
      {1, {-5, 10}, {0, 1}},                       // a clock that went back counts as nothing
  };
  for (const Case& c : cases) {
    PlayClock clock;
    clock.SetSpeed(c.speed);
    for (size_t i = 0; i < c.frames.size(); ++i)
      EXPECT_EQ(clock.Due(c.frames[i] * 1'000'000LL), c.steps[i]) << "speed " << c.speed << " frame " << i;
  }
}

TEST(PlayClock, FramesOfAFractionOfAMillisecondAddUpToExactGameTime) {
  // Ten seconds of a 60 Hz screen (16 2/3 ms a frame) and of a 144 Hz one.
  for (const int hz : {60, 144}) {
    PlayClock clock;
    int64_t steps = 0, last = 0;
    for (int frame = 1; frame <= 10 * hz; ++frame) {
      const int64_t now = frame * 1'000'000'000LL / hz;
      steps += clock.Due(now - last);
      last = now;
    }
    EXPECT_EQ(steps, 1000) << hz << " Hz";
  }
}
