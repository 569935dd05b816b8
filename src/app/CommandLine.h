// The command line of the editor and of the player: an optional game folder, --help and
// --version, read before any window exists so that they work without a display.
#pragma once
#include <string>

struct CommandLine {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  std::string path;     // the game folder given, empty for none
  std::string message;  // for Error: what was wrong
};

// Reads argv. "-h"/"--help" and "--version" win over everything else; "--" ends the options;
// one folder at most. Options Qt itself reads (-platform, -style, ...) stay Qt's.
CommandLine ReadCommandLine(int argc, char** argv);

// What --help prints for program ("zarvenia-editor" or "zarvenia-player") and --version.
std::string UsageText(const std::string& program);
std::string VersionLine(const std::string& program);

// Prints the help, the version or the error (stdout for the first two, stderr for the last)
// and gives the exit code: 0, or 2 for an error. -1 for Run: nothing printed, go on.
int AnswerCommandLine(const CommandLine& c, const std::string& program);
