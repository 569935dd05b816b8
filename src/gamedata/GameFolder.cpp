// The game folder: the name resolver, FindGames and FillFileLists.
#include "gamedata/GameFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <functional>
#include <unordered_set>
#include <vector>

#include "gamedata/Encoding.h"
#include "gamedata/FolderCache.h"
#include "gamedata/SafeFile.h"
#include "gamedata/Text.h"
#include "gamedata/UniqueFd.h"

namespace fs = std::filesystem;

namespace {

struct Entry {
  std::string disk;  // the name as the file system spells it
  std::string text;  // the same as game text (Windows-1252)
  bool folder = false;
  bool file = false;
  bool link = false;
  bool other = false;  // neither a folder nor a regular file: a FIFO, a device, a broken link
};

bool Hidden(const std::string& name) { return !name.empty() && name[0] == '.'; }

// The visible entries of the open folder dirfd (no "." or "..", no names starting with a dot),
// sorted case-insensitively by name; names equal but for case keep a fixed order by their
// bytes. Entries are looked at relative to the folder, so the cost does not grow with its depth.
// False when the folder cannot be read; a folder that fails half-way gives what was read.
bool ListFolderAt(int dirfd, std::vector<Entry>& out) {
  out.clear();
  // The entries are read straight from the folder's own descriptor: the walk opens each folder
  // once and lists it once, so nothing else needs its read position.
  if (::lseek(dirfd, 0, SEEK_SET) != 0) return false;
  alignas(8) char buffer[16384];
  bool whole = true;
  for (;;) {
#if defined(__EMSCRIPTEN__)
    const ssize_t n = ::getdents(dirfd, reinterpret_cast<struct dirent*>(buffer), sizeof buffer);
#else
    const ssize_t n = ::getdents64(dirfd, buffer, sizeof buffer);
#endif
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      whole = n == 0;  // after a failure, what was read so far stands
      break;
    }
    for (ssize_t at = 0; at < n;) {
      const auto* de = reinterpret_cast<const dirent64*>(buffer + at);
      at += de->d_reclen;
      Entry e;
      e.disk = de->d_name;
      if (e.disk.empty() || Hidden(e.disk)) continue;
      unsigned char type = de->d_type;
      struct stat st {};
      if (type == DT_UNKNOWN) {
        if (::fstatat(dirfd, de->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        type = S_ISLNK(st.st_mode) ? DT_LNK : S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
      }
      if (type == DT_LNK) {
        e.link = true;
        if (::fstatat(dirfd, de->d_name, &st, 0) == 0)  // what the link leads to
          type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
      }
      e.folder = type == DT_DIR;
      e.file = type == DT_REG;
      e.other = !e.folder && !e.file;
      e.text = FsNameToText(e.disk);
      out.push_back(std::move(e));
    }
  }
  std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
    int c = CompareNoCase(a.text, b.text);
    return c != 0 ? c < 0 : a.disk < b.disk;
  });
  return whole;
}

std::vector<Entry> ListFolder(const fs::path& dir) {
  std::vector<Entry> out;
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return out;
  ListFolderAt(fd, out);
  ::close(fd);
  return out;
}

// Splits an asset name into its components; false for names the game folder must not take:
// empty, absolute (leading separator, UNC), with a drive, with "..", with a NUL byte.
bool SplitName(std::string_view name, std::vector<std::string>& parts) {
  parts.clear();
  if (name.empty() || name.find('\0') != std::string_view::npos) return false;
  if (name[0] == '\\' || name[0] == '/') return false;
  if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])))
    return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = name.size();
    std::string part(name.substr(start, end - start));
    if (part == "..") return false;
    if (!part.empty() && part != ".") parts.push_back(std::move(part));
    start = end + 1;
  }
  return !parts.empty();
}

// Windows ignores trailing spaces and dots of a name component; names written there may carry
// them.
std::string StripTrailingSpacesAndDots(const std::string& s) {
  size_t e = s.size();
  while (e > 0 && (s[e - 1] == ' ' || s[e - 1] == '.')) --e;
  return s.substr(0, e);
}

// A folder's identity, whatever path leads to it.
struct FolderId {
  dev_t dev = 0;
  ino_t ino = 0;
  bool operator==(const FolderId&) const = default;
};
struct FolderIdHash {
  size_t operator()(const FolderId& f) const {
    return std::hash<unsigned long long>()(static_cast<unsigned long long>(f.ino) * 1000003u ^
                                           static_cast<unsigned long long>(f.dev));
  }
};

