// The command line of the editor and the player.
#include <gtest/gtest.h>

#include <vector>

#include "app/CommandLine.h"

namespace {

// Builds an argv from plain strings, with the program's name in front as the system would pass it.
// The pointers are taken only after the insertion, since that may move the strings. They point
// into args, which lives until the call returns.
CommandLine Read(std::vector<std::string> args) {
  args.insert(args.begin(), "zarvenia-editor");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return ReadCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, ReadsTheGameFolderAndTheOptions) {
  using A = CommandLine::Action;
  // path is what must be reported whatever the action is: "wald --version" still yields "wald",
  // and of two folders the first is kept beside the error.
  struct Case {
    std::vector<std::string> args;
    A action;
    std::string path;
  };
  const Case cases[] = {
      {{}, A::Run, ""},
      {{"/home/u/spiele/wald"}, A::Run, "/home/u/spiele/wald"},
      {{"--help"}, A::Help, ""},
      {{"-h"}, A::Help, ""},
      {{"wald", "--version"}, A::Version, "wald"},
      {{"--bogus", "--help"}, A::Help, ""},  // help wins, as it explains the mistake
      {{"--bogus"}, A::Error, ""},
      {{"a", "b"}, A::Error, "a"},
      {{"--", "--help"}, A::Run, "--help"},  // a folder of that name
      {{"-platform", "offscreen", "wald"}, A::Run, "wald"},  // Qt's own options stay Qt's
      {{"-reverse", "wald"}, A::Run, "wald"},
  };
  for (const Case& c : cases) {
    std::string shown;
    // Names the failing row by its arguments, as all rows share the same checks.
    for (const auto& a : c.args) shown += a + " ";
    SCOPED_TRACE(shown);
    const CommandLine r = Read(c.args);
    EXPECT_EQ(r.action, c.action);
    EXPECT_EQ(r.path, c.path);
    // Checks both directions: an error must carry a message, and any other action must leave it
    // empty.
    EXPECT_EQ(r.action == A::Error, !r.message.empty());
  }
}

TEST(CommandLine, TheHelpNamesTheProgramAndItsOptions) {
  for (const std::string program : {"zarvenia-editor", "zarvenia-player"}) {
    const std::string help = UsageText(program);
    // rfind with position 0 can only match at the very start, so this tests that the help begins
    // with the usage line.
    EXPECT_EQ(help.rfind("usage: " + program + " [GAME]\n", 0), 0u) << help;
    for (const char* option : {"--help", "--version", "GAME"}) EXPECT_NE(help.find(option), std::string::npos);
    // The number is written out here, so raising the program's version means changing this text
    // too.
    EXPECT_EQ(VersionLine(program), program + " 1.0.5\n");
  }
}

}  // namespace
