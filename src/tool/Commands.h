// The commands of zarvenia-tool. Each gets the arguments after its name and returns the exit
// code: 0 success, 1 what it checked failed, 2 usage error or unusable game folder.
#pragma once
#include <string>
#include <vector>

using Args = std::vector<std::string>;

int CmdCheck(const Args& args);
int CmdDump(const Args& args);
int CmdResave(const Args& args);
int CmdTestScript(const Args& args);
int CmdExec(const Args& args);
int CmdRender(const Args& args);
int CmdPlay(const Args& args);
int CmdExportTmx(const Args& args);
int CmdImportTmx(const Args& args);
int CmdPaintTerrain(const Args& args);
int CmdExportWeb(const Args& args);
int CmdNewGame(const Args& args);

// The usage of the command (its line of "help") on standard error, as a usage error shows it.
void PrintUsage(const char* command);
// The same usage as one line ("usage: zarvenia-tool ..."), for a message that ends with it.
std::string UsageLine(const char* command);
