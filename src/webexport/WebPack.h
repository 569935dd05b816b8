// The game's files for the browser: every file of the game folder under its name on disk, the
// pictures as PNG decoded by the desktop's loader, MIDI music rendered to audio beside it.
#pragma once
#include <filesystem>
#include <string>

#include "gamedata/GamePack.h"

// Reads the game folder into a pack. False with the reason when a file cannot be read.
bool BuildWebPack(const std::filesystem::path& game, GamePack& pack, std::string& error);
