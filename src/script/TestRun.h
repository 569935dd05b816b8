// The script editor's test run: the script described line by line into the debug list, then one
// closing line for the result code. Shared by the script editor window and zarvenia-tool.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct Game;

// The closing line of the debug list for a result code of RunScript (Windows-1252 text).
std::string ClosingLine(int code);

// Where a line of the debug list came from: the script line (0 for none) and, for the sentence
// of a RUNSCRIPT, the name of the script it calls.
struct SentenceSource {
  int Line = 0;
  std::string Called;
  bool operator==(const SentenceSource&) const = default;
};

// Clears the debug list (clearLog, when given), prepares the run state (ScriptLevel 1, one text
// slot holding text, one started flag False), runs the script in describing mode with every
// sentence going to g.AddItem, and adds the closing line. Returns the result code. sources,
// when given, receives one entry per line added, in order: the closing line of an error that a
// command returned names that command's line.
// stopLine, when given, receives the line the run stopped at: the last line read (the line of
// END after a success, the failing line after an error), or for a script without BEGIN its
// first command line (0 for a text without any).
int TestRunScript(Game& g, std::string_view text, const std::function<void()>& clearLog = {},
                  std::vector<SentenceSource>* sources = nullptr, int* stopLine = nullptr);
