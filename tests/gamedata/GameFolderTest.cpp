// The game folder: name resolution, FindGames, FillFileLists.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <fstream>

#include "gamedata/AssetFiles.h"
#include "gamedata/AssetFixture.h"
#include "gamedata/Encoding.h"
#include "gamedata/FolderCache.h"
#include "gamedata/GameFolder.h"
#include "gamedata/ScriptLibrary.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Items(const OneBasedList<std::string>& l) {
  // Element 0 of v is the unused slot that makes the list one-based, so v must hold at least that
  // element for begin() + 1 to be valid.
  return std::vector<std::string>(l.v.begin() + 1, l.v.end());
}

TEST(GameFolder, ResolvesEachComponentCaseInsensitively) {
  TempDir d;
  d.Write("Maps/Wald/Haus.MAP", "m");
  d.Write("maps.txt", "t");
  struct Case {
    const char* name;
    const char* expected;  // relative to the folder, "" = nothing
  } cases[] = {
      {"Maps\\Wald\\Haus.MAP", "Maps/Wald/Haus.MAP"},
      {"maps\\wald\\haus.map", "Maps/Wald/Haus.MAP"},
      {"MAPS/WALD/HAUS.MAP", "Maps/Wald/Haus.MAP"},
      {".\\maps\\\\wald\\haus.map", "Maps/Wald/Haus.MAP"},
      {"maps\\wald\\haus.map. ", "Maps/Wald/Haus.MAP"},  // trailing dots and spaces, as Windows
      {"maps", "Maps"},
      {"maps\\wald\\haus.map\\x", ""},
      {"maps\\haus.map", ""},
      {"maps.txt\\haus.map", ""},
  };
  for (const Case& c : cases) {
    // "maps" also has the neighbour "maps.txt", so a component has to match a whole name, and a
    // file in the middle of a path ends the search.
    auto p = ResolveExisting(d.path(), c.name);
    if (*c.expected == 0) {
      EXPECT_FALSE(p) << c.name;
    } else {
      ASSERT_TRUE(p) << c.name;
      EXPECT_TRUE(fs::equivalent(*p, d.path() / c.expected)) << c.name;
      // equivalent() would accept any spelling that reaches the same file; this second check
      // demands that the returned path carries the spelling found on disk.
      EXPECT_EQ(p->lexically_relative(d.path()), fs::path(c.expected)) << c.name;
    }
  }
}

TEST(GameFolder, RefusesNamesThatLeaveTheGameFolder) {
  TempDir outer;
  outer.Write("secret.tle", "s");
  outer.Write("game/a.tle", "a");
  fs::path root = outer.path() / "game";
  // The link makes "up\\secret.tle" a harmless-looking name without "..", which can be refused
  // only by looking at where the link leads.
  fs::create_directory_symlink(outer.path(), root / "up");
  using namespace std::string_literals;
  // The s suffix keeps the zero byte inside "a.tle\0x". As a plain literal it would end at the
  // zero and become "a.tle", a file that exists and would be accepted.
  for (const std::string& name : std::vector<std::string>{"..\\secret.tle"s, "a\\..\\..\\secret.tle", "..", "\\secret.tle",
                           "/etc/passwd", "C:\\secret.tle", "c:secret.tle", "\\\\server\\x", ""s,
                           "."s, "up\\secret.tle"s, "a.tle\0x"s}) {
    EXPECT_FALSE(ResolveExisting(root, name)) << name;
    EXPECT_FALSE(ResolveForWrite(root, name)) << name;
    EXPECT_FALSE(WriteAssetFile(root, name, "x")) << name;
    std::string bytes;
    EXPECT_FALSE(ReadAssetFile(root, name, bytes)) << name;
  }
  // IsConfinedName judges the text alone: this name would end up inside the folder again, yet any
  // ".." component is enough to refuse it.
  EXPECT_FALSE(IsConfinedName("a\\..\\b"));
  EXPECT_FALSE(IsConfinedName("D:x"));
  EXPECT_TRUE(IsConfinedName("a\\b.tle"));
  EXPECT_TRUE(IsConfinedName("ab:c"));  // a colon elsewhere is no drive
  EXPECT_EQ(outer.Read("secret.tle"), "s");
}

