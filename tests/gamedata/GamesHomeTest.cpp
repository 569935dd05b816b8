// Where the editor finds its games, and the first start's copy of the installed sample.
#include <gtest/gtest.h>

#include <functional>

#include "gamedata/GamesHome.h"
#include "support/PlainUser.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// An installed layout: prefix/bin holds the programs, prefix/share/zarvenia/games the sample.
struct Installed {
  // Must stay the first member: bin and user are initialised from dir.path(), and members are
  // initialised in the order they are declared.
  TempDir dir;
  fs::path bin = dir.path() / "prefix" / "bin";
  fs::path user = dir.path() / "home" / "data" / "games";
  Installed() {
    fs::create_directories(bin);
    dir.Write("prefix/share/zarvenia/games/zarvenia/autoexec.skr", "BEGIN\r\nEND");
    dir.Write("prefix/share/zarvenia/games/zarvenia/karten/dorf.map", "map");
  }
};

// Always and Never replace the question whether a folder can be written, so the outcome does not
// depend on the rights of whoever runs the tests.
bool Always(const fs::path&) { return true; }
bool Never(const fs::path&) { return false; }

// Whether check holds for an ordinary user (root may read and rename in every folder).
bool ForAnOrdinaryUser(const std::function<bool()>& check) {
  // The result travels as a number, 0 for true and 1 for false, so a Run that ends with any other
  // value also counts as not holding.
  return PlainUser().Run([&] { return check() ? 0 : 1; }) == 0;
}

