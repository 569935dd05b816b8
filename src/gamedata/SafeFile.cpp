// Atomic whole-file writes, exclusive creation and whole-file reads.
#include "gamedata/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace fs = std::filesystem;

namespace {

void SetError(std::string* error, const std::string& what, int err) {
  if (error) *error = what + ": " + std::strerror(err);
}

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

// A name in the target's folder that nothing else uses; the leading dot keeps it out of the
// editor's listings while it exists.
std::string TempName() {
  static std::atomic<unsigned> counter{0};
  static const unsigned seed = std::random_device{}();
  return ".zv-save-" + std::to_string(::getpid()) + "-" + std::to_string(seed) + "-" +
         std::to_string(counter++);
}

}  // namespace

bool WriteFileAtomic(const fs::path& path, std::string_view bytes, std::string* error) {
  fs::path dir = path.parent_path();
  if (dir.empty()) dir = ".";
  if (path.filename().empty()) {
    if (error) *error = "no file name";
    return false;
  }

  // A replaced file keeps its permissions; a new one gets the usual ones (0666 less umask).
  struct stat old {};
  bool replacing = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);

  fs::path tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    tmp = dir / TempName();
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    SetError(error, "cannot create a file in " + dir.string(), errno);
    return false;
  }
  auto fail = [&](const std::string& what) {
    int err = errno;
    if (fd >= 0) ::close(fd);
    ::unlink(tmp.c_str());
    SetError(error, what, err);
    return false;
  };
  if (replacing) ::fchmod(fd, old.st_mode & 07777);
  if (!WriteAll(fd, bytes)) return fail("cannot write " + tmp.string());
  if (::fsync(fd) != 0) return fail("cannot flush " + tmp.string());
  int rc = ::close(fd);
  fd = -1;
  if (rc != 0) return fail("cannot close " + tmp.string());
  if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("cannot replace " + path.string());

  // Make the rename itself durable; a failure here no longer endangers the old content.
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool ReadWholeFile(const fs::path& path, std::string& bytes) {
  // O_NONBLOCK: a FIFO under an asset's name must not hang the editor; it is refused below.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  std::string data;
  // One byte more than the file holds, so that the read which finds the end needs no growth.
  data.resize(static_cast<size_t>(st.st_size) + 1);
  size_t got = 0;
  for (;;) {
    if (got == data.size()) data.resize(data.size() * 2);  // the file has grown meanwhile
    ssize_t n = ::read(fd, data.data() + got, data.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  data.resize(got);
  bytes = std::move(data);
  return true;
}

CreateResult CreateFileExclusive(const std::filesystem::path& path, std::string_view bytes) {
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return CreateResult::Exists;
  std::random_device rd;
  std::filesystem::path temp;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temp = path.parent_path() / (".zv-new-" + std::to_string(rd()) + ".tmp");
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return CreateResult::Failed;
  }
  if (fd < 0) return CreateResult::Failed;
  bool ok = WriteAll(fd, bytes);
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (!ok) {
    ::unlink(temp.c_str());
    return CreateResult::Failed;
  }
  // A hard link puts the finished file in place and refuses a name that exists meanwhile.
  CreateResult r = CreateResult::Created;
  if (::link(temp.c_str(), path.c_str()) != 0) {
    if (errno == EEXIST) {
      r = CreateResult::Exists;
    } else {
      // File systems without hard links: an exclusive rename where the system has one.
#ifdef RENAME_NOREPLACE
      if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0)
        return CreateResult::Created;
      r = errno == EEXIST ? CreateResult::Exists : CreateResult::Failed;
#else
      r = CreateResult::Failed;
#endif
    }
  }
  ::unlink(temp.c_str());
  return r;
}
