// Effects, sound and screen operation commands.
#include "script/Commands.h"

int CmdShowMovie(RunContext&) { return 11; }
int CmdAddVooDoo(RunContext&) { return 11; }
int CmdPlayAmbient(RunContext&) { return 11; }
int CmdPlaySound(RunContext&) { return 11; }
int CmdSfx(RunContext&) { return 11; }
