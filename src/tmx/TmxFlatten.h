// Merging a TMX map's layers into new tiles: every visible layer drawn as Tiled draws it, cell
// by cell, each different stack of pictures one new tile.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "gamedata/GameData.h"
#include "tmx/TmxDocument.h"

class TmxProblems;
class TmxTileImages;

struct FlattenSources {
  const std::vector<TmxDocument::LayerRef>& drawn;  // the visible layers, in drawing order
  size_t doodadFrom;  // the first of drawn that goes into the doodads; SIZE_MAX for none
};

// Fills g's Tiles, TileFrames and MapCells (and, when layers go into the doodads, Doodads,
// DoodadFrames, each cell's Doodad and a DoodadSetName that is not empty) and the bitmaps' BMP
// bytes. What cannot be drawn goes into problems; false with error set for a refusal.
// spent: doc itself when the caller gives it up; its layers' data then goes before the cells
// are made.
bool FlattenTmx(const TmxDocument& doc, TmxDocument* spent, TmxTileImages& images, const FlattenSources& sources,
                GameData& g, std::string& tileBitmap, std::string& doodadBitmap, TmxProblems& problems,
                std::vector<std::string>& notes, std::string& error);
