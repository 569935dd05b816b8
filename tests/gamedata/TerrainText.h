// A terrain file's text for the tests of the terrain file and of the edits that move its tiles.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "gamedata/TerrainFile.h"

// Two terrains, a named set, a tile with a weight and a name with a Windows-1252 umlaut.
inline const std::string kTerrainText =
    "terrains 1\n"
    "set 3 Dorf\n"
    "terrain #58a040 1 Gras\n"
    "terrain #c8a868 0 Weg \xFC" "ber Land\n"
    "tile 1 1 1 1 1\n"
    "tile 2 1 1 1 1 0.25\n"
    "tile 4 2 2 1 1\n"
    "tile 5 0 2 0 1\n";

// The set a text reads as, for a tileset of `tiles` tiles.
inline TerrainSet ParsedTerrains(const std::string& text, int tiles = 9) {
  TerrainSet s;
  std::string error;
  EXPECT_TRUE(DecodeTerrains(text, tiles, s, error)) << error;
  return s;
}
