// Dialogue and list commands.
#include "script/Commands.h"

int CmdMsg(RunContext&) { return 11; }
int CmdInputText(RunContext&) { return 11; }
int CmdAddListItem(RunContext&) { return 11; }
int CmdShowList(RunContext&) { return 11; }
