// render.
#include <cstdio>

#include "tool/Commands.h"

int CmdRender(const Args&) { std::fprintf(stderr, "render: not built yet\n"); return 2; }
