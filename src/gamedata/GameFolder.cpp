// The game folder: the name resolver, FindGames and FillFileLists.
#include "gamedata/GameFolder.h"

#include <algorithm>
#include <functional>
#include <cctype>
#include <set>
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

// The visible entries of a folder (no "." or "..", no names starting with a dot), sorted
// case-insensitively by name; names equal but for case keep a fixed order by their bytes.
std::vector<Entry> ListFolder(const fs::path& dir) {
  std::vector<Entry> out;
  std::error_code ec;
  fs::directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec);
  if (ec) return out;
  // Stepped with an error code: a folder that fails half-way gives what was read so far.
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const fs::directory_entry& de = *it;
    Entry e;
    e.disk = de.path().filename().string();
    if (e.disk.empty() || Hidden(e.disk)) continue;
    std::error_code sec;
    e.link = de.is_symlink(sec);
    fs::file_status st = de.status(sec);  // follows links
    e.folder = !sec && fs::is_directory(st);
    e.file = !sec && fs::is_regular_file(st);
    e.text = FsNameToText(e.disk);
    out.push_back(std::move(e));
  }
  std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
    int c = CompareNoCase(a.text, b.text);
    return c != 0 ? c < 0 : a.disk < b.disk;
  });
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

bool WriteAssetFile(const fs::path& root, std::string_view name, std::string_view bytes) {
  auto p = ResolveForWrite(root, name);
  if (!p) return false;
  std::error_code ec;
  fs::path dir = p->parent_path();
  if (!IsFolder(dir)) {
    fs::create_directories(dir, ec);
    if (ec) return false;
  }
  return WriteFileAtomic(*p, bytes);
}

bool AssetFileExists(const fs::path& root, std::string_view name) {
  auto p = ResolveExisting(root, name);
  std::error_code ec;
  return p && fs::is_regular_file(*p, ec);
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

bool WalkGameFiles(const fs::path& root, const fs::path& dir, const std::string& relPrefix,
                   const std::function<void(const std::string&, const std::string&)>& visit) {
  std::set<fs::path> visited;
  std::error_code ec;
  fs::path canonRoot = fs::canonical(root, ec);
  if (ec) return false;
  bool ok = true;
  // Each folder is entered once, and never one that links out of the game folder.
  std::function<void(const fs::path&, const std::string&)> walk = [&](const fs::path& d,
                                                                       const std::string& rel) {
    std::error_code e2;
    fs::path canon = fs::canonical(d, e2);
    if (e2) {
      ok = false;
      return;
    }
    if (!visited.insert(canon).second || !Inside(canonRoot, canon)) return;
    std::error_code e3;
    fs::directory_iterator probe(d, e3);
    if (e3) {
      ok = false;
      return;
    }
    for (const Entry& e : ListFolder(d)) {
      if (e.folder) walk(d / e.disk, rel + e.text + "\\");
      else if (e.file) visit(rel, e.text);
    }
  };
  walk(dir, relPrefix);
  return ok;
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
  std::unordered_set<std::string> seen[6];
  for (int k = 0; k < 6; ++k)
    for (int i = 1; i <= lists[k]->Count(); ++i) seen[k].insert((*lists[k])[i]);
  WalkGameFiles(g.GameRoot, *dir, RelativePrefix(folder),
                [&](const std::string& rel, const std::string& fileName) {
                  int k = FileListKind(fileName);
                  if (k < 0) return;
                  std::string name = rel + fileName;
                  if (seen[k].insert(name).second) lists[k]->Add(name);
                });
}
