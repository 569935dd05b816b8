// Choosing the map's tileset or doodad set (SetMapTileset, SetMapDoodadSet), the doodad set that
// pictures the characters or the items (SetCharacterDoodadSet, SetItemDoodadSet), and the map an
// event map lies over (SetEventMapMap).
#pragma once
#include <memory>
#include <string>
#include <utility>

#include "editing/EditCommand.h"
#include "gamedata/Animation.h"

// The first apply loads the named set with the game data's loader, as choosing it in the map
// panel does, and keeps the set it replaces. From then on revert and apply trade the two sets in
// memory: undo gives back exactly the set as it was, without reading its file again.
template <typename Asset>
class MapAssetChoice : public EditCommand {
 public:
  explicit MapAssetChoice(std::string name) : name_(std::move(name)) {}

  // Loads the set now. False, with the data unchanged, when it cannot be loaded; the caller then
  // reports the failure and drops the command, else hands it to the history with Record.
  bool TryApply(GameData& g) {
    typename Asset::Set before = Asset::Copy(g);
    if (!Asset::Load(g, name_)) return false;  // the loaders change nothing when they fail
    Asset::Name(g) = name_;
    other_ = std::move(before);
    loaded_ = true;
    return true;
  }
  void Apply(GameData& g) override {
    if (!loaded_) {
      TryApply(g);
      return;
    }
    Trade(g);
  }
  void Revert(GameData& g) override {
    if (loaded_) Trade(g);
  }
  std::string Label() const override { return Asset::kLabel; }
  size_t Bytes() const override { return sizeof(*this) + Asset::Bytes(other_); }
  unsigned Effect() const override { return kEditAssetNames | Asset::kEffect; }

 private:
  void Trade(GameData& g) {
    Asset::Swap(g, other_);
    RestartAnimation(g);  // as after loading
  }

  std::string name_;
  bool loaded_ = false;
  typename Asset::Set other_;  // the set not in the data now
};

// The map's tileset: its name, bitmap, tile size and tiles.
struct TilesetOfMap {
  struct Set {
    std::string name, bitmap;
    Integer w = 0, h = 0;
    OneBasedList<Tile> tiles;
  };
  static constexpr const char* kLabel = "Tileset wählen";
  static constexpr unsigned kEffect = kEditTiles;
  static bool Load(GameData& g, const std::string& name);
  static std::string& Name(GameData& g) { return g.TilesetName; }
  static Set Copy(const GameData& g);
  static void Swap(GameData& g, Set& s);
  static size_t Bytes(const Set& s);
};

// A doodad set of one kind (the map's, the characters' or the items'): its name, bitmap and
// doodads. Choosing the set that pictures the characters or the items works like the map's.
struct DoodadSetCopy {
  std::string name, bitmap;
  OneBasedList<Doodad> doodads;
};
bool LoadDoodadSetOfKind(GameData& g, const std::string& name, DoodadSetKind kind);
std::string& DoodadSetNameOfKind(GameData& g, DoodadSetKind kind);
DoodadSetCopy CopyDoodadSet(const GameData& g, DoodadSetKind kind);
void SwapDoodadSet(GameData& g, DoodadSetCopy& s, DoodadSetKind kind);
size_t DoodadSetCopyBytes(const DoodadSetCopy& s);

template <DoodadSetKind Kind>
struct DoodadSetOf {
  using Set = DoodadSetCopy;
  static constexpr const char* kLabel = "Doodad Set wählen";
  static constexpr unsigned kEffect = Kind == MapDoodads      ? kEditDoodads
                                      : Kind == CharDoodadSet ? kEditCharacters
                                                              : kEditItems;
  static bool Load(GameData& g, const std::string& name) {
    return LoadDoodadSetOfKind(g, name, Kind);
  }
  static std::string& Name(GameData& g) { return DoodadSetNameOfKind(g, Kind); }
  static Set Copy(const GameData& g) { return CopyDoodadSet(g, Kind); }
  static void Swap(GameData& g, Set& s) { SwapDoodadSet(g, s, Kind); }
  static size_t Bytes(const Set& s) { return DoodadSetCopyBytes(s); }
};
using DoodadSetOfMap = DoodadSetOf<MapDoodads>;

// The map of the event map: the map with its tileset and doodad set, the event map's map name and
// its cells. Loading the map recreates the event grid at the map's size, empty (a map without
// cells keeps the grid); a map that cannot be loaded leaves all of it as it was.
struct MapOfEventMap {
  struct Set {
    std::string mapName, eventMapMapName;
    Integer w = 0, h = 0;
    Grid<MapCell> cells;
    Grid<EventCell> events;
    TilesetOfMap::Set tileset;
    DoodadSetOfMap::Set doodads;
  };
  static constexpr const char* kLabel = "Map der Event Map wählen";
  static constexpr unsigned kEffect = kEditMapSize | kEditMapCells | kEditEventCells;
  static bool Load(GameData& g, const std::string& name);
  static std::string& Name(GameData& g) { return g.EventMapMapName; }
  static Set Copy(const GameData& g);
  static void Swap(GameData& g, Set& s);
  static size_t Bytes(const Set& s);
};

using SetMapTileset = MapAssetChoice<TilesetOfMap>;
using SetMapDoodadSet = MapAssetChoice<DoodadSetOfMap>;
using SetCharacterDoodadSet = MapAssetChoice<DoodadSetOf<CharDoodadSet>>;
using SetItemDoodadSet = MapAssetChoice<DoodadSetOf<ItemDoodadSet>>;
using SetEventMapMap = MapAssetChoice<MapOfEventMap>;
