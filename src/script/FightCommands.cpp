// Fight commands and rules.
#include "script/Commands.h"

int CmdFightInit(RunContext&) { return 11; }
int CmdAddEnemy(RunContext&) { return 11; }
int CmdFightStart(RunContext&) { return 11; }
int CmdFightEnd(RunContext&) { return 11; }
int CmdSelectTarget(RunContext&) { return 11; }
int CmdSelectUser(RunContext&) { return 11; }
int CmdDamage(RunContext&) { return 11; }
int CmdAward(RunContext&) { return 11; }