TEST(GameFolder, WritesReplaceTheFileANameResolvesToOrCreateItLowerCased) {
  TempDir d;
  d.Write("Tiles/Gras.TLE", "old");
  ASSERT_TRUE(WriteAssetFile(d.path(), "TILES\\gras.tle", "new"));
  EXPECT_EQ(d.Read("Tiles/Gras.TLE"), "new");
  // "Tiles" exists and keeps its spelling on disk, while the parts that have to be made are
  // lower-cased, \xDC to \xFC included: the result is Tiles/neu/w\xFCste.tle.
  ASSERT_TRUE(WriteAssetFile(d.path(), "Tiles\\Neu\\W\xDCste.TLE", "w"));
  EXPECT_EQ(d.Read(TextToFsName("Tiles/neu/w\xFCste.tle")), "w");
  // The capital \xDC must find the file written above; without folding letters beyond ASCII, a
  // second file would appear and the count below would be 3.
  ASSERT_TRUE(WriteAssetFile(d.path(), "tiles\\neu\\W\xDCSTE.tle", "w2"));
  EXPECT_EQ(d.Read(TextToFsName("Tiles/neu/w\xFCste.tle")), "w2");
  EXPECT_TRUE(AssetFileExists(d.path(), "TILES\\NEU\\W\xDCSTE.TLE"));
  EXPECT_FALSE(AssetFileExists(d.path(), "tiles\\neu"));  // a folder is no file
  int files = 0;
  for (auto& e : fs::recursive_directory_iterator(d.path())) files += e.is_regular_file();
  EXPECT_EQ(files, 2);  // no temporary files left behind
}

TEST(GameFolder, MatchesUtf8NamesOnDiskAgainstWindows1252Names) {
  TempDir d;
  d.Write("H\xC3\xB6hle.map", "utf8");  // "Höhle.map" as this platform stores it
  std::string bytes;
  // The bytes C3 B6 on disk read as \xF6 in Windows-1252, and \xD6 in the requested name folds to
  // the same letter.
  ASSERT_TRUE(ReadAssetFile(d.path(), "h\xD6HLE.MAP", bytes));
  EXPECT_EQ(bytes, "utf8");
  d.Write("raw\xE4.map", "raw");  // a name stored in Windows-1252 bytes
  // A lone \xE4 before "." is not valid UTF-8, so the disk name is taken byte for byte and then
  // compared without regard to case.
  ASSERT_TRUE(ReadAssetFile(d.path(), "RAW\xC4.map", bytes));
  EXPECT_EQ(bytes, "raw");
}

TEST(GameFolder, TwoSpellingsOnDiskOfOneNameAreListedAndLoadedOnce) {
  // "café" stored in UTF-8 and in Windows-1252 bytes reads as the same game name.
  TempGame t;
  t.dir.Write("caf\xC3\xA9.map", "");
  t.dir.Write("caf\xE9.map", "");
  t.dir.Write("s\xC3\xA9/a.skr", "utf8");
  t.dir.Write("s\xE9/a.skr", "raw");
  FillFileLists(t.g, ".");
  EXPECT_EQ(Items(t.g.MapList), (std::vector<std::string>{"caf\xE9.map"}));
  EXPECT_EQ(Items(t.g.ScriptList), (std::vector<std::string>{"s\xE9\\a.skr"}));
  GameData g = t.g;
  ASSERT_TRUE(LoadScripts(g));
  int named = 0;
  // Both folder spellings hold an a.skr that reads as the same game name, so a loader walking the
  // disk by itself would count 2 here.
  for (int i = 1; i <= g.ScriptCount(); ++i) named += g.Scripts[i].Name == "s\xE9\\a.skr";
  EXPECT_EQ(named, 1);
}

TEST(GameFolder, FindGamesListsFoldersHoldingAutoexec) {
  TempDir d;
  GameData g;
  g.ProgramDir = d.path();
  EXPECT_FALSE(FindGames(g));  // no "games" folder
  d.Write("Games/Zeta/AUTOEXEC.SKR", "");
  d.Write("Games/alpha/autoexec.skr", "");
  d.Write("Games/empty1/readme.txt", "");
  d.Write("Games/empty2/sub/autoexec.skr", "");  // only directly inside counts
  d.Write("Games/Beta/autoexec.skr", "");
  d.Write("Games/.hidden/autoexec.skr", "");
  d.Write("Games/autoexec.skr", "");
  fs::create_directories(d.path() / "Games" / "dir.skr" / "autoexec.skr");  // a folder, not a file
  // The list is rebuilt by a search, so an entry from before must be gone afterwards.
  g.Games.Add("stale");
  ASSERT_TRUE(FindGames(g));
  // The order ignores case: sorted by bytes, "alpha" would come after "Beta" and "Zeta".
  EXPECT_EQ(Items(g.Games), (std::vector<std::string>{"alpha", "Beta", "Zeta"}));

  d.Write("Games/Beta/karten/.zv-save-4242-7-0", "halb");  // a save killed before its rename
  ASSERT_TRUE(OpenGame(g, "beta"));
  EXPECT_FALSE(d.Exists("Games/Beta/karten/.zv-save-4242-7-0")) << "opening the game clears it away";
  EXPECT_TRUE(fs::equivalent(g.GameRoot, d.path() / "Games" / "Beta"));
  EXPECT_TRUE(g.GameRoot.is_absolute());
  // GameRoot leads to the folder "Beta" as it is on disk, while GameName keeps the spelling that
  // was passed in.
  EXPECT_EQ(g.GameName, "beta");
  // Seen from the games folder this name leads back to an existing folder, so the refusal is due
  // to the ".." and not to a missing target.
  EXPECT_FALSE(OpenGame(g, "..\\Games"));
}

