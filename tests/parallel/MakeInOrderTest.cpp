// Pieces made on several threads reach the sink in their order, never more than the allowed
// number ahead of it, each slot's buffer reused; a failing sink stops the making.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "parallel/MakeInOrder.h"

namespace {

TEST(MakeInOrder, HandsOnEveryPieceInOrderWithFewAhead) {
  struct Case {
    size_t count, ahead;
  };
  // Besides the plain runs: no piece at all, more room ahead than pieces (3 with 8), and one
  // ahead, where each piece must be handed on before the next begins.
  for (const Case c : {Case{0, 4}, Case{1, 4}, Case{3, 8}, Case{200, 1}, Case{200, 3}, Case{1000, 16}}) {
    SCOPED_TRACE(std::to_string(c.count) + " pieces, " + std::to_string(c.ahead) + " ahead");
    std::atomic<size_t> begun{0}, handed{0}, mostAhead{0};
    std::atomic<bool> slotMisused{false};
    std::string joined, expected;
    for (size_t i = 0; i < c.count; ++i) expected += std::to_string(i) + ",";
    const bool ok = MakeInOrder(
        c.count, c.ahead,
        [&](size_t piece, size_t slot, std::string& out) {
          const size_t now = ++begun - handed;
          // Raises the maximum without a lock: a failed exchange reloads m, and the loop ends once
          // now is no longer larger.
          for (size_t m = mostAhead; now > m && !mostAhead.compare_exchange_weak(m, now);) {
          }
          // A reused buffer still holds an earlier piece's text, which ends in a comma; a new one
          // is empty.
          if (slot >= c.ahead || (!out.empty() && out.back() != ',')) slotMisused = true;
          // Later pieces often finish first.
          if (piece % 7 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
          out = std::to_string(piece) + ",";
        },
        [&](std::string_view piece) {
          // The string has no lock, so this relies on sink calls that don't overlap.
          joined += piece;
          ++handed;
          return true;
        });
    EXPECT_TRUE(ok);
    EXPECT_EQ(joined, expected);
    EXPECT_LE(mostAhead.load(), std::max<size_t>(c.ahead, 1));
    EXPECT_FALSE(slotMisused.load());
  }
}

TEST(MakeInOrder, AFailingSinkStopsTheMaking) {
  std::atomic<size_t> made{0};
  size_t handed = 0;
  const bool ok = MakeInOrder(
      1000, 4, [&](size_t piece, size_t, std::string& out) { ++made, out = std::to_string(piece); },
      [&](std::string_view) { return ++handed < 10; });
  EXPECT_FALSE(ok);
  EXPECT_EQ(handed, 10u);
  // The sink refuses the tenth piece, and at most four more may have been made ahead of it: 14 of
  // 1000.
  EXPECT_LE(made.load(), 10u + 4u);
}

}  // namespace
