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
          // A slot is free: one thread waiting for room may make the next piece.
          if (failed) changed.notify_all();
          else changed.notify_one();
        }
        handing = false;
        continue;
      }
      if (claimed < count && claimed < handed + ahead) {
        const size_t piece = claimed++, slot = piece % ahead;
        lock.unlock();
        make(piece, slot, ring[slot]);
        lock.lock();
        // Whoever is handing on takes it in turn, or this thread does on its next look.
        made[slot] = piece + 1;
        continue;
      }
      // Every piece is taken: the threads making the rest hand them on.
      if (claimed == count) break;
      // No room ahead: a piece handed on frees a slot.
      changed.wait(lock);
    }
  };
  RunInParallel(std::min(ahead, Cores()), work);
  return !failed;
}
