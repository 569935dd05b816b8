// The terrain brush's rule: painted corners, then the best-matching tile for every cell around.
#include "editing/TerrainBrush.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <unordered_set>

namespace {

using Corners = std::array<uint8_t, 4>;

uint32_t Key(const Corners& c) {
  return uint32_t{c[0]} | uint32_t{c[1]} << 8 | uint32_t{c[2]} << 16 | uint32_t{c[3]} << 24;
}

// A number in [0, 1) that only the cell's position decides (splitmix64).
double CellHash(int x, int y) {
  uint64_t z = (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32 | static_cast<uint32_t>(y)) +
               0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

struct Candidate {
  Integer tile;
  Corners corners;
  double weight;
};

class Painter {
 public:
  Painter(const GameData& g, int terrain) : g_(g), terrain_(static_cast<uint8_t>(terrain)) {
    w_ = std::clamp<int>(g.MapWidth, 0, g.MapCells.W);
    h_ = std::clamp<int>(g.MapHeight, 0, g.MapCells.H);
    const int count = g.TileCount();
    for (const auto& [n, t] : g.TilesetTerrains.Tiles) {
      if (n < 1 || n > count) continue;
      const Candidate c{static_cast<Integer>(n), t.Corners, t.Weight};
      exact_[Key(c.corners)].push_back(candidates_.size());
      candidates_.push_back(c);
      for (uint8_t k : c.corners) usable_ |= k == terrain_;
    }
  }

  bool Usable() const { return terrain_ != 0 && usable_; }

  std::vector<StampCell> Run(const std::vector<CellPos>& cells) {
    for (const CellPos& c : cells) {
      if (!OnMap(c.X, c.Y) || !painted_.insert(Index(c.X, c.Y)).second) continue;
      for (int k = 0; k < 4; ++k) fixed_.emplace(Vertex(c.X, c.Y, k), terrain_);
    }
    for (const CellPos& c : cells)
      if (OnMap(c.X, c.Y))
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) Enqueue(c.X + dx, c.Y + dy);
    while (!queue_.empty()) {
      const CellPos c = queue_.front();
      queue_.pop_front();
      queued_.erase(Index(c.X, c.Y));
      Settle(c.X, c.Y);
    }
    std::vector<StampCell> out;
    out.reserve(now_.size());
    for (const auto& [i, tile] : now_)
      if (tile != g_.MapCells.cells[i].Tile)
        out.push_back({static_cast<int>(i % g_.MapCells.W) + 1, static_cast<int>(i / g_.MapCells.W) + 1, tile});
    std::sort(out.begin(), out.end(), [](const StampCell& a, const StampCell& b) {
      return a.Y != b.Y ? a.Y < b.Y : a.X < b.X;
    });
    return out;
  }

 private:
  bool OnMap(int x, int y) const { return x >= 1 && y >= 1 && x <= w_ && y <= h_; }
  size_t Index(int x, int y) const { return static_cast<size_t>(y - 1) * g_.MapCells.W + (x - 1); }
  // Corner k of cell (x, y) as a point of the grid of corners, (0, 0) the map's top left.
  uint64_t Vertex(int x, int y, int k) const {
    const int vx = x - 1 + (k == TopRight || k == BottomRight);
    const int vy = y - 1 + (k == BottomRight || k == BottomLeft);
    return static_cast<uint64_t>(vy) * static_cast<uint64_t>(w_ + 1) + static_cast<uint64_t>(vx);
  }

  Integer TileAt(size_t i) const {
    auto it = now_.find(i);
    return it != now_.end() ? it->second : g_.MapCells.cells[i].Tile;
  }
  const TerrainTile* InSet(Integer tile) const {
    auto it = g_.TilesetTerrains.Tiles.find(tile);
    return it == g_.TilesetTerrains.Tiles.end() || tile > g_.TileCount() ? nullptr : &it->second;
  }

  void Enqueue(int x, int y) {
    if (!OnMap(x, y)) return;
    const size_t i = Index(x, y);
    if (!painted_.count(i) && !InSet(TileAt(i))) return;
    if (queued_.insert(i).second) queue_.push_back({x, y});
  }

  void Settle(int x, int y) {
    const size_t i = Index(x, y);
    const Integer current = TileAt(i);
    const TerrainTile* own = InSet(current);
    Corners want{};
    std::array<bool, 4> hard{};
    for (int k = 0; k < 4; ++k) {
      auto f = fixed_.find(Vertex(x, y, k));
      hard[k] = f != fixed_.end();
      want[k] = hard[k] ? f->second : own ? own->Corners[k] : 0;
    }
    // Misses of fixed corners count far more than misses of the cell's own corners; among
    // those, a corner that has to change had better not take the painted terrain, which would
    // carry the paint further than it was put.
    auto cost = [&](const Corners& c) {
      int n = 0;
      for (int k = 0; k < 4; ++k)
        if (c[k] != want[k]) n += hard[k] ? 64 : 4 + (c[k] == terrain_);
      return n;
    };
    if (own && cost(own->Corners) == 0) return;
    best_.clear();
    if (auto e = exact_.find(Key(want)); e != exact_.end()) {
      best_ = e->second;
    } else {
      int least = 1 << 30;
      for (size_t k = 0; k < candidates_.size(); ++k) {
        const int c = cost(candidates_[k].corners);
        if (c < least) {
          least = c;
          best_.clear();
        }
        if (c == least) best_.push_back(k);
      }
      if (own && cost(own->Corners) == least) return;
    }
    if (best_.empty()) return;
    const Candidate& pick = Pick(x, y);
    if (pick.tile != current) now_[i] = pick.tile;
    // A corner that now differs from what the cell showed fixes that corner for every cell
    // around it, which then follow.
    for (int k = 0; k < 4; ++k) {
      if (hard[k] || pick.corners[k] == want[k]) continue;
      fixed_.emplace(Vertex(x, y, k), pick.corners[k]);
      const int vx = x - 1 + (k == TopRight || k == BottomRight), vy = y - 1 + (k == BottomRight || k == BottomLeft);
      for (int cy = vy; cy <= vy + 1; ++cy)
        for (int cx = vx; cx <= vx + 1; ++cx)
          if (cx != x || cy != y) Enqueue(cx, cy);
    }
  }

  const Candidate& Pick(int x, int y) const {
    double total = 0;
    for (size_t k : best_) total += candidates_[k].weight;
    if (best_.size() == 1 || total <= 0) return candidates_[best_.front()];
    double at = CellHash(x, y) * total;
    for (size_t k : best_) {
      at -= candidates_[k].weight;
      if (at < 0) return candidates_[k];
    }
    // Rounding left a rest: the last tile that can be drawn at all.
    for (auto k = best_.rbegin(); k != best_.rend(); ++k)
      if (candidates_[*k].weight > 0) return candidates_[*k];
    return candidates_[best_.back()];
  }

  const GameData& g_;
  uint8_t terrain_;
  int w_ = 0, h_ = 0;
  bool usable_ = false;
  std::vector<Candidate> candidates_;  // by tile number
  std::unordered_map<uint32_t, std::vector<size_t>> exact_;
  std::vector<size_t> best_;
  std::unordered_map<uint64_t, uint8_t> fixed_;  // corners that are decided, and their terrain
  std::unordered_set<size_t> painted_, queued_;
  std::deque<CellPos> queue_;
  std::unordered_map<size_t, Integer> now_;  // the cells given a tile so far
};

}  // namespace

