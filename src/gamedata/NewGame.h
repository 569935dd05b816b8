// A new game in one step: a game folder that starts and plays at once, its art cut from the
// sample game's pictures (grass, path and water tiles with their terrains, the hero's walking
// pictures, a healing potion).
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The sample game a new game takes its art from: the installed copy (which no user edits),
// else the one in the "games" folder beside the program; nullopt when neither is there.
std::optional<std::filesystem::path> SampleGameFolder(const std::filesystem::path& programDir);

// Why name (UTF-8, as the user typed it) cannot name a new game's folder, in German; empty
// when it can. The name must be one a folder can have on this platform and the games' own, and
// that Windows-1252 can spell, since the game's text shows it.
std::string NewGameNameProblem(std::string_view name);
// Why a new game of that name cannot be made in the folder place, in German (the name's
// problem first); empty when it can: place is a folder that may be written, and the game's
// folder does not exist yet or is empty.
std::string NewGamePlaceProblem(const std::filesystem::path& place, std::string_view name);

// Makes the game folder place/name from the sample game in sample, with all of its files
// written together or none of them. Returns the game's folder, or nullopt with error set in
// German (then nothing was written).
std::optional<std::filesystem::path> MakeNewGame(const std::filesystem::path& sample,
                                                  const std::filesystem::path& place, std::string_view name,
                                                  std::string& error);
