// The handlers of every script command, by family. The dispatch table is in Interpreter.cpp.
#pragma once
#include "script/Interpreter.h"

// Assignment (ChangeCommand.cpp)
int CmdChange(RunContext& c);

// World and party (WorldCommands.cpp)
int CmdLoadMap(RunContext& c);
int CmdLoadEvents(RunContext& c);
int CmdLoadTiles(RunContext& c);
int CmdLoadDoodads(RunContext& c);
int CmdAddCharacter(RunContext& c);
int CmdAddNpc(RunContext& c);
int CmdKillNpc(RunContext& c);
int CmdSetPos(RunContext& c);
int CmdSetDirection(RunContext& c);
int CmdSetActor(RunContext& c);
int CmdSaving(RunContext& c);
int CmdRunScript(RunContext& c);
int CmdGameOver(RunContext& c);

// Fights (FightCommands.cpp)
int CmdFightInit(RunContext& c);
int CmdAddEnemy(RunContext& c);
int CmdFightStart(RunContext& c);
int CmdFightEnd(RunContext& c);
int CmdSelectTarget(RunContext& c);
int CmdSelectUser(RunContext& c);
int CmdDamage(RunContext& c);
int CmdAward(RunContext& c);

// Dialogue and lists (DialogueCommands.cpp)
int CmdMsg(RunContext& c);
int CmdInputText(RunContext& c);
int CmdAddListItem(RunContext& c);
int CmdShowList(RunContext& c);

// Effects and sound (EffectCommands.cpp)
int CmdShowMovie(RunContext& c);
int CmdAddVooDoo(RunContext& c);
int CmdPlayAmbient(RunContext& c);
int CmdPlaySound(RunContext& c);
int CmdSfx(RunContext& c);
