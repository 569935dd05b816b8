// The script library: the game's .skr files held in memory.
#pragma once
#include <string>
#include <string_view>

#include "gamedata/GameData.h"

// Without a folder: empties the library and loads every script below the game folder.
// With a folder (relative to the game folder): adds the scripts below it.
bool LoadScripts(GameData& g, std::string_view folder = "");
// Rebuilds the library from ScriptList, in its order (script mode's refresh).
void RebuildScriptsFromList(GameData& g);
// Writes Scripts(index).Text to its file; false on failure.
bool SaveScript(GameData& g, int index);
// Reads Scripts(index).Text again from its file (drops edits).
bool DiscardScriptChanges(GameData& g, int index);
// The text of a new script: "BEGIN" CR LF "END".
extern const char* const NewScriptText;
// Creates the file "<name>.skr" (lower-cased) in the game folder with NewScriptText.
bool CreateScriptFile(GameData& g, std::string_view fileName);
// Deletes the file of Scripts(index).
bool DeleteScriptFile(GameData& g, int index);