TEST(GameFolder, FillFileListsSortsByKindDepthFirst) {
  TempGame t;
  for (const char* f : {"autoexec.skr", "B.BMP", "a.jpg", "chars.dat", "notes.txt", "Welt/Karte.Map",
                        "Welt/innen/haus.map", "Welt/innen/haus.evn", "Welt/z.tle", "gras.tle",
                        "baum.doo", "xbmp", "c.bm ", "d.bmp ", ".versteckt.map", "x.skr.bak",
                        "Zz/q.doo"})
    t.dir.Write(f, "");
  fs::create_directories(t.dir.path() / "leer.map");  // a folder named like a map
  FillFileLists(t.g, ".");
  // The kind is told by the last letters without asking for a dot, hence "xbmp" is in the list;
  // "d.bmp " ends in a space and is not.
  EXPECT_EQ(Items(t.g.BitmapList), (std::vector<std::string>{"a.jpg", "B.BMP", "xbmp"}));
  // Files and folders of one level share one order without regard to case: "innen" sorts before
  // "Karte.Map", so its contents come first. By bytes the capital K would win.
  EXPECT_EQ(Items(t.g.MapList), (std::vector<std::string>{"Welt\\innen\\haus.map", "Welt\\Karte.Map"}));
  EXPECT_EQ(Items(t.g.TilesetList), (std::vector<std::string>{"gras.tle", "Welt\\z.tle"}));
  EXPECT_EQ(Items(t.g.DoodadSetList), (std::vector<std::string>{"baum.doo", "Zz\\q.doo"}));
  EXPECT_EQ(Items(t.g.ScriptList), (std::vector<std::string>{"autoexec.skr"}));
  EXPECT_EQ(Items(t.g.EventMapList), (std::vector<std::string>{"Welt\\innen\\haus.evn"}));

  // A second fill adds nothing twice; after ClearFileLists it starts again.
  FillFileLists(t.g, ".");
  // Still the two maps of the first fill: names already in a list are not added again.
  EXPECT_EQ(t.g.MapList.Count(), 2);
  ClearFileLists(t.g);
  EXPECT_EQ(t.g.MapList.Count(), 0);
  FillFileLists(t.g, ".\\Welt");
  // Starting in a sub-folder does not shorten the names; they remain relative to the game folder
  // and lose the leading ".\\".
  EXPECT_EQ(Items(t.g.MapList), (std::vector<std::string>{"Welt\\innen\\haus.map", "Welt\\Karte.Map"}));
  EXPECT_EQ(t.g.BitmapList.Count(), 0);
}

TEST(GameFolder, FillFileListsSurvivesLinkLoopsAndStaysInside) {
  TempGame t;
  t.dir.Write("a/x.map", "");
  // The link leads back to the game folder, so a walk that followed it each time would list
  // a\\loop\\a\\x.map and so on without end.
  fs::create_directory_symlink(t.dir.path(), t.dir.path() / "a" / "loop");
  TempDir outside;
  outside.Write("far.map", "");
  fs::create_directory_symlink(outside.path(), t.dir.path() / "out");
  FillFileLists(t.g, ".");
  EXPECT_EQ(Items(t.g.MapList), (std::vector<std::string>{"a\\x.map"}));
}

}  // namespace

namespace {

TEST(GameFolder, NamesTooLongForTheFileSystemFailQuietly) {
  TempDir d;
  // Byte \x91 is a quotation mark that takes three bytes in UTF-8, which puts the name far above
  // the 255 bytes Linux file systems commonly allow for one component.
  std::string longName(300, '\x91');  // 900 bytes once spelled in UTF-8
  std::string bytes;
  EXPECT_FALSE(ReadAssetFile(d.path(), longName, bytes));
  EXPECT_FALSE(AssetFileExists(d.path(), "sub\\" + longName));
  EXPECT_FALSE(WriteAssetFile(d.path(), longName + ".map", "x"));
  EXPECT_TRUE(fs::is_empty(d.path()));
}

// A chain of folders, each named name, levels deep below dir, made relative to each other (so
// that it may go deeper than a path can name); a file "f.map" (and in the deepest "tief.skr")
// in every tenth but the deepest. TempDeep removes it.
void MakeChain(const fs::path& dir, const char* name, int levels) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  for (int i = 1; i <= levels; ++i) {
    // mkdirat and openat work from the parent's descriptor, so no call sees a path longer than one
    // component, however deep the chain gets.
    ASSERT_EQ(::mkdirat(fd, name, 0755), 0) << i;
    int sub = ::openat(fd, name, O_RDONLY | O_DIRECTORY);
    ::close(fd);
    // The child is opened before the parent is closed, and then takes its place; apart from this
    // step a single descriptor is held, whatever the number of levels.
    fd = sub;
    ASSERT_GE(fd, 0);
    // Opening with O_CREAT and closing at once leaves an empty file. The deepest level gets
    // "tief.skr" instead of "f.map", so 1000 levels hold 99 maps and 60 levels hold 5.
    if (i % 10 == 0 || i == levels) ::close(::openat(fd, i == levels ? "tief.skr" : "f.map", O_WRONLY | O_CREAT, 0644));
  }
  ::close(fd);
}

