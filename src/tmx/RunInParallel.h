// Running one piece of work per run on as many threads, this thread taking the first.
#pragma once
#include <cstddef>
#include <thread>
#include <vector>

// Calls work(t) for each t in [0, runs), each on a thread of its own (run 0 on the calling
// thread), and returns when all are done.
template <typename Work>
void RunInParallel(size_t runs, const Work& work) {
  std::vector<std::thread> pool;
  for (size_t t = 1; t < runs; ++t) pool.emplace_back([&work, t] { work(t); });
  if (runs > 0) work(0);
  for (std::thread& t : pool) t.join();
}
