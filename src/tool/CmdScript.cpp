// test-script and exec.
#include <cstdio>

#include "tool/Commands.h"

int CmdTestScript(const Args&) { std::fprintf(stderr, "test-script: not built yet\n"); return 2; }
int CmdExec(const Args&) { std::fprintf(stderr, "exec: not built yet\n"); return 2; }