int OpenDescriptors() {
  int n = 0;
  // The iterator's own descriptor may be counted too, but that happens in every call, so comparing
  // two results is still exact.
  for (auto& e : fs::directory_iterator("/proc/self/fd")) n += !e.path().empty();
  return n;
}

// A game folder whose trees may be too deep for std::filesystem to remove.
struct TempDeep : TempGame {
  // A derived destructor runs before those of its bases and their members, so dir is still valid
  // here and the deep tree is gone before TempGame cleans up.
  ~TempDeep() { [[maybe_unused]] int r = std::system(("rm -rf '" + dir.path().string() + "'").c_str()); }
};

TEST(GameFolder, ListsFoldersDeeperThanAPathCanName) {
  TempDeep t;
  t.dir.Write("autoexec.skr", "BEGIN\r\nEND");
  // 1,000 levels of "Ebene": the deepest file's path is 6,000 characters long, more than the
  // system resolves in one path.
  MakeChain(t.dir.path(), "Ebene", 1000);
  // The count is taken after MakeChain has closed its descriptors, so a difference after the fill
  // can come only from the walk.
  const int descriptors = OpenDescriptors();
  FillFileLists(t.g, ".");
  EXPECT_EQ(OpenDescriptors(), descriptors) << "every folder opened is closed again";
  ASSERT_EQ(t.g.MapList.Count(), 99);
  // Depth first: a folder's sub-folder ("Ebene") comes before its own "f.map".
  auto levels = [](int n) {
    std::string p;
    for (int i = 1; i <= n; ++i) p += "Ebene\\";
    return p;
  };
  // The deepest map, at level 990, comes first and the one at level 10 last. EXPECT_TRUE with a
  // size as message keeps a failure from printing thousands of characters.
  EXPECT_TRUE(t.g.MapList[1] == levels(990) + "f.map") << t.g.MapList[1].size();
  EXPECT_TRUE(t.g.MapList[99] == levels(10) + "f.map") << t.g.MapList[99];
  ASSERT_EQ(t.g.ScriptList.Count(), 2);
  EXPECT_EQ(t.g.ScriptList[1], "autoexec.skr");
  EXPECT_TRUE(t.g.ScriptList[2] == levels(1000) + "tief.skr") << t.g.ScriptList[2].size();
}

TEST(GameFolder, TheScriptLibraryReadsADeepTree) {
  TempDeep t;
  t.dir.Write("autoexec.skr", "BEGIN\r\nEND");
  MakeChain(t.dir.path(), "Ebene", 1000);
  // The same file name at the top, with other text, exposes a loader that falls back to the wrong
  // folder when the deep path cannot be opened in one piece.
  t.dir.Write("tief.skr", "flach");
  ASSERT_TRUE(LoadScripts(t.g));
  ASSERT_EQ(t.g.ScriptCount(), 3);
  // "Ebene\\" has 6 characters, times 1000 levels, plus the 8 of "tief.skr".
  EXPECT_EQ(t.g.Scripts[2].Name.size(), 6000u + 8u);
  EXPECT_EQ(t.g.Scripts[2].Text, "") << "read from its own folder, not from the one of its name";
  EXPECT_EQ(t.g.Scripts[3].Text, "flach");
}

TEST(GameFolder, DeepWalksFollowLinksInsideOnceAndComeBackThroughThem) {
  TempDeep t;
  // a/a/.../a (60 levels), and at level 45 a link "l" to the folder "z" beside "a"; deeper
  // than the walk keeps folders open, so coming back from the link and from the levels below
  // it must find the way up.
  MakeChain(t.dir.path(), "a", 60);
  t.dir.Write("z/z.doo", "");
  t.dir.Write("z/zz/zz.doo", "");
  // 45 levels of "a/" make a short path, so ordinary std::filesystem calls can still place the
  // links and the file here.
  fs::path level = t.dir.path();
  for (int i = 1; i <= 45; ++i) level /= "a";
  fs::create_directory_symlink(t.dir.path() / "z", level / "l");
  fs::create_directory_symlink(t.dir.path(), level / "m");             // a loop
  fs::create_directory_symlink(fs::temp_directory_path(), level / "n");  // out of the game
  std::ofstream(level / "x.doo").put('x');
  FillFileLists(t.g, ".");
  std::string p45;
  for (int i = 1; i <= 45; ++i) p45 += "a\\";
  // Depth first in listing order: the chain below level 45, then the link, then level 45's
  // own file; "z" itself comes last and is not entered twice.
  EXPECT_EQ(Items(t.g.DoodadSetList),
            (std::vector<std::string>{p45 + "l\\z.doo", p45 + "l\\zz\\zz.doo", p45 + "x.doo"}));
  // MakeChain puts "f.map" at levels 10, 20, 30, 40 and 50, and "tief.skr" at level 60. More than
  // 5 would mean that the loop link was followed.
  EXPECT_EQ(t.g.MapList.Count(), 5) << "levels 10 to 50";
}

