// The old file under a name that a batch of files replaces, kept under a second name in its
// folder until the batch is done, so that it can be put back without its bytes lying in memory.
#pragma once
#include <string>

#include "gamedata/UniqueFd.h"

// The second name is one of a save's temporary names and the file is locked while it is kept,
// so that no sweep for leftovers takes it meanwhile; a process that dies leaves it to the next
// sweep. The second name goes with the object unless the file was put back.
class KeptFile {
 public:
  KeptFile() = default;
  KeptFile(const KeptFile&) = delete;
  KeptFile& operator=(const KeptFile&) = delete;
  ~KeptFile();
  // Keeps the regular file leaf of the open folder folder. False where it cannot be (no
  // links on the system, a file that cannot be opened or locked): the caller keeps its bytes.
  bool Keep(int folder, const std::string& leaf);
  // Puts the kept file back under its name, over whatever is there now.
  bool PutBack();

 private:
  UniqueFd folder_, file_;
  std::string leaf_, name_;
};
