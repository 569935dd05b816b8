// The command interpreter: the line loop, the dispatch table, conditions, variables and END.
#include "script/Interpreter.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "gamedata/Text.h"
#include "script/CommandSupport.h"
#include "script/Commands.h"
#include "script/Expression.h"
#include "script/Game.h"
#include "script/ScriptText.h"

using namespace cmd;

// What lives for one call of RunScript only.
struct RunState {
  int skip = 0;        // 1 while skipping to the end of an IF block
  int depth = 0;       // IF lines nested inside the skipped block
  bool endSeen = false;  // describing mode: the last line read was END
  bool ended = false;    // executing mode: END has emptied the run state itself
};

void RunContext::Say(const std::string& sentence) const {
  if (g.AddItem) g.AddItem(sentence);
}

// ---------------------------------------------------------------------------------------------
// Frame, conditions and variables

static int CmdEnd(RunContext& c) {
  if (c.Describe) {
    c.Say("Script wird beendet.");
    if (c.run) c.run->endSeen = true;
    return NextLine;
  }
  Game& g = c.g;
  int level = g.ScriptLevel < 0 ? 0 : g.ScriptLevel;
  if (g.ScriptStarted.Count() < level) g.ScriptStarted.Resize(level);
  if (g.ScriptTexts.Count() < level) g.ScriptTexts.Resize(level);
  g.ScriptStarted[level] = false;
  g.ScriptTexts[level].clear();
  if (c.run) c.run->ended = true;
  return 0;
}

// The describing word of a comparison operator, or null for an unknown one.
static const char* OperatorWord(std::string_view op) {
  if (op == "=") return " gleich ";
  if (op == "<") return " kleiner ";
  if (op == ">") return " gr\xF6\xDF" "er ";
  if (op == "<>" || op == "><") return " ungleich ";
  if (op == "<=" || op == "=<") return " kleiner oder gleich ";
  if (op == "=>" || op == ">=") return " gr\xF6\xDF" "er oder gleich ";
  return nullptr;
}

// The comparison an operator of IF asks for.
enum class Comparison { Equal, Unequal, Less, Greater, LessOrEqual, GreaterOrEqual, Unknown };

static Comparison ComparisonOf(std::string_view op) {
  if (op == "=") return Comparison::Equal;
  if (op == "<>" || op == "><") return Comparison::Unequal;
  if (op == "<") return Comparison::Less;
  if (op == ">") return Comparison::Greater;
  if (op == "<=" || op == "=<") return Comparison::LessOrEqual;
  if (op == ">=" || op == "=>") return Comparison::GreaterOrEqual;
  return Comparison::Unknown;
}

// Compares two values of one kind (the comparison is a known one).
template <typename T>
static bool Compare(const T& a, const T& b, Comparison how) {
  switch (how) {
    case Comparison::Equal: return a == b;
    case Comparison::Unequal: return a != b;
    case Comparison::Less: return a < b;
    case Comparison::Greater: return a > b;
    case Comparison::LessOrEqual: return a <= b;
    default: return a >= b;
  }
}

static int CmdIf(RunContext& c) {
  if (c.Count() != 3) return TooFewParams;
  const std::string_view op = TrimmedSpaces(c.P(2));
  if (c.Describe) {
    const char* word = OperatorWord(op);
    if (!word) return UnknownWord;
    c.Say("Falls " + c.Written(1) + word + c.Written(3) + " ist, dann ...");
    return NextLine;
  }
  int k1 = KindUndecided, k2 = KindUndecided;
  ScriptValue v1 = EvalExpression(c.g, c.P(1), k1);
  ScriptValue v2 = EvalExpression(c.g, c.P(3), k2);
  if (k1 == KindUndecided && k2 != KindUndecided) k1 = k2;
  if (k2 == KindUndecided && k1 != KindUndecided) k2 = k1;
  if (k1 != k2) return IncomparableTypes;
  // An unknown operator is told only after the kinds have been found comparable.
  const Comparison how = ComparisonOf(op);
  if (how == Comparison::Unknown) return UnknownWord;
  bool result;
  if (k1 == KindText) {
    const std::string a = std::move(v1).AsText(), b = std::move(v2).AsText();
    if (how == Comparison::Equal || how == Comparison::Unequal) {
      result = Compare(a, b, how);
    } else {
      // Texts are ordered by their length.
      result = Compare(a.size(), b.size(), how);
    }
  } else {
    result = Compare(v1.AsSingle(), v2.AsSingle(), how);
  }
  if (!result && c.run) {
    c.run->skip = 1;
    c.run->depth = 0;
  }
  return NextLine;
}

static int CmdElse(RunContext& c) {
  if (c.Describe) {
    c.Say("... anderfalls ...");
    return NextLine;
  }
  if (c.run) c.run->skip = 1;
  return NextLine;
}