TEST(GameFolder, LinksInsideAreWrittenThroughAndLinksOutRefused) {
  TempDir outer;
  outer.Write("far.tle", "far");
  outer.Write("game/real/a.tle", "old");
  const fs::path root = outer.path() / "game";
  fs::create_symlink("real/a.tle", root / "A.tle");
  fs::create_symlink(outer.path() / "far.tle", root / "far.tle");
  std::string error;
  ASSERT_TRUE(WriteAssetFile(root, "a.tle", "new", &error)) << error;
  // The save replaces the file the link points to; replacing the name itself would turn the link
  // into a plain file and leave real/a.tle old.
  EXPECT_TRUE(fs::is_symlink(root / "A.tle"));
  EXPECT_EQ(outer.Read("game/real/a.tle"), "new");
  EXPECT_FALSE(WriteAssetFile(root, "far.tle", "x", &error));
  EXPECT_EQ(error, "the name leads outside the game folder");
  EXPECT_EQ(outer.Read("far.tle"), "far");
  EXPECT_TRUE(fs::is_symlink(root / "far.tle"));
}

// Since the targets do not exist, there is no file whose place could be checked: the link text
// itself has to be followed, across several links if need be, before anything is created.
TEST(GameFolder, ADanglingLinkOutOfTheGameIsNotWrittenThrough) {
  TempDir outer;
  const fs::path root = outer.path() / "game";
  fs::create_directories(root / "sub");
  fs::create_symlink(outer.path() / "made.tle", root / "abs.tle");
  fs::create_symlink("../rel.tle", root / "rel.tle");
  fs::create_symlink("hop.tle", root / "sub" / "chain.tle");  // a link to a dangling link out
  // Seen from game/sub, "../../chain.tle" lies beside the game folder, so chain.tle leaves the
  // game only at its second hop.
  fs::create_symlink("../../chain.tle", root / "sub" / "hop.tle");
  fs::create_symlink("inside.tle", root / "in.tle");           // dangling, but inside
  for (const char* name : {"abs.tle", "rel.tle", "sub\\chain.tle"}) {
    std::string error;
    EXPECT_FALSE(WriteAssetFile(root, name, "x", &error)) << name;
    EXPECT_EQ(error, "the name leads outside the game folder") << name;
  }
  for (const char* made : {"made.tle", "rel.tle", "chain.tle"})
    EXPECT_FALSE(fs::exists(outer.path() / made)) << made;
  std::string error;
  // A dangling link is no obstacle in itself: its target lies inside the game, so the write
  // creates inside.tle.
  EXPECT_TRUE(WriteAssetFile(root, "in.tle", "x", &error)) << error;
  EXPECT_EQ(outer.Read("game/inside.tle"), "x");
}

TEST(GameFolder, ANewAssetFileIsMadeOnlyWhereNothingLiesAndInsideTheGame) {
  TempDir outer;
  outer.Write("far.tle", "far");
  outer.Write("game/Sub/old.tle", "old");
  const fs::path root = outer.path() / "game";
  fs::create_symlink("nowhere.tle", root / "dangling.tle");
  fs::create_symlink(outer.path() / "far.tle", root / "far.tle");
  fs::create_symlink(outer.path() / "gone.tle", root / "gone.tle");
  fs::create_symlink("loop.tle", root / "loop.tle");
  // Exists means that the name is taken inside the game, even by a dangling link; names that lead
  // out, links that loop and missing folders give Failed.
  const struct {
    const char* name;
    CreateResult result;
  } cases[] = {
      {"sub\\new.tle", CreateResult::Created},  // the folder as the disk spells it
      {"SUB\\OLD.TLE", CreateResult::Exists},
      {"dangling.tle", CreateResult::Exists},
      {"far.tle", CreateResult::Failed},
      {"gone.tle", CreateResult::Failed},
      {"loop.tle", CreateResult::Failed},
      {"missing\\new.tle", CreateResult::Failed},
      {"..\\out.tle", CreateResult::Failed},
  };
  for (const auto& c : cases) EXPECT_EQ(CreateAssetFile(root, c.name, "NEW"), c.result) << c.name;
  EXPECT_EQ(outer.Read("game/Sub/new.tle"), "NEW");
  EXPECT_EQ(outer.Read("game/Sub/old.tle"), "old");
  EXPECT_EQ(outer.Read("far.tle"), "far");
  // CreateAssetFile makes neither the target of a dangling link nor a missing folder, whereas
  // WriteAssetFile does both.
  for (const char* absent : {"game/nowhere.tle", "gone.tle", "out.tle", "game/missing"})
    EXPECT_FALSE(fs::exists(outer.path() / absent)) << absent;
}

