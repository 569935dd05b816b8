// Making a map of the game, with its tileset, doodad set and event map, from a TMX map.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/GameData.h"
#include "tmx/TmxDocument.h"

struct TmxImportOptions {
  bool replace = false;  // replace existing assets that would change
  // Composite what the assets cannot hold (more layers, their looks, flips, image layers,
  // free tile objects) into new tiles, as Tiled draws the map.
  bool flatten = false;
};

// The assets an import makes, before anything is written: the game data to save and the
// bitmaps cut from the TMX pictures.
struct TmxImportedAssets {
  GameData data;  // tileset, map, doodad set (DoodadSetName "" for none), event map (EventMapName "" for none)
  std::string tileBitmap, doodadBitmap;  // BMP bytes
  std::vector<std::string> warnings;     // German, UTF-8: what the import leaves out or cuts
  bool flattenWouldHelp = false;         // a refusal that flatten would carry whole
};

// Builds the assets from a parsed TMX map. name is the new map's asset name (".map" is added
// when missing); the tileset, doodad set, their bitmaps and the event map take the names the
// map's properties keep, or else names beside the map ("NAME.tle", "NAME.bmp", "NAME.doo",
// "NAME-doodads.bmp", "NAME.evn"). False with a German reason (UTF-8) in error.
bool BuildTmxAssets(const TmxDocument& doc, std::string_view name, const TmxImportOptions& options,
                    TmxImportedAssets& out, std::string& error);
// The same with the document given up: each layer's data goes as its cells are made, so that
// a large map's layer and cells are never both whole in memory; the rest goes after.
bool BuildTmxAssets(TmxDocument&& doc, std::string_view name, const TmxImportOptions& options,
                    TmxImportedAssets& out, std::string& error);
inline bool BuildTmxAssets(const TmxDocument& doc, std::string_view name, TmxImportedAssets& out, std::string& error) {
  return BuildTmxAssets(doc, name, {}, out, error);
}

// What an import did, or why it did not.
struct TmxImportReport {
  std::vector<std::string> written, unchanged;  // asset names (game text)
  std::vector<std::string> removed;  // files of an earlier import that this one made stale
  std::vector<std::string> existing;  // a refusal for assets that exist: the ones it would replace
  std::vector<std::string> warnings;  // what the import left out or cut (German, UTF-8)
  bool flattenWouldHelp = false;      // a refusal that the flatten option would carry whole
};

// Reads the TMX file in, builds its assets and saves them into the game below root: the bytes
// the editor's savers make, written as they write them (each file whole or not at all), all
// files at once. An asset whose file exists with other bytes is refused unless replace is set;
// one that exists with the same bytes is left alone. Nothing is written when anything is
// refused. written lists the asset names saved (game text), unchanged those left alone; a
// refusal for existing assets lists them in existing (when given), so that a caller can ask.
// The tileset's terrains (its corner wangsets) go into the terrain file beside it, and a terrain
// file there goes when the tileset has none (a removal that counts as a replacement); warnings (when
// given) receives what the import leaves out, such as edge and mixed wangsets.
bool ImportTmx(const std::filesystem::path& root, const std::filesystem::path& in, std::string_view name,
               const TmxImportOptions& options, TmxImportReport& report, std::string& error);
bool ImportTmx(const std::filesystem::path& root, const std::filesystem::path& in, std::string_view name,
               const TmxImportOptions& options, std::vector<std::string>& written,
               std::vector<std::string>& unchanged, std::string& error,
               std::vector<std::string>* existing = nullptr, std::vector<std::string>* warnings = nullptr);
