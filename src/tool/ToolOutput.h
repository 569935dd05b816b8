// Shared pieces of the zarvenia-tool commands: opening the GAME argument, UTF-8 output, JSON.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

#include "gamedata/GameData.h"
#include "play/JsonWriter.h"

// Opens a game folder given on the command line (one holding "autoexec.skr"): sets GameRoot,
// GamePath and GameName. On failure prints "<command>: ..." to stderr and returns false.
bool OpenGameArgument(const char* command, const std::string& folder, GameData& g);

// Reads an input the command line names (a file, or standard input for "-"), in large blocks
// (a script piped into exec is read at the speed of the pipe, not a character at a time): a
// regular file or a pipe of at most 64 MB, far more than anyone writes or records. A folder, a
// device (/dev/zero) or a stream that goes on beyond the limit is refused with the reason,
// which names the input as what says ("the input x.txt").
bool ReadInputFile(const std::string& name, const std::string& what, std::string& text, std::string& error);

// A whole number written as the whole argument, nothing before or after it.
bool ParseInt(const std::string& s, int& v);

// Prints one line of game text (Windows-1252) as UTF-8, control characters escaped.
void PrintLine(std::string_view text);
// The same on stderr, prefixed with "<command>: ".
void PrintError(const char* command, std::string_view text);
