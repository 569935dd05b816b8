// Running one piece of work per run on the cores: the runs are handed to threads that stay
// (so that a run pays nothing for starting a thread of its own) and to the calling thread.
#pragma once
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>

// The machine's cores, at least one.
inline size_t Cores() { return std::max(1u, std::thread::hardware_concurrency()); }
// How many runs amount is worth at perRun each: at least one, at most one a core.
inline size_t RunsFor(size_t amount, size_t perRun) { return std::clamp<size_t>(amount / perRun, 1, Cores()); }

// One call of RunInParallel as the waiting threads see it.
struct ParallelJob {
  size_t runs = 0;
  std::atomic<size_t> next{0};
  size_t users = 0;  // threads of the pool inside Take (guarded by the pool)
  void (*call)(const void* work, size_t run) = nullptr;
  const void* work = nullptr;
  // Calls the work for every run not yet taken.
  void Take() {
    for (size_t t; (t = next++) < runs;) call(work, t);
  }
};

// Offers job to up to helpers threads of the pool, and waits until every thread of the pool
// that took part in it is done (the caller has taken its own share before).
void OfferToPool(ParallelJob& job, size_t helpers);
void WaitForPool(ParallelJob& job);

// Calls work(t) once for each t in [0, runs), at the same time on as many threads as are free
// (the calling thread one of them), and returns when all are done. Each t is run on one thread
// from its start to its end; which thread takes which t is not fixed.
template <typename Work>
void RunInParallel(size_t runs, const Work& work) {
  if (runs <= 1) {
    if (runs == 1) work(0);
    return;
  }
  ParallelJob job;
  job.runs = runs;
  job.work = &work;
  job.call = [](const void* w, size_t t) { (*static_cast<const Work*>(w))(t); };
  OfferToPool(job, runs - 1);
  job.Take();
  WaitForPool(job);
}