std::vector<StampCell> PaintTerrain(const GameData& g, int terrain, const std::vector<CellPos>& cells) {
  if (terrain < 1 || terrain > g.TilesetTerrains.Count()) return {};
  Painter p(g, terrain);
  if (!p.Usable()) return {};
  return p.Run(cells);
}

std::vector<CellPos> TerrainRegion(const GameData& g, int x, int y) {
  const int w = std::clamp<int>(g.MapWidth, 0, g.MapCells.W), h = std::clamp<int>(g.MapHeight, 0, g.MapCells.H);
  if (x < 1 || y < 1 || x > w || y > h) return {};
  const auto& tiles = g.TilesetTerrains.Tiles;
  // What a cell's tile is to the fill: its corners, or for a tile outside the set the tile.
  auto kind = [&](int cx, int cy) -> int64_t {
    const Integer t = g.MapCells(cx, cy).Tile;
    auto it = tiles.find(t);
    return it == tiles.end() ? -1 - int64_t{t} : int64_t{Key(it->second.Corners)};
  };
  const int64_t want = kind(x, y);
  std::vector<uint8_t> seen(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  std::vector<CellPos> area, todo{{x, y}};
  seen[static_cast<size_t>(y - 1) * w + (x - 1)] = 1;
  while (!todo.empty()) {
    const CellPos c = todo.back();
    todo.pop_back();
    area.push_back(c);
    const CellPos next[4] = {{c.X - 1, c.Y}, {c.X + 1, c.Y}, {c.X, c.Y - 1}, {c.X, c.Y + 1}};
    for (const CellPos& n : next) {
      if (n.X < 1 || n.Y < 1 || n.X > w || n.Y > h) continue;
      uint8_t& s = seen[static_cast<size_t>(n.Y - 1) * w + (n.X - 1)];
      if (s || kind(n.X, n.Y) != want) continue;
      s = 1;
      todo.push_back(n);
    }
  }
  std::sort(area.begin(), area.end(), [](const CellPos& a, const CellPos& b) { return a.Y != b.Y ? a.Y < b.Y : a.X < b.X; });
  return area;
}

std::vector<CellPos> CellRect(int x1, int y1, int x2, int y2) {
  std::vector<CellPos> out;
  const int xa = std::min(x1, x2), xb = std::max(x1, x2), ya = std::min(y1, y2), yb = std::max(y1, y2);
  out.reserve(static_cast<size_t>(xb - xa + 1) * static_cast<size_t>(yb - ya + 1));
  for (int y = ya; y <= yb; ++y)
    for (int x = xa; x <= xb; ++x) out.push_back({x, y});
  return out;
}

std::vector<CellPos> AllCells(const GameData& g) {
  const int w = std::clamp<int>(g.MapWidth, 0, g.MapCells.W), h = std::clamp<int>(g.MapHeight, 0, g.MapCells.H);
  if (w < 1 || h < 1) return {};
  return CellRect(1, 1, w, h);
}
