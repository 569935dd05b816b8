// The command interpreter: RunScript, the split command line and the context that every
// command family's handlers work on.
#pragma once
#include <string>
#include <string_view>

#include "gamedata/GameData.h"

struct Game;

// A command line split into its upper-case keyword and its trimmed parameter texts.
struct CommandLine {
  std::string Keyword;
  List1<std::string> Params;  // Params[1..Count()]; Params[0] reads "" when there are none
  int Count() const { return Params.Count(); }
};

// What a handler sees: the shared state, the mode and the current line.
struct RunContext {
  Game& g;
  bool Describe;  // describing mode: write a sentence, change nothing
  const CommandLine& line;
  // Parameter i (1-based) as written; "" beyond the count.
  const std::string& P(int i) const;
  int Count() const { return line.Count(); }
  // Adds one sentence to the debug list.
  void Say(const std::string& sentence) const;
};

// A handler returns NextLine to go on with the next line, or the result code that ends the call
// (0 for the end of the script or a suspension, 1..26 for an error).
constexpr int NextLine = -1;
using CommandHandler = int (*)(RunContext&);

// mode 0 executes, any other value describes. Returns the result code.
int RunScript(Game& g, std::string_view text, int mode);
