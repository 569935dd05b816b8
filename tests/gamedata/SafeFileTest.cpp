// Atomic saving and whole-file reading.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "gamedata/SafeFile.h"
#include "support/PlainUser.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Runs the atomic save, the exclusive create, the whole-file read and the removal of dead
// temporary files against real files, with a temporary folder of its own for each test. Results
// are judged from outside: bytes, mode, owner, inode number and the count of entries in a folder.
// That count includes hidden names but does not descend, so a temporary file left beside the saved
// one shows up as one entry too many. Saves in other processes are played by a held file lock or
// by a forked child that is killed.
int Entries(const fs::path& dir) {
  int n = 0;
  for (auto& e : fs::directory_iterator(dir)) n += !e.path().empty();
  return n;
}

TEST(SafeFile, ReplacesAFileAndKeepsItsPermissions) {
  TempDir d;
  d.Write("a.map", "old");
  fs::permissions(d.path() / "a.map", fs::perms::owner_read | fs::perms::owner_write |
                                          fs::perms::group_read);
  // The length 9 is given because a plain literal would end at the NUL and save only "new".
  ASSERT_TRUE(WriteFileAtomic(d.path() / "a.map", std::string("new\0bytes", 9)));
  EXPECT_EQ(d.Read("a.map"), std::string("new\0bytes", 9));
  // Mode 0640 is not what a new file gets under the common umask 022, so it has to be carried over
  // from the old file.
  EXPECT_EQ(fs::status(d.path() / "a.map").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Entries(d.path()), 1);
}

TEST(SafeFile, AFailedWriteLeavesTheOldContentAndNoLeftovers) {
  TempDir d;
  // A folder that is not empty stands where the file should go, so neither opening it for writing
  // nor renaming over it can succeed.
  fs::create_directories(d.path() / "target.map" / "keep");
  std::string error;
  EXPECT_FALSE(WriteFileAtomic(d.path() / "target.map", "x", &error));
  EXPECT_NE(error, "");
  EXPECT_TRUE(fs::is_directory(d.path() / "target.map" / "keep"));
  // The one entry is the folder target.map itself; a temporary file left by the failed save would
  // make it 2.
  EXPECT_EQ(Entries(d.path()), 1);
  EXPECT_FALSE(WriteFileAtomic(d.path() / "missing" / "a.map", "x", &error));
}

