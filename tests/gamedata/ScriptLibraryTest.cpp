// The script library: the walk, the rebuild from the file list, the file operations.
#include <gtest/gtest.h>

#include "gamedata/AssetFixture.h"
#include "gamedata/GameFolder.h"
#include "gamedata/ScriptLibrary.h"

namespace {

// The script list counts from 1, so the loop runs up to and including ScriptCount().
std::vector<std::string> Names(const GameData& g) {
  std::vector<std::string> r;
  for (int i = 1; i <= g.ScriptCount(); ++i) r.push_back(g.Scripts[i].Name);
  return r;
}

// What counts is that the name ends in "skr", in either case and with trailing spaces ignored:
// "endsinskr" needs no dot and "c.skr " passes, while "notes.skr.bak" does not. The expected order
// is alphabetical over the whole relative path, with backslashes, so "a\start.skr" comes before
// "autoexec.skr".
TEST(ScriptLibrary, LoadsEveryScriptBelowTheGameFolder) {
  TempGame t;
  t.dir.Write("autoexec.skr", "BEGIN\r\nEND");
  t.dir.Write("b/Start.SKR", "x");
  t.dir.Write("a/start.skr", "");
  t.dir.Write("a/notes.skr.bak", "no");
  t.dir.Write("a/endsinskr", "yes");
  t.dir.Write("c.skr ", "trailing space");
  ASSERT_TRUE(LoadScripts(t.g));
  EXPECT_EQ(Names(t.g), (std::vector<std::string>{"a\\endsinskr", "a\\start.skr", "autoexec.skr",
                                                  "b\\Start.SKR", "c.skr "}));
  EXPECT_EQ(t.g.Scripts[2].Text, "");
  EXPECT_EQ(t.g.Scripts[3].Text, "BEGIN\r\nEND");
  EXPECT_EQ(t.g.Scripts[4].Text, "x");
}

TEST(ScriptLibrary, WithAFolderAddsWithoutDuplicates) {
  TempGame t;
  t.dir.Write("a.skr", "1");
  t.dir.Write("sub/b.skr", "2");
  ASSERT_TRUE(LoadScripts(t.g));
  ASSERT_EQ(t.g.ScriptCount(), 2);
  t.dir.Write("sub/c.skr", "3");
  // The walk finds b.skr again along with c.skr. The leading ".\" must not become part of the
  // stored name, or sub\b.skr would be listed twice.
  ASSERT_TRUE(LoadScripts(t.g, ".\\sub"));
  EXPECT_EQ(Names(t.g), (std::vector<std::string>{"a.skr", "sub\\b.skr", "sub\\c.skr"}));
  ASSERT_TRUE(LoadScripts(t.g, ""));  // without a folder: empties first
  EXPECT_EQ(t.g.ScriptCount(), 3);
  EXPECT_FALSE(LoadScripts(t.g, "missing"));
}

TEST(ScriptLibrary, EntriesThatAreNoFilesAreSkipped) {
  TempGame t;
  t.dir.Write("a.skr", "1");
  std::filesystem::create_directories(t.dir.path() / "folder.skr");
  std::filesystem::create_symlink(t.dir.path() / "nowhere", t.dir.path() / "dangling.skr");
  ASSERT_TRUE(LoadScripts(t.g));  // neither a folder nor a dangling link is a script
  EXPECT_EQ(t.g.ScriptCount(), 1);
}

// The rebuilt scripts keep the order and spelling of the list, so "z.skr" stays lower case
// although the file is Z.skr. A missing file keeps its place with an empty text, so that positions
// in both lists still match.
TEST(ScriptLibrary, RebuildFollowsTheScriptList) {
  TempGame t;
  t.dir.Write("Z.skr", "z");
  t.dir.Write("a.skr", "a");
  t.g.ScriptList.Add("z.skr");
  t.g.ScriptList.Add("gone.skr");
  t.g.ScriptList.Add("a.skr");
  RebuildScriptsFromList(t.g);
  EXPECT_EQ(Names(t.g), (std::vector<std::string>{"z.skr", "gone.skr", "a.skr"}));
  EXPECT_EQ(t.g.Scripts[1].Text, "z");
  EXPECT_EQ(t.g.Scripts[2].Text, "");
}

TEST(ScriptLibrary, SaveDiscardCreateDelete) {
  TempGame t;
  t.dir.Write("Sub/Held.skr", "old");
  ASSERT_TRUE(LoadScripts(t.g));
  ASSERT_EQ(t.g.ScriptCount(), 1);
  t.g.Scripts[1].Text = "BEGIN\r\nnew\r\n";
  ASSERT_TRUE(SaveScript(t.g, 1));
  EXPECT_EQ(t.dir.Read("Sub/Held.skr"), "BEGIN\r\nnew\r\n");
  t.g.Scripts[1].Text = "edited";
  // Discarding reads the file again, so it brings back the text of the last save and not the one
  // first loaded.
  ASSERT_TRUE(DiscardScriptChanges(t.g, 1));
  EXPECT_EQ(t.g.Scripts[1].Text, "BEGIN\r\nnew\r\n");
  // Only script 1 exists; an index past the end is refused.
  EXPECT_FALSE(SaveScript(t.g, 2));

  ASSERT_TRUE(CreateScriptFile(t.g, "Neues Skript"));
  // The extension is added and the name lower-cased; the new file starts with an empty BEGIN/END
  // frame.
  EXPECT_EQ(t.dir.Read("neues skript.skr"), "BEGIN\r\nEND");
  EXPECT_FALSE(CreateScriptFile(t.g, "..\\x"));

  ASSERT_TRUE(DeleteScriptFile(t.g, 1));
  EXPECT_FALSE(t.dir.Exists("Sub/Held.skr"));
  EXPECT_FALSE(DeleteScriptFile(t.g, 1));  // already gone
}

}  // namespace
