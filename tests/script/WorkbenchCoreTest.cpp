// The script workbench's core: line tokens by the interpreter's splitter, line numbers, the
// record of which line said what, the trace, and the step-through run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "ScriptRunHelpers.h"
#include "script/Debugger.h"
#include "script/ScriptText.h"
#include "script/ScriptTokens.h"
#include "script/TestRun.h"
#include "script/Trace.h"

using namespace scripttest;

namespace {

// "kind:text" per token of a line.
std::vector<std::string> Tokens(std::string_view line) {
  std::vector<ScriptToken> tokens;
  TokenizeScriptLine(line, tokens);
  static const char* names[] = {"cmd", "frame", "unknown", "sep", "quoted", "ref", "num",
                                "comment"};
  std::vector<std::string> out;
  for (const ScriptToken& t : tokens)
    out.push_back(std::string(names[static_cast<int>(t.kind)]) + ":" +
                  std::string(line.substr(t.begin, t.end - t.begin)));
  return out;
}

TEST(ScriptTokens, KindsFollowTheSplitterAndTheBracketScanner) {
  struct Case {
    const char* line;
    std::vector<std::string> tokens;
  } cases[] = {
      // Brackets and a backslash inside quotes are text, not a reference or a separator.
      {"MSG \"[a] \\ b\"", {"cmd:MSG", "quoted:\"[a] \\ b\""}},
      // An apostrophe after a command is part of the line, not a comment.
      {"MSG 'hallo' 12", {"cmd:MSG", "num:12"}},
      {"  ' Kommentar", {"comment:' Kommentar"}},
      // A tab before the apostrophe: the line is no comment (trimming removes spaces only),
      // and the keyword starts after the tab.
      {"\t' x", {"unknown:'"}},
      // A reference in a condition, with a nested one and quotes holding a bracket.
      {"IF [data party,[a],HP]\\>=\\\"]\"",
       {"frame:IF", "ref:[data party,[a],HP]", "sep:\\", "sep:\\", "quoted:\"]\""}},
      {"if 1\\=\\2", {"frame:if", "num:1", "sep:\\", "sep:\\", "num:2"}},
      // BEGIN is compared with its case, END without.
      {"BEGIN", {"frame:BEGIN"}},
      {"begin", {"unknown:begin"}},
      {"end", {"frame:end"}},
      {"change party\\1\\HP\\x2", {"cmd:change", "sep:\\", "num:1", "sep:\\", "sep:\\"}},
      {"WAIT 1", {"unknown:WAIT", "num:1"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Tokens(c.line), c.tokens) << c.line;
}

TEST(ScriptText, LineNumbersCountCrLfOnly) {
  const std::string text = "' c\r\n\r\nBEGIN\r\nA 1\nB 2\r\nEND";
  EXPECT_EQ(FirstCommandLineNumber(text), 3);
  LineCounter counter;
  size_t pos = 0, used = 0;
  std::vector<int> lines;
  for (std::string line; !(line = NextScriptLine(std::string_view(text).substr(pos), used)).empty();) {
    pos += used;
    lines.push_back(counter.LineEndingAt(text, pos));
  }
  // A lone LF is part of its line.
  EXPECT_EQ(lines, (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(FirstCommandLineNumber("' only\r\n"), 0);
}

TEST(TestRun, EachLineKnowsTheScriptLineItCameFrom) {
  ScriptGame g;
  std::vector<SentenceSource> sources;
  const std::string text = Script({"' Kopf", "BEGIN", "", "A 1", "RUNSCRIPT \"sub\\b.skr\"",
                                   "' x", "SAVING ON", "FOO", "END"});
  const int code = TestRunScript(g, text, {}, &sources);
  EXPECT_EQ(code, 11);
  ASSERT_EQ(g.Lines.size(), sources.size());
  EXPECT_EQ(sources, (std::vector<SentenceSource>{
                         {2, ""}, {4, ""}, {5, "sub\\b.skr"}, {7, ""}, {8, ""}}));
  // A frame error belongs to no line.
  TestRunScript(g, "A 1", {}, &sources);
  EXPECT_EQ(sources, (std::vector<SentenceSource>{{0, ""}}));
}

TEST(RunTrace, OneLinePerExecutedLineWithWhatItChanged) {
  ScriptGame g;
  std::vector<std::string> out;
  RunTrace trace("t.skr", [&](const std::string& l) { out.push_back(l); });
  g.Observer = &trace;
  Character c;
  c.Name = "Alrik";
  c.HP = 10;
  c.MaxHP = 20;
  g.Characters.Add(c);
  g.Execute(Script({"BEGIN", "A 5", "IF [a]\\=\\4", "B 1", "ENDIF", "ADDCHARACTER 1",
                    "CHANGE PARTY\\1\\HP\\12", "CHANGE CHARACTER\\1\\NAME\\\"Bo\"", "END"}));
  ASSERT_EQ(out.size(), 7u);
  EXPECT_EQ(out[0], "t.skr 1 BEGIN");
  EXPECT_EQ(out[1], "t.skr 2 A A=5");
  EXPECT_EQ(out[2], "t.skr 3 IF");
  // The lines passed over while skipping (B 1, ENDIF) are not executed.
  EXPECT_EQ(out[3].rfind("t.skr 6 ADDCHARACTER Party(1).NAME=\"Alrik\" Party(1).STATE=1 "
                         "Party(1).HP=10 Party(1).MAXHP=20", 0), 0u) << out[3];
  EXPECT_EQ(out[4], "t.skr 7 CHANGE Party(1).HP=12");
  EXPECT_EQ(out[5], "t.skr 8 CHANGE Characters(1).NAME=\"Bo\"");
  EXPECT_EQ(out[6], "t.skr 9 END");
}

class RecordingPlayer : public DebugPlayer {
 public:
  std::vector<std::string> messages;
  std::string typed = "Held";
  int choice = 1;
  void Message(const std::string& t) override { messages.push_back(t); }
  std::string TextInput(const std::string&, const std::string&) override { return typed; }
  int Choose(const std::string&, const std::vector<std::string>&, bool) override { return choice; }
};

TEST(ScriptDebugger, StepsLineByLineIntoCalledScriptsAndAnswersThePlayer) {
  Game source;
  Character c;
  c.Name = "Alrik";
  c.HP = 30;
  source.Characters.Add(c);
  source.Scripts.Add({Script({"BEGIN", "C 3", "END"}), "sub.skr"});
  RecordingPlayer player;
  ScriptDebugger d(source, player);
  d.Start("main.skr", Script({"BEGIN", "A 1", "ADDCHARACTER 1", "MSG \"Hallo\"", "INPUTTEXT",
                              "B [text]", "ADDLISTITEM \"x\"\\7", "ADDLISTITEM \"y\"\\9",
                              "SHOWLIST", "RUNSCRIPT \"SUB.skr\"", "D [listitemval]", "END"}));
  std::vector<std::pair<std::string, int>> places;
  for (int i = 0; i < 20 && d.state() != ScriptDebugger::State::Ended; ++i) {
    d.Step();
    if (d.state() == ScriptDebugger::State::Paused) places.emplace_back(d.CurrentScript(), d.CurrentLine());
    if (places.size() == 2) {
      EXPECT_EQ(d.World().ScriptVars[1].Value.num, 1) << "A ran";
    }
    if (places.size() == 3) {
      EXPECT_EQ(d.World().PartyCount(), 1);
    }
  }
  EXPECT_EQ(places, (std::vector<std::pair<std::string, int>>{
                        {"main.skr", 2}, {"main.skr", 3}, {"main.skr", 4}, {"main.skr", 5},
                        {"main.skr", 6}, {"main.skr", 7}, {"main.skr", 8}, {"main.skr", 9},
                        {"main.skr", 10}, {"SUB.skr", 2}, {"SUB.skr", 3}, {"main.skr", 11},
                        {"main.skr", 12}}));
  EXPECT_EQ(d.Code(), 0);
  EXPECT_EQ(player.messages, std::vector<std::string>{"Hallo"});
  const Game& w = d.World();
  EXPECT_EQ(w.ScriptVars[2].Value.text, "Held");
  EXPECT_EQ(w.ScriptVars[3].Value.num, 3) << "the called script ran";
  EXPECT_EQ(w.ScriptVars[4].Value.num, 9) << "the second entry was chosen";
  EXPECT_EQ(source.PartyCount(), 0) << "the run works on a copy";
}

TEST(ScriptDebugger, RunStopsAtBreakpointsAndGoesOnFromThere) {
  Game source;
  RecordingPlayer player;
  ScriptDebugger d(source, player);
  d.Start("m.skr", Script({"BEGIN", "A 1", "A 2", "A 3", "END"}));
  d.ToggleBreakpoint("M.SKR", 3);
  d.Run();
  ASSERT_EQ(d.state(), ScriptDebugger::State::Paused);
  EXPECT_EQ(d.CurrentLine(), 3);
  EXPECT_EQ(d.World().ScriptVars[1].Value.num, 1) << "paused before the line";
  d.Run();
  EXPECT_EQ(d.state(), ScriptDebugger::State::Ended);
  EXPECT_EQ(d.World().ScriptVars[1].Value.num, 3);
  // An error ends the run with its code.
  d.Start("m.skr", Script({"BEGIN", "NOPE", "END"}));
  d.Run();
  EXPECT_EQ(d.Code(), 11);
}

// A link in a hostile game folder must not carry a file from outside into the run's copy: the
// game itself refuses to read through it.
TEST(ScriptDebugger, ScratchCopyTakesNoFileFromOutsideTheGameFolder) {
  namespace fs = std::filesystem;
  const fs::path base = fs::temp_directory_path() / ("zv-dbg-link-" + std::to_string(::getpid()));
  fs::remove_all(base);
  fs::create_directories(base / "game");
  { std::ofstream(base / "outside.txt") << "secret"; }
  { std::ofstream(base / "game" / "own.skr") << "BEGIN"; }
  fs::create_symlink(base / "outside.txt", base / "game" / "leak.skr");
  fs::create_symlink(base / "game" / "own.skr", base / "game" / "alias.skr");
  Game source;
  source.GameRoot = base / "game";
  RecordingPlayer player;
  {
    ScriptDebugger d(source, player);
    const fs::path copy = d.World().GameRoot;
    EXPECT_TRUE(fs::exists(copy / "own.skr"));
    EXPECT_TRUE(fs::exists(copy / "alias.skr")) << "a link within the game is copied";
    EXPECT_FALSE(fs::exists(copy / "leak.skr"));
  }
  fs::remove_all(base);
}

}  // namespace
