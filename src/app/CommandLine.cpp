// The command line of the editor and the player.
#include "app/CommandLine.h"

#include <cstdio>
#include <cstring>

#include "workspace/Version.h"

namespace {

// Qt's own options that take a value (QGuiApplication reads them before us).
bool QtOptionWithValue(const char* a) {
  for (const char* o : {"-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-qmljsdebugger",
                        "-style", "-stylesheet", "-display", "-geometry", "-title", "-qwindowgeometry",
                        "-qwindowtitle", "-qwindowicon", "-session", "-name", "-font", "-fn", "-bg",
                        "-fg", "-btn", "-visual", "-cmap"})
    if (std::strcmp(a, o) == 0) return true;
  return false;
}
// These stand alone, so the reading loop skips just the one argument and still reads the next as
// an option or the game folder.
bool QtFlag(const char* a) {
  for (const char* o : {"-reverse", "-nograb", "-dograb", "-sync", "-widgetcount", "-qmljsdebugger"})
    if (std::strcmp(a, o) == 0) return true;
  return false;
}

}  // namespace

// Reads the arguments once, left to right. Help and version return at once, even after a bad
// option, so "--bad --help" gives help; errors wait until the loop ends.
CommandLine ReadCommandLine(int argc, char** argv) {
  CommandLine c;
  // Cleared by "--", after which every argument counts as a folder: "-- -game" gives the path
  // "-game".
  bool options = true;
  std::string error;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (options && (std::strcmp(a, "-h") == 0 || std::strcmp(a, "--help") == 0)) {
      c.action = CommandLine::Action::Help;
      return c;
    }
    if (options && std::strcmp(a, "--version") == 0) {
      c.action = CommandLine::Action::Version;
      return c;
    }
    if (options && std::strcmp(a, "--") == 0) {
      options = false;
      continue;
    }
    if (options && QtOptionWithValue(a)) {
      // Steps over the value too: in "-platform offscreen mygame" only "mygame" becomes the path.
      // When the option comes last, i passes argc and the loop simply ends.
      ++i;
      continue;
    }
    if (options && QtFlag(a)) continue;
    // A lone "-" is not an option here and falls through to the path.
    if (options && a[0] == '-' && a[1] != '\0') {
      // Only the first error is kept, so a later one does not replace its message.
      if (error.empty()) error = std::string("unknown option ") + a;
      continue;
    }
    if (!c.path.empty()) {
      if (error.empty()) error = "only one game folder can be given";
      continue;
    }
    c.path = a;
  }
  if (!error.empty()) {
    c.action = CommandLine::Action::Error;
    c.message = error;
  }
  return c;
}

// Any program name other than "zarvenia-editor" gets the player's text.
std::string UsageText(const std::string& program) {
  const bool editor = program == "zarvenia-editor";
  std::string t = "usage: " + program + " [GAME]\n";
  if (editor) {
    t += "Edits a Zarvenia game. Without GAME it shows the game chooser with the games in the\n"
         "folder \"games\" beside the program, or, when that cannot be written, in the user's own\n"
         "games folder, which the first start fills with the sample game.\n";
  } else {
    t += "Plays a Zarvenia game. Without GAME it plays the one game beside the program or the\n"
         "installed sample game, or asks for a game folder.\n";
  }
  t += "  GAME       a game folder (one holding autoexec.skr)\n"
       "  -h, --help print this help\n"
       "  --version  print the version\n";
  return t;
}

std::string VersionLine(const std::string& program) {
  return program + " " + VersionText().toStdString() + "\n";
}

// Returns -1 with nothing printed for a run; otherwise prints the answer and returns 0, or 2 for
// an error, whose message and usage go to stderr.
int AnswerCommandLine(const CommandLine& c, const std::string& program) {
  switch (c.action) {
    case CommandLine::Action::Run:
      return -1;
    case CommandLine::Action::Help:
      std::fputs(UsageText(program).c_str(), stdout);
      return 0;
    case CommandLine::Action::Version:
      std::fputs(VersionLine(program).c_str(), stdout);
      return 0;
    case CommandLine::Action::Error:
      std::fprintf(stderr, "%s: %s\n%s", program.c_str(), c.message.c_str(), UsageText(program).c_str());
      return 2;
  }
  // Reached only by a value outside the enumerators, since each case above returns.
  return 2;
}
