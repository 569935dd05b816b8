// zarvenia-tool new-game: a new game folder that starts and plays at once.
#include <cstdio>
#include <filesystem>
#include <string>

#include "gamedata/NewGame.h"
#include "tool/Commands.h"

namespace fs = std::filesystem;

// Hands two plain arguments and a sample folder to MakeNewGame and prints the folder that comes
// back. Without --sample, the sample is looked up from the program's own folder. Wrong usage or no
// sample returns 2, a failed creation 1.
int CmdNewGame(const Args& args) {
  std::string sampleArg;
  Args plain;
  for (size_t i = 0; i < args.size(); ++i) {
    // A --sample with nothing after it falls to the next branch and gets the usage text.
    if (args[i] == "--sample" && i + 1 < args.size()) {
      sampleArg = args[++i];
    } else if (args[i].starts_with("--")) {
      PrintUsage("new-game");
      return 2;
    } else {
      plain.push_back(args[i]);
    }
  }
  if (plain.size() != 2) {
    PrintUsage("new-game");
    return 2;
  }
  std::optional<fs::path> sample;
  if (!sampleArg.empty()) {
    sample = fs::path(sampleArg);
  } else {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) sample = SampleGameFolder(self.parent_path());
  }
  if (!sample) {
    std::fprintf(stderr, "new-game: the sample game, whose art a new game takes, is not installed\n");
    return 2;
  }
  std::string error;
  const auto folder = MakeNewGame(*sample, plain[0], plain[1], error);
  if (!folder) {
    std::fprintf(stderr, "new-game: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s\n", folder->string().c_str());
  return 0;
}
