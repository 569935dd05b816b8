// The cells of a fight's field that a fighter may stand on.
#pragma once
#include <vector>

struct Game;

// The part of the fight's map the view shows, cell by cell: open, or blocked as walking blocks it.
class FightGround {
 public:
  FightGround() = default;
  // w by h cells; open holds row after row from the top, (x, y) at (y - 1) * w + x - 1.
  FightGround(int w, int h, std::vector<bool> open);
  int Width() const { return w_; }
  int Height() const { return h_; }
  // False outside the field.
  bool Open(int x, int y) const;

 private:
  int w_ = 0, h_ = 0;
  std::vector<bool> open_;
};

// The fight's field in the world: the whole cells of the map that the fight's camera shows (it
// shows the map from its top-left corner), blocked where the map's event map forbids walking.
// That event map is the loaded one when it belongs to the map, else the file of the map's name
// with the ending ".evn" when that names the map. A map without one has no walls; a cell there
// that holds a doodad (a tree, a rock) is taken as blocked, so that nobody stands in it.
FightGround FightGroundOf(const Game& g);
