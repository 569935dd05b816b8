// Atomic saving and whole-file reading.
#include <gtest/gtest.h>

#include "gamedata/SafeFile.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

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
  ASSERT_TRUE(WriteFileAtomic(d.path() / "a.map", std::string("new\0bytes", 9)));
  EXPECT_EQ(d.Read("a.map"), std::string("new\0bytes", 9));
  EXPECT_EQ(fs::status(d.path() / "a.map").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Entries(d.path()), 1);
}

TEST(SafeFile, AFailedWriteLeavesTheOldContentAndNoLeftovers) {
  TempDir d;
  fs::create_directories(d.path() / "target.map" / "keep");
  std::string error;
  EXPECT_FALSE(WriteFileAtomic(d.path() / "target.map", "x", &error));
  EXPECT_NE(error, "");
  EXPECT_TRUE(fs::is_directory(d.path() / "target.map" / "keep"));
  EXPECT_EQ(Entries(d.path()), 1);
  EXPECT_FALSE(WriteFileAtomic(d.path() / "missing" / "a.map", "x", &error));
}

TEST(SafeFile, ReadsWholeFilesOnly) {
  TempDir d;
  std::string big(1 << 20, 'z');
  big[12345] = '\0';
  d.Write("big", big);
  std::string bytes = "stale";
  ASSERT_TRUE(ReadWholeFile(d.path() / "big", bytes));
  EXPECT_EQ(bytes, big);
  d.Write("empty", "");
  ASSERT_TRUE(ReadWholeFile(d.path() / "empty", bytes));
  EXPECT_EQ(bytes, "");
  EXPECT_FALSE(ReadWholeFile(d.path() / "missing", bytes));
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
  EXPECT_EQ(files, 2);
  // A link under the name counts as a file even when it leads nowhere; it is left alone.
  fs::create_symlink(d.path() / "nowhere.map", d.path() / "link.map");
  EXPECT_EQ(CreateFileExclusive(d.path() / "link.map", "NEW"), CreateResult::Exists);
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(d.path() / "link.map")));
  EXPECT_FALSE(fs::exists(d.path() / "nowhere.map"));
}

}  // namespace
