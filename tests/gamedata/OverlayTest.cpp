// The overlay folder: reads look there first, writes go there, and the temporary overlays of
// dead processes are cleared away.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "gamedata/Overlay.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Sets up a game folder and an overlay folder and follows reads and writes through both: a read
// falls back to the game folder when the overlay has no such file, and a write leaves the game's
// own file untouched. Names match without regard to case and with backslashes, and the overlay
// stores them in lower case. The later tests cover where overlays live: temporary ones carry a
// process id in their name and end with their object, lasting ones are named after the game's
// path.
TEST(Overlay, ReadsLookInTheOverlayFirstAndWritesGoThere) {
  TempDir root, overlay;
  root.Write("Saves/Spiel1.sav", "alt");
  root.Write("karte.map", "karte");
  struct Case {
    const char* name;
    bool ok;
    const char* bytes;
  } before[] = {
      {"saves\\spiel1.sav", true, "alt"},
      {"KARTE.MAP", true, "karte"},
      {"fehlt.sav", false, ""},
  };
  for (const Case& c : before) {
    std::string bytes;
    EXPECT_EQ(ReadOverlaidFile(root.path(), overlay.path(), c.name, bytes), c.ok) << c.name;
    if (c.ok) {
      EXPECT_EQ(bytes, c.bytes) << c.name;
    }
  }
  ASSERT_TRUE(WriteOverlaidFile(root.path(), overlay.path(), "SAVES\\Spiel1.sav", "neu"));
  EXPECT_EQ(root.Read("Saves/Spiel1.sav"), "alt") << "the game folder keeps its file";
  EXPECT_EQ(overlay.Read("saves/spiel1.sav"), "neu");
  std::string bytes;
  ASSERT_TRUE(ReadOverlaidFile(root.path(), overlay.path(), "saves\\SPIEL1.SAV", bytes));
  EXPECT_EQ(bytes, "neu");
  // Names the game folder refuses are refused in the overlay too.
  for (const char* bad : {"..\\raus.sav", "/etc/x", ""}) {
    EXPECT_FALSE(WriteOverlaidFile(root.path(), overlay.path(), bad, "x")) << bad;
    EXPECT_FALSE(ReadOverlaidFile(root.path(), overlay.path(), bad, bytes)) << bad;
  }
  // Without an overlay the game folder is read and written itself.
  ASSERT_TRUE(WriteOverlaidFile(root.path(), {}, "karte.map", "neu"));
  EXPECT_EQ(root.Read("karte.map"), "neu");
}

TEST(Overlay, AFolderInTheOverlayDoesNotHideTheGamesFile) {
  TempDir root, overlay;
  root.Write("temp.tmp", "alt");
  fs::create_directories(overlay.path() / "temp.tmp");  // a folder where the file should be
  std::string bytes;
  // Only a regular file in the overlay may answer for the name; finding just any entry would make
  // the read fail.
  EXPECT_TRUE(ReadOverlaidFile(root.path(), overlay.path(), "temp.tmp", bytes));
  EXPECT_EQ(bytes, "alt");
}

// The id of a process that has ended.
pid_t DeadProcess() {
  const pid_t child = fork();
  // Leaves at once with _exit, so that the child does not run the test program's exit handlers or
  // write out its buffered output a second time.
  if (child == 0) _exit(0);
  int status = 0;
  // Until it is waited for, an ended child still holds its id and would look alive.
  waitpid(child, &status, 0);
  return child;
}

TEST(Overlay, ATempOverlayClearsThoseOfDeadProcessesAndGoesWithItsObject) {
  TempDir base;
  const std::string prefix = TempOverlay::Prefix;
  const std::string dead = prefix + std::to_string(DeadProcess()) + "-abc123";
  // The parent of the test program serves as another process that is still running.
  const std::string alive = prefix + std::to_string(getppid()) + "-abc123";
  // The process's own id with a different ending: a second overlay of the same run must not be
  // cleared either.
  const std::string own = prefix + std::to_string(getpid()) + "-other1";
  base.Write(dead + "/temp.tmp", "x");
  base.Write(alive + "/temp.tmp", "x");
  base.Write(own + "/temp.tmp", "x");
  base.Write(prefix + "x-abc/keep", "x");   // no process id: none of ours
  base.Write(prefix + "0-abc/keep", "x");
  base.Write(prefix + "99999999", "a file");  // not a folder
  fs::path made;
  {
    TempOverlay overlay(base.path());
    made = overlay.path();
    ASSERT_FALSE(made.empty());
    EXPECT_TRUE(fs::is_directory(made));
    EXPECT_EQ(made.parent_path(), base.path());
    EXPECT_FALSE(base.Exists(dead)) << "a killed run's overlay is removed";
    for (const std::string& kept : {alive, own, prefix + "x-abc", prefix + "0-abc", prefix + "99999999"})
      EXPECT_TRUE(base.Exists(kept)) << kept;
    // A file in a subfolder, so that the removal at the end of the block has to go all the way
    // down.
    base.Write(made.filename().string() + "/sub/spiel1.sav", "x");
  }
  EXPECT_FALSE(fs::exists(made));
}

TEST(Overlay, ATempOverlayThatCannotBeMadeHasNoPath) {
  TempDir base;
  base.Write("file", "");
  // The base is a regular file, so no folder can be made inside it. An empty path is how the
  // caller learns of this.
  TempOverlay overlay(base.path() / "file");
  EXPECT_TRUE(overlay.path().empty());
}

TEST(Overlay, TheLastingOverlayIsKeyedByTheGamesWholePath) {
  TempDir base;
  fs::create_directories(base.path() / "a" / "Spiel");
  fs::create_directories(base.path() / "b" / "Spiel");
  const std::string a = OverlayFolderName(base.path() / "a" / "Spiel");
  const std::string b = OverlayFolderName(base.path() / "b" / "Spiel");
  EXPECT_NE(a, b) << "two games of one folder name";
  EXPECT_EQ(a.rfind("Spiel-", 0), 0u) << a;
  // One game, however its path is spelled.
  const fs::path other[] = {base.path() / "a" / "Spiel" / "", base.path() / "a" / "." / "Spiel",
                            base.path() / "b" / ".." / "a" / "Spiel"};
  for (const fs::path& p : other) EXPECT_EQ(OverlayFolderName(p), a) << p;
  // Reached through a link, the game must still get the same name, so links are followed and not
  // just the text of the path tidied.
  fs::create_directory_symlink(base.path() / "a", base.path() / "c");
  EXPECT_EQ(OverlayFolderName(base.path() / "c" / "Spiel"), a);
}

}  // namespace
