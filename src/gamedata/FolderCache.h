// FolderCache: folders an asset name walk has reached, kept open for the walks after it.
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "gamedata/UniqueFd.h"

// While one is alive (on this thread), PlaceAsset keeps the last folders it reached open and
// starts each later walk from the deepest kept folder its name shares, so that a run over many
// assets deep in one tree costs what their names are long, not that times the depth. What lies
// on disk may change meanwhile without the kept folders knowing, so it is meant for one pass
// over a game (zarvenia-tool check), not for the life of the editor.
class FolderCache {
 public:
  explicit FolderCache(const std::filesystem::path& root);
  ~FolderCache();
  FolderCache(const FolderCache&) = delete;
  FolderCache& operator=(const FolderCache&) = delete;

  struct Folder {
    std::vector<std::string> parts;  // the name's folder parts as given
    UniqueFd fd;
    std::string diskPath;         // as AssetPlace::diskPath spells it, with a '/' at the end
    std::vector<size_t> diskEnds;  // where each part ends in diskPath (after its '/')
    size_t linkDepth = 0;         // the parts up to the last one that is a link; 0 for none
  };
  // The cache alive on this thread for walks below root; nullptr when none is.
  static FolderCache* For(const std::filesystem::path& root);
  // The kept folder nearest to the one the first count of parts lead to: the fewest steps up
  // (through "..", never back out of a link) and down; nullptr when the game folder itself is
  // as near. common receives the parts the two share.
  const Folder* Nearest(const std::vector<std::string>& parts, size_t count, size_t& common) const;
  // Keeps a folder a walk has reached (its fd is duplicated).
  void Keep(const Folder& folder);

 private:
  // A few folders are enough for a depth-first pass: the one of the asset before, and those of
  // the assets it names (most of them near the top).
  static constexpr size_t kKept = 8;
  std::filesystem::path root_;
  std::vector<Folder> kept_;
  size_t next_ = 0;  // the one replaced next once all are in use
  FolderCache* outer_;
};
