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
      EXPECT_EQ(clock.Due(c.frames[i]), c.steps[i]) << "speed " << c.speed << " frame " << i;
  }
}
