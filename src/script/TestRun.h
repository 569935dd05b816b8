// The script editor's test run: the script described line by line into the debug list, then one
// closing line for the result code. Shared by the script editor window and zarvenia-tool.
#pragma once
#include <functional>
#include <string>
#include <string_view>

struct Game;

// The closing line of the debug list for a result code of RunScript (Windows-1252 text).
std::string ClosingLine(int code);

// Clears the debug list (clearLog, when given), prepares the run state (ScriptLevel 1, one text
// slot holding text, one started flag False), runs the script in describing mode with every
// sentence going to g.AddItem, and adds the closing line. Returns the result code.
int TestRunScript(Game& g, std::string_view text, const std::function<void()>& clearLog = {});