TEST(GameFolder, OnlyANameWithNothingUnderItIsAbsent) {
  TempDir outer;
  outer.Write("far.dat", "");
  const fs::path root = outer.path() / "game";
  fs::create_directories(root / "dir.dat");
  ASSERT_EQ(::mkfifo((root / "fifo.dat").c_str(), 0644), 0);
  fs::create_symlink(outer.path() / "far.dat", root / "out.dat");
  fs::create_symlink("gone", root / "dangling.dat");
  outer.Write("game/file.dat", "");
  // A folder, a FIFO, a link or a refused name all count as something being there, so a caller can
  // tell "no file yet" from "a file that cannot be used".
  for (const char* name : {"dir.dat", "fifo.dat", "out.dat", "dangling.dat", "file.dat", "..\\far.dat"})
    EXPECT_FALSE(AssetNameAbsent(root, name)) << name;
  EXPECT_TRUE(AssetNameAbsent(root, "none.dat"));
  // Nothing can lie below a regular file, so such a name is absent, as is every name in a game
  // folder that does not exist.
  EXPECT_TRUE(AssetNameAbsent(root, "FILE.dat\\none"));
  EXPECT_TRUE(AssetNameAbsent(outer.path() / "no-game", "none.dat"));
}

TEST(GameFolder, ACharacterOrItemFileThatIsRefusedFailsToLoad) {
  TempDir outer;
  outer.Write("far.dat", B({1, 0, 0}));
  const fs::path root = outer.path() / "game";
  fs::create_directories(root);
  // Opening a FIFO for reading normally blocks until a writer appears, so a loader that opened it
  // without care would hang here instead of failing.
  ASSERT_EQ(::mkfifo((root / "chars.dat").c_str(), 0644), 0);
  fs::create_symlink(outer.path() / "far.dat", root / "items.dat");
  GameData g;
  g.GameRoot = root;
  EXPECT_FALSE(LoadCharacters(g)) << "a FIFO is no character file";
  EXPECT_FALSE(LoadItems(g)) << "a link out of the game is refused";
  fs::remove(root / "chars.dat");
  // With the FIFO removed the name is truly absent, and that counts as success, unlike a file that
  // is there but refused.
  EXPECT_TRUE(LoadCharacters(g)) << "no file at all: no characters";
}



// The same levels as the chain of MakeChain spells them in an asset name.
std::string Levels(int n) {
  std::string p;
  for (int i = 1; i <= n; ++i) p += "Ebene\\";
  return p;
}

TEST(GameFolder, ReadsAndWritesAssetsDeeperThanAPathCanName) {
  TempDeep t;
  MakeChain(t.dir.path(), "Ebene", 1000);
  const std::string script = Levels(1000) + "tief.skr";
  // Starting with "x" shows that reading an empty file replaces what the buffer held.
  std::string bytes = "x";
  ASSERT_EQ(ReadAsset(t.g.GameRoot, script, bytes), AssetProblem::None);
  EXPECT_EQ(bytes, "");
  EXPECT_TRUE(AssetFileExists(t.g.GameRoot, "ebene\\" + Levels(999) + "TIEF.SKR"));
  std::string error;
  ASSERT_TRUE(WriteAssetFile(t.g.GameRoot, script, "BEGIN\r\nEND", &error)) << error;
  ASSERT_TRUE(ReadAssetFile(t.g.GameRoot, script, bytes));
  EXPECT_EQ(bytes, "BEGIN\r\nEND");
  // A new folder at the bottom is made as a save would make it, lower-cased.
  const std::string tileset = Levels(1000) + "Neu\\Wald.tle";
  const std::string tileBytes = B({1}) + S("wald.bmp") + I({8, 8}) + I({0, 0, 1});
  ASSERT_TRUE(WriteAssetFile(t.g.GameRoot, tileset, tileBytes, &error)) << error;
  // The loaders read through the same walk.
  ASSERT_TRUE(LoadTileset(t.g, tileset));
  EXPECT_EQ(t.g.TilesetBitmap, "wald.bmp");
  EXPECT_EQ(t.g.TileCount(), 1);
  // The save uses the lower-case spelling and the read below the original one; both must reach the
  // file that was created as neu/wald.tle.
  t.g.TilesetName = Levels(1000) + "neu\\wald.tle";
  ASSERT_TRUE(SaveTileset(t.g)) << t.g.SaveError;
  ASSERT_TRUE(ReadAssetFile(t.g.GameRoot, tileset, bytes));
  EXPECT_EQ(bytes, tileBytes);
  ASSERT_TRUE(RemoveAssetFile(t.g.GameRoot, tileset));
  EXPECT_TRUE(AssetNameAbsent(t.g.GameRoot, tileset));
  // A folder that deep is listed and its scripts loaded by its name.
  ASSERT_TRUE(LoadScripts(t.g, Levels(995)));
  ASSERT_EQ(t.g.ScriptCount(), 1);
  EXPECT_TRUE(t.g.Scripts[1].Name == script);
  EXPECT_EQ(t.g.Scripts[1].Text, "BEGIN\r\nEND");
  FillFileLists(t.g, Levels(990));
  // From level 990 downward there is one "f.map", at level 990 itself; level 1000 holds the script
  // instead.
  EXPECT_EQ(t.g.MapList.Count(), 1);
}

