// FileBatch: a target that cannot take its file leaves every target as it was, the folders
// made on the way included; otherwise all files are in place.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>

#include "gamedata/FileBatch.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Everything below a folder, with the files' bytes: what a failed batch must leave unchanged.
std::vector<std::string> Listing(const fs::path& root) {
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    std::string line = fs::relative(e.path(), root).string();
    if (e.is_regular_file()) {
      std::ifstream f(e.path(), std::ios::binary);
      line += "=" + std::string(std::istreambuf_iterator<char>(f), {});
    } else if (e.is_directory()) {
      line += "/";
    }
    out.push_back(line);
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(FileBatch, WritesEveryFileOfTheBatch) {
  TempDir dir;
  dir.Write("alt.txt", "alt");
  FileBatch batch;
  const std::string a = "erste", b1 = "zwei", b2 = "te";
  batch.AddPath(dir.path() / "alt.txt", {a});
  batch.AddPath(dir.path() / "neu" / "tief" / "b.txt", {b1, b2});
  batch.AddAsset(dir.path(), "Ordner\\c.bin", "drei");
  ASSERT_TRUE(batch.Commit()) << batch.error();
  EXPECT_EQ(dir.Read("alt.txt"), "erste");
  EXPECT_EQ(dir.Read("neu/tief/b.txt"), "zweite");
  EXPECT_EQ(dir.Read("ordner/c.bin"), "drei");
}

// The failing target comes last, so that the files before it were written aside already.
TEST(FileBatch, ATargetThatCannotTakeAFileLeavesEveryTargetAsItWas) {
  struct Case {
    const char* label;
    std::function<void(TempDir&)> prepare;
    const char* why;
  };
  const Case cases[] = {
      {"a folder under the name", [](TempDir& d) { fs::create_directories(d.path() / "ziel"); }, "Is a directory"},
      {"a FIFO under the name", [](TempDir& d) { ::mkfifo((d.path() / "ziel").c_str(), 0600); }, "not a regular file"},
      {"a file where a folder must go", [](TempDir& d) { d.Write("sperre", "x"); }, "Not a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    dir.Write("alt.txt", "alt");
    c.prepare(dir);
    const auto before = Listing(dir.path());
    FileBatch batch;
    batch.AddPath(dir.path() / "alt.txt", {"neu"});
    batch.AddPath(dir.path() / "neue" / "ordner" / "x.txt", {"x"});
    batch.AddAsset(dir.path(), "bilder\\y.bmp", "y");
    batch.AddPath(dir.path() / (std::string(c.label).find("folder must") != std::string::npos ? "sperre/z.txt" : "ziel"),
                  {"z"});
    EXPECT_FALSE(batch.Commit());
    EXPECT_EQ(batch.failed(), 3u);
    EXPECT_NE(batch.error().find(c.why), std::string::npos) << batch.error();
    EXPECT_EQ(Listing(dir.path()), before);
  }
}

TEST(FileBatch, AnAssetNameLeadingOutOfTheGameIsRefusedBeforeAnythingIsWritten) {
  TempDir dir;
  fs::create_directories(dir.path() / "spiel");
  FileBatch batch;
  batch.AddAsset(dir.path() / "spiel", "a.map", "a");
  batch.AddAsset(dir.path() / "spiel", "..\\b.map", "b");
  EXPECT_FALSE(batch.Commit());
  EXPECT_EQ(batch.failed(), 1u);
  EXPECT_EQ(Listing(dir.path()), (std::vector<std::string>{"spiel/"}));
}

// A file that fails while being written aside (no room on the device) puts nothing in place.
TEST(FileBatch, AFailedWriteAsideLeavesTheFilesBeforeItUnwritten) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TempDir dir;
  dir.Write("alt.txt", "alt");
  fs::create_symlink("/dev/full", dir.path() / "voll.tmx");
  const auto before = Listing(dir.path());
  FileBatch batch;
  batch.AddPath(dir.path() / "alt.txt", {"neu"});
  batch.AddPath(dir.path() / "voll.tmx", {"x"});
  EXPECT_FALSE(batch.Commit());
  EXPECT_EQ(batch.failed(), 1u);
  EXPECT_EQ(Listing(dir.path()), before);
}

// Bytes made while they are written, and a removal, go with the commit; a maker that fails, or
// a target after them that cannot take its file, leaves every file as it was.
TEST(FileBatch, MadeFilesAndRemovalsGoWithTheCommitOrNotAtAll) {
  const auto pieces = [](std::vector<std::string> parts, bool fail) {
    return [parts, fail](const FileBatch::PieceSink& sink, std::string& why) {
      for (const std::string& p : parts)
        if (!sink(p)) return false;
      if (fail) why = "kaputt";
      return !fail;
    };
  };
  {
    TempDir dir;
    dir.Write("alt.terrains", "alt");
    FileBatch batch;
    batch.AddAsset(dir.path(), "karte.map", pieces({"ab", "", "cd"}, false));
    batch.AddPath(dir.path() / "neu" / "x.tmx", pieces({"x"}, false));
    batch.AddRemoval(dir.path(), "ALT.terrains");
    batch.AddRemoval(dir.path(), "nie.terrains");
    ASSERT_TRUE(batch.Commit()) << batch.error();
    EXPECT_EQ(Listing(dir.path()), (std::vector<std::string>{"karte.map=abcd", "neu/", "neu/x.tmx=x"}));
  }
  struct Case {
    const char* label;
    bool makerFails;
    size_t failed;
    const char* why;
  };
  for (const Case& c : {Case{"the maker fails", true, 1, "kaputt"}, Case{"a folder under a later name", false, 3, "Is a directory"}}) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    dir.Write("alt.terrains", "alt");
    dir.Write("karte.map", "vorher");
    if (!c.makerFails) fs::create_directories(dir.path() / "ziel");
    const auto before = Listing(dir.path());
    FileBatch batch;
    batch.AddRemoval(dir.path(), "alt.terrains");
    batch.AddAsset(dir.path(), "karte.map", pieces({"neu"}, c.makerFails));
    batch.AddRemoval(dir.path(), "nie.terrains");
    batch.AddPath(dir.path() / "ziel", {"z"});
    EXPECT_FALSE(batch.Commit());
    EXPECT_EQ(batch.failed(), c.failed);
    EXPECT_NE(batch.error().find(c.why), std::string::npos) << batch.error();
    EXPECT_EQ(Listing(dir.path()), before);
  }
}

}  // namespace
