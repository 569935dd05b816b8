// The edits of the tileset's terrains.
#include "editing/TerrainEdits.h"

#include <utility>

namespace {

// Makes changed copies of a terrain set and wraps one in an undoable command. WithCorner and
// WithoutTerrain leave their argument as it was; a result reaches the game data when the command
// from ReplaceTerrains is applied. Apply and Revert are the same swap, so they have to alternate:
// two Applies in a row would bring the old set back.
class TerrainsEdit : public EditCommand {
 public:
  TerrainsEdit(TerrainSet set, std::string label) : other_(std::move(set)), label_(std::move(label)) {}
  void Apply(GameData& g) override { std::swap(g.TilesetTerrains, other_); }
  void Revert(GameData& g) override { std::swap(g.TilesetTerrains, other_); }
  std::string Label() const override { return label_; }
  size_t Bytes() const override { return sizeof(*this) + other_.Tiles.size() * 64 + other_.Terrains.size() * 64; }
  unsigned Effect() const override { return kEditTiles; }

 private:
  TerrainSet other_;  // the set not in the game data now
  std::string label_;
};

}  // namespace

TerrainSet WithCorner(const TerrainSet& set, int tile, int corner, int terrain) {
  TerrainSet out = set;
  // Terrains count from 1, so Count() itself is valid; a number out of range gives an unchanged
  // copy.
  if (corner < 0 || corner > 3 || terrain < 0 || terrain > set.Count()) return out;
  TerrainTile t;
  if (auto it = out.Tiles.find(tile); it != out.Tiles.end()) t = it->second;
  t.Corners[static_cast<size_t>(corner)] = static_cast<uint8_t>(terrain);
  if (t.Corners == std::array<uint8_t, 4>{})
    out.Tiles.erase(tile);
  else
    out.Tiles[tile] = t;
  return out;
}

TerrainSet WithoutTerrain(const TerrainSet& set, int n) {
  TerrainSet out = set;
  if (n < 1 || n > set.Count()) return out;
  out.Terrains.erase(out.Terrains.begin() + (n - 1));
  for (auto it = out.Tiles.begin(); it != out.Tiles.end();) {
    bool any = false;
    for (uint8_t& c : it->second.Corners) {
      // With n = 2, corners 1, 2, 3, 0 become 1, 0, 2, 0, matching the list after the erase above.
      if (c == n) c = 0;
      else if (c > n) --c;
      any |= c != 0;
    }
    it = any ? std::next(it) : out.Tiles.erase(it);
  }
  return out;
}

std::string FreeTerrainName(const TerrainSet& set) {
  const std::string base = "Gel\xE4nde";
  if (!set.Find(base)) return base;
  for (int i = 2;; ++i)
    if (std::string name = base + " " + std::to_string(i); !set.Find(name)) return name;
}

std::unique_ptr<EditCommand> ReplaceTerrains(const GameData& g, TerrainSet set, std::string label) {
  // The flag is compared separately, so a set differing in it alone still makes a command.
  if (set == g.TilesetTerrains && set.Unreadable == g.TilesetTerrains.Unreadable) return nullptr;
  set.Unreadable = false;  // edited terrains are the author's own now
  return std::make_unique<TerrainsEdit>(std::move(set), std::move(label));
}
