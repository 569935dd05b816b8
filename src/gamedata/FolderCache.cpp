// FolderCache: folders an asset name walk has reached, kept open for the walks after it.
#include "gamedata/FolderCache.h"

#include <fcntl.h>


namespace {
// Finds the open folder from which a walk needs the fewest steps. Caches on one thread nest like a
// stack: each remembers the one before it and restores it when destroyed, so they must end in
// reverse order. Only the innermost is consulted, and only for its own root.
thread_local FolderCache* active = nullptr;
}

FolderCache::FolderCache(const std::filesystem::path& root) : root_(root), outer_(active) { active = this; }

FolderCache::~FolderCache() { active = outer_; }

FolderCache* FolderCache::For(const std::filesystem::path& root) {
  return active && active->root_ == root ? active : nullptr;
}

const FolderCache::Folder* FolderCache::Nearest(const std::vector<std::string>& parts, size_t count,
                                                size_t& common) const {
  const Folder* best = nullptr;
  size_t bestSteps = count;  // from the game folder down
  for (const Folder& f : kept_) {
    const size_t n = f.parts.size();
    size_t c = 0;
    while (c < n && c < count && f.parts[c] == parts[c]) ++c;
    if (c < f.linkDepth) continue;  // ".." of a folder reached through a link leads elsewhere
    // With a/b/c kept and a/b/d/e wanted, 1 step up and 2 down make 3, which beats 4 from the game
    // folder.
    const size_t steps = (n - c) + (count - c);
    if (steps < bestSteps) {
      best = &f;
      bestSteps = steps;
      common = c;
    }
  }
  return best;
}

void FolderCache::Keep(const Folder& folder) {
  for (const Folder& f : kept_)
    if (f.parts == folder.parts) return;
  Folder f;
  f.parts = folder.parts;
  f.fd.Reset(::fcntl(folder.fd.get(), F_DUPFD_CLOEXEC, 0));
  f.diskPath = folder.diskPath;
  f.diskEnds = folder.diskEnds;
  f.linkDepth = folder.linkDepth;
  if (!f.fd.valid()) return;
  if (kept_.size() < kKept) {
    kept_.push_back(std::move(f));
  } else {
    // Once all slots are full they are replaced in turn, oldest first.
    kept_[next_] = std::move(f);
    next_ = (next_ + 1) % kKept;
  }
}
