// Loading a game's bitmap into a hidden surface.
#pragma once
#include <string_view>

#include "gamedata/GameData.h"
#include "mapeditor/Surface.h"

// Loads the .bmp or .jpg file named by an asset name into s, which takes its size. An empty
// name empties the surface and succeeds; a file that cannot be found or decoded empties it and
// returns false.
bool LoadPictureInto(Surface& s, const GameData& g, std::string_view name);
