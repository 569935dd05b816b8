// The fight's layout on its field.
#include "play/FightLayout.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "play/FightGround.h"

namespace {

struct Place {
  int Slot = 0;
  FightCell Want;
  int Back = 0;  // +1: the party's back is to the right, -1: the enemies' to the left
};

// How far a cell lies from the wanted one, and how it ranks among cells as far: first those in
// the wanted row, then those further back rather than towards the other side, then the upper,
// then the left one.
auto Rank(const Place& p, int x, int y) {
  const int dx = x - p.Want.X, dy = y - p.Want.Y;
  return std::make_tuple(dx * dx + dy * dy, std::abs(dy), dx * p.Back < 0, y, x);
}

// The nearest open cell; untaken only with skipTaken, and with freeFront only one whose cell
// towards the other side is open too, so that stepping forward goes into no tree.
FightCell Nearest(const FightGround& ground, const Place& p, const std::vector<bool>& taken,
                  bool skipTaken, bool freeFront) {
  bool found = false;
  FightCell best;
  decltype(Rank(p, 0, 0)) bestRank{};
  for (int y = 1; y <= ground.Height(); ++y)
    for (int x = 1; x <= ground.Width(); ++x) {
      if (!ground.Open(x, y)) continue;
      if (skipTaken && taken[static_cast<size_t>((y - 1) * ground.Width() + x - 1)]) continue;
      if (freeFront && !ground.Open(x - p.Back, y)) continue;
      const auto r = Rank(p, x, y);
      if (!found || r < bestRank) {
        found = true;
        best = {x, y};
        bestRank = r;
      }
    }
  return found ? best : FightCell{};
}

}  // namespace

std::vector<FightCell> LayOutFighters(const FightGround& ground, int slots) {
  std::vector<FightCell> cells(static_cast<size_t>(std::max(0, slots)) + 1);
  const int w = ground.Width(), h = ground.Height();
  const int count = slots / 2;
  if (w <= 0 || h <= 0 || count <= 0) return cells;
  // A quarter from each edge, mirrored so that both sides stand as far from their edge.
  const int enemyX = std::clamp((w + 2) / 4, 1, w), partyX = w + 1 - enemyX;
  const int middle = (h + 1) / 2;
  const int gap = 2 * (count - 1) + 1 <= h ? 2 : 1;
  std::vector<Place> order;
  for (int k = 1; k <= count; ++k) {
    const int ring = k / 2;                       // 0 for place 1, 1 for places 2 and 3, ...
    const int row = k % 2 == 0 ? -ring : ring;    // the even places above, the odd below
    const int back = ring % 2;                    // every second ring a column further back
    const int y = std::clamp(middle + row * gap, 1, h);
    order.push_back({k, {std::clamp(partyX + back, 1, w), y}, 1});
    order.push_back({count + k, {std::clamp(enemyX - back, 1, w), y}, -1});
  }
  std::vector<bool> taken(static_cast<size_t>(w) * static_cast<size_t>(h), false);
  for (const Place& p : order) {
    FightCell c = Nearest(ground, p, taken, true, true);
    if (c.X == 0) c = Nearest(ground, p, taken, true, false);
    if (c.X == 0) c = Nearest(ground, p, taken, false, false);
    if (c.X == 0) c = p.Want;
    else taken[static_cast<size_t>((c.Y - 1) * w + c.X - 1)] = true;
    cells[static_cast<size_t>(p.Slot)] = c;
  }
  return cells;
}
