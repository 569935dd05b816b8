// The program's one pool of threads: one piece of work per run on the cores, handed to threads
// that stay (so that a run pays nothing for starting a thread of its own) and to the calling
// thread; and work handed off to run beside the caller. A build without threads (the browser's)
// runs everything on the calling thread.
#pragma once
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#define ZV_THREADS 1
#else
#define ZV_THREADS 0
#endif

// The cores this process may run on (its CPU affinity, not the machine's count), at least one;
// 1 in a build without threads.
size_t Cores();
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
  if (runs <= 1 || !ZV_THREADS) {
    for (size_t t = 0; t < runs; ++t) work(t);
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

// Runs task on a thread of the pool as soon as one is free and returns at once (without
// threads: runs it before returning). The caller waits for what the task does by its own means.
void RunInBackground(std::function<void()> task);
