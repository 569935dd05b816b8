// zarvenia-tool: command-line companion of the editor, on the same core.
#include <cstdio>
#include <cstring>
#include <string>

#include "tool/Commands.h"

static void Usage() {
  std::fprintf(stderr,
               "usage: zarvenia-tool COMMAND ...\n"
               "  check GAME\n"
               "  dump GAME NAME\n"
               "  resave GAME NAME\n"
               "  test-script GAME NAME|-\n"
               "  exec GAME NAME|- [--seed N]\n"
               "  render GAME MAP OUT.png [--zoom Z] [--events EVN] [--ticks N]\n");
}

int main(int argc, char** argv) {
  if (argc < 2) {
    Usage();
    return 2;
  }
  std::string cmd = argv[1];
  Args args(argv + 2, argv + argc);
  struct Entry { const char* name; int (*fn)(const Args&); };
  static const Entry table[] = {
      {"check", CmdCheck},       {"dump", CmdDump}, {"resave", CmdResave},
      {"test-script", CmdTestScript}, {"exec", CmdExec}, {"render", CmdRender},
  };
  for (const Entry& e : table)
    if (cmd == e.name) return e.fn(args);
  std::fprintf(stderr, "zarvenia-tool: unknown command '%s'\n", cmd.c_str());
  Usage();
  return 2;
}
