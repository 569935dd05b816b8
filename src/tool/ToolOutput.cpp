// Shared pieces of the zarvenia-tool commands.
#include "tool/ToolOutput.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "gamedata/Encoding.h"
#include "gamedata/GameFolder.h"

namespace fs = std::filesystem;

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
  s.push_back('\n');
  std::fwrite(s.data(), 1, s.size(), stdout);
}

void PrintError(const char* command, std::string_view text) {
  std::string s = std::string(command) + ": " + Cp1252ToUtf8(EscapeControls(text)) + "\n";
  std::fwrite(s.data(), 1, s.size(), stderr);
}

bool ReadStandardInput(std::string& out) {
  out.clear();
  char block[1 << 16];
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, block, sizeof block);
    if (n > 0) {
      out.append(block, static_cast<size_t>(n));
    } else if (n == 0) {
      return true;
    } else if (errno != EINTR) {
      return false;
    }
  }
}
