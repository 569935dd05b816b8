// MakeInOrder: every thread makes the next piece there is room for, and whichever thread finds
// the next piece to hand on made and no one handing on takes the turn.
#include "parallel/MakeInOrder.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "parallel/RunInParallel.h"

bool MakeInOrder(size_t count, size_t ahead, const PieceMaker& make, const std::function<bool(std::string_view)>& sink) {
  if (count == 0) return true;
  ahead = std::clamp<size_t>(ahead, 1, count);
  std::vector<std::string> ring(ahead);
  std::vector<size_t> made(ahead, 0);  // the piece a slot holds ready, plus one; 0 for none
  std::mutex m;
  std::condition_variable changed;
  size_t claimed = 0, handed = 0;
  bool handing = false, failed = false;
  const auto work = [&](size_t) {
    std::unique_lock lock(m);
    while (!failed && handed < count) {
      if (!handing && made[handed % ahead] == handed + 1) {
        handing = true;
        while (!failed && handed < count && made[handed % ahead] == handed + 1) {
          const size_t slot = handed % ahead;
          lock.unlock();
          const bool ok = sink(ring[slot]);
          lock.lock();
          failed = !ok;
          made[slot] = 0;
          ++handed;
          changed.notify_all();
        }
        handing = false;
        changed.notify_all();
        continue;
      }
      if (claimed < count && claimed < handed + ahead) {
        const size_t piece = claimed++, slot = piece % ahead;
        lock.unlock();
        make(piece, slot, ring[slot]);
        lock.lock();
        made[slot] = piece + 1;
        changed.notify_all();
        continue;
      }
      // Every piece is taken: the threads making the rest hand them on.
      if (claimed == count) break;
      changed.wait(lock);
    }
  };
  RunInParallel(std::min(ahead, Cores()), work);
  return !failed;
}
