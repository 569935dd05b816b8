// check, dump and resave.
#include <cstdio>

#include "tool/Commands.h"

int CmdCheck(const Args&) { std::fprintf(stderr, "check: not built yet\n"); return 2; }
int CmdDump(const Args&) { std::fprintf(stderr, "dump: not built yet\n"); return 2; }
int CmdResave(const Args&) { std::fprintf(stderr, "resave: not built yet\n"); return 2; }
