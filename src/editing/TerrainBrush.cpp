// The terrain brush's rule: painted corners, then the best-matching tile for every cell around.
#include "editing/TerrainBrush.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>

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

// An open-addressing map from whole numbers, emptied in an instant: the brush works on a few
// cells per mouse move and must not pay for allocating or clearing containers each time.
template <typename V>
class FlatMap {
 public:
  FlatMap() { Rehash(64); }
  void Clear() {
    if (++gen_ == 0) {
      std::fill(stamp_.begin(), stamp_.end(), 0);
      gen_ = 1;
    }
    order_.clear();
  }
  V* Find(uint64_t k) {
    for (size_t i = Slot(k);; i = (i + 1) & mask_) {
      if (stamp_[i] != gen_) return nullptr;
      if (keys_[i] == k) return &vals_[i];
    }
  }
  // Adds the key with v unless it is there; false when it was.
  bool Insert(uint64_t k, V v) {
    if ((order_.size() + 1) * 2 > keys_.size()) Rehash(keys_.size() * 2);
    for (size_t i = Slot(k);; i = (i + 1) & mask_) {
      if (stamp_[i] != gen_) {
        stamp_[i] = gen_;
        keys_[i] = k;
        vals_[i] = v;
        order_.push_back(k);
        return true;
      }
      if (keys_[i] == k) return false;
    }
  }
  void Set(uint64_t k, V v) {
    if (V* at = Find(k)) *at = v;
    else Insert(k, v);
  }
  // The keys in the order they came.
  const std::vector<uint64_t>& Keys() const { return order_; }

 private:
  size_t Slot(uint64_t k) const { return static_cast<size_t>((k * 0x9E3779B97F4A7C15ull) >> 20) & mask_; }
  void Rehash(size_t capacity) {
    std::vector<uint64_t> keys = order_;
    std::vector<V> vals;
    for (uint64_t k : keys) vals.push_back(*Find(k));
    keys_.assign(capacity, 0);
    vals_.assign(capacity, V{});
    stamp_.assign(capacity, 0);
    gen_ = 1;
    mask_ = capacity - 1;
    order_.clear();
    for (size_t i = 0; i < keys.size(); ++i) Insert(keys[i], vals[i]);
  }
  std::vector<uint64_t> keys_;
  std::vector<V> vals_;
  std::vector<uint32_t> stamp_;
  std::vector<uint64_t> order_;
  uint32_t gen_ = 1;
  size_t mask_ = 0;
};

}  // namespace

struct TerrainPainter::Index {
  std::vector<Candidate> candidates;   // by tile number
  std::vector<int> byTile;             // candidate of each tile number, -1 for a tile outside the set
  FlatMap<uint32_t> exactFirst;        // corners -> first of its run in `exact`
  std::vector<uint32_t> exact;         // candidates grouped by corners, each run ended by ~0u
  std::vector<size_t> best;
  FlatMap<uint8_t> fixed;              // corners that are decided, and their terrain
  FlatMap<uint8_t> painted, queued;
  std::vector<CellPos> queue;
  FlatMap<Integer> now;                // the cells given a tile so far
};

TerrainPainter::TerrainPainter(const GameData& g) : index_(std::make_unique<Index>()) {
  Index& x = *index_;
  const int count = g.TileCount();
  x.byTile.assign(static_cast<size_t>(std::max(count, 0)) + 1, -1);
  std::map<uint32_t, std::vector<uint32_t>> groups;
  for (const auto& [n, t] : g.TilesetTerrains.Tiles) {
    if (n < 1 || n > count) continue;
    x.byTile[static_cast<size_t>(n)] = static_cast<int>(x.candidates.size());
    groups[Key(t.Corners)].push_back(static_cast<uint32_t>(x.candidates.size()));
    x.candidates.push_back({static_cast<Integer>(n), t.Corners, t.Weight});
  }
  for (const auto& [key, members] : groups) {
    x.exactFirst.Insert(key, static_cast<uint32_t>(x.exact.size()));
    x.exact.insert(x.exact.end(), members.begin(), members.end());
    x.exact.push_back(~0u);
  }
}

TerrainPainter::~TerrainPainter() = default;

namespace {

class Painter {
 public:
  Painter(const GameData& g, int terrain, TerrainPainter::Index& x)
      : g_(g), terrain_(static_cast<uint8_t>(terrain)), x_(x) {
    w_ = std::clamp<int>(g.MapWidth, 0, g.MapCells.W);
    h_ = std::clamp<int>(g.MapHeight, 0, g.MapCells.H);
    for (const Candidate& c : x.candidates)
      for (uint8_t k : c.corners) usable_ |= k == terrain_;
    x.fixed.Clear();
    x.painted.Clear();
    x.queued.Clear();
    x.now.Clear();
    x.queue.clear();
  }

  bool Usable() const { return terrain_ != 0 && usable_; }

  std::vector<StampCell> Run(const std::vector<CellPos>& cells) {
    for (const CellPos& c : cells) {
      if (!OnMap(c.X, c.Y) || !x_.painted.Insert(Index(c.X, c.Y), 1)) continue;
      for (int k = 0; k < 4; ++k) x_.fixed.Insert(Vertex(c.X, c.Y, k), terrain_);
    }
    for (const CellPos& c : cells)
      if (OnMap(c.X, c.Y))
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) Enqueue(c.X + dx, c.Y + dy);
    for (size_t head = 0; head < x_.queue.size(); ++head) {
      const CellPos c = x_.queue[head];
      *x_.queued.Find(Index(c.X, c.Y)) = 0;
      Settle(c.X, c.Y);
    }
    std::vector<StampCell> out;
    const size_t stride = static_cast<size_t>(g_.MapCells.W);
    for (uint64_t i : x_.now.Keys()) {
      const Integer tile = *x_.now.Find(i);
      if (tile != g_.MapCells.cells[i].Tile)
        out.push_back({static_cast<int>(i % stride) + 1, static_cast<int>(i / stride) + 1, tile});
    }
    std::sort(out.begin(), out.end(), [](const StampCell& a, const StampCell& b) {
      return a.Y != b.Y ? a.Y < b.Y : a.X < b.X;
    });
    return out;
  }

