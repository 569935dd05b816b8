// What choosing the map's tileset or doodad set loads, takes out of the data and puts back.
#include "editing/SetMapAsset.h"

#include <tuple>
#include <utility>

#include "gamedata/AssetFiles.h"

bool TilesetOfMap::Load(GameData& g, const std::string& name) { return LoadTileset(g, name); }

// MapAssetChoice takes this copy before loading, since the load replaces these fields. A field
// added to Set must be handled here, in Swap and in Bytes.
TilesetOfMap::Set TilesetOfMap::Copy(const GameData& g) {
  return Set{g.TilesetName, g.TilesetBitmap, g.TileWidth, g.TileHeight, g.Tiles};
}

// Calling it twice restores the start, so one function serves both undo and redo.
void TilesetOfMap::Swap(GameData& g, Set& s) {
  std::swap(g.TilesetName, s.name);
  std::swap(g.TilesetBitmap, s.bitmap);
  std::swap(g.TileWidth, s.w);
  std::swap(g.TileHeight, s.h);
  std::swap(g.Tiles, s.tiles);
}

// Counts only what the strings and the list hold outside the Set, which is already part of the
// command's own sizeof.
size_t TilesetOfMap::Bytes(const Set& s) {
  return s.name.capacity() + s.bitmap.capacity() + s.tiles.v.capacity() * sizeof(Tile);
}

namespace {

// The name, bitmap and doodads of the set of one kind, as references into g.
template <typename G>
auto FieldsOf(G& g, DoodadSetKind kind) {
  // G may be const, so copying and swapping share this choice. Each return must tie the same three
  // types, or auto cannot be deduced.
  switch (kind) {
    case CharDoodadSet: return std::tie(g.CharDoodadSetName, g.CharDoodadBitmap, g.CharDoodads);
    case ItemDoodadSet: return std::tie(g.ItemDoodadSetName, g.ItemDoodadBitmap, g.ItemDoodads);
    case MapDoodads: break;
  }
  return std::tie(g.DoodadSetName, g.DoodadBitmap, g.Doodads);
}

}  // namespace

bool LoadDoodadSetOfKind(GameData& g, const std::string& name, DoodadSetKind kind) {
  return LoadDoodadSet(g, name, kind);
}

std::string& DoodadSetNameOfKind(GameData& g, DoodadSetKind kind) {
  // The tuple is temporary, but its element refers to the string in g, so the reference stays
  // good.
  return std::get<0>(FieldsOf(g, kind));
}

DoodadSetCopy CopyDoodadSet(const GameData& g, DoodadSetKind kind) {
  const auto [name, bitmap, doodads] = FieldsOf(g, kind);
  return DoodadSetCopy{name, bitmap, doodads};
}

void SwapDoodadSet(GameData& g, DoodadSetCopy& s, DoodadSetKind kind) {
  // This auto copies a tuple of references, not the strings or the list, so the swaps reach g
  // itself.
  auto [name, bitmap, doodads] = FieldsOf(g, kind);
  std::swap(name, s.name);
  std::swap(bitmap, s.bitmap);
  std::swap(doodads, s.doodads);
}

size_t DoodadSetCopyBytes(const DoodadSetCopy& s) {
  return s.name.capacity() + s.bitmap.capacity() + s.doodads.v.capacity() * sizeof(Doodad);
}
