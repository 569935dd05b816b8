// Script text: cutting a script into command lines and splitting a line into keyword and
// parameter texts.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "script/Interpreter.h"

// Reads the next command line of text, skipping blank lines and whole-line comments (first
// character an apostrophe after trimming spaces). Lines end with CR LF; a lone CR or LF is an
// ordinary character. Returns the line trimmed of spaces, or "" when no command line is left.
// consumed receives the number of characters taken from the front of text (the position of the
// last character consumed); the caller drops that many before the next call. Positions are not
// limited in size.
std::string NextScriptLine(std::string_view text, size_t& consumed);
// The same line as a view into text, without a copy.
std::string_view NextScriptLineView(std::string_view text, size_t& consumed);

// Splits a command line into its upper-case keyword and its parameters: the text after the
// keyword cut at backslashes outside double quotes, each parameter trimmed of spaces, quotes kept.
CommandLine SplitCommandLine(std::string_view line);
// The same split into cl, reusing its storage: a loop over many lines allocates only when a line
// is longer, or has more parameters, than any before it.
void SplitCommandLineInto(std::string_view line, CommandLine& cl);

// A command line that NextScriptLine passes over: empty after trimming spaces, or a comment
// (an apostrophe first).
bool IsBlankOrCommentLine(std::string_view line);

// Where SplitCommandLine finds the parts of a line: character ranges [begin, end) of the line.
struct LineSpan {
  size_t begin = 0, end = 0;
};
struct CommandLineLayout {
  LineSpan keyword;                // the keyword as written (before the upper-casing)
  std::vector<LineSpan> params;    // each parameter, trimmed of spaces as the splitter trims it
  std::vector<size_t> separators;  // the backslashes that end a parameter
};
// The keyword of a line as written (before the upper-casing), as the cut below finds it: for
// what needs the keyword alone, such as the lines a false condition passes over.
std::string_view WrittenKeyword(std::string_view line);
// The layout of a line as SplitCommandLine cuts it; SplitCommandLine is built on it, so that
// whatever shows a line's parts (the highlighter) sees exactly what the interpreter reads.
CommandLineLayout LayoutCommandLine(std::string_view line);

// The 1-based number of the line that ends at end (the position after its last character,
// its LF when it has one) in a script text; lines are counted by their CR LF endings. Keeps
// where it counted to, so that a run asking line after line costs time linear in the text; a
// different text, or a position before the last one, is counted afresh.
class LineCounter {
 public:
  int LineEndingAt(std::string_view text, size_t end);
  void Reset() { data_ = nullptr; }

 private:
  const char* data_ = nullptr;
  size_t size_ = 0, pos_ = 0;
  int breaks_ = 0;
};

// The number of the first command line of a script text ("BEGIN" as a rule), 0 when it has none.
int FirstCommandLineNumber(std::string_view text);
