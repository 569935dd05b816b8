// The game folder: finding games, listing a game's files by kind, and the one name resolver
// that turns asset names into paths confined to the game folder.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/AssetPlace.h"
#include "gamedata/GameData.h"
#include "gamedata/SafeFile.h"

// Resolves an asset name (backslashes or slashes between components, any case) to the path of
// an existing file or folder below root. Each component is matched case-insensitively against
// the folder's entries. Returns nullopt for an empty name, an absolute name, a name with ".."
// or a drive, or one that names nothing.
std::optional<std::filesystem::path> ResolveExisting(const std::filesystem::path& root,
                                                      std::string_view name);
// Resolves an asset name for writing: the existing file it names, or else a new path whose
// existing folder components are matched case-insensitively and whose missing components are
// lower-cased. nullopt for names that are empty, absolute or would leave root.
std::optional<std::filesystem::path> ResolveForWrite(const std::filesystem::path& root,
                                                      std::string_view name);
// True when the name passes the confinement rules (not absolute, no "..", no drive).
bool IsConfinedName(std::string_view name);

// Finds where an asset name leads below root, walking from root one folder at a time (see
// AssetPlace). With create, missing folders on the way are made (lower-cased); without, a
// missing folder gives NotFound (and diskPath the name as a write would spell it). A missing
// last part is no problem: place.exists tells. Links are followed and kept inside root.
AssetProblem PlaceAsset(const std::filesystem::path& root, std::string_view name, bool create,
                        AssetPlace& place);
// Why the name leads to no regular file that could be read; None when it does.
AssetProblem AssetFileProblem(const std::filesystem::path& root, std::string_view name);
// Reads the whole regular file an asset name leads to; its problem when it cannot. A file of
// more than limit bytes is Unreadable.
AssetProblem ReadAsset(const std::filesystem::path& root, std::string_view name, std::string& bytes,
                       size_t limit = SIZE_MAX);
AssetProblem ReadAsset(const std::filesystem::path& root, std::string_view name, FileBytes& bytes);
// The number of names (hard links) of the regular file an asset name leads to; 0 for none.
int AssetLinkCount(const std::filesystem::path& root, std::string_view name);

// Reads a whole file named by an asset name below root; false when refused or unreadable.
bool ReadAssetFile(const std::filesystem::path& root, std::string_view name, std::string& bytes,
                   size_t limit = SIZE_MAX);
bool ReadAssetFile(const std::filesystem::path& root, std::string_view name, FileBytes& bytes);
// Writes a whole file named by an asset name below root, atomically (see SafeFile.h); a link
// inside the game folder is written through to its target. error (if given) receives why a
// write failed.
bool WriteAssetFile(const std::filesystem::path& root, std::string_view name, std::string_view bytes,
                    std::string* error = nullptr);
bool AssetFileExists(const std::filesystem::path& root, std::string_view name);
// Creates the file an asset name leads to with bytes, as CreateFileExclusive does, reaching its
// folder from root one folder at a time (no folder is made on the way). Anything under the
// name, a link to nothing in the game too, is Exists; a name that leads out of the game, into
// a link loop or through a missing folder is Failed.
CreateResult CreateAssetFile(const std::filesystem::path& root, std::string_view name, std::string_view bytes);
// Removes the name of a regular file (a link itself, not what it leads to); false when the
// name leads to no regular file or the removal fails.
bool RemoveAssetFile(const std::filesystem::path& root, std::string_view name);
// True when nothing at all lies under the name: no file, folder, FIFO or link. A name that is
// refused (one that leads out of the game folder) is not absent.
bool AssetNameAbsent(const std::filesystem::path& root, std::string_view name);

// Fills g.Games with the folders below the games folder (GamesFolder) that hold "autoexec.skr",
// sorted case-insensitively. Returns false when the games folder does not exist.
bool FindGames(GameData& g);
// A name the file lists would take by its ending: the list's number (see FileListKind) and the
// asset name.
struct ListedName {
  int kind;
  std::string name;
};
// Adds every file below folder (relative to g.GameRoot; "." is the game folder itself) to the
// six file lists, depth first, sorted case-insensitively within each folder. With others, the
// names that would go into a list but are no regular file (a FIFO, a device, a link to nothing
// or a link loop) come there, in the same order, so that a check can report them.
void FillFileLists(GameData& g, std::string_view folder = ".", std::vector<ListedName>* others = nullptr);
// Empties the six file lists.
void ClearFileLists(GameData& g);

// The games folder: g.GamesDir when set, else "games" below g.ProgramDir (matched
// case-insensitively); nullopt when missing.
std::optional<std::filesystem::path> GamesFolder(const GameData& g);
// Opens the game folder of that name below the "games" folder: sets GameRoot (absolute),
// GamePath (the same as text) and GameName. False when there is no such folder.
bool OpenGame(GameData& g, std::string_view gameName);

// The file list a file name belongs to by its last three characters, trimmed and lower-cased:
// 0 bitmaps ("jpg", "bmp"), 1 maps, 2 tilesets, 3 doodad sets, 4 scripts, 5 event maps, -1 none.
int FileListKind(std::string_view fileName);
// The prefix that names below a folder get: "" for "." (the game folder), "sub\" for ".\sub"
// or "sub".
std::string RelativePrefix(std::string_view folder);
// The folder a folder name (as FillFileLists and LoadScripts take it) names below root.
std::optional<std::filesystem::path> ResolveFolder(const std::filesystem::path& root,
                                                    std::string_view folder);
// A file that WalkGameFiles has reached: its folder (open while visit runs) and its name there.
struct WalkedFile {
  int folder;
  const std::string& disk;  // the name as the file system spells it
  bool link;                // a link, which may lead out of the game folder
  bool regular;             // a regular file (else only a walk for every name meets it)
};
// Walks the visible files below dir depth first in listing order (each folder entered once,
// never one that leads out of root) and calls visit(relative prefix, file name, file) for each
// regular file, and with everyName also for every other entry that is no folder (a FIFO, a
// device, a link to nothing); the file's asset name is prefix + name. False when a folder could
// not be read.
// Each folder is opened relative to its parent, so the cost grows with the number of entries,
// not with the depth.
bool WalkGameFiles(const std::filesystem::path& root, const std::filesystem::path& dir,
                   const std::string& relPrefix,
                   const std::function<void(const std::string&, const std::string&, const WalkedFile&)>& visit,
                   bool everyName = false);
// True when a name the walk gives may come twice in one walk: a name stored in UTF-8 and the
// same name stored in Windows-1252 bytes read alike, and only names with a byte above 127 have
// two spellings.
bool MayHaveTwoSpellings(std::string_view name);
// The asset name of a file the walk has reached: prefix + name, made in one piece (in a deep
// tree the names are long, and there are many).
std::string WalkedName(const std::string& prefix, const std::string& fileName);
// Reads a file the walk has reached, relative to its folder; a link is resolved by its asset
// name instead, so that one leading out of the game folder is refused as ReadAssetFile does.
bool ReadWalkedFile(const std::filesystem::path& root, const std::string& assetName,
                    const WalkedFile& file, std::string& bytes);
