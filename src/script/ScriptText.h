// Script text: cutting a script into command lines and splitting a line into keyword and
// parameter texts.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "script/Interpreter.h"

// Reads the next command line of text, skipping blank lines and whole-line comments (first
// character an apostrophe after trimming spaces). Lines end with CR LF; a lone CR or LF is an
// ordinary character. Returns the line trimmed of spaces, or "" when no command line is left.
// consumed receives the number of characters taken from the front of text (the position of the
// last character consumed); the caller drops that many before the next call. Positions are not
// limited in size.
std::string NextScriptLine(std::string_view text, size_t& consumed);

// Splits a command line into its upper-case keyword and its parameters: the text after the
// keyword cut at backslashes outside double quotes, each parameter trimmed of spaces, quotes kept.
CommandLine SplitCommandLine(std::string_view line);
