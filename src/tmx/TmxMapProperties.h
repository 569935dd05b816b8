// The map's own properties in the TMX exchange: the names of the game's files that a map's TMX
// keeps, so that it comes back into the same files. Export and import both go through the one
// table, so that a property is one line of it beside the field of the game data it keeps.
#pragma once
#include <string>
#include <vector>

#include "gamedata/GameData.h"

// Which part of the map a property belongs to: it is written when the export has that part, and
// an import that makes no such part leaves its field empty.
enum class TmxMapPart { Map, Doodads, Events };

// How an import takes a property's value.
enum class TmxPropertyRead {
  Named,          // given by the import (the map's name it is brought in under); the property only tells what it was
  File,           // a file name of the game, else fallback beside the map
  OwnIfRenamed,   // the same, but a map brought in under another name gets fallback, a file of its own
  SpellingOfMap,  // the map's name as kept, where it names the map's file; else the map's name
};

struct TmxMapProperty {
  const char* name;  // the TMX property
  TmxMapPart part;
  std::string GameData::*field;  // what export writes and import fills (game text)
  TmxPropertyRead read;
  const char* fallback;  // for File and OwnIfRenamed: added to the map's name without ".map"
};

// In the order the export writes them.
const std::vector<TmxMapProperty>& TmxMapProperties();
