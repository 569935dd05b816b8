// KeptFile: a hard link beside the file, checked to be the file that was opened and locked.
#include "gamedata/KeptFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "gamedata/SafeFile.h"

KeptFile::~KeptFile() {
  if (!name_.empty()) ::unlinkat(folder_.get(), name_.c_str(), 0);
}

bool KeptFile::Keep(int folder, const std::string& leaf) {
  folder_ = UniqueFd(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
  file_ = UniqueFd(::openat(folder, leaf.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat mine {};
  if (!folder_.valid() || !file_.valid() || ::fstat(file_.get(), &mine) != 0 || !S_ISREG(mine.st_mode) ||
      ::flock(file_.get(), LOCK_EX | LOCK_NB) != 0)
    return false;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = SaveTemporaryName();
    if (::linkat(folder, leaf.c_str(), folder, name.c_str(), 0) != 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    // The name may have been given to another file between the opening and the link.
    struct stat linked {};
    if (::fstatat(folder, name.c_str(), &linked, AT_SYMLINK_NOFOLLOW) != 0 || linked.st_ino != mine.st_ino ||
        linked.st_dev != mine.st_dev) {
      ::unlinkat(folder, name.c_str(), 0);
      return false;
    }
    leaf_ = leaf;
    name_ = name;
    return true;
  }
  return false;
}

bool KeptFile::PutBack() {
  if (name_.empty() || ::renameat(folder_.get(), name_.c_str(), folder_.get(), leaf_.c_str()) != 0) return false;
  name_.clear();
  ::fsync(folder_.get());
  return true;
}
