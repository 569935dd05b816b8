// The parts of a script line by kind, for showing a script highlighted: found by the
// interpreter's own line splitter and bracket scanner, so that the colours never disagree with
// what a run reads.
#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

enum class TokenKind {
  Command,    // a command word of the dispatch table
  Frame,      // BEGIN, END, IF, ELSE, ENDIF
  Unknown,    // a first word that is no command ("Unbekannter Befehl!")
  Separator,  // a backslash that ends a parameter
  Quoted,     // a text in double quotes
  Reference,  // a value reference in square brackets
  Number,
  Comment,    // a whole comment line
};

struct ScriptToken {
  size_t begin = 0, end = 0;  // [begin, end) of the line
  TokenKind kind = TokenKind::Command;
  bool operator==(const ScriptToken&) const = default;
};

// The tokens of one line (without its CR LF), in order; out is emptied first. Text between
// the tokens (spaces, operators, bare words) has no kind.
void TokenizeScriptLine(std::string_view line, std::vector<ScriptToken>& out);
