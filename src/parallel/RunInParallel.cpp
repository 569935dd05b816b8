// The program's one pool of threads.
#include "parallel/RunInParallel.h"

#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

size_t Cores() {
#if ZV_THREADS
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return std::max(1u, std::thread::hardware_concurrency());
#else
  return 1;
#endif
}

#if ZV_THREADS
namespace {

// Threads for every core, started on first use and ended when the program ends.
class Pool {
 public:
  static Pool& Get() {
    static Pool pool;
    return pool;
  }

  void Offer(ParallelJob& job, size_t helpers) {
    helpers = std::min(helpers, threads_.size());
    if (helpers == 0) return;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      offered_.emplace_back(&job, helpers);
    }
    if (helpers == 1) work_.notify_one();
    else work_.notify_all();
  }

  void Post(std::function<void()> task) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      posted_.push_back(std::move(task));
    }
    work_.notify_one();
  }

  void Wait(ParallelJob& job) {
    std::unique_lock<std::mutex> lock(mutex_);
    // No thread takes the job up any more; the ones that did finish their runs.
    offered_.erase(std::remove_if(offered_.begin(), offered_.end(), [&](const auto& o) { return o.first == &job; }),
                   offered_.end());
    done_.wait(lock, [&] { return job.users == 0; });
  }

  ~Pool() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    work_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

 private:
  Pool() {
    // One for each core: a call of RunInParallel leaves one of them to the calling thread, and
    // work handed off runs beside a caller that only waits for it.
    const size_t n = Cores();
    for (size_t i = 0; i < n; ++i) threads_.emplace_back([this] { Loop(); });
  }

  void Loop() {
    for (;;) {
      ParallelJob* job = nullptr;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        work_.wait(lock, [&] { return stop_ || !offered_.empty() || !posted_.empty(); });
        if (stop_) return;
        if (offered_.empty()) {
          std::function<void()> task = std::move(posted_.front());
          posted_.pop_front();
          lock.unlock();
          task();
          continue;
        }
        job = offered_.front().first;
        if (--offered_.front().second == 0) offered_.pop_front();
        ++job->users;
      }
      job->Take();
      {
        std::lock_guard<std::mutex> lock(mutex_);
        --job->users;
      }
      done_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable work_, done_;
  std::deque<std::pair<ParallelJob*, size_t>> offered_;  // jobs and how many more may take them
  std::deque<std::function<void()>> posted_;              // work handed off, in order
  std::vector<std::thread> threads_;
  bool stop_ = false;
};

}  // namespace

void OfferToPool(ParallelJob& job, size_t helpers) { Pool::Get().Offer(job, helpers); }
void WaitForPool(ParallelJob& job) { Pool::Get().Wait(job); }
void RunInBackground(std::function<void()> task) { Pool::Get().Post(std::move(task)); }
#else
void OfferToPool(ParallelJob&, size_t) {}
void WaitForPool(ParallelJob&) {}
void RunInBackground(std::function<void()> task) { task(); }
#endif
