// The command interpreter: RunScript, the split command line and the context that every
// command family's handlers work on.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/GameData.h"

struct Game;
struct RunState;

// A command line split into its upper-case keyword and its trimmed parameter texts. The
// parameters are read from the line's own copy, so a split line stays valid whatever happens to
// the text it was read from, and copying it copies them.
struct CommandLine {
  std::string Keyword;
  int Count() const { return static_cast<int>(spans_.size()); }
  // Parameter i (1-based) as written; "" outside 1..Count().
  std::string_view Param(int i) const {
    if (i < 1 || i > Count()) return {};
    const Span& s = spans_[static_cast<size_t>(i - 1)];
    return std::string_view(text_).substr(s.begin, s.size);
  }

 private:
  friend void SplitCommandLineInto(std::string_view line, CommandLine& cl);
  struct Span {
    size_t begin, size;
  };
  std::string text_;
  std::vector<Span> spans_;
};

// What a handler sees: the shared state, the mode and the current line.
struct RunContext {
  Game& g;
  bool Describe;  // describing mode: write a sentence, change nothing
  const CommandLine& line;
  // Parameter i (1-based) as written; "" beyond the count.
  std::string_view P(int i) const { return line.Param(i); }
  // The same as a string of its own, for the describing sentences that join it with words.
  std::string Written(int i) const { return std::string(line.Param(i)); }
  int Count() const { return line.Count(); }
  // Adds one sentence to the debug list.
  void Say(const std::string& sentence) const;
  // The per-call state of RunScript (skipping, END seen); null when a handler is called
  // outside RunScript, as tests of a single handler do.
  RunState* run = nullptr;
};

// A handler returns NextLine to go on with the next line, or the result code that ends the call
// (0 for the end of the script or a suspension, 1..26 for an error).
constexpr int NextLine = -1;
// The line made a text longer than MaxTextLength, or added to a list that is full: errors of a
// run beside the numbered ones of the test run.
constexpr int TextTooLong = 103;
constexpr int ListFull = 104;
// No list of the world grows past this (its numbers are Integers).
constexpr int MaxListEntries = 32767;
using CommandHandler = int (*)(RunContext&);

// Returned by RunScript when a run observer paused the run before a line (never otherwise):
// the line is read again when the script resumes.
constexpr int Paused = -2;

class LineCounter;

// Watches a run line by line: the debugger, the trace of zarvenia-tool, the test run's record of
// which line said what. Set in Game::Observer; RunScript tells it about every line it runs,
// "BEGIN" included, not about the lines it passes over while skipping an IF block.
class RunObserver {
 public:
  virtual ~RunObserver();
  // Line number line (1-based, in the text of the script at ScriptLevel) is about to run.
  // Returning true pauses the run before it (not possible for "BEGIN"); the observer lets
  // the line run when the resumed call asks again.
  virtual bool BeforeLine(Game& g, int line, const CommandLine& cl) = 0;
  // The line has run; code is NextLine or what the call returns with.
  virtual void AfterLine(Game& g, int line, const CommandLine& cl, int code) = 0;
  // The counter of the lines of level's script; a fresh start of that level resets it.
  LineCounter& CounterOf(int level);

 private:
  std::vector<LineCounter*> counters_;
};

// Runs (or resumes) the script at ScriptLevel. mode 0 executes, any other value describes.
// Returns the result code. On return ScriptTexts(ScriptLevel) holds the text after the last line
// read ("" after END); ScriptStarted(ScriptLevel) tells an end (False) from a suspension (True).
// While the call runs the interpreter holds the text itself and the slot is empty. Runs in time
// linear in the length of text; resuming with RunScript(g, ScriptTexts(ScriptLevel), mode)
// takes the rest over without copying it.
int RunScript(Game& g, std::string_view text, int mode);

// The handler of a keyword (already in upper case), or null for a keyword not in the table.
CommandHandler FindCommand(std::string_view keyword);