TEST(SafeFile, AFileThePlainUserCannotWriteIsNotReplaced) {
  PlainUser user;
  if (!user.Available()) GTEST_SKIP() << "no unprivileged account";
  TempDir d;
  d.Write("a.map", "old");
  user.Own(d.path());
  user.Own(d.path() / "a.map");
  ::chmod((d.path() / "a.map").c_str(), 0444);
  // The folder is the user's, so replacing the file by a rename would work; a careful save
  // does not, because the file itself refuses a write.
  const int result = user.Run([&] {
    std::string error;
    if (WriteFileAtomic(d.path() / "a.map", "new", &error)) return 1;
    // 0 means that the save failed and gave the system's text for EACCES, so a failure for some
    // other reason does not pass.
    return error == std::strerror(EACCES) ? 0 : 2;
  });
  EXPECT_EQ(result, 0) << "1: the save replaced the file, 2: another reason";
  EXPECT_EQ(d.Read("a.map"), "old");
  EXPECT_EQ(fs::status(d.path() / "a.map").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(Entries(d.path()), 1);
}

TEST(SafeFile, TheNewFileKeepsTheOldOnesOwner) {
  PlainUser user;
  if (::geteuid() != 0 || !user.Available()) GTEST_SKIP() << "only the superuser can give files away";
  TempDir d;
  d.Write("a.map", "old");
  user.Own(d.path() / "a.map");
  ::chmod((d.path() / "a.map").c_str(), 04640);
  // The first stat comes after the change of owner and mode, so it records what the save has to
  // carry over.
  struct stat before {}, after {};
  ::stat((d.path() / "a.map").c_str(), &before);
  ASSERT_TRUE(WriteFileAtomic(d.path() / "a.map", "new"));
  ::stat((d.path() / "a.map").c_str(), &after);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  // The mask 07777 keeps the set-user-ID bit in the comparison. A change of owner may clear that
  // bit, so a save has to set the mode after the owner for 04640 to survive.
  EXPECT_EQ(after.st_mode & 07777, 04640u);
  EXPECT_NE(after.st_ino, before.st_ino) << "replaced, not written in place";
}

TEST(SafeFile, ALinkIsSavedThroughToItsTarget) {
  TempDir d;
  d.Write("real/a.map", "old");
  fs::create_symlink("real/a.map", d.path() / "link.map");
  // The chain is chain.map, link.map, real/a.map. Relative targets count from the folder of the
  // link, not from the working directory.
  fs::create_symlink("link.map", d.path() / "chain.map");
  ASSERT_TRUE(WriteFileAtomic(d.path() / "chain.map", "new"));
  EXPECT_TRUE(fs::is_symlink(d.path() / "link.map"));
  EXPECT_TRUE(fs::is_symlink(d.path() / "chain.map"));
  EXPECT_EQ(d.Read("real/a.map"), "new");
  EXPECT_EQ(Entries(d.path() / "real"), 1);
  // A link to a file not there yet creates its target.
  fs::create_symlink("real/b.map", d.path() / "dangling.map");
  ASSERT_TRUE(WriteFileAtomic(d.path() / "dangling.map", "b"));
  EXPECT_EQ(d.Read("real/b.map"), "b");
  // The two links name each other, so following them never reaches a file and has to end with
  // ELOOP.
  fs::create_symlink("loop1", d.path() / "loop2");
  fs::create_symlink("loop2", d.path() / "loop1");
  std::string error;
  EXPECT_FALSE(WriteFileAtomic(d.path() / "loop1", "x", &error));
  EXPECT_EQ(error, std::strerror(ELOOP));
}

TEST(SafeFile, OnlyRegularFilesAreReplaced) {
  TempDir d;
  // Opening a FIFO for writing normally blocks until a reader comes, so a save that did so before
  // checking the type would hang here.
  ASSERT_EQ(::mkfifo((d.path() / "fifo.map").c_str(), 0644), 0);
  std::string error;
  EXPECT_FALSE(WriteFileAtomic(d.path() / "fifo.map", "x", &error));
  EXPECT_EQ(error, "not a regular file");
  EXPECT_EQ(fs::status(d.path() / "fifo.map").type(), fs::file_type::fifo);
  EXPECT_EQ(Entries(d.path()), 1);
}

TEST(SafeFile, LeftoversOfADeadSaveGoAtTheNextSaveAndALiveOnesStay) {
  TempDir d;
  d.Write(".zv-save-4242-1-0", std::string(1000, 'x'));  // as a killed save leaves it
  d.Write(".zv-save-live", "y");
  d.Write(".other", "z");
  const int live = ::open((d.path() / ".zv-save-live").c_str(), O_RDONLY);
  ASSERT_GE(live, 0);
  // A flock lock belongs to the open file description, so it also conflicts with a second open in
  // this same process. That lets the test stand in for another one.
  ASSERT_EQ(::flock(live, LOCK_EX), 0);  // a save in another process is still writing it
  ASSERT_TRUE(WriteFileAtomic(d.path() / "a.map", "a"));
  EXPECT_FALSE(d.Exists(".zv-save-4242-1-0"));
  EXPECT_TRUE(d.Exists(".zv-save-live"));
  EXPECT_TRUE(d.Exists(".other"));
  ::close(live);
}

TEST(SafeFile, OpeningAFolderRemovesWhatDeadSavesLeftInItsTree) {
  TempDir d;
  // As a save killed between naming its file and renaming it leaves it, at each depth.
  const char* const dead[] = {".zv-save-4242-1-0", "karten/.zv-save-4242-1-1", "karten/wald/.zv-save-77-9-3"};
  for (const char* name : dead) d.Write(name, "x");
  d.Write("karten/.zv-save-live", "y");
  d.Write(".versteckt/.zv-save-4242-1-2", "z");  // hidden folders are not ours to walk
  d.Write("karten/wald.map", "w");
  fs::create_directories(d.path() / "anderswo");
  d.Write("anderswo/.zv-save-4242-1-3", "o");
  fs::create_directory_symlink(d.path() / "anderswo", d.path() / "link");
  const int live = ::open((d.path() / "karten/.zv-save-live").c_str(), O_RDONLY);
  ASSERT_GE(live, 0);
  ASSERT_EQ(::flock(live, LOCK_EX), 0);
  // The two are karten/.zv-save-4242-1-1 and karten/wald/.zv-save-77-9-3; the locked one is
  // neither removed nor counted.
  EXPECT_EQ(RemoveStaleSaveFiles(d.path() / "karten"), 2);
  EXPECT_TRUE(d.Exists(dead[0])) << "only the folder opened and those below it";
  EXPECT_EQ(RemoveStaleSaveFiles(d.path()), 2) << "the root's own and the one in anderswo";
  for (const char* name : dead) EXPECT_FALSE(d.Exists(name)) << name;
  EXPECT_TRUE(d.Exists("karten/.zv-save-live"));
  EXPECT_TRUE(d.Exists(".versteckt/.zv-save-4242-1-2"));
  EXPECT_TRUE(d.Exists("karten/wald.map"));
  ::close(live);
}

TEST(SafeFile, ASaveKilledHalfWayLeavesNothingAfterTheNextSave) {
  TempDir d;
  d.Write("big.map", "old");
  // 64 MiB take long enough to write that a kill after a few milliseconds can land in the middle
  // of a save.
  const std::string big(64 << 20, 'b');
  for (int delayMs : {0, 2, 10, 40}) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // The child must not leave this loop: it would go on into the parent's checks and clean up
      // the shared folder. Only the SIGKILL ends it.
      for (;;) WriteFileAtomic(d.path() / "big.map", big);
    }
    ::usleep(static_cast<useconds_t>(delayMs) * 1000);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    // The child has been waited for, so its descriptors are closed and its locks gone before the
    // next save looks for leftovers.
    const std::string now = d.Read("big.map");
    EXPECT_TRUE(now == "old" || now == big) << "a reader sees the old or the new bytes";
    // Another name in the same folder is saved, so the leftover of big.map must go whichever file
    // the next save is for.
    ASSERT_TRUE(WriteFileAtomic(d.path() / "small.map", "s"));
    // The two are big.map and small.map.
    EXPECT_EQ(Entries(d.path()), 2) << "after a kill " << delayMs << " ms in";
  }
}

