// FileBatch: the check, the writes aside, the commits and the way back.
#include "gamedata/FileBatch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

#include "gamedata/GameFolder.h"
#include "gamedata/KeptFile.h"
#include "gamedata/SafeFile.h"
#include "gamedata/UniqueFd.h"

namespace fs = std::filesystem;

struct FileBatch::Entry {
  bool asset = false;
  fs::path path;  // the path, or for an asset the path a write resolves it to
  fs::path root;
  std::string name;
  std::vector<std::string_view> pieces;
  PieceMaker make;       // makes the bytes while they are written, when set
  bool removal = false;  // the asset goes instead of being written
  std::vector<fs::path> missing;  // folders on the way that do not exist yet, outermost last
  UniqueFd folder;                // where the file goes, once opened
  std::string leaf;
  bool existed = false;
  KeptFile kept;       // what was there, kept by a second name to be put back
  bool keptByName = false;
  FileBytes old;  // or its bytes, where it cannot be kept so
  AtomicFile file;
  bool committed = false;
};

namespace {

const char* ProblemReason(AssetProblem p) {
  switch (p) {
    case AssetProblem::Folder: return std::strerror(EISDIR);
    case AssetProblem::Fifo:
    case AssetProblem::Device:
    case AssetProblem::Socket: return "not a regular file";
    case AssetProblem::LinkLoop: return std::strerror(ELOOP);
    case AssetProblem::Unreadable: return std::strerror(EACCES);
    default: return "the name leads outside the game folder";
  }
}

// The folders from p outwards that do not exist, until one that does; false when that one is
// no folder.
bool MissingFolders(fs::path p, std::vector<fs::path>& missing, std::string& why) {
  std::error_code ec;
  while (!p.empty()) {
    const fs::file_status s = fs::status(p, ec);
    if (fs::exists(s)) {
      if (fs::is_directory(s)) return true;
      why = std::strerror(ENOTDIR);
      return false;
    }
    missing.push_back(p);
    const fs::path up = p.parent_path();
    if (up == p) break;
    p = up;
  }
  return true;
}

// Calls work(k) for each k in [0, count) on a few threads at once (the files' syncs wait on the
// device, not on a core); on the calling thread alone where there are no threads.
template <typename Work>
void RunSpread(size_t count, const Work& work) {
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
  std::atomic<size_t> next{0};
  const auto take = [&] {
    for (size_t k; (k = next++) < count;) work(k);
  };
  std::vector<std::jthread> helpers;
  for (size_t t = 1; t < std::min<size_t>(count, 8); ++t) helpers.emplace_back(take);
  take();
#else
  for (size_t k = 0; k < count; ++k) work(k);
#endif
}

}  // namespace

FileBatch::FileBatch() = default;
FileBatch::~FileBatch() = default;

void FileBatch::AddPath(const fs::path& path, std::vector<std::string_view> pieces) {
  auto e = std::make_unique<Entry>();
  e->path = path;
  e->pieces = std::move(pieces);
  entries_.push_back(std::move(e));
}

void FileBatch::AddAsset(const fs::path& root, std::string name, std::string_view bytes) {
  auto e = std::make_unique<Entry>();
  e->asset = true;
  e->root = root;
  e->name = std::move(name);
  e->pieces = {bytes};
  entries_.push_back(std::move(e));
}

void FileBatch::AddPath(const fs::path& path, PieceMaker make) {
  AddPath(path, std::vector<std::string_view>{});
  entries_.back()->make = std::move(make);
}

void FileBatch::AddAsset(const fs::path& root, std::string name, PieceMaker make) {
  AddAsset(root, std::move(name), std::string_view{});
  entries_.back()->pieces.clear();
  entries_.back()->make = std::move(make);
}

void FileBatch::AddRemoval(const fs::path& root, std::string name) {
  AddAsset(root, std::move(name), std::string_view{});
  entries_.back()->pieces.clear();
  entries_.back()->removal = true;
}

bool FileBatch::Fail(size_t i, std::string why) {
  failed_ = i;
  error_ = std::move(why);
  return false;
}

// Whether the target could take a file: nothing or a regular file under the name, and a folder
// (or folders still to make) on its way.
bool FileBatch::Check(Entry& e) {
  std::string why;
  if (e.asset) {
    const auto target = ResolveForWrite(e.root, e.name);
    if (!target) {
      error_ = ProblemReason(AssetProblem::Outside);
      return false;
    }
    e.path = *target;
    const AssetProblem p = AssetFileProblem(e.root, e.name);
    if (p != AssetProblem::None && p != AssetProblem::NotFound && p != AssetProblem::DanglingLink) {
      error_ = ProblemReason(p);
      return false;
    }
  } else {
    fs::path target = e.path;
    int err = 0;
    if (e.path.filename().empty()) {
      error_ = "no file name";
      return false;
    }
    if (!FollowLinks(target, err)) {
      error_ = std::strerror(err);
      return false;
    }
    e.path = target;
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
      error_ = S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "not a regular file";
      return false;
    }
  }
  if (!MissingFolders(e.path.parent_path(), e.missing, why)) {
    error_ = why;
    return false;
  }
  return true;
}