TEST(GameFolder, TellsWhyANameLeadsToNoFile) {
  TempDir outer;
  outer.Write("far.map", "far");
  outer.Write("game/ok.map", "ok");
  outer.Write("game/ordner/x.map", "x");
  const fs::path root = outer.path() / "game";
  ASSERT_EQ(::mkfifo((root / "rohr.map").c_str(), 0644), 0);
  // /dev/null also lies outside the game, but the expected answer is Device: what the target is
  // takes precedence over where it is, while a regular file outside gives Outside.
  fs::create_symlink("/dev/null", root / "null.map");
  fs::create_symlink("schleife2.map", root / "schleife1.map");
  fs::create_symlink("schleife1.map", root / "schleife2.map");
  fs::create_symlink("kreis2", root / "kreis1");  // a loop of folder links
  fs::create_symlink("kreis1", root / "kreis2");
  fs::create_symlink("nix.map", root / "leer.map");
  fs::create_symlink("../nirgends.map", root / "fort.map");
  fs::create_symlink(outer.path() / "far.map", root / "weit.map");
  // Following this link goes through a folder and up again without leaving the game; the next one
  // does leave it and comes back. Both are accepted, since the place reached is what counts.
  fs::create_symlink("ordner/../ok.map", root / "umweg.map");
  fs::create_symlink("../game/ordner", root / "zurueck");
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un at{};
  at.sun_family = AF_UNIX;
  const std::string sockPath = (root / "dose.map").string();
  // A Unix socket address has a small fixed buffer for the path. Strictly less leaves room for the
  // final zero, which the zeroed struct supplies.
  ASSERT_LT(sockPath.size(), sizeof at.sun_path);
  std::copy(sockPath.begin(), sockPath.end(), at.sun_path);
  // bind() is what creates the socket file in the folder; nobody has to listen on it.
  ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&at), sizeof at), 0);
  struct Case {
    const char* name;
    AssetProblem problem;
  } cases[] = {
      {"ok.map", AssetProblem::None},
      {"umweg.map", AssetProblem::None},
      {"zurueck\\x.map", AssetProblem::None},
      {"..\\far.map", AssetProblem::BadName},
      {"weit.map", AssetProblem::Outside},
      {"rohr.map", AssetProblem::Fifo},
      {"dose.map", AssetProblem::Socket},
      {"null.map", AssetProblem::Device},
      {"schleife1.map", AssetProblem::LinkLoop},
      {"kreis1\\x.map", AssetProblem::LinkLoop},
      {"leer.map", AssetProblem::DanglingLink},
      {"fort.map", AssetProblem::DanglingOutside},
      {"ordner", AssetProblem::Folder},
      {"fehlt.map", AssetProblem::NotFound},
      {"fehlt\\x.map", AssetProblem::NotFound},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AssetFileProblem(root, c.name), c.problem) << c.name;
    std::string bytes;
    // Reading must give the same answer as the check alone, and it must return for the FIFO too
    // instead of waiting for a writer.
    EXPECT_EQ(ReadAsset(root, c.name, bytes), c.problem) << c.name;
  }
  ::close(sock);
}

TEST(GameFolder, FillFileListsCanReportNamesThatAreNoFiles) {
  TempDir outer;
  const fs::path root = outer.path() / "game";
  outer.Write("game/a.map", "a");
  outer.Write("game/sub/c.skr", "c");
  ASSERT_EQ(::mkfifo((root / "b.map").c_str(), 0644), 0);
  fs::create_symlink("/dev/null", root / "sub" / "d.tle");
  fs::create_symlink("e.evn", root / "e.evn");
  fs::create_symlink("nix", root / "f.txt");  // no asset by its ending
  GameData g;
  g.GameRoot = root;
  std::vector<ListedName> others;
  // The third argument collects names whose ending marks an asset but that lead to no regular
  // file; the ordinary lists leave them out either way.
  FillFileLists(g, ".", &others);
  EXPECT_EQ(Items(g.MapList), std::vector<std::string>{"a.map"});
  EXPECT_EQ(Items(g.ScriptList), std::vector<std::string>{"sub\\c.skr"});
  EXPECT_EQ(g.TilesetList.Count(), 0);
  ASSERT_EQ(others.size(), 3u);
  EXPECT_EQ(others[0].name, "b.map");
  // The kind follows the ending: 1 for .map, 2 for .tle and 5 for .evn.
  EXPECT_EQ(others[0].kind, 1);
  EXPECT_EQ(others[1].name, "e.evn");
  EXPECT_EQ(others[1].kind, 5);
  EXPECT_EQ(others[2].name, "sub\\d.tle");
  EXPECT_EQ(others[2].kind, 2);
}