TEST(SafeFile, ReadsWholeFilesOnly) {
  TempDir d;
  std::string big(1 << 20, 'z');
  big[12345] = '\0';
  d.Write("big", big);
  // The old content shows that a read replaces the string instead of appending to it.
  std::string bytes = "stale";
  ASSERT_TRUE(ReadWholeFile(d.path() / "big", bytes));
  EXPECT_EQ(bytes, big);
  d.Write("empty", "");
  // An empty file is a success with no bytes, which the caller can tell from a failure only by the
  // return value.
  ASSERT_TRUE(ReadWholeFile(d.path() / "empty", bytes));
  EXPECT_EQ(bytes, "");
  EXPECT_FALSE(ReadWholeFile(d.path() / "missing", bytes));
  // On Linux a folder can be opened for reading and only the read itself fails, so checking the
  // open alone would not catch this.
  EXPECT_FALSE(ReadWholeFile(d.path(), bytes));
}

TEST(SafeFile, ExclusiveCreationNeverReplacesAFile) {
  TempDir d;
  d.Write("a.map", "OLD");
  EXPECT_EQ(CreateFileExclusive(d.path() / "a.map", "NEW"), CreateResult::Exists);
  EXPECT_EQ(d.Read("a.map"), "OLD");
  EXPECT_EQ(CreateFileExclusive(d.path() / "b.map", "NEW"), CreateResult::Created);
  EXPECT_EQ(d.Read("b.map"), "NEW");
  EXPECT_EQ(CreateFileExclusive(d.path() / "missing" / "c.map", "NEW"), CreateResult::Failed);
  int files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(d.path())) ++files;
  // Only a.map and b.map: neither the refused nor the failed creation leaves a file behind.
  EXPECT_EQ(files, 2);
  // A link under the name counts as a file even when it leads nowhere; it is left alone.
  fs::create_symlink(d.path() / "nowhere.map", d.path() / "link.map");
  EXPECT_EQ(CreateFileExclusive(d.path() / "link.map", "NEW"), CreateResult::Exists);
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(d.path() / "link.map")));
  EXPECT_FALSE(fs::exists(d.path() / "nowhere.map"));
}

}  // namespace
