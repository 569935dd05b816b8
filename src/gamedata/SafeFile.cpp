// Atomic whole-file writes, exclusive creation and whole-file reads.
#include "gamedata/SafeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "gamedata/Portable.h"
#include "gamedata/UniqueFd.h"

namespace fs = std::filesystem;

namespace {

// Temporary files of a save carry this prefix; the leading dot keeps them out of the editor's
// listings for the moment they have a name.
constexpr char kTempPrefix[] = ".zv-save-";

bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;  // a write that takes nothing would never finish
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

std::string TempName() {
  static std::atomic<unsigned> counter{0};
  static const unsigned seed = std::random_device{}();
  return kTempPrefix + std::to_string(::getpid()) + "-" + std::to_string(seed) + "-" +
         std::to_string(counter++);
}

// Every save holds an exclusive lock on its temporary file from before the file has a name
// until it is renamed, so a temporary of our naming that can be locked belongs to a save that
// died. It is removed while the lock is held.
// With folders, the names of the folders in it (no links, no hidden ones) go there.
int RemoveStaleTemporaries(int dirfd, std::vector<std::string>* folders = nullptr) {
  DIR* d = ::fdopendir(::dup(dirfd));
  if (!d) return 0;
  std::vector<std::string> names;
  while (const dirent* e = ::readdir(d)) {
    if (std::strncmp(e->d_name, kTempPrefix, sizeof kTempPrefix - 1) == 0) names.push_back(e->d_name);
    else if (folders && e->d_name[0] != '.' && (e->d_type == DT_DIR || e->d_type == DT_UNKNOWN))
      folders->push_back(e->d_name);
  }
  ::closedir(d);
  int removed = 0;
  for (const std::string& n : names) {
    UniqueFd f(::openat(dirfd, n.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st {};
    if (f.get() < 0 || ::fstat(f.get(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (::flock(f.get(), LOCK_EX | LOCK_NB) == 0 && ::unlinkat(dirfd, n.c_str(), 0) == 0) ++removed;
  }
  return removed;
}

int SweepTree(int dirfd, int depth) {
  std::vector<std::string> folders;
  int removed = RemoveStaleTemporaries(dirfd, depth > 0 ? &folders : nullptr);
  for (const std::string& name : folders) {
    UniqueFd sub(::openat(dirfd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (sub.valid()) removed += SweepTree(sub.get(), depth - 1);
  }
  return removed;
}

// A named temporary file in the folder, created and locked; its name in name.
int CreateNamedTemp(int dirfd, std::string& name, int& err) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = TempName();
    int fd = ::openat(dirfd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      err = errno;
      return -1;
    }
    ::flock(fd, LOCK_EX);
    // Between creating and locking, another save's sweep may have taken the file for a
    // leftover: then the name no longer leads to it, and a fresh one is made.
    struct stat mine {}, named {};
    if (::fstat(fd, &mine) == 0 && ::fstatat(dirfd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        mine.st_ino == named.st_ino && mine.st_dev == named.st_dev)
      return fd;
    ::close(fd);
  }
  err = EEXIST;
  return -1;
}

}  // namespace

int RemoveStaleSaveFiles(const fs::path& folder) {
  UniqueFd root(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // A game's folders are a few levels deep; a deeper tree is not searched to its end.
  return root.valid() ? SweepTree(root.get(), 16) : 0;
}

bool FollowLinks(fs::path& p, int& err) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    std::error_code ec;
    fs::path to = fs::read_symlink(p, ec);
    if (ec) {
      err = ec.value();
      return false;
    }
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
  err = ELOOP;
  return false;
}

AtomicFile::~AtomicFile() { Abandon(); }

void AtomicFile::Abandon() {
  if (fd_ >= 0) ::close(fd_);
  if (!name_.empty() && dirfd_ >= 0) ::unlinkat(dirfd_, name_.c_str(), 0);
  if (dirfd_ >= 0) ::close(dirfd_);
  fd_ = dirfd_ = -1;
  synced_ = false;
  name_.clear();
  written_ = writebackFrom_ = 0;
}

bool AtomicFile::Fail(std::string why) {
  error_ = std::move(why);
  Abandon();
  return false;
}

bool AtomicFile::Open(const fs::path& path) {
  Abandon();
  error_.clear();
  if (path.filename().empty()) return Fail("no file name");
  fs::path target = path;
  int err = 0;
  if (!FollowLinks(target, err)) return Fail(std::strerror(err));
  fs::path dir = target.parent_path();
  if (dir.empty()) dir = ".";
  UniqueFd folder(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.valid()) return Fail(std::strerror(errno));
  return OpenAt(folder.get(), target.filename().string());
}

bool AtomicFile::OpenAt(int folder, const std::string& leaf) {
  Abandon();
  error_.clear();
  if (leaf.empty() || leaf.find('/') != std::string::npos) return Fail("no file name");
  leaf_ = leaf;
  // The folder is held by a descriptor of our own, so the save stays in the folder it began in
  // and its path never has to be spelled out (it may be longer than the system takes).
  dirfd_ = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
  if (dirfd_ < 0) return Fail(std::strerror(errno));

  // The file being replaced: it must be one that could be written in place, and its
  // permissions and owner pass to the new one.
  struct stat old {};
  const bool replacing = ::fstatat(dirfd_, leaf_.c_str(), &old, 0) == 0;
  if (replacing) {
    if (!S_ISREG(old.st_mode)) return Fail(S_ISDIR(old.st_mode) ? std::strerror(EISDIR) : "not a regular file");
    UniqueFd probe(::openat(dirfd_, leaf_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (probe.get() < 0) return Fail(std::strerror(errno));
  }
  RemoveStaleTemporaries(dirfd_);

  int err = 0;
  // An unnamed file, named only when it is complete, needs /proc to be given its name.
  if (::access("/proc/self/fd", X_OK) == 0)
    fd_ = ::openat(dirfd_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd_ >= 0) {
    ::flock(fd_, LOCK_EX);
  } else {
    fd_ = CreateNamedTemp(dirfd_, name_, err);
    if (fd_ < 0) return Fail(std::strerror(err));
  }
  if (replacing) {
    // Owner first: changing it clears set-id bits, which the mode then restores. Only the
    // superuser may give a file away; anyone else's new file stays their own.
    [[maybe_unused]] int owned = ::fchown(fd_, old.st_uid, old.st_gid);
    ::fchmod(fd_, old.st_mode & 07777);
  }
  return true;
}

bool AtomicFile::Write(std::string_view bytes) {
  if (fd_ < 0) return Fail(error_.empty() ? "the file is not open" : error_);
  if (!WriteAll(fd_, bytes)) return Fail(std::strerror(errno));
  synced_ = false;  // what a Sync made durable no longer covers these bytes
  written_ += static_cast<long long>(bytes.size());
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  // A large file written piece by piece goes to the disk while the rest is made, so that the
  // flush at the commit waits only for its last pieces. Only a hint: the flush reports errors.
  constexpr long long kWritebackStep = 1LL << 20;
  if (written_ - writebackFrom_ >= kWritebackStep) {
    ::sync_file_range(fd_, writebackFrom_, written_ - writebackFrom_, SYNC_FILE_RANGE_WRITE);
    writebackFrom_ = written_;
  }
#endif
  return true;
}

bool AtomicFile::Sync() {
  if (fd_ < 0) return Fail(error_.empty() ? "the file is not open" : error_);
  if (::fsync(fd_) != 0) return Fail(std::strerror(errno));
  synced_ = true;
  return true;
}

bool AtomicFile::Commit(bool syncFolder) {
  if (fd_ < 0) return Fail(error_.empty() ? "the file is not open" : error_);
  if (!synced_ && ::fsync(fd_) != 0) return Fail(std::strerror(errno));
  if (name_.empty()) {
    char proc[64];
    std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd_);
    for (int attempt = 0; attempt < 100 && name_.empty(); ++attempt) {
      std::string name = TempName();
      if (::linkat(AT_FDCWD, proc, dirfd_, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        name_ = name;
      else if (errno != EEXIST)
        return Fail(std::strerror(errno));
    }
    if (name_.empty()) return Fail(std::strerror(EEXIST));
  }
  if (::renameat(dirfd_, name_.c_str(), dirfd_, leaf_.c_str()) != 0) return Fail(std::strerror(errno));
  name_.clear();
  ::close(fd_);
  fd_ = -1;
  // Makes the rename itself durable; a failure here no longer endangers the old content.
  if (syncFolder) ::fsync(dirfd_);
  ::close(dirfd_);
  dirfd_ = -1;
  return true;
}

std::string SaveTemporaryName() { return TempName(); }

bool WriteFileAtomic(const fs::path& path, std::string_view bytes, std::string* error) {
  AtomicFile file;
  if (file.Open(path) && file.Write(bytes) && file.Commit()) return true;
  if (error) *error = file.Error();
  return false;
}

namespace {

// A buffer that grows without clearing what it adds (the read fills it).
struct RawBuffer {
  std::unique_ptr<char[]> bytes;
  size_t length = 0;
  char* data() { return bytes.get(); }
  size_t size() const { return length; }
  void resize(size_t n) {
    if (n > length) {
      std::unique_ptr<char[]> bigger = MakeUnfilled<char>(n);
      if (length > 0) std::memcpy(bigger.get(), bytes.get(), length);
      bytes = std::move(bigger);
    }
    length = n;
  }
};

// Reads the regular file name in folder to its end into buf (anything with resize and data);
// false for anything but a regular file, for one of more than limit bytes (unread when it is
// larger as it is opened) and for a failed read.
template <typename Buffer>
bool ReadRegularFile(int folder, const char* name, Buffer& buf, size_t limit = SIZE_MAX) {
  // O_NONBLOCK: a FIFO under an asset's name must not hang the editor; it is refused below.
  UniqueFd fd(::openat(folder, name, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd.get() < 0) return false;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (static_cast<uintmax_t>(st.st_size) > limit) return false;
  // One byte more than the file holds, so that the read which finds the end needs no growth.
  buf.resize(static_cast<size_t>(st.st_size) + 1);
  size_t got = 0;
  for (;;) {
    if (got == buf.size()) buf.resize(buf.size() * 2);  // the file has grown meanwhile
    ssize_t n = ::read(fd.get(), buf.data() + got, buf.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
    if (got > limit) return false;  // grown meanwhile past the limit
  }
  buf.resize(got);
  return true;
}

}  // namespace

bool ReadWholeFileAt(int folder, const char* name, FileBytes& bytes) {
  RawBuffer buf;
  if (!ReadRegularFile(folder, name, buf)) return false;
  bytes.data_ = std::move(buf.bytes);
  bytes.size_ = buf.length;
  return true;
}

bool ReadWholeFileAt(int folder, const char* name, std::string& bytes, size_t limit) {
  std::string buf;
  if (!ReadRegularFile(folder, name, buf, limit)) return false;
  bytes = std::move(buf);
  return true;
}

bool ReadWholeFile(const fs::path& path, FileBytes& bytes) {
  return ReadWholeFileAt(AT_FDCWD, path.c_str(), bytes);
}

bool ReadWholeFile(const fs::path& path, std::string& bytes) {
  return ReadWholeFileAt(AT_FDCWD, path.c_str(), bytes);
}

CreateResult CreateFileExclusive(const std::filesystem::path& path, std::string_view bytes) {
  fs::path dir = path.parent_path();
  if (dir.empty()) dir = ".";
  UniqueFd folder(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.valid()) return CreateResult::Failed;
  return CreateFileExclusiveAt(folder.get(), path.filename().string(), bytes);
}

CreateResult CreateFileExclusiveAt(int folder, const std::string& leaf, std::string_view bytes) {
  struct stat st {};
  if (::fstatat(folder, leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return CreateResult::Exists;
  // An unnamed file linked in under the name when it is complete; linking refuses a name that
  // exists meanwhile.
  if (::access("/proc/self/fd", X_OK) == 0) {
    UniqueFd unnamed(::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (unnamed.get() >= 0) {
      if (!WriteAll(unnamed.get(), bytes) || ::fsync(unnamed.get()) != 0) return CreateResult::Failed;
      char proc[64];
      std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", unnamed.get());
      if (::linkat(AT_FDCWD, proc, folder, leaf.c_str(), AT_SYMLINK_FOLLOW) == 0) return CreateResult::Created;
      if (errno == EEXIST) return CreateResult::Exists;
    }
  }
  std::random_device rd;
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temp = ".zv-new-" + std::to_string(rd()) + ".tmp";
    fd = ::openat(folder, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return CreateResult::Failed;
  }
  if (fd < 0) return CreateResult::Failed;
  bool ok = WriteAll(fd, bytes);
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (!ok) {
    ::unlinkat(folder, temp.c_str(), 0);
    return CreateResult::Failed;
  }
  // A hard link puts the finished file in place and refuses a name that exists meanwhile.
  CreateResult r = CreateResult::Created;
  if (::linkat(folder, temp.c_str(), folder, leaf.c_str(), 0) != 0) {
    if (errno == EEXIST) {
      r = CreateResult::Exists;
    } else {
      // File systems without hard links: an exclusive rename where the system has one.
#ifdef RENAME_NOREPLACE
      if (::renameat2(folder, temp.c_str(), folder, leaf.c_str(), RENAME_NOREPLACE) == 0)
        return CreateResult::Created;
      r = errno == EEXIST ? CreateResult::Exists : CreateResult::Failed;
#else
      r = CreateResult::Failed;
#endif
    }
  }
  ::unlinkat(folder, temp.c_str(), 0);
  return r;
}
