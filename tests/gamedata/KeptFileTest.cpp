// A file kept by a second name comes back under its name with its old bytes, whatever replaced
// it meanwhile; no sweep for leftovers takes it while it is kept, and the second name goes with
// the keeper.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "gamedata/KeptFile.h"
#include "gamedata/SafeFile.h"
#include "gamedata/UniqueFd.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

size_t Entries(const fs::path& dir) {
  size_t n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
  return n;
}

TEST(KeptFile, PutsTheOldBytesBackAndLeavesNoSecondName) {
  for (const bool putBack : {true, false}) {
    SCOPED_TRACE(putBack ? "put back" : "let go");
    TempDir dir;
    dir.Write("karte.map", "alt");
    UniqueFd folder(::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    {
      KeptFile kept;
      ASSERT_TRUE(kept.Keep(folder.get(), "karte.map"));
      ASSERT_TRUE(WriteFileAtomic(dir.path() / "karte.map", "neu"));
      EXPECT_EQ(RemoveStaleSaveFiles(dir.path()), 0);
      EXPECT_EQ(Entries(dir.path()), 2u);
      if (putBack) {
        EXPECT_TRUE(kept.PutBack());
      }
    }
    EXPECT_EQ(dir.Read("karte.map"), putBack ? "alt" : "neu");
    EXPECT_EQ(Entries(dir.path()), 1u);
  }
}

TEST(KeptFile, WhatIsNoRegularFileIsNotKept) {
  TempDir dir;
  fs::create_directories(dir.path() / "ordner");
  UniqueFd folder(::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  KeptFile kept;
  EXPECT_FALSE(kept.Keep(folder.get(), "ordner"));
  EXPECT_FALSE(kept.Keep(folder.get(), "fehlt"));
  EXPECT_FALSE(kept.PutBack());
  EXPECT_EQ(Entries(dir.path()), 1u);
}

}  // namespace