bool IdOf(int fd, FolderId& id) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  id = {st.st_dev, st.st_ino};
  return true;
}

// True when the open folder fd lies below (or is) the folder root, found by climbing its
// parents; only folders reached through a link need the climb.
bool FolderInside(int fd, const FolderId& root) {
  int cur = ::dup(fd);
  for (;;) {
    FolderId id;
    if (cur < 0 || !IdOf(cur, id)) break;
    if (id == root) {
      ::close(cur);
      return true;
    }
    int up = ::openat(cur, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    FolderId upId;
    if (up < 0 || !IdOf(up, upId) || upId == id) {  // the top of the file system
      if (up >= 0) ::close(up);
      break;
    }
    ::close(cur);
    cur = up;
  }
  if (cur >= 0) ::close(cur);
  return false;
}

bool IsFolder(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

}  // namespace

bool IsConfinedName(std::string_view name) {
  std::vector<std::string> parts;
  return SplitName(name, parts);
}

namespace {

// The disk name of the entry of the open folder dir that a name component names: its spelling
// on disk first, then any entry equal to it but for case (the first in listing order), then
// the same without trailing spaces and dots. Links are entries like any other here.
std::optional<std::string> FindEntry(int dir, const std::string& part) {
  auto present = [&](const std::string& n) {
    struct stat st {};
    return ::fstatat(dir, n.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
  };
  const std::string disk = TextToFsName(part);
  if (present(disk)) return disk;
  if (disk != part && present(part)) return part;
  std::vector<Entry> entries;
  ListFolderAt(dir, entries);
  for (const std::string& wanted : {part, StripTrailingSpacesAndDots(part)}) {
    if (wanted.empty()) break;
    for (const Entry& e : entries)
      if (EqualsNoCase(e.text, wanted)) return e.disk;
  }
  return std::nullopt;
}

bool IsLinkAt(int dir, const std::string& name) {
  struct stat st {};
  return ::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
}

UniqueFd OpenFolderAt(int dir, const char* name) {
  return UniqueFd(::openat(dir, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

AssetProblem OpenProblem(int err) {
  if (err == ELOOP) return AssetProblem::LinkLoop;
  if (err == ENOENT || err == ENOTDIR) return AssetProblem::NotFound;
  return AssetProblem::Unreadable;
}

// Follows the chain of links from the entry leaf of dir to the entry at its end (which need not
// exist) and puts that in place's target. Each link is read relative to the folder that holds
// it, so the chain is followed however long the paths it spells out would be.
AssetProblem FollowChain(int dir, const std::string& leaf, const FolderId& rootId, AssetPlace& place) {
  UniqueFd cur(::fcntl(dir, F_DUPFD_CLOEXEC, 0));
  if (!cur.valid()) return AssetProblem::Unreadable;
  std::string name = leaf;
  // As many links as the system itself follows before it calls them a loop.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    const bool present = ::fstatat(cur.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (!present || !S_ISLNK(st.st_mode)) {
      // An entry that is no link lies in the game folder exactly when its folder does.
      const bool inside = FolderInside(cur.get(), rootId);
      place.targetExists = present;
      place.targetFolder = std::move(cur);
      place.targetLeaf = name;
      if (!inside) return present ? AssetProblem::Outside : AssetProblem::DanglingOutside;
      return present ? AssetProblem::None : AssetProblem::DanglingLink;
    }
    std::string to(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlinkat(cur.get(), name.c_str(), to.data(), to.size());
    if (n < 0 || static_cast<size_t>(n) >= to.size()) return AssetProblem::Unreadable;
    to.resize(static_cast<size_t>(n));
    UniqueFd next = !to.empty() && to[0] == '/' ? OpenFolderAt(AT_FDCWD, "/") : OpenFolderAt(cur.get(), ".");
    if (!next.valid()) return AssetProblem::Unreadable;
    std::vector<std::string> parts;
    for (size_t at = 0; at <= to.size();) {
      size_t end = to.find('/', at);
      if (end == std::string::npos) end = to.size();
      if (end > at && to.compare(at, end - at, ".") != 0) parts.push_back(to.substr(at, end - at));
      at = end + 1;
    }
    name = ".";
    if (!parts.empty() && parts.back() != "..") {
      name = std::move(parts.back());
      parts.pop_back();
    }
    for (const std::string& part : parts) {
      UniqueFd down = OpenFolderAt(next.get(), part.c_str());
      if (!down.valid()) {
        if (errno != ENOENT && errno != ENOTDIR) return OpenProblem(errno);
        // A folder of the target is missing: nothing at the end of the chain, and nowhere to
        // write one either.
        place.targetExists = false;
        return FolderInside(next.get(), rootId) ? AssetProblem::DanglingLink : AssetProblem::DanglingOutside;
      }
      next = std::move(down);
    }
    cur = std::move(next);
  }
  return AssetProblem::LinkLoop;
}

// Opens the sub-folder of dir that a name component names (matched as FindEntry does, folders only) into
// down, its disk name in disk. NotFound (disk empty) when there is none; a link is followed
// (viaLink set) and must stay inside the game folder. A folder that is no link takes one call.
AssetProblem OpenSubfolder(int dir, const std::string& part, const FolderId& rootId, UniqueFd& down,
                           std::optional<std::string>& disk, bool& viaLink) {
  auto open = [&](const std::string& n) {
    down.Reset(::openat(dir, n.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (down.valid()) {
      disk = n;
      return AssetProblem::None;
    }
    if (errno != ELOOP && errno != ENOTDIR) return OpenProblem(errno);
    if (!IsLinkAt(dir, n)) return AssetProblem::NotFound;  // a file of that name
    down = OpenFolderAt(dir, n.c_str());
    if (!down.valid()) return errno == ELOOP ? AssetProblem::LinkLoop : AssetProblem::NotFound;
    // Real entries below the game folder, none of them a link, cannot lead out of it.
    if (!FolderInside(down.get(), rootId)) return AssetProblem::Outside;
    disk = n;
    viaLink = true;
    return AssetProblem::None;
  };
  const std::string spelled = TextToFsName(part);
  AssetProblem p = open(spelled);
  if (p != AssetProblem::NotFound) return p;
  if (spelled != part && (p = open(part)) != AssetProblem::NotFound) return p;
  std::vector<Entry> entries;
  ListFolderAt(dir, entries);
  for (const std::string& wanted : {part, StripTrailingSpacesAndDots(part)}) {
    if (wanted.empty()) break;
    for (const Entry& e : entries)
      if (e.folder && EqualsNoCase(e.text, wanted)) return open(e.disk);
  }
  return AssetProblem::NotFound;
}

}  // namespace

AssetProblem PlaceAsset(const fs::path& root, std::string_view name, bool create, AssetPlace& place) {
  place = AssetPlace();
  std::vector<std::string> parts;
  if (!SplitName(name, parts)) return AssetProblem::BadName;
  UniqueFd cur = OpenFolderAt(AT_FDCWD, root.c_str());
  FolderId rootId;
  if (!cur.valid() || !IdOf(cur.get(), rootId)) return AssetProblem::NotFound;
  const size_t folders = parts.size() - 1;
  // The folder reached so far, as a cache keeps it.
  FolderCache::Folder at;
  size_t i = 0;
  FolderCache* cache = FolderCache::For(root);
  size_t common = 0;
  if (cache && folders > 0)
    if (const FolderCache::Folder* kept = cache->Nearest(parts, folders, common)) {
      cur.Reset(::fcntl(kept->fd.get(), F_DUPFD_CLOEXEC, 0));
      // Up to the folder both names share: no link lies below it, so ".." is the parent.
      for (size_t up = kept->parts.size(); cur.valid() && up > common; --up) cur = OpenFolderAt(cur.get(), "..");
      if (!cur.valid()) return AssetProblem::Unreadable;
      i = common;
      at.parts.assign(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(common));
      at.diskEnds.assign(kept->diskEnds.begin(), kept->diskEnds.begin() + static_cast<std::ptrdiff_t>(common));
      at.diskPath = kept->diskPath.substr(0, common ? at.diskEnds.back() : 0);
      at.linkDepth = std::min(kept->linkDepth, common);
    }
  for (; i < folders; ++i) {
    UniqueFd down;
    std::optional<std::string> disk;
    bool viaLink = false;
    const AssetProblem opened = OpenSubfolder(cur.get(), parts[i], rootId, down, disk, viaLink);
    if (opened != AssetProblem::None && opened != AssetProblem::NotFound) {
      place.error = errno;
      return opened;
    }
    if (!disk) {
      const std::string made = TextToFsName(LowerCase(parts[i]));
      if (!create) {
        // The rest of the name as a write would spell it: nothing below a missing folder can
        // lead out of the game.
        place.diskPath = at.diskPath + made;
        for (size_t j = i + 1; j < parts.size(); ++j) place.diskPath += "/" + TextToFsName(LowerCase(parts[j]));
        return AssetProblem::NotFound;
      }
      if (::mkdirat(cur.get(), made.c_str(), 0777) != 0 && errno != EEXIST) {
        place.error = errno;
        return AssetProblem::Unreadable;
      }
      down = OpenFolderAt(cur.get(), made.c_str());
      if (!down.valid()) {
        place.error = errno;
        return OpenProblem(errno);
      }
      disk = made;
    }
    at.diskPath += *disk;
    at.diskPath += '/';
    at.diskEnds.push_back(at.diskPath.size());
    at.parts.push_back(parts[i]);
    if (viaLink) at.linkDepth = i + 1;
    cur = std::move(down);
  }
  if (cache && folders > 0) {
    at.fd = std::move(cur);
    cache->Keep(at);
    cur = std::move(at.fd);
  }
  place.diskPath = std::move(at.diskPath);
  std::optional<std::string> leaf = FindEntry(cur.get(), parts.back());
  place.exists = leaf.has_value();
  place.leaf = leaf ? *leaf : TextToFsName(LowerCase(parts.back()));
  place.diskPath += place.leaf;
  place.folder = std::move(cur);
  place.targetExists = place.exists;
  if (!place.exists) return AssetProblem::None;
  place.link = IsLinkAt(place.folder.get(), place.leaf);
  if (!place.link) return AssetProblem::None;
  return FollowChain(place.folder.get(), place.leaf, rootId, place);
}

namespace {

// The problem of reading the file a place leads to, "None" when it is a regular file.
AssetProblem FileProblem(AssetProblem placed, const AssetPlace& place) {
  // A link out of the game to a device or a FIFO is refused for what it leads to first: a
  // link to the terminal is no file wherever it lies.
  const bool outsideSpecial = placed == AssetProblem::Outside && place.targetFolder.valid();
  if (placed != AssetProblem::None && !outsideSpecial) return placed;
  if (!place.exists) return AssetProblem::NotFound;
  struct stat st {};
  if (::fstatat(place.TargetFolder(), place.TargetLeaf().c_str(), &st, 0) != 0) return OpenProblem(errno);
  if (outsideSpecial && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))) return placed;
  if (S_ISREG(st.st_mode)) return AssetProblem::None;
  if (S_ISDIR(st.st_mode)) return AssetProblem::Folder;
  if (S_ISFIFO(st.st_mode)) return AssetProblem::Fifo;
  if (S_ISSOCK(st.st_mode)) return AssetProblem::Socket;
  return AssetProblem::Device;
}

template <typename Bytes, typename... Limit>
AssetProblem ReadPlaced(const fs::path& root, std::string_view name, Bytes& bytes, Limit... limit) {
  AssetPlace place;
  AssetProblem p = FileProblem(PlaceAsset(root, name, false, place), place);
  if (p != AssetProblem::None) return p;
  return ReadWholeFileAt(place.TargetFolder(), place.TargetLeaf().c_str(), bytes, limit...)
             ? AssetProblem::None
             : AssetProblem::Unreadable;
}

}  // namespace

AssetProblem AssetFileProblem(const fs::path& root, std::string_view name) {
  AssetPlace place;
  return FileProblem(PlaceAsset(root, name, false, place), place);
}

AssetProblem ReadAsset(const fs::path& root, std::string_view name, std::string& bytes, size_t limit) {
  return ReadPlaced(root, name, bytes, limit);
}

AssetProblem ReadAsset(const fs::path& root, std::string_view name, FileBytes& bytes) {
  return ReadPlaced(root, name, bytes);
}

int AssetLinkCount(const fs::path& root, std::string_view name) {
  AssetPlace place;
  if (FileProblem(PlaceAsset(root, name, false, place), place) != AssetProblem::None) return 0;
  struct stat st {};
  if (::fstatat(place.TargetFolder(), place.TargetLeaf().c_str(), &st, 0) != 0) return 0;
  return static_cast<int>(st.st_nlink);
}

std::optional<fs::path> ResolveExisting(const fs::path& root, std::string_view name) {
  AssetPlace place;
  const AssetProblem p = PlaceAsset(root, name, false, place);
  // A link to nothing inside the game is still something under the name.
  if ((p != AssetProblem::None && p != AssetProblem::DanglingLink) || !place.exists) return std::nullopt;
  return root / place.diskPath;
}

std::optional<fs::path> ResolveForWrite(const fs::path& root, std::string_view name) {
  AssetPlace place;
  const AssetProblem p = PlaceAsset(root, name, false, place);
  if (p != AssetProblem::None && p != AssetProblem::NotFound && p != AssetProblem::DanglingLink)
    return std::nullopt;
  if (!IsFolder(root)) return std::nullopt;
  return root / place.diskPath;
}

bool ReadAssetFile(const fs::path& root, std::string_view name, std::string& bytes, size_t limit) {
  return ReadAsset(root, name, bytes, limit) == AssetProblem::None;
}

bool ReadAssetFile(const fs::path& root, std::string_view name, FileBytes& bytes) {
  return ReadAsset(root, name, bytes) == AssetProblem::None;
}

bool WriteAssetFile(const fs::path& root, std::string_view name, std::string_view bytes,
                    std::string* error) {
  AssetPlace place;
  const AssetProblem p = PlaceAsset(root, name, true, place);
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  switch (p) {
    case AssetProblem::None: break;
    // The save writes through links to the file at the chain's end, which need not exist yet:
    // a dangling link must not create a file outside the game.
    case AssetProblem::DanglingLink:
      if (!place.targetFolder.valid()) return fail(std::strerror(ENOENT));
      break;
    case AssetProblem::LinkLoop: return fail(std::strerror(ELOOP));
    case AssetProblem::Unreadable: return fail(std::strerror(place.error ? place.error : EACCES));
    case AssetProblem::NotFound: return fail(std::strerror(ENOENT));
    default: return fail("the name leads outside the game folder");
  }
  // A link inside the game is saved through: the file it leads to is replaced.
  AtomicFile file;
  if (file.OpenAt(place.TargetFolder(), place.TargetLeaf()) && file.Write(bytes) && file.Commit()) return true;
  return fail(file.Error());
}

bool RemoveAssetFile(const fs::path& root, std::string_view name) {
  AssetPlace place;
  if (FileProblem(PlaceAsset(root, name, false, place), place) != AssetProblem::None) return false;
  // The name goes, not what a link leads to.
  return ::unlinkat(place.folder.get(), place.leaf.c_str(), 0) == 0;
}

bool AssetFileExists(const fs::path& root, std::string_view name) {
  return AssetFileProblem(root, name) == AssetProblem::None;
}

CreateResult CreateAssetFile(const fs::path& root, std::string_view name, std::string_view bytes) {
  AssetPlace place;
  const AssetProblem p = PlaceAsset(root, name, false, place);
  if (p == AssetProblem::DanglingLink) return CreateResult::Exists;
  if (p != AssetProblem::None || !place.folder.valid()) return CreateResult::Failed;
  if (place.exists) return CreateResult::Exists;
  return CreateFileExclusiveAt(place.folder.get(), place.leaf, bytes);
}

bool AssetNameAbsent(const fs::path& root, std::string_view name) {
  AssetPlace place;
  const AssetProblem p = PlaceAsset(root, name, false, place);
  if (p == AssetProblem::NotFound) return true;
  return p == AssetProblem::None && !place.exists;
}

std::optional<fs::path> GamesFolder(const GameData& g) {
  if (!g.GamesDir.empty()) {
    std::error_code ec;
    if (!fs::exists(g.GamesDir, ec)) return std::nullopt;
    return g.GamesDir;
  }
  return ResolveExisting(g.ProgramDir.empty() ? fs::path(".") : g.ProgramDir, "games");
}

bool FindGames(GameData& g) {
  g.Games.Clear();
  auto games = GamesFolder(g);
  if (!games || !IsFolder(*games)) return false;
  for (const Entry& e : ListFolder(*games)) {
    if (!e.folder) continue;
    if (AssetFileExists(*games / e.disk, "autoexec.skr")) g.Games.Add(e.text);
  }
  return true;
}

bool OpenGame(GameData& g, std::string_view gameName) {
  auto games = GamesFolder(g);
  if (!games) return false;
  auto dir = ResolveExisting(*games, gameName);
  if (!dir || !IsFolder(*dir)) return false;
  std::error_code ec;
  fs::path full = fs::absolute(*dir, ec);
  if (ec) return false;
  g.GameRoot = full.lexically_normal();
  g.GamePath = FsNameToText(g.GameRoot.string());
  g.GameName = std::string(gameName);
  // Saves killed half-way in an earlier session leave nothing behind for good.
  RemoveStaleSaveFiles(g.GameRoot);
  return true;
}

void ClearFileLists(GameData& g) {
  g.BitmapList.Clear();
  g.MapList.Clear();
  g.TilesetList.Clear();
  g.DoodadSetList.Clear();
  g.ScriptList.Clear();
  g.EventMapList.Clear();
}

namespace {

// A folder being walked: its listing and how far the walk has got in it.
struct Frame {
  int fd = -1;  // -1 while closed to save descriptors (reopened through its child's "..")
  FolderId id;
  std::vector<Entry> entries;
  size_t next = 0;
  size_t prefixLength = 0;  // length of the relative prefix of its own entries
  bool viaLink = false;     // entered through a link: its ".." is not the folder it came from
};

// Folders deeper than this along the walk's path are held closed, so that a deep tree does
// not use up the process's descriptors. Game folders are rarely deeper, so they never pay
// for the reopening; a deep tree pays it at nearly every level alike.
constexpr int kOpenFolders = 8;

}  // namespace

bool WalkGameFiles(const fs::path& root, const fs::path& dir, const std::string& relPrefix,
                   const std::function<void(const std::string&, const std::string&, const WalkedFile&)>& visit,
                   bool everyName) {
  FolderId rootId;
  {
    int rfd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (rfd < 0) return false;
    bool known = IdOf(rfd, rootId);
    ::close(rfd);
    if (!known) return false;
  }
  int start = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (start < 0 && errno == ENAMETOOLONG && !relPrefix.empty()) {
    // A folder deeper than a path can name: reached by its asset name, one folder at a time.
    AssetPlace place;
    if (PlaceAsset(root, relPrefix.substr(0, relPrefix.size() - 1), false, place) == AssetProblem::None &&
        place.targetExists)
      start = ::openat(place.TargetFolder(), place.TargetLeaf().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  }
  if (start < 0) return false;
  if (!FolderInside(start, rootId)) {
    ::close(start);
    return false;
  }

  std::vector<Frame> stack;
  std::unordered_set<FolderId, FolderIdHash> visited;
  std::string prefix = relPrefix;
  bool ok = true;
  int openCount = 0;
  size_t closeFrom = 0;  // no open frame below this one can be closed

  // Enters the open folder fd (prefix already extended), unless it was seen before or leads
  // out of the game folder; false (fd closed) when it is not entered.
  auto enter = [&](int fd, bool viaLink) {
    Frame f;
    f.fd = fd;
    f.viaLink = viaLink;
    f.prefixLength = prefix.size();
    if (!IdOf(fd, f.id) || !visited.insert(f.id).second || (viaLink && !FolderInside(fd, rootId))) {
      ::close(fd);
      return false;
    }
    if (!ListFolderAt(fd, f.entries)) ok = false;
    stack.push_back(std::move(f));
    if (++openCount > kOpenFolders) {
      // The shallowest open folder whose child on the path leads back to it through "..".
      while (closeFrom + 1 < stack.size() && (stack[closeFrom].fd < 0 || stack[closeFrom + 1].viaLink))
        ++closeFrom;
      if (closeFrom + 1 < stack.size()) {
        ::close(stack[closeFrom].fd);
        stack[closeFrom].fd = -1;
        --openCount;
      }
    }
    return true;
  };
  auto closeAll = [&] {
    for (Frame& f : stack)
      if (f.fd >= 0) ::close(f.fd);
    stack.clear();
  };

  enter(start, false);
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next < top.entries.size()) {
      const Entry& e = top.entries[top.next++];
      if (e.file || (everyName && e.other)) {
        visit(prefix, e.text, WalkedFile{top.fd, e.disk, e.link, e.file});
        continue;
      }
      if (!e.folder) continue;
      int fd = ::openat(top.fd, e.disk.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (fd < 0) {
        ok = false;
        continue;
      }
      const size_t back = prefix.size();
      prefix += e.text;
      prefix += '\\';
      if (!enter(fd, e.link)) prefix.resize(back);
      continue;
    }
    // The folder is done: back to its parent, reopening the parent if it was held closed.
    Frame done = std::move(top);
    stack.pop_back();
    --openCount;
    if (!stack.empty()) {
      Frame& parent = stack.back();
      if (parent.fd < 0) {
        int up = ::openat(done.fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        FolderId upId;
        if (up < 0 || !IdOf(up, upId) || !(upId == parent.id)) {
          // The tree was changed under the walk; what was listed so far stands.
          if (up >= 0) ::close(up);
          ::close(done.fd);
          closeAll();
          return false;
        }
        parent.fd = up;
        ++openCount;
      }
      closeFrom = std::min(closeFrom, stack.size() - 1);
      prefix.resize(parent.prefixLength);
    }
    ::close(done.fd);
  }
  return ok;
}

std::string WalkedName(const std::string& prefix, const std::string& fileName) {
  std::string name;
  name.reserve(prefix.size() + fileName.size());
  name += prefix;
  name += fileName;
  return name;
}

bool MayHaveTwoSpellings(std::string_view name) {
  return std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

bool ReadWalkedFile(const fs::path& root, const std::string& assetName, const WalkedFile& file,
                    std::string& bytes) {
  if (file.link) return ReadAssetFile(root, assetName, bytes);
  return ReadWholeFileAt(file.folder, file.disk.c_str(), bytes);
}

// The relative prefix of a folder name: "." is the game folder itself (""), ".\sub" and "sub"
// are the sub-folder "sub\".
std::string RelativePrefix(std::string_view folder) {
  std::string f(folder);
  for (char& c : f)
    if (c == '/') c = '\\';
  while (f.size() >= 2 && f[0] == '.' && f[1] == '\\') f.erase(0, 2);
  if (f == ".") f.clear();
  while (!f.empty() && f.back() == '\\') f.pop_back();
  return f.empty() ? f : f + "\\";
}

std::optional<fs::path> ResolveFolder(const fs::path& root, std::string_view folder) {
  std::string rel = RelativePrefix(folder);
  if (rel.empty()) {
    if (IsFolder(root)) return root;
    return std::nullopt;
  }
  // Looked at from the folder that holds it: the path may be longer than the system takes.
  AssetPlace place;
  const AssetProblem p = PlaceAsset(root, rel, false, place);
  struct stat st {};
  if (p != AssetProblem::None || !place.targetExists ||
      ::fstatat(place.TargetFolder(), place.TargetLeaf().c_str(), &st, 0) != 0 || !S_ISDIR(st.st_mode))
    return std::nullopt;
  return root / place.diskPath;
}

int FileListKind(std::string_view fileName) {
  std::string_view last = fileName.size() > 3 ? fileName.substr(fileName.size() - 3) : fileName;
  std::string k = LowerCase(TrimSpaces(last));
  if (k == "jpg" || k == "bmp") return 0;
  if (k == "map") return 1;
  if (k == "tle") return 2;
  if (k == "doo") return 3;
  if (k == "skr") return 4;
  if (k == "evn") return 5;
  return -1;
}

void FillFileLists(GameData& g, std::string_view folder, std::vector<ListedName>* others) {
  auto dir = ResolveFolder(g.GameRoot, folder);
  if (!dir) return;
  OneBasedList<std::string>* lists[6] = {&g.BitmapList, &g.MapList,    &g.TilesetList,
                                  &g.DoodadSetList, &g.ScriptList, &g.EventMapList};
  // One walk meets each name once (every folder is entered once) but for names with two
  // spellings on disk, so only those and the names the lists held before can come again.
  std::unordered_set<std::string> before[6], spelled[6];
  for (int k = 0; k < 6; ++k)
    for (int i = 1; i <= lists[k]->Count(); ++i) before[k].insert((*lists[k])[i]);
  WalkGameFiles(
      g.GameRoot, *dir, RelativePrefix(folder),
      [&](const std::string& rel, const std::string& fileName, const WalkedFile& file) {
        int k = FileListKind(fileName);
        if (k < 0) return;
        std::string name = WalkedName(rel, fileName);
        if (!file.regular) {
          others->push_back({k, std::move(name)});
          return;
        }
        if (!before[k].empty() && before[k].count(name)) return;
        if (MayHaveTwoSpellings(name) && !spelled[k].insert(name).second) return;
        lists[k]->Add(std::move(name));
      },
      others != nullptr);
}
