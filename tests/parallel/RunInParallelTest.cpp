// The one pool: every run once, work handed off beside the caller, and the cores the process
// may use rather than the machine's.
#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "parallel/RunInParallel.h"

namespace {

TEST(RunInParallel, CallsEveryRunOnceAndWaitsForAll) {
  // The last size is more than three times the cores, so the runs can't each have a core of their
  // own.
  for (size_t runs : {size_t{0}, size_t{1}, size_t{2}, Cores() * 3 + 1}) {
    std::vector<std::atomic<int>> calls(runs);
    RunInParallel(runs, [&](size_t t) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      ++calls[t];
    });
    for (size_t t = 0; t < runs; ++t) EXPECT_EQ(calls[t].load(), 1) << t << " of " << runs;
  }
}

TEST(RunInParallel, WorkHandedOffRunsBesideTheCallerAlsoWhileRunsGoOn) {
  std::mutex m;
  std::condition_variable cv;
  int finished = 0;
  std::set<std::thread::id> threads;
  for (int i = 0; i < 8; ++i)
    RunInBackground([&] {
      // A pool's own thread may use the pool too.
      RunInParallel(3, [](size_t) {});
      std::lock_guard<std::mutex> lock(m);
      threads.insert(std::this_thread::get_id());
      ++finished;
      // Notified with the lock held, so the test can't wake, return and destroy cv during the
      // call.
      cv.notify_all();
    });
  RunInParallel(Cores(), [](size_t) { std::this_thread::sleep_for(std::chrono::milliseconds(1)); });
  std::unique_lock<std::mutex> lock(m);
  // The condition is tested before waiting, so work that finished earlier isn't missed; the time
  // limit turns a hang into a failure.
  ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(20), [&] { return finished == 8; }));
  EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u) << "not on the caller's thread";
}

TEST(RunInParallel, CoresAreThoseTheProcessMayRunOn) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  EXPECT_EQ(Cores(), static_cast<size_t>(CPU_COUNT(&all)));
  int first = 0;
  while (!CPU_ISSET(first, &all)) ++first;
  // The one core is taken from the allowed set, since core 0 may not be in it.
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  // Cores() gave the full count above, so it must follow a changed mask. These checks don't end
  // the test on failure, so the mask is still restored below for later tests.
  EXPECT_EQ(Cores(), 1u);
  EXPECT_EQ(RunsFor(1000, 1), 1u);
  ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
}

}  // namespace