 private:
  bool OnMap(int x, int y) const { return x >= 1 && y >= 1 && x <= w_ && y <= h_; }
  uint64_t Index(int x, int y) const { return static_cast<uint64_t>(y - 1) * static_cast<uint64_t>(g_.MapCells.W) + static_cast<uint64_t>(x - 1); }
  // Corner k of cell (x, y) as a point of the grid of corners, (0, 0) the map's top left.
  uint64_t Vertex(int x, int y, int k) const {
    const int vx = x - 1 + (k == TopRight || k == BottomRight);
    const int vy = y - 1 + (k == BottomRight || k == BottomLeft);
    return static_cast<uint64_t>(vy) * static_cast<uint64_t>(w_ + 1) + static_cast<uint64_t>(vx);
  }

  Integer TileAt(uint64_t i) {
    const Integer* t = x_.now.Find(i);
    return t ? *t : g_.MapCells.cells[i].Tile;
  }
  const Candidate* InSet(Integer tile) const {
    if (tile < 1 || static_cast<size_t>(tile) >= x_.byTile.size()) return nullptr;
    const int c = x_.byTile[static_cast<size_t>(tile)];
    return c < 0 ? nullptr : &x_.candidates[static_cast<size_t>(c)];
  }

  void Enqueue(int x, int y) {
    if (!OnMap(x, y)) return;
    const uint64_t i = Index(x, y);
    if (!x_.painted.Find(i) && !InSet(TileAt(i))) return;
    if (uint8_t* q = x_.queued.Find(i)) {
      if (*q) return;
      *q = 1;
    } else {
      x_.queued.Insert(i, 1);
    }
    x_.queue.push_back({x, y});
  }

  void Settle(int x, int y) {
    const uint64_t i = Index(x, y);
    const Integer current = TileAt(i);
    const Candidate* own = InSet(current);
    Corners want{};
    std::array<bool, 4> hard{};
    for (int k = 0; k < 4; ++k) {
      const uint8_t* f = x_.fixed.Find(Vertex(x, y, k));
      hard[k] = f != nullptr;
      want[k] = f ? *f : own ? own->corners[k] : 0;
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
    if (own && cost(own->corners) == 0) return;
    std::vector<size_t>& best = x_.best;
    best.clear();
    if (const uint32_t* e = x_.exactFirst.Find(Key(want))) {
      for (size_t k = *e; x_.exact[k] != ~0u; ++k) best.push_back(x_.exact[k]);
    } else {
      int least = 1 << 30;
      for (size_t k = 0; k < x_.candidates.size(); ++k) {
        const int c = cost(x_.candidates[k].corners);
        if (c < least) {
          least = c;
          best.clear();
        }
        if (c == least) best.push_back(k);
      }
      if (own && cost(own->corners) == least) return;
    }
    if (best.empty()) return;
    const Candidate& pick = Pick(x, y);
    if (pick.tile != current) x_.now.Set(i, pick.tile);
    // A corner that now differs from what the cell showed fixes that corner for every cell
    // around it, which then follow.
    for (int k = 0; k < 4; ++k) {
      if (hard[k] || pick.corners[k] == want[k]) continue;
      x_.fixed.Insert(Vertex(x, y, k), pick.corners[k]);
      const int vx = x - 1 + (k == TopRight || k == BottomRight), vy = y - 1 + (k == BottomRight || k == BottomLeft);
      for (int cy = vy; cy <= vy + 1; ++cy)
        for (int cx = vx; cx <= vx + 1; ++cx)
          if (cx != x || cy != y) Enqueue(cx, cy);
    }
  }

  const Candidate& Pick(int x, int y) const {
    const std::vector<size_t>& best = x_.best;
    double total = 0;
    for (size_t k : best) total += x_.candidates[k].weight;
    if (best.size() == 1 || total <= 0) return x_.candidates[best.front()];
    double at = CellHash(x, y) * total;
    for (size_t k : best) {
      at -= x_.candidates[k].weight;
      if (at < 0) return x_.candidates[k];
    }
    // Rounding left a rest: the last tile that can be drawn at all.
    for (auto k = best.rbegin(); k != best.rend(); ++k)
      if (x_.candidates[*k].weight > 0) return x_.candidates[*k];
    return x_.candidates[best.back()];
  }

  const GameData& g_;
  uint8_t terrain_;
  TerrainPainter::Index& x_;
  int w_ = 0, h_ = 0;
  bool usable_ = false;
};

}  // namespace

std::vector<StampCell> TerrainPainter::Paint(const GameData& g, int terrain, const std::vector<CellPos>& cells) {
  if (terrain < 1 || terrain > g.TilesetTerrains.Count()) return {};
  Painter p(g, terrain, *index_);
  if (!p.Usable()) return {};
  return p.Run(cells);
}

std::vector<StampCell> PaintTerrain(const GameData& g, int terrain, const std::vector<CellPos>& cells) {
  return TerrainPainter(g).Paint(g, terrain, cells);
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