// Makes the folders, finds the place and writes the file aside.
bool FileBatch::Open(Entry& e) {
  if (e.asset) {
    AssetPlace place;
    const AssetProblem p = PlaceAsset(e.root, e.name, true, place);
    if (p == AssetProblem::NotFound) {
      error_ = std::strerror(place.error ? place.error : ENOENT);
    } else if (p != AssetProblem::None && !(p == AssetProblem::DanglingLink && place.targetFolder.valid())) {
      error_ = ProblemReason(p);
    } else {
      e.folder = UniqueFd(::fcntl(place.TargetFolder(), F_DUPFD_CLOEXEC, 0));
      e.leaf = place.TargetLeaf();
    }
  } else {
    std::error_code ec;
    fs::create_directories(e.path.parent_path(), ec);
    const fs::path dir = e.path.parent_path().empty() ? fs::path(".") : e.path.parent_path();
    e.folder = UniqueFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!e.folder.valid()) error_ = std::strerror(ec ? ec.value() : errno);
    e.leaf = e.path.filename().string();
  }
  // The folders this entry found missing and that are there now were made for the batch.
  for (auto it = e.missing.rbegin(); it != e.missing.rend(); ++it) {
    std::error_code ec;
    if (fs::is_directory(*it, ec)) madeFolders_.push_back(*it);
  }
  if (!e.folder.valid()) return false;
  struct stat st {};
  e.existed = ::fstatat(e.folder.get(), e.leaf.c_str(), &st, 0) == 0;
  if (e.existed && !S_ISREG(st.st_mode)) {
    error_ = "not a regular file";
    return false;
  }
  if (e.existed) e.keptByName = e.kept.Keep(e.folder.get(), e.leaf);
  // Only a regular file gets here: one that cannot be read is one the batch may not read.
  if (e.existed && !e.keptByName && !ReadWholeFileAt(e.folder.get(), e.leaf.c_str(), e.old)) {
    error_ = std::strerror(EACCES);
    return false;
  }
  if (e.removal) return true;
  bool ok = e.file.OpenAt(e.folder.get(), e.leaf);
  for (const std::string_view piece : e.pieces) ok = ok && e.file.Write(piece);
  std::string why;
  if (ok && e.make) ok = e.make([&e](std::string_view piece) { return e.file.Write(piece); }, why);
  if (!ok) error_ = !e.file.Error().empty() ? e.file.Error() : !why.empty() ? why : "the bytes could not be made";
  return ok;
}

// Puts back what lay under a committed entry's name before.
void FileBatch::Restore(Entry& e) {
  if (e.removal && !e.existed) return;
  if (!e.existed) {
    ::unlinkat(e.folder.get(), e.leaf.c_str(), 0);
    return;
  }
  if (e.keptByName) {
    e.kept.PutBack();
    return;
  }
  AtomicFile back;
  if (back.OpenAt(e.folder.get(), e.leaf) && back.Write(e.old.view())) back.Commit();
}

void FileBatch::RemoveMadeFolders() {
  // Innermost first; a folder that something else has filled meanwhile stays.
  for (auto it = madeFolders_.rbegin(); it != madeFolders_.rend(); ++it) {
    std::error_code ec;
    fs::remove(*it, ec);
  }
  madeFolders_.clear();
}

bool FileBatch::Commit() {
  failed_ = 0;
  error_.clear();
  for (size_t i = 0; i < entries_.size(); ++i)
    if (!Check(*entries_[i])) return Fail(i, error_);
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (!Open(*entries_[i])) {
      const std::string why = error_;
      entries_.clear();  // the files written aside go
      RemoveMadeFolders();
      return Fail(i, why);
    }
  }
  // The files written aside are made durable all at once (a system commits such syncs
  // together), then put in place, then each folder's new names once.
  std::vector<Entry*> written;
  for (const auto& e : entries_)
    if (!e->removal) written.push_back(e.get());
  // A sync that fails leaves its file closed with the reason, for its commit below to report.
  RunSpread(written.size(), [&](size_t k) { written[k]->file.Sync(); });
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    const bool done = e.removal ? !e.existed || ::unlinkat(e.folder.get(), e.leaf.c_str(), 0) == 0 || errno == ENOENT
                                : e.file.Commit(false);
    if (done) {
      e.committed = true;
      continue;
    }
    const std::string why = e.removal ? std::strerror(errno) : e.file.Error();
    for (size_t k = 0; k < i; ++k) Restore(*entries_[k]);
    entries_.clear();
    RemoveMadeFolders();
    return Fail(i, why);
  }
  std::vector<std::pair<dev_t, ino_t>> folders;
  for (const auto& e : entries_) {
    struct stat st {};
    if (::fstat(e->folder.get(), &st) != 0) continue;
    const std::pair<dev_t, ino_t> id{st.st_dev, st.st_ino};
    if (std::find(folders.begin(), folders.end(), id) != folders.end()) continue;
    folders.push_back(id);
    ::fsync(e->folder.get());
  }
  entries_.clear();
  madeFolders_.clear();
  return true;
}
