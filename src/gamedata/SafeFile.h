// Atomic whole-file writes (written aside, committed by rename), exclusive creation and
// whole-file reads.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

// A file written aside and put in place of path by Commit, so that a reader sees either the
// old or the whole new content and nothing in between (see WriteFileAtomic for the rules).
// Dropped without Commit, or when the process dies, it leaves the old file and nothing else.
class AtomicFile {
 public:
  AtomicFile() = default;
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  ~AtomicFile();
  // Each returns false once something failed; Error() then says why.
  bool Open(const std::filesystem::path& path);
  // The same for the entry leaf of the open folder folder (a descriptor, duplicated), which
  // is replaced itself: a link there must have been followed already.
  bool OpenAt(int folder, const std::string& leaf);
  bool Write(std::string_view bytes);
  // Makes what was written durable before Commit, which then does not again (a batch of files
  // syncs them all at once).
  bool Sync();
  // syncFolder false: the caller makes the folder's new entry durable itself.
  bool Commit(bool syncFolder = true);
  const std::string& Error() const { return error_; }

 private:
  bool Fail(std::string why);
  void Abandon();
  int dirfd_ = -1, fd_ = -1;
  long long written_ = 0, writebackFrom_ = 0;  // bytes written; those not yet sent to the disk begin here
  bool synced_ = false;
  std::string name_;  // the temporary's name while it has one
  std::string leaf_;  // the name it takes in the end
  std::string error_;
};

// Follows a chain of symbolic links from p to the file a save through p replaces (which need
// not exist yet) and leaves it in p. False with err set for a chain that does not end.
bool FollowLinks(std::filesystem::path& p, int& err);

// Writes bytes to path through a temporary file in the target's folder and renames it over the
// old file, so that a reader sees either the old or the new bytes and nothing in between.
// - An existing file that this process could not write in place (no write permission, a
//   read-only file system, an immutable file) is refused: false, old bytes kept.
// - The new file keeps the old one's permission bits and, where the system allows, its owner.
// - A symbolic link is followed: its target is the file replaced, the link stays a link.
// - The temporary file has no name until it is complete; a save killed half-way leaves nothing
//   behind, and leftovers of our own naming (from systems without unnamed files) are removed
//   by the next save in that folder.
// On failure error (if given) receives the reason, in the system's words where it has them
// ("Permission denied", "No space left on device").
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                     std::string* error = nullptr);

// A fresh name of the kind a save's temporary files have: hidden, and swept as a leftover when
// no live process holds a lock on its file.
std::string SaveTemporaryName();

// Removes what saves of processes that died left in folder and the folders below it
// (temporary files of our own naming that no live save holds), as a folder is opened, so that
// a save killed between naming its file and putting it in place leaves nothing for good.
// Links and hidden folders are not entered. Returns how many went.
int RemoveStaleSaveFiles(const std::filesystem::path& folder);

// A file's bytes in a buffer that the read fills directly, without clearing it first.
class FileBytes {
 public:
  std::string_view view() const { return {data_.get(), size_}; }
  size_t size() const { return size_; }
  std::string str() const { return std::string(view()); }

 private:
  friend bool ReadWholeFileAt(int folder, const char* name, FileBytes& bytes);
  std::unique_ptr<char[]> data_;
  size_t size_ = 0;
};

// Reads a whole regular file; false for anything else (a folder, a FIFO, a device) and for a
// file that cannot be read. bytes is left as it was on failure.
bool ReadWholeFile(const std::filesystem::path& path, FileBytes& bytes);
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes);
// The same for the file name in the open folder folder (a descriptor); a file of more than
// limit bytes is refused, and not read when it is larger as it is opened.
bool ReadWholeFileAt(int folder, const char* name, FileBytes& bytes);
bool ReadWholeFileAt(int folder, const char* name, std::string& bytes, size_t limit = SIZE_MAX);

enum class CreateResult { Created, Exists, Failed };
// Creates path with bytes as one step: the content is written beside it first and then put in
// place under the name only if no file of that name exists, so an existing file is never
// replaced and no half-written file is ever seen under the name. Where the system has unnamed
// files, the content has no name until it is in place, so a creation killed half-way leaves
// nothing behind.
CreateResult CreateFileExclusive(const std::filesystem::path& path, std::string_view bytes);
// The same for the entry leaf of the open folder folder (a descriptor).
CreateResult CreateFileExclusiveAt(int folder, const std::string& leaf, std::string_view bytes);
