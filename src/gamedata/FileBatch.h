// FileBatch: several files written all together or not at all.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Files that belong together (a map with its tileset and bitmaps, a TMX with its TSX files and
// pictures): Commit first checks that every target could take a file, then writes each one
// aside (see AtomicFile), and only when all are complete puts them in place one after the
// other. A failure on the way leaves every target as it was: the files put in place already
// get their old bytes back or go again, and the folders made for the batch are removed.
class FileBatch {
 public:
  FileBatch();
  ~FileBatch();
  FileBatch(const FileBatch&) = delete;
  FileBatch& operator=(const FileBatch&) = delete;

  // A file at a path; missing folders on its way are made. The pieces follow each other and
  // must stay alive until Commit has returned.
  void AddPath(const std::filesystem::path& path, std::vector<std::string_view> pieces);
  // A file at an asset name below root (see WriteAssetFile): links inside the game are
  // written through, a name leading out of the game is refused.
  void AddAsset(const std::filesystem::path& root, std::string name, std::string_view bytes);
  // A file whose bytes are made while it is written aside, so that a large one never lies in
  // memory whole: make hands its pieces in order to the sink it is given, and returns false
  // when the sink did or when it fails itself (then why, when not empty, says why).
  using PieceSink = std::function<bool(std::string_view)>;
  using PieceMaker = std::function<bool(const PieceSink& sink, std::string& why)>;
  void AddPath(const std::filesystem::path& path, PieceMaker make);
  void AddAsset(const std::filesystem::path& root, std::string name, PieceMaker make);
  // An asset below root that goes with the commit (when it is there), put back when the batch
  // fails: a file the others make stale.
  void AddRemoval(const std::filesystem::path& root, std::string name);

  // False when any file could not be written; then nothing has changed, failed() tells which
  // file (its index in the order added) and error() why, in the system's words where it has them.
  bool Commit();
  size_t failed() const { return failed_; }
  const std::string& error() const { return error_; }

 private:
  struct Entry;
  bool Fail(size_t i, std::string why);
  bool Check(Entry& e);
  bool Open(Entry& e);
  void Restore(Entry& e);
  void RemoveMadeFolders();
  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<std::filesystem::path> madeFolders_;  // in the order made
  size_t failed_ = 0;
  std::string error_;
};