static int CmdEndIf(RunContext& c) {
  if (c.Describe) c.Say("(ende des Bedingungsatzes)");
  return NextLine;
}

// "A" to "J": assigns variable slot 1 to 10.
static int CmdVariable(RunContext& c) {
  if (c.Count() != 1) return TooFewParams;
  const std::string_view letter = c.line.Keyword();
  if (c.Describe) {
    c.Say("Variable " + std::string(letter) + " wurd auf " + c.Written(1) + " gesetzt.");
    return NextLine;
  }
  int slot = letter.empty() ? 0 : letter[0] - 'A' + 1;
  if (slot < 1 || slot > 10) return UnknownCommand;
  ScriptVariable& var = c.g.ScriptVars[static_cast<size_t>(slot)];
  var.Kind = KindUndecided;
  int kind = KindUndecided;
  ScriptValue value = EvalExpression(c.g, c.P(1), kind);
  var.Value = std::move(value);
  var.Kind = kind;
  return NextLine;
}

// ---------------------------------------------------------------------------------------------
// Dispatch

namespace {
// The interpreter's own words: the frame, the conditions and the variables.
constexpr CommandEntry kOwnCommands[] = {
    {"END", CmdEnd},
    {"IF", CmdIf},
    {"ELSE", CmdElse},
    {"ENDIF", CmdEndIf},
    {"A", CmdVariable}, {"B", CmdVariable}, {"C", CmdVariable}, {"D", CmdVariable},
    {"E", CmdVariable}, {"F", CmdVariable}, {"G", CmdVariable}, {"H", CmdVariable},
    {"I", CmdVariable}, {"J", CmdVariable},
};

// The keywords by their length and first letter, laid out once from the families' tables: a
// look-up compares one word, rarely two, and allocates nothing. The table is as small as the
// longest keyword allows (a larger one costs the interpreter's speed); a keyword longer than
// that, or a fourth word of one length and letter, is not found, which the tests' look-up of
// every family's keyword shows: then this table grows.
constexpr size_t kLongestKeyword = 12;
struct Bucket {
  CommandEntry entries[3]{};
  int count = 0;
};
using BucketTable = std::array<Bucket, (kLongestKeyword + 1) * 26>;
constexpr size_t BucketOf(std::string_view k) { return k.size() * 26 + static_cast<size_t>(k[0] - 'A'); }
BucketTable LayOutBuckets() {
  BucketTable t{};
  const std::span<const CommandEntry> families[] = {kOwnCommands,    ChangeCommands(),
                                                    WorldCommands(), FightCommands(),
                                                    DialogueCommands(), EffectCommands()};
  for (std::span<const CommandEntry> f : families)
    for (const CommandEntry& e : f) {
      if (e.keyword.empty() || e.keyword.size() > kLongestKeyword || e.keyword[0] < 'A' ||
          e.keyword[0] > 'Z')
        continue;
      Bucket& b = t[BucketOf(e.keyword)];
      if (b.count < 3) b.entries[b.count++] = e;
    }
  return t;
}
// Laid out as the program starts, before anything runs a script: the families' tables are
// constants, there from the start whatever the order of starting.
const BucketTable kBuckets = LayOutBuckets();
}  // namespace

