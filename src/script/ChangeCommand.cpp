// Assignment command CHANGE.
#include "script/Commands.h"

int CmdChange(RunContext&) { return 11; }
