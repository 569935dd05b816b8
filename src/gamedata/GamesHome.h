// Where the editor keeps its games: the "games" folder beside the program (a build folder),
// or, for an installed program, the user's own games folder, which the first start fills with
// the installed sample games.
#pragma once
#include <filesystem>
#include <functional>
#include <string>

struct GamesHome {
  std::filesystem::path folder;  // the games folder to list
  bool beside = false;           // the "games" folder beside the program
  bool copiedSample = false;     // this start copied the installed sample games into folder
  std::string error;             // why the user's folder could not be made; empty when it was
};

// The sample games an installed program brings: "../share/zarvenia/games" from its folder, so
// that a package unpacked anywhere finds them the same.
std::filesystem::path InstalledGames(const std::filesystem::path& programDir);
// True when the folder exists and this process may create files in it.
bool CanWriteFolder(const std::filesystem::path& folder);

// The "games" folder beside the program when it exists and can be written; otherwise
// userGames. When userGames does not exist yet (the first start), it is made and the installed
// sample games are copied into it, whole or not at all; an existing userGames is never touched.
GamesHome FindGamesHome(const std::filesystem::path& programDir, const std::filesystem::path& userGames,
                        const std::function<bool(const std::filesystem::path&)>& writable = CanWriteFolder);

// Where the player keeps a game's saves: nowhere of its own (empty) for a game folder it may
// write, as a shipped game keeps them; otherwise in dataDir/spielstaende, in a folder keyed by
// the game folder's whole path, so that two installed games of one folder name keep theirs
// apart (LastingOverlay, which also moves saves from before that key into it).
std::filesystem::path PlayerSaveFolder(const std::filesystem::path& gameFolder, const std::filesystem::path& dataDir,
                                       const std::function<bool(const std::filesystem::path&)>& writable = CanWriteFolder);

// Why folder cannot be opened as a game (it is missing, no folder, unreadable, or holds no
// "autoexec.skr"), in German for the user; empty when it is a game.
std::string GameFolderProblem(const std::filesystem::path& folder);