CommandHandler FindCommand(std::string_view keyword) {
  if (keyword.empty() || keyword.size() > kLongestKeyword || keyword[0] < 'A' || keyword[0] > 'Z')
    return nullptr;
  const Bucket& b = kBuckets[BucketOf(keyword)];
  // The words of a bucket have the keyword's length: a short loop compares them.
  for (int j = 0; j < b.count; ++j) {
    const std::string_view k = b.entries[j].keyword;
    size_t i = 0;
    while (i < keyword.size() && keyword[i] == k[i]) ++i;
    if (i == keyword.size()) return b.entries[j].handler;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// The line loop

RunObserver::~RunObserver() {
  for (LineCounter* c : counters_) delete c;
}

LineCounter& RunObserver::CounterOf(int level) {
  const size_t i = level < 0 ? 0 : static_cast<size_t>(level);
  while (counters_.size() <= i) counters_.push_back(new LineCounter);
  return *counters_[i];
}

namespace {
// The run state slot of the current level, grown when the caller has not prepared it.
int SlotLevel(Game& g) {
  int level = g.ScriptLevel < 0 ? 0 : g.ScriptLevel;
  if (g.ScriptTexts.Count() < level) g.ScriptTexts.Resize(level);
  if (g.ScriptStarted.Count() < level) g.ScriptStarted.Resize(level);
  return level;
}
}  // namespace

int RunScript(Game& g, std::string_view text, int mode) {
  const bool describe = mode != 0;
  int level = SlotLevel(g);
  // The script is read from our own copy: the caller's text may live in the game's state
  // (ScriptTexts(ScriptLevel) when resuming, the script library), which commands can replace
  // while we read (GAMEOVER, FIGHTEND reloading the library). The rest is kept as an offset
  // into the copy and handed back to ScriptTexts(ScriptLevel) only when the call returns, so
  // that a call costs time linear in the length of its text. A resumed script's own rest is
  // taken over instead of copied, together with the offset it starts at.
  std::string script;
  size_t offset = 0;
  ScriptRest& slot = g.ScriptTexts[level];
  const std::string_view rest = slot.view();
  if (text.data() == rest.data() && text.size() == rest.size())
    script = slot.Release(offset);
  else
    script.assign(text);
  slot.clear();
  const std::string_view all(script);
  // CurrentLine is the last line read, as a view into the script until the call returns:
  // nothing reads it while the call runs, so it is copied once, on the way out, not line by
  // line.
  std::string_view current;
  auto noteCurrentLine = [&] { g.CurrentLine.assign(current); };

  // The rest goes back as the whole text and an offset: a script resumed after every line
  // stays linear in its length.
  auto keepRest = [&] {
    noteCurrentLine();
    g.ScriptTexts[SlotLevel(g)].Keep(std::move(script), offset);
  };

  RunObserver* const observer = g.Observer;
  if (!g.ScriptStarted[level]) {
    size_t used = 0;
    const std::string_view first = NextScriptLineView(all.substr(offset), used);
    if (first != "BEGIN") {
      keepRest();
      return NoBegin;
    }
    offset += used;
    int beginLine = 0;
    CommandLine begin;
    if (observer) {
      LineCounter& counter = observer->CounterOf(level);
      counter.Reset();
      beginLine = counter.LineEndingAt(all, offset);
      SplitCommandLineInto(first, begin);
      observer->BeforeLine(g, beginLine, begin);
    }
    if (describe && g.AddItem) g.AddItem("Scriptanfang gefunden");
    g.ScriptStarted[level] = true;
    if (observer) observer->AfterLine(g, beginLine, begin, NextLine);
  }

  RunState state;
  // One split line for the whole call, its strings reused from line to line.
  CommandLine line;
  for (;;) {
    size_t used = 0;
    const std::string_view lineText = NextScriptLineView(all.substr(offset), used);
    if (lineText.empty()) {
      if (describe && state.endSeen) {
        int l = SlotLevel(g);
        g.ScriptStarted[l] = false;
        g.ScriptTexts[l].clear();
        noteCurrentLine();
        return 0;
      }
      keepRest();
      return NoEnd;
    }
    const size_t lineStart = offset;
    offset += used;
    current = lineText;
    state.endSeen = false;

    if (state.skip == 1) {
      // A line passed over is looked at for its keyword alone, in any case, as the split would
      // upper-case it: its parameters are never split.
      const std::string_view k = WrittenKeyword(lineText);
      if (EqualsNoCase(k, "IF")) {
        ++state.depth;
      } else if (EqualsNoCase(k, "ENDIF")) {
        if (state.depth > 0) {
          --state.depth;
        } else {
          state.skip = 0;
          state.depth = 0;
        }
      } else if (EqualsNoCase(k, "ELSE")) {
        if (state.depth <= 0) state.skip = 0;
      }
      continue;
    }
    SplitCommandLineInto(lineText, line);

    int lineNo = 0;
    if (observer) {
      lineNo = observer->CounterOf(level).LineEndingAt(all, offset);
      if (observer->BeforeLine(g, lineNo, line)) {
        offset = lineStart;
        keepRest();
        return Paused;
      }
    }
    CommandHandler handler = FindCommand(line.Keyword());
    if (!handler) {
      keepRest();
      if (observer) observer->AfterLine(g, lineNo, line, UnknownCommand);
      return UnknownCommand;
    }
    RunContext ctx{g, describe, line, &state};
    g.TextTooLong = false;
    int code = handler(ctx);
    if (g.TextTooLong) {
      g.TextTooLong = false;
      if (code <= 0) code = TextTooLong;
    }
    // The observer may read the world (the trace does); it sees the rest already kept.
    if (code == NextLine) {
      if (observer) observer->AfterLine(g, lineNo, line, code);
      continue;
    }
    // END has emptied the slot itself; GAMEOVER has emptied the whole run state with the game
    // data. Any other return (an error or a suspension) keeps the rest for a later call.
    if (!state.ended && !(!describe && line.Keyword() == "GAMEOVER")) keepRest();
    else noteCurrentLine();
    if (observer) observer->AfterLine(g, lineNo, line, code);
    return code;
  }
}
