// The script library: the game's .skr files held in memory, and their file operations.
#include "gamedata/ScriptLibrary.h"

#include <filesystem>
#include <unordered_set>

#include "gamedata/GameFolder.h"
#include "gamedata/Text.h"

namespace fs = std::filesystem;

const char* const NewScriptText = "BEGIN\r\nEND";

namespace {

// Only the last three letters count: "a.skr" and "askr" are scripts, "a.skr.bak" is not.
bool IsScriptName(const std::string& fileName) {
  return EndsWithNoCase(TrimSpaces(fileName), "skr");
}

}  // namespace

bool LoadScripts(GameData& g, std::string_view folder) {
  const bool whole = TrimSpaces(folder).empty();
  if (whole) g.Scripts.Clear();
  const std::string f = whole ? std::string(".") : TrimSpaces(folder);
  auto dir = ResolveFolder(g.GameRoot, f);
  if (!dir) return false;
  // One walk meets each name once but for names with two spellings on disk, so only those and
  // the scripts held before can come again.
  std::unordered_set<std::string> known, spelled;
  for (int i = 1; i <= g.ScriptCount(); ++i) known.insert(g.Scripts[i].Name);
  bool ok = WalkGameFiles(g.GameRoot, *dir, RelativePrefix(f),
                          [&](const std::string& rel, const std::string& fileName,
                              const WalkedFile& file) {
                            if (!IsScriptName(fileName)) return;
                            ScriptFile s;
                            s.Name = WalkedName(rel, fileName);
                            if (!known.empty() && known.count(s.Name)) return;
                            if (MayHaveTwoSpellings(s.Name) && !spelled.insert(s.Name).second) return;
                            // A file that cannot be read is left out, and the load reports
                            // the failure once the walk is done.
                            if (!ReadWalkedFile(g.GameRoot, s.Name, file, s.Text)) {
                              ok = false;
                              return;
                            }
                            g.Scripts.Add(std::move(s));
                          });
  return ok;
}

void RebuildScriptsFromList(GameData& g) {
  g.Scripts.Clear();
  for (int i = 1; i <= g.ScriptList.Count(); ++i) {
    ScriptFile s;
    s.Name = g.ScriptList[i];
    if (!ReadAssetFile(g.GameRoot, s.Name, s.Text)) s.Text.clear();  // unreadable: empty text
    g.Scripts.Add(std::move(s));
  }
}

bool SaveScript(GameData& g, int index) {
  g.SaveError.clear();
  if (!g.Scripts.Valid(index) || TrimSpaces(g.Scripts[index].Name).empty()) {
    g.SaveError = "no script is chosen";
    return false;
  }
  return WriteAssetFile(g.GameRoot, g.Scripts[index].Name, g.Scripts[index].Text, &g.SaveError);
}

bool DiscardScriptChanges(GameData& g, int index) {
  if (!g.Scripts.Valid(index)) return false;
  std::string text;
  if (!ReadAssetFile(g.GameRoot, g.Scripts[index].Name, text)) return false;
  g.Scripts[index].Text = std::move(text);
  return true;
}

bool CreateScriptFile(GameData& g, std::string_view fileName) {
  std::string name = LowerCase(fileName) + ".skr";
  // Always directly in the game folder.
  if (name.find_first_of("\\/") != std::string::npos || !IsConfinedName(name)) return false;
  return WriteAssetFile(g.GameRoot, name, NewScriptText);
}

bool DeleteScriptFile(GameData& g, int index) {
  if (!g.Scripts.Valid(index)) return false;
  return RemoveAssetFile(g.GameRoot, g.Scripts[index].Name);
}
