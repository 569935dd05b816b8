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
#include "gamedata/SafeFile.h"
#include "gamedata/Text.h"

namespace fs = std::filesystem;

namespace {

struct Entry {
  std::string disk;  // the name as the file system spells it
  std::string text;  // the same as game text (Windows-1252)
  bool folder = false;
  bool file = false;
  bool link = false;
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
    const ssize_t n = ::getdents64(dirfd, buffer, sizeof buffer);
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

enum class Want { Any, Folder };

// link: set when p is a symbolic link (whose target may lie elsewhere).
bool Matches(const fs::path& p, Want want, bool& link) {
  std::error_code ec;
  fs::file_status st = fs::symlink_status(p, ec);
  if (ec || !fs::exists(st)) return false;
  if (fs::is_symlink(st)) {
    st = fs::status(p, ec);
    if (ec || !fs::exists(st)) return false;
    link = true;
  }
  return want == Want::Any || fs::is_directory(st);
}

// Finds the entry of dir that a name component names: its spelling on disk first, then any
// entry equal to it but for case (the first in listing order), then the same without trailing
// spaces and dots.
std::optional<fs::path> MatchComponent(const fs::path& dir, const std::string& part, Want want,
                                       bool& link) {
  std::string disk = TextToFsName(part);
  if (Matches(dir / disk, want, link)) return dir / disk;
  if (disk != part && Matches(dir / part, want, link)) return dir / part;
  std::vector<Entry> entries = ListFolder(dir);
  for (const std::string& wanted : {part, StripTrailingSpacesAndDots(part)}) {
    if (wanted.empty()) break;
    for (const Entry& e : entries) {
      if (want == Want::Folder && !e.folder) continue;
      if (!EqualsNoCase(e.text, wanted)) continue;
      link = link || e.link;
      return dir / e.disk;
    }
  }
  return std::nullopt;
}

// True when p, once links are followed, still lies below root.
bool Inside(const fs::path& root, const fs::path& p) {
  std::error_code ec;
  fs::path r = fs::canonical(root, ec);
  if (ec) return false;
  fs::path q = fs::weakly_canonical(p, ec);
  if (ec) return false;
  auto ri = r.begin(), qi = q.begin();
  for (; ri != r.end(); ++ri, ++qi)
    if (qi == q.end() || *ri != *qi) return false;
  return true;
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

std::optional<fs::path> ResolveExisting(const fs::path& root, std::string_view name) {
  std::vector<std::string> parts;
  if (!SplitName(name, parts) || !IsFolder(root)) return std::nullopt;
  fs::path cur = root;
  bool link = false;
  for (size_t i = 0; i < parts.size(); ++i) {
    auto m = MatchComponent(cur, parts[i], i + 1 < parts.size() ? Want::Folder : Want::Any, link);
    if (!m) return std::nullopt;
    cur = *m;
  }
  // Real entries below root, none of them a link, cannot lead out of it; only a link can.
  if (link && !Inside(root, cur)) return std::nullopt;
  return cur;
}

std::optional<fs::path> ResolveForWrite(const fs::path& root, std::string_view name) {
  std::vector<std::string> parts;
  if (!SplitName(name, parts) || !IsFolder(root)) return std::nullopt;
  fs::path cur = root;
  bool existing = true;
  bool link = false;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (existing) {
      auto m = MatchComponent(cur, parts[i], i + 1 < parts.size() ? Want::Folder : Want::Any, link);
      if (m) {
        cur = *m;
        continue;
      }
      existing = false;
    }
    cur /= TextToFsName(LowerCase(parts[i]));
  }
  if (link && !Inside(root, cur)) return std::nullopt;
  return cur;
}

bool ReadAssetFile(const fs::path& root, std::string_view name, std::string& bytes) {
  auto p = ResolveExisting(root, name);
  return p && ReadWholeFile(*p, bytes);
}

bool ReadAssetFile(const fs::path& root, std::string_view name, FileBytes& bytes) {
  auto p = ResolveExisting(root, name);
  return p && ReadWholeFile(*p, bytes);
}

bool WriteAssetFile(const fs::path& root, std::string_view name, std::string_view bytes,
                    std::string* error) {
  auto p = ResolveForWrite(root, name);
  // The save writes through links to the file at the chain's end, which need not exist yet: a
  // dangling link must not create a file outside the game.
  fs::path target = p ? *p : fs::path();
  int linkErr = 0;
  if (p && !FollowLinks(target, linkErr)) {
    if (error) *error = std::strerror(linkErr);
    return false;
  }
  if (!p || (target != *p && !Inside(root, target))) {
    if (error) *error = "the name leads outside the game folder";
    return false;
  }
  std::error_code ec;
  fs::path dir = p->parent_path();
  if (!IsFolder(dir)) {
    fs::create_directories(dir, ec);
    if (ec) {
      if (error) *error = ec.message();
      return false;
    }
  }
  // A link inside the game is saved through: WriteFileAtomic replaces the file it leads to.
  return WriteFileAtomic(*p, bytes, error);
}

bool AssetFileExists(const fs::path& root, std::string_view name) {
  auto p = ResolveExisting(root, name);
  std::error_code ec;
  return p && fs::is_regular_file(*p, ec);
}

bool AssetNameAbsent(const fs::path& root, std::string_view name) {
  if (!IsConfinedName(name) || ResolveExisting(root, name)) return false;
  // Only a link out of the game makes a name that resolves to nothing unwritable as well.
  return !IsFolder(root) || ResolveForWrite(root, name).has_value();
}

std::optional<fs::path> GamesFolder(const GameData& g) {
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
                   const std::function<void(const std::string&, const std::string&, const WalkedFile&)>& visit) {
  FolderId rootId;
  {
    int rfd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (rfd < 0) return false;
    bool known = IdOf(rfd, rootId);
    ::close(rfd);
    if (!known) return false;
  }
  int start = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
      if (e.file) {
        visit(prefix, e.text, WalkedFile{top.fd, e.disk, e.link});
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
  auto p = ResolveExisting(root, rel);
  if (!p || !IsFolder(*p)) return std::nullopt;
  return p;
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

void FillFileLists(GameData& g, std::string_view folder) {
  auto dir = ResolveFolder(g.GameRoot, folder);
  if (!dir) return;
  List1<std::string>* lists[6] = {&g.BitmapList, &g.MapList,    &g.TilesetList,
                                  &g.DoodadSetList, &g.ScriptList, &g.EventMapList};
  // One walk meets each name once (every folder is entered once) but for names with two
  // spellings on disk, so only those and the names the lists held before can come again.
  std::unordered_set<std::string> before[6], spelled[6];
  for (int k = 0; k < 6; ++k)
    for (int i = 1; i <= lists[k]->Count(); ++i) before[k].insert((*lists[k])[i]);
  WalkGameFiles(g.GameRoot, *dir, RelativePrefix(folder),
                [&](const std::string& rel, const std::string& fileName, const WalkedFile&) {
                  int k = FileListKind(fileName);
                  if (k < 0) return;
                  std::string name = WalkedName(rel, fileName);
                  if (!before[k].empty() && before[k].count(name)) return;
                  if (MayHaveTwoSpellings(name) && !spelled[k].insert(name).second) return;
                  lists[k]->Add(std::move(name));
                });
}