// Each case starts with an installed sample and no user's folder. The games beside the program win
// only if they exist and are writable; in the other two cases the user's folder is chosen and
// filled from the sample.
TEST(GamesHome, BesideTheProgramWhenWritableElseTheUsersFolder) {
  struct Case {
    const char* what;
    bool besideExists;
    bool (*writable)(const fs::path&);
    bool expectBeside;
  };
  const Case cases[] = {
      {"a build folder: games beside the program, writable", true, Always, true},
      {"installed where games beside cannot be written", true, Never, false},
      {"installed with no games beside", false, Always, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Installed t;
    if (c.besideExists) t.dir.Write("prefix/bin/games/eigenes/autoexec.skr", "x");
    const GamesHome home = FindGamesHome(t.bin, t.user, c.writable);
    EXPECT_EQ(home.beside, c.expectBeside);
    EXPECT_EQ(home.folder, c.expectBeside ? t.bin / "games" : t.user);
    // The user's folder is new in each case, so choosing it and copying the sample go together
    // here. The next test covers a folder that is already there.
    EXPECT_EQ(home.copiedSample, !c.expectBeside);
    EXPECT_EQ(fs::exists(t.user / "zarvenia" / "karten" / "dorf.map"), !c.expectBeside);
    EXPECT_TRUE(home.error.empty());
  }
}

TEST(GamesHome, TheSampleIsCopiedOnceAndNeverOverwritten) {
  Installed t;
  // Called without the third argument, so the default writability check decides. No games lie
  // beside the program, which leaves the user's folder.
  ASSERT_TRUE(FindGamesHome(t.bin, t.user).copiedSample);
  t.dir.Write("home/data/games/zarvenia/karten/dorf.map", "edited");
  // One file is edited and another removed before the second call. Copying the whole sample again
  // would undo the edit, and filling in just the missing files would bring this one back.
  fs::remove(t.user / "zarvenia" / "autoexec.skr");
  const GamesHome again = FindGamesHome(t.bin, t.user);
  EXPECT_FALSE(again.copiedSample);
  EXPECT_EQ(t.dir.Read("home/data/games/zarvenia/karten/dorf.map"), "edited");
  EXPECT_FALSE(fs::exists(t.user / "zarvenia" / "autoexec.skr")) << "what the user removed stays removed";
  // No half-made folder of this name may remain next to the user's folder.
  EXPECT_FALSE(fs::exists(t.dir.path() / "home" / "data" / "games.neu"));
}

TEST(GamesHome, WithoutAnInstalledSampleTheUsersFolderStartsEmpty) {
  TempDir dir;
  fs::create_directories(dir.path() / "bin");
  // Nothing lies under share/zarvenia/games here, so there is nothing to copy, yet the folder must
  // still be created for the editor to use.
  const GamesHome home = FindGamesHome(dir.path() / "bin", dir.path() / "user" / "games");
  EXPECT_FALSE(home.copiedSample);
  EXPECT_TRUE(fs::is_directory(home.folder));
  EXPECT_TRUE(fs::is_empty(home.folder));
}

TEST(GamesHome, AUsersFolderThatCannotBeMadeIsReported) {
  Installed t;
  // A regular file takes the place of the parent folder, so home/data/games cannot be created,
  // whatever rights the user has.
  t.dir.Write("home/data", "a file where the folder should be");
  const GamesHome home = FindGamesHome(t.bin, t.user);
  EXPECT_FALSE(home.error.empty());
  EXPECT_FALSE(home.copiedSample);
}

TEST(GamesHome, TheInstalledSampleIsFoundRelativeToTheProgram) {
  // The last part of the program's folder is replaced: /opt/z/bin gives /opt/z and then
  // /opt/z/share/zarvenia/games.
  EXPECT_EQ(InstalledGames("/opt/z/bin"), fs::path("/opt/z/share/zarvenia/games"));
  EXPECT_EQ(InstalledGames("/usr/bin"), fs::path("/usr/share/zarvenia/games"));
}

TEST(GamesHome, WhyAFolderIsNoGame) {
  TempDir dir;
  dir.Write("spiel/autoexec.skr", "BEGIN\r\nEND");
  dir.Write("leer/readme.txt", "x");
  // An empty text means that the folder is a game; any other text is the reason shown to the user.
  EXPECT_EQ(GameFolderProblem(dir.path() / "spiel"), "");
  EXPECT_EQ(GameFolderProblem(dir.path() / "leer"), "Im Ordner liegt keine \"autoexec.skr\", er ist kein Spiel.");
  EXPECT_EQ(GameFolderProblem(dir.path() / "fehlt"), "Den Ordner gibt es nicht.");
  EXPECT_EQ(GameFolderProblem(dir.path() / "leer" / "readme.txt"), "Das ist kein Ordner.");
}

// A folder the user may not read: refused as unreadable, not as "no game".
TEST(GamesHome, AnUnreadableFolderIsRefusedAsSuch) {
  TempDir dir;
  dir.Write("gesperrt/autoexec.skr", "BEGIN\r\nEND");
  // The outer folder is opened to everyone, so that only the locked folder itself can stop the
  // ordinary user.
  fs::permissions(dir.path(), fs::perms::all);
  fs::permissions(dir.path() / "gesperrt", fs::perms::none);
  const auto unreadable = [&] {
    // Only the start of the message is compared, which leaves its ending free.
    return GameFolderProblem(dir.path() / "gesperrt").rfind("Der Ordner kann nicht gelesen werden", 0) == 0;
  };
  EXPECT_TRUE(ForAnOrdinaryUser(unreadable)) << GameFolderProblem(dir.path() / "gesperrt");
  // The rights come back so that the folder can be read and emptied when TempDir cleans up.
  fs::permissions(dir.path() / "gesperrt", fs::perms::owner_all);
}

TEST(GamesHome, ThePlayerKeepsTheSavesOfAGameItMayNotWriteApartForEachGamesPath) {
  const fs::path data = "/home/spieler/.local/share/Zarvenia";
  // An empty path is the answer for a game folder that can be written: no separate folder is
  // needed for its saves.
  EXPECT_EQ(PlayerSaveFolder("/spiele/zarvenia", data, Always), fs::path()) << "a shipped game keeps its own";
  const fs::path a = PlayerSaveFolder("/usr/share/zarvenia/games/zarvenia", data, Never);
  const fs::path b = PlayerSaveFolder("/opt/andere/zarvenia", data, Never);
  EXPECT_EQ(a.parent_path(), data / "spielstaende");
  // The folder name starts with the game folder's name and a dash. What follows differs with the
  // path, which keeps two games called zarvenia apart.
  EXPECT_EQ(a.filename().string().rfind("zarvenia-", 0), 0u) << a;
  EXPECT_NE(a, b) << "two installed games of one folder name";
  // The same game spelled with "/./" and a closing slash must give the same folder, or its saves
  // would seem lost.
  EXPECT_EQ(PlayerSaveFolder("/usr/share/zarvenia/games/./zarvenia/", data, Never), a);
}


// Saves from before the key lie in a folder of the game folder's name alone: the first game of
// that name to be played takes them into its keyed folder, once; its keyed folder, once there,
// is never replaced by an old one.
TEST(GamesHome, ThePlayersSavesFromBeforeTheKeyMoveIntoItOnce) {
  TempDir home;
  const fs::path data = home.path() / "data";
  const fs::path saves = data / "spielstaende";
  const fs::path game = home.path() / "usr" / "share" / "zarvenia" / "games" / "zarvenia";
  home.Write("data/spielstaende/zarvenia/spiel1.sav", "alt");
  // Asking for the folder is what moves the old saves: the call renames on disk and does not just
  // compute a path.
  const fs::path keyed = PlayerSaveFolder(game, data, Never);
  EXPECT_EQ(keyed.parent_path(), saves);
  EXPECT_NE(keyed.filename(), "zarvenia");
  EXPECT_EQ(home.Read("data/spielstaende/" + keyed.filename().string() + "/spiel1.sav"), "alt");
  EXPECT_FALSE(fs::exists(saves / "zarvenia"));
  EXPECT_EQ(PlayerSaveFolder(game, data, Never), keyed) << "found again";
  // The first game has already taken the old folder, so the second gets its own path with nothing
  // behind it. The call does not create that folder.
  const fs::path other = PlayerSaveFolder(home.path() / "opt" / "zarvenia", data, Never);
  EXPECT_NE(other, keyed);
  EXPECT_FALSE(fs::exists(other)) << "a second game of that name starts with none";

  // An old folder turns up again while the keyed one exists. Moving it now would overwrite newer
  // saves, so both must keep their own bytes.
  home.Write("data/spielstaende/zarvenia/spiel1.sav", "noch aelter");
  EXPECT_EQ(PlayerSaveFolder(game, data, Never), keyed);
  EXPECT_EQ(home.Read("data/spielstaende/" + keyed.filename().string() + "/spiel1.sav"), "alt");
  EXPECT_EQ(home.Read("data/spielstaende/zarvenia/spiel1.sav"), "noch aelter") << "left alone";
}

// When the old folder cannot be renamed, its saves are still the ones played with.
TEST(GamesHome, ThePlayersSavesFromBeforeTheKeyAreUsedWhereTheyAreWhenTheyCannotMove) {
  TempDir home;
  fs::permissions(home.path(), fs::perms::all);
  const fs::path data = home.path() / "data";
  const fs::path game = home.path() / "spiele" / "zarvenia";
  home.Write("data/spielstaende/zarvenia/spiel1.sav", "alt");
  // Everyone may read and enter the folder but not write to it. Renaming an entry needs write
  // permission on the folder that holds it, so the move must fail while the saves stay readable.
  fs::permissions(data / "spielstaende", fs::perms::owner_read | fs::perms::owner_exec |
                                             fs::perms::group_read | fs::perms::group_exec |
                                             fs::perms::others_read | fs::perms::others_exec);
  // The plain folder comes back instead of a keyed one, since an empty keyed folder would hide the
  // saves the player still has.
  const auto usesOld = [&] { return PlayerSaveFolder(game, data, Never) == data / "spielstaende" / "zarvenia"; };
  EXPECT_TRUE(ForAnOrdinaryUser(usesOld));
  EXPECT_EQ(home.Read("data/spielstaende/zarvenia/spiel1.sav"), "alt");
  fs::permissions(data / "spielstaende", fs::perms::owner_all);
}

}  // namespace
