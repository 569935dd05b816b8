// Shared pieces of the zarvenia-tool commands.
#include "tool/ToolOutput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#include "gamedata/Encoding.h"
#include "gamedata/GameFolder.h"

namespace fs = std::filesystem;

// Checks what the command line names and writes game text out as UTF-8. OpenGameArgument fills in
// just the paths and the name of the game; loading assets is left to the command. It prints its
// own error, while ReadInputFile hands the reason back and ParseInt merely returns false, so their
// callers must do the printing.
bool OpenGameArgument(const char* command, const std::string& folder, GameData& g) {
  std::error_code ec;
  fs::path p = fs::absolute(folder, ec);
  if (ec || !fs::is_directory(p, ec)) {
    PrintError(command, "'" + FsNameToText(folder) + "' is not a folder");
    return false;
  }
  if (!AssetFileExists(p, "autoexec.skr")) {
    PrintError(command, "'" + FsNameToText(folder) + "' is not a game folder (no autoexec.skr)");
    return false;
  }
  g.GameRoot = p.lexically_normal();
  g.GamePath = FsNameToText(g.GameRoot.string());
  g.GameName = FsNameToText(g.GameRoot.filename().string());
  return true;
}

void PrintLine(std::string_view text) {
  std::string s = Cp1252ToUtf8(EscapeControls(text));
  // Added after the escaping, which is meant for control characters inside the text and not for
  // the line end.
  s.push_back('\n');
  std::fwrite(s.data(), 1, s.size(), stdout);
}

void PrintError(const char* command, std::string_view text) {
  std::string s = std::string(command) + ": " + Cp1252ToUtf8(EscapeControls(text)) + "\n";
  std::fwrite(s.data(), 1, s.size(), stderr);
}

bool ParseInt(const std::string& s, int& v) {
  const char* end = s.data() + s.size();
  const auto r = std::from_chars(s.data(), end, v);
  // "12x" stops before the x and fails, "" and "+5" hold no number for from_chars, and 99999999999
  // is out of range; "-3" passes. After "12x" v already holds 12, so use v only on true.
  return r.ec == std::errc() && r.ptr == end;
}

namespace {

constexpr size_t kMaxInputBytes = 64u << 20;

}  // namespace

bool ReadInputFile(const std::string& name, const std::string& what, std::string& text, std::string& error) {
  const int fd = name == "-" ? STDIN_FILENO : ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = "cannot read " + what + ": " + std::strerror(errno);
    return false;
  }
  struct Closer {
    int fd;
    // Closes on every return below; standard input belongs to the process and stays open.
    ~Closer() {
      if (fd != STDIN_FILENO) ::close(fd);
    }
  } closer{fd};
  struct stat st {};
  // Asks the open descriptor, not the name, so the type tested is that of the very thing read.
  if (::fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode))) {
    error = what + " is no file" + (S_ISDIR(st.st_mode) ? " but a folder" : "");
    return false;
  }
  text.clear();
  char block[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = "cannot read " + what + ": " + std::strerror(errno);
      return false;
    }
    if (n == 0) return true;
    // Tested before appending: exactly 64 MB still passes, one byte more does not.
    if (text.size() + static_cast<size_t>(n) > kMaxInputBytes) {
      error = what + " is larger than " + std::to_string(kMaxInputBytes >> 20) + " MB";
      return false;
    }
    text.append(block, static_cast<size_t>(n));
  }
}
