// The overlay folder of a played game: the game's own writes go there and its reads look there
// first, then in the game folder, so that playing leaves the game folder as it was saved.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// Reads the file an asset name names from overlay when it holds one, else from root. An empty
// overlay reads root alone. Names are resolved and confined as in the game folder. A file of
// more than limit bytes is refused, and not read when it is larger as it is opened.
bool ReadOverlaidFile(const std::filesystem::path& root, const std::filesystem::path& overlay,
                      std::string_view name, std::string& bytes, size_t limit = SIZE_MAX);
// Writes the file into overlay (into root when overlay is empty), atomically, creating its
// folders. error (if given) receives why a write failed.
bool WriteOverlaidFile(const std::filesystem::path& root, const std::filesystem::path& overlay,
                       std::string_view name, std::string_view bytes,
                       std::string* error = nullptr);

// The name of a game's lasting overlay folder (the playtest's saves): the game folder's name and
// a key of its whole path ("zarvenia-1F2E3D4C5B6A7988"), so that two games of the same folder
// name never share their saves, and one game keeps its folder however its path is spelled.
std::string OverlayFolderName(const std::filesystem::path& gameRoot);
// The game's lasting overlay folder below savesDir, named by OverlayFolderName. Saves from
// before that name was keyed by the whole path lie in a folder of the game folder's name alone;
// while the keyed folder does not exist, such a folder is renamed to it, once, so that they are
// found from then on (a second game of the same folder name then starts with none). Should the
// rename fail, the old folder is given instead, read and written as before, rather than
// leaving its saves behind; the rename is tried again the next time.
std::filesystem::path LastingOverlay(const std::filesystem::path& savesDir, const std::filesystem::path& gameRoot);

// A fresh overlay folder for one run, removed with the object. A process that is killed cannot
// remove its own, so making one first removes those of processes that are gone.
class TempOverlay {
 public:
  // Makes the folder below base (the system's temporary folder when base is empty); path() is
  // empty when that failed.
  explicit TempOverlay(const std::filesystem::path& base = {});
  ~TempOverlay();
  TempOverlay(const TempOverlay&) = delete;
  TempOverlay& operator=(const TempOverlay&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // Removes the overlays below base whose process no longer runs; returns how many.
  static int RemoveStale(const std::filesystem::path& base);
  // The name every temporary overlay starts with, followed by its process id and a dash.
  static constexpr const char* Prefix = "zv-overlay-";

 private:
  std::filesystem::path path_;
};
