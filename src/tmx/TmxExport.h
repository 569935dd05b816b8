// Writing a map of the game, with its tileset, doodad set and event map, as a TMX map.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/GameData.h"
#include "render/Surface.h"
#include "tmx/LayerData.h"

struct TmxExportOptions {
  std::string eventMap;  // "" for none
  LayerEncoding encoding = LayerEncoding::Csv;
};

// Loads the map (with its tileset, doodad set, bitmaps and the event map) into g and writes
// out and its tileset files beside it: "<stem>-kacheln.tsx" with "<stem>-kacheln.png" or a
// folder "<stem>-kacheln" of one picture per tile, "<stem>-doodads.tsx" with a folder of one
// picture per doodad. Every file is made and checked before any is put in place, so a refusal
// writes nothing; the map file's text is made while it is written aside, band by band and chunk
// by chunk of its doodad objects, so that it never lies in memory whole. False with a German
// reason (UTF-8) in error; written lists the files made.
bool ExportTmx(GameData& g, std::string_view mapName, const std::filesystem::path& out,
               const TmxExportOptions& options, std::vector<std::filesystem::path>& written,
               std::string& error);

// The same for the map loaded in g as it stands in memory (what the editor shows), its tiles
// and doodads cut from the bitmaps given; withEvents adds the loaded event map.
bool ExportLoadedTmx(const GameData& g, const Surface& tiles, const Surface& doodads, bool withEvents,
                     const std::filesystem::path& out, LayerEncoding encoding,
                     std::vector<std::filesystem::path>& written, std::string& error);
