// The table of the map's own properties.
#include "tmx/TmxMapProperties.h"

const std::vector<TmxMapProperty>& TmxMapProperties() {
  using P = TmxMapPart;
  using R = TmxPropertyRead;
  static const std::vector<TmxMapProperty> table{
      {"MapName", P::Map, &GameData::MapName, R::Named, ""},
      {"TilesetName", P::Map, &GameData::TilesetName, R::File, ".tle"},
      {"TilesetBitmap", P::Map, &GameData::TilesetBitmap, R::File, ".bmp"},
      {"DoodadSetName", P::Doodads, &GameData::DoodadSetName, R::File, ".doo"},
      {"DoodadBitmap", P::Doodads, &GameData::DoodadBitmap, R::File, "-doodads.bmp"},
      {"EventMapName", P::Events, &GameData::EventMapName, R::OwnIfRenamed, ".evn"},
      // How the event map spells the name of its map.
      {"EventMapMapName", P::Events, &GameData::EventMapMapName, R::SpellingOfMap, ""},
  };
  return table;
}
