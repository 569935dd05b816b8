// What choosing the map's tileset or doodad set loads, takes out of the data and puts back.
#include "editing/SetMapAsset.h"

#include <utility>

#include "gamedata/AssetFiles.h"

bool TilesetOfMap::Load(GameData& g, const std::string& name) { return LoadTileset(g, name); }

TilesetOfMap::Set TilesetOfMap::Copy(const GameData& g) {
  return Set{g.TilesetName, g.TilesetBitmap, g.TileWidth, g.TileHeight, g.Tiles};
}

void TilesetOfMap::Swap(GameData& g, Set& s) {
  std::swap(g.TilesetName, s.name);
  std::swap(g.TilesetBitmap, s.bitmap);
  std::swap(g.TileWidth, s.w);
  std::swap(g.TileHeight, s.h);
  std::swap(g.Tiles, s.tiles);
}

size_t TilesetOfMap::Bytes(const Set& s) {
  return s.name.capacity() + s.bitmap.capacity() + s.tiles.v.capacity() * sizeof(Tile);
}

bool DoodadSetOfMap::Load(GameData& g, const std::string& name) {
  return LoadDoodadSet(g, name, MapDoodads);
}

DoodadSetOfMap::Set DoodadSetOfMap::Copy(const GameData& g) {
  return Set{g.DoodadSetName, g.DoodadBitmap, g.Doodads};
}

void DoodadSetOfMap::Swap(GameData& g, Set& s) {
  std::swap(g.DoodadSetName, s.name);
  std::swap(g.DoodadBitmap, s.bitmap);
  std::swap(g.Doodads, s.doodads);
}

size_t DoodadSetOfMap::Bytes(const Set& s) {
  return s.name.capacity() + s.bitmap.capacity() + s.doodads.v.capacity() * sizeof(Doodad);
}
