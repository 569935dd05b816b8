// The games folder of the editor.
#include "gamedata/GamesHome.h"

#include <dirent.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "gamedata/GameFolder.h"
#include "gamedata/Overlay.h"

namespace fs = std::filesystem;

// Chooses the folder that games are listed from, explains why a folder is no game, and places the
// player's saves. FindGamesHome tries the folder beside the program, then an existing user folder,
// and otherwise builds a new one from InstalledGames. It and PlayerSaveFolder take the write test
// as a parameter, so a caller can replace CanWriteFolder.
fs::path InstalledGames(const fs::path& programDir) {
  return (programDir / ".." / "share" / "zarvenia" / "games").lexically_normal();
}

bool CanWriteFolder(const fs::path& folder) {
  std::error_code ec;
  // Making a file in a folder takes search permission as well as write permission.
  return fs::is_directory(folder, ec) && access(folder.c_str(), W_OK | X_OK) == 0;
}

GamesHome FindGamesHome(const fs::path& programDir, const fs::path& userGames,
                        const std::function<bool(const fs::path&)>& writable) {
  GamesHome home;
  const fs::path beside = programDir / "games";
  std::error_code ec;
  if (fs::is_directory(beside, ec) && writable(beside)) {
    home.folder = beside;
    home.beside = true;
    return home;
  }
  home.folder = userGames;
  // exists follows links and is false for a link to nothing; the second test keeps such a link
  // from being replaced by the rename.
  if (fs::exists(userGames, ec) || fs::is_symlink(userGames, ec)) return home;
  // Copied aside and renamed into place, so that a start that breaks off half-way leaves no
  // half sample behind, and the next start copies it whole.
  fs::path aside = userGames;
  aside += ".neu";
  // Leftovers of a broken start must go first, since the copy has no overwrite option and fails on
  // files already there.
  fs::remove_all(aside, ec);
  fs::create_directories(aside, ec);
  if (ec) {
    home.error = ec.message();
    return home;
  }
  const fs::path sample = InstalledGames(programDir);
  bool copied = false;
  if (fs::is_directory(sample, ec)) {
    fs::copy(sample, aside, fs::copy_options::recursive, ec);
    // Noted now because the calls below reuse ec.
    copied = !ec;
    if (ec) {
      // Without the sample the folder is still the user's to fill.
      fs::remove_all(aside, ec);
      fs::create_directories(aside, ec);
    }
  }
  fs::rename(aside, userGames, ec);
  if (ec) {
    // The message is taken before remove_all overwrites ec.
    home.error = ec.message();
    fs::remove_all(aside, ec);
    return home;
  }
  home.copiedSample = copied;
  return home;
}

std::string GameFolderProblem(const fs::path& folder) {
  std::error_code ec;
  const fs::file_status st = fs::status(folder, ec);
  if (!fs::exists(st)) return "Den Ordner gibt es nicht.";
  if (!fs::is_directory(st)) return "Das ist kein Ordner.";
  // Opened only as a test, so that an unreadable folder is reported as such and not as one lacking
  // "autoexec.skr".
  DIR* dir = opendir(folder.c_str());
  if (!dir) return std::string("Der Ordner kann nicht gelesen werden (") + std::strerror(errno) + ").";
  closedir(dir);
  if (!AssetFileExists(folder, "autoexec.skr"))
    return "Im Ordner liegt keine \"autoexec.skr\", er ist kein Spiel.";
  return {};
}

std::filesystem::path PlayerSaveFolder(const std::filesystem::path& gameFolder, const std::filesystem::path& dataDir,
                                       const std::function<bool(const std::filesystem::path&)>& writable) {
  if (writable(gameFolder)) return {};
  return LastingOverlay(dataDir / "spielstaende", gameFolder);
}