TEST(GameFolder, ASaveGivesAHardLinkedNameAFileOfItsOwn) {
  TempDir d;
  d.Write("a.skr", "alt");
  ASSERT_EQ(::link((d.path() / "a.skr").c_str(), (d.path() / "b.skr").c_str()), 0);
  EXPECT_EQ(AssetLinkCount(d.path(), "A.SKR"), 2);
  EXPECT_EQ(AssetLinkCount(d.path(), "none.skr"), 0);
  // The save puts a new file under the name instead of writing into the old one, so b.skr keeps
  // the old bytes and each name ends with a link count of 1.
  ASSERT_TRUE(WriteAssetFile(d.path(), "a.skr", "neu"));
  EXPECT_EQ(d.Read("a.skr"), "neu");
  EXPECT_EQ(d.Read("b.skr"), "alt");
  EXPECT_EQ(AssetLinkCount(d.path(), "a.skr"), 1);
}

TEST(GameFolder, WalksStartedFromKeptFoldersFindWhatWalksFromTheTopFind) {
  TempDir d;
  d.Write("a/b/c/x.map", "x");
  d.Write("a/b/w.map", "w");
  d.Write("a/y.map", "y");
  d.Write("z.map", "z");
  d.Write("a/b/q/v.map", "v");
  d.Write("fern/t/u.map", "u");
  fs::create_symlink("a/b", d.path() / "l");  // a folder link: ".." below it is not the top
  // From a/b the link leads to fern/t at the top, so going up from a kept "lk" folder by ".."
  // would arrive in "fern" and miss a\\b\\q\\v.map.
  fs::create_symlink("../../fern/t", d.path() / "a/b/lk");  // ".." of it is "fern", not "a\\b"
  const char* names[] = {"a\\b\\c\\x.map", "l\\c\\x.map", "l\\w.map", "a\\y.map", "A\\B\\W.MAP",
                         "a\\b\\nix.map", "l\\c\\nix\\x.map", "z.map", "a\\b\\c\\x.map\\q",
                         "a\\b\\lk\\u.map", "a\\b\\q\\v.map"};
  // What each name reads to without kept folders.
  std::map<std::string, std::pair<AssetProblem, std::string>> alone;
  for (const char* n : names) {
    std::string bytes;
    AssetProblem p = ReadAsset(d.path(), n, bytes);
    alone[n] = {p, bytes};
  }
  // These two make sure that the reference itself is right for names through the link; otherwise
  // equal failures on both sides would pass unnoticed.
  ASSERT_EQ(alone["l\\c\\x.map"].second, "x");
  ASSERT_EQ(alone["l\\w.map"].second, "w");
  // In every order of a few rotations and their reverses, with folders kept between the walks.
  std::vector<std::string> order(std::begin(names), std::end(names));
  // With 11 names there are 22 rounds: 0 to 10 go through the rotations of the list, 11 to 21
  // through those of its reverse.
  for (int round = 0; round < 2 * static_cast<int>(order.size()); ++round) {
    // The cache is not passed to ReadAsset; existing in this scope is enough for it to be used. A
    // new one per round makes the kept folders depend on this round's order alone.
    FolderCache cache(d.path());
    for (const std::string& n : order) {
      std::string bytes;
      AssetProblem p = ReadAsset(d.path(), n, bytes);
      EXPECT_EQ(p, alone[n].first) << n << " in round " << round;
      EXPECT_EQ(bytes, alone[n].second) << n << " in round " << round;
      auto resolved = ResolveExisting(d.path(), n);
      // The lambda limits the life of the second cache to one call. While it exists, the lookup
      // has no kept folders for this root and must walk from the top, which gives the path to
      // compare with.
      auto top = [&] {
        FolderCache none("/nowhere");  // a cache for another root is not used
        return ResolveExisting(d.path(), n);
      }();
      EXPECT_EQ(resolved, top) << n;
    }
    std::rotate(order.begin(), order.begin() + 1, order.end());
    // After round 10 the eleventh rotation has restored the starting order, so this reverses the
    // original list once.
    if (round == static_cast<int>(order.size()) - 1) std::reverse(order.begin(), order.end());
  }
}

}  // namespace
