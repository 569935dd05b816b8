// World and party commands.
#include "script/Commands.h"

int CmdLoadMap(RunContext&) { return 11; }
int CmdLoadEvents(RunContext&) { return 11; }
int CmdLoadTiles(RunContext&) { return 11; }
int CmdLoadDoodads(RunContext&) { return 11; }
int CmdAddCharacter(RunContext&) { return 11; }
int CmdAddNpc(RunContext&) { return 11; }
int CmdKillNpc(RunContext&) { return 11; }
int CmdSetPos(RunContext&) { return 11; }
int CmdSetDirection(RunContext&) { return 11; }
int CmdSetActor(RunContext&) { return 11; }
int CmdSaving(RunContext&) { return 11; }
int CmdRunScript(RunContext&) { return 11; }
int CmdGameOver(RunContext&) { return 11; }
