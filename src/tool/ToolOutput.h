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

// Reads all of standard input into out, in large blocks (a script piped into exec is read at
// the speed of the pipe, not a character at a time). False on a read error.
bool ReadStandardInput(std::string& out);

// Prints one line of game text (Windows-1252) as UTF-8, control characters escaped.
void PrintLine(std::string_view text);
// The same on stderr, prefixed with "<command>: ".
void PrintError(const char* command, std::string_view text);
