// The overlay folder: overlaid reads and writes, and the temporary overlays of single runs.
#include "gamedata/Overlay.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <system_error>

#include "gamedata/GameFolder.h"

namespace fs = std::filesystem;

bool ReadOverlaidFile(const fs::path& root, const fs::path& overlay, std::string_view name,
                      std::string& bytes, size_t limit) {
  if (!overlay.empty()) {
    // What the game has written itself wins; an overlay file that cannot be read is not
    // replaced by the older one below it.
    if (auto p = ResolveExisting(overlay, name)) {
      std::error_code ec;
      // Anything else of that name in the overlay, such as a folder, does not hide the game
      // folder's file.
      if (fs::is_regular_file(*p, ec)) return ReadAssetFile(overlay, name, bytes, limit);
    }
  }
  return ReadAssetFile(root, name, bytes, limit);
}

bool WriteOverlaidFile(const fs::path& root, const fs::path& overlay, std::string_view name,
                       std::string_view bytes, std::string* error) {
  return WriteAssetFile(overlay.empty() ? root : overlay, name, bytes, error);
}

std::string OverlayFolderName(const fs::path& gameRoot) {
  std::error_code ec;
  // Resolves links and dots so that different spellings of one path give one key; if that fails,
  // the path is only tidied as text.
  fs::path full = fs::weakly_canonical(fs::absolute(gameRoot, ec), ec);
  if (ec) full = gameRoot.lexically_normal();
  std::string path = full.string();
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  // The key is part of the names of folders already on disk, so any change to these constants or
  // steps would part games from their saves.
  uint64_t h = 1469598103934665603ull;
  for (const char c : path) {
    // The cast keeps the key the same whether char is signed or not.
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  char key[20];
  std::snprintf(key, sizeof key, "%016llX", static_cast<unsigned long long>(h));
  fs::path leaf = full.filename();
  if (leaf.empty()) leaf = full.parent_path().filename();
  return leaf.string() + "-" + key;
}

fs::path LastingOverlay(const fs::path& savesDir, const fs::path& gameRoot) {
  const fs::path keyed = savesDir / OverlayFolderName(gameRoot);
  std::error_code ec;
  if (fs::exists(fs::symlink_status(keyed, ec))) return keyed;
  fs::path leaf = gameRoot.lexically_normal().filename();
  if (leaf.empty()) leaf = gameRoot.lexically_normal().parent_path().filename();
  // Such a leaf names no folder of its own below savesDir; with ".." the rename would hit the
  // parent of savesDir.
  if (leaf.empty() || leaf == "." || leaf == "..") return keyed;
  const fs::path old = savesDir / leaf;
  if (!fs::is_directory(fs::symlink_status(old, ec))) return keyed;
  fs::rename(old, keyed, ec);
  return ec ? old : keyed;
}

namespace {

fs::path BaseFolder(const fs::path& base) {
  if (!base.empty()) return base;
  std::error_code ec;
  fs::path tmp = fs::temp_directory_path(ec);
  return ec ? fs::path("/tmp") : tmp;
}

// The process id a temporary overlay's name carries, or 0 when the name is none of ours.
pid_t OwnerOf(const std::string& name) {
  const std::string prefix = TempOverlay::Prefix;
  if (name.compare(0, prefix.size(), prefix) != 0) return 0;
  size_t i = prefix.size();
  long long pid = 0;
  const size_t digits = i;
  while (i < name.size() && name[i] >= '0' && name[i] <= '9' && pid < 1000000000) {
    pid = pid * 10 + (name[i] - '0');
    ++i;
  }
  if (i == digits || i >= name.size() || name[i] != '-' || pid <= 0) return 0;
  return static_cast<pid_t>(pid);
}

// Signal 0 only asks whether the process exists; EPERM means that it does but belongs to another
// user.
bool Running(pid_t pid) { return kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace

int TempOverlay::RemoveStale(const fs::path& base) {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(BaseFolder(base), ec), end; !ec && it != end; it.increment(ec)) {
    const pid_t owner = OwnerOf(it->path().filename().string());
    // Each entry has its own error code, so one folder that cannot be removed does not end the
    // walk, which stops on ec.
    std::error_code own;
    if (owner == 0 || owner == getpid() || Running(owner)) continue;
    // Only folders of our own making; a link of that name is not followed.
    if (!fs::is_directory(fs::symlink_status(it->path(), own))) continue;
    if (fs::remove_all(it->path(), own) != static_cast<std::uintmax_t>(-1) && !own) ++removed;
  }
  return removed;
}

TempOverlay::TempOverlay(const fs::path& base) {
  const fs::path folder = BaseFolder(base);
  RemoveStale(folder);
  std::string pattern =
      (folder / (std::string(Prefix) + std::to_string(getpid()) + "-XXXXXX")).string();
  // mkdtemp fills in the X's inside pattern itself, so the string holds the real name afterwards.
  // On failure path_ stays empty and the destructor removes nothing.
  if (mkdtemp(pattern.data())) path_ = pattern;
}

TempOverlay::~TempOverlay() {
  if (path_.empty()) return;
  std::error_code ec;
  fs::remove_all(path_, ec);
}
