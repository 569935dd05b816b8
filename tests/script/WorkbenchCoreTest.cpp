// The script workbench's core: line tokens by the interpreter's splitter, line numbers, the
// record of which line said what, the trace, and the step-through run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "ScriptRunHelpers.h"
#include "script/CommandTestSupport.h"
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

TEST(RunTrace, FollowingARunNamesEachLineByTheScriptItRunsIn) {
  ScriptGame g;
  g.Scripts.Add({Script({"BEGIN", "B 2", "END"}), "sub.skr"});
  std::vector<std::string> out;
  ScriptRun run(g);
  RunTrace trace(run, [&](const std::string& l) { out.push_back(l); });
  g.Observer = &trace;
  run.Start("main.skr", Script({"BEGIN", "RUNSCRIPT \"sub.skr\"", "A 1", "END"}));
  EXPECT_EQ(run.Step(), ScriptRun::Status::Ended);
  EXPECT_EQ(out, (std::vector<std::string>{"main.skr 1 BEGIN", "main.skr 2 RUNSCRIPT",
                                           "sub.skr 1 BEGIN", "sub.skr 2 B B=2", "sub.skr 3 END",
                                           "main.skr 3 A A=1", "main.skr 4 END"}));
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

// A folder of its own below the system's temporary one, removed with the test.
class Sandbox {
 public:
  Sandbox() {
    base_ = std::filesystem::temp_directory_path() /
            ("zv-dbg-" + std::to_string(::getpid()) + "-" + std::to_string(++count_));
    std::filesystem::remove_all(base_);
    std::filesystem::create_directories(base_ / "game");
    std::filesystem::create_directories(base_ / "tmp");
  }
  ~Sandbox() { std::filesystem::remove_all(base_); }
  const std::filesystem::path& base() const { return base_; }
  std::filesystem::path game() const { return base_ / "game"; }
  std::filesystem::path tmp() const { return base_ / "tmp"; }
  void Write(const std::filesystem::path& p, const std::string& bytes) const {
    std::ofstream(p, std::ios::binary) << bytes;
  }
  // A fight map "arena.map" with its tileset and doodad set in the game folder.
  void WriteArena() const {
    Write(game() / "gras.tle", cmdtest::TilesetBytes(32, 32, 2));
    Write(game() / "baum.doo", cmdtest::DoodadSetBytes(1));
    Write(game() / "arena.map", cmdtest::MapBytes("gras.tle", "baum.doo", 9, 7));
  }

 private:
  std::filesystem::path base_;
  static inline int count_ = 0;
};

// The run reads the game folder itself, by the game's own rules: a link within the game is
// followed, one leading out of it is not, and nothing is copied anywhere.
TEST(ScriptDebugger, ReadsTheGameFolderByItsRulesAndCopiesNothing) {
  namespace fs = std::filesystem;
  Sandbox box;
  box.Write(box.base() / "outside.skr", Script({"BEGIN", "B 1", "END"}));
  box.Write(box.game() / "own.skr", Script({"BEGIN", "A 1", "END"}));
  fs::create_symlink(box.base() / "outside.skr", box.game() / "leak.skr");
  fs::create_symlink(box.game() / "own.skr", box.game() / "alias.skr");
  Game source;
  source.GameRoot = box.game();
  RecordingPlayer player;
  ScriptDebugger d(source, player, box.tmp());
  ASSERT_FALSE(d.OverlayFolder().empty());
  EXPECT_TRUE(fs::is_empty(d.OverlayFolder())) << "nothing is copied at the start";
  d.Start("m.skr", Script({"BEGIN", "RUNSCRIPT \"alias.skr\"", "RUNSCRIPT \"leak.skr\"", "END"}));
  d.Run();
  EXPECT_EQ(d.World().ScriptVars[1].Value.num, 1) << "the link within the game was followed";
  EXPECT_EQ(d.Code(), ScriptRun::ScriptNotFound);
  EXPECT_EQ(d.World().ScriptVars[2].Value.type, ScriptValue::Type::Empty);
}

// What the run writes lands in its overlay, is read back from there, and goes with the run; the
// game folder's own files keep their bytes.
TEST(ScriptDebugger, WritesGoToItsOverlayWhichGoesWithIt) {
  namespace fs = std::filesystem;
  Sandbox box;
  box.WriteArena();
  box.Write(box.game() / "temp.tmp", "alt");
  Game source;
  source.GameRoot = box.game();
  source.Characters.Add(cmdtest::MakeCharacter("Ulf", 20, 20));
  RecordingPlayer player;
  fs::path overlay;
  {
    ScriptDebugger d(source, player, box.tmp());
    overlay = d.OverlayFolder();
    d.Start("f.skr", Script({"BEGIN", "ADDCHARACTER 1", "FIGHTINIT \"arena.map\"", "FIGHTEND",
                             "A [data party,1,HP]", "END"}));
    d.Run();
    EXPECT_EQ(d.Code(), 0) << d.Result();
    EXPECT_EQ(d.World().ScriptVars[1].Value.num, 20) << "FIGHTEND read the overlay's file back";
    EXPECT_TRUE(fs::exists(overlay / "temp.tmp"));
  }
  EXPECT_FALSE(fs::exists(overlay));
  std::ifstream in(box.game() / "temp.tmp", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "alt");
}

// A run killed half-way cannot remove its overlay; the next run clears it away.
TEST(ScriptDebugger, TheOverlayOfAKilledRunIsRemovedAtTheNextStart) {
  namespace fs = std::filesystem;
  Sandbox box;
  Game source;
  RecordingPlayer player;
  const pid_t child = fork();
  if (child == 0) {
    new ScriptDebugger(source, player, box.tmp());
    raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  auto entries = [&] {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(box.tmp())) found.push_back(e.path());
    return found;
  };
  ASSERT_EQ(entries().size(), 1u) << "the killed run left its overlay";
  {
    ScriptDebugger d(source, player, box.tmp());
    EXPECT_EQ(entries(), std::vector<fs::path>{d.OverlayFolder()});
  }
  EXPECT_TRUE(entries().empty());
}

// With no overlay to be had, the run writes nothing at all rather than into the game folder.
TEST(ScriptDebugger, WithoutAnOverlayEveryWriteFails) {
  namespace fs = std::filesystem;
  Sandbox box;
  box.WriteArena();
  box.Write(box.base() / "file", "");
  Game source;
  source.GameRoot = box.game();
  RecordingPlayer player;
  ScriptDebugger d(source, player, box.base() / "file");
  EXPECT_TRUE(d.OverlayFolder().empty());
  d.Start("f.skr", Script({"BEGIN", "FIGHTINIT \"arena.map\"", "END"}));
  d.Run();
  EXPECT_EQ(d.Code(), 17);
  EXPECT_FALSE(fs::exists(box.game() / "temp.tmp"));
}

TEST(ScriptDebugger, TheResultSaysHowTheRunEnded) {
  Game source;
  RecordingPlayer player;
  ScriptDebugger d(source, player);
  const std::string text = Script({"BEGIN", "A 1", "A 2", "END"});
  d.Start("m.skr", text);
  d.Step();
  d.Step();
  ASSERT_EQ(d.state(), ScriptDebugger::State::Paused);
  d.Stop();
  EXPECT_EQ(d.state(), ScriptDebugger::State::Ended);
  EXPECT_TRUE(d.Stopped());
  EXPECT_EQ(d.Result(), "Script in Zeile 3 angehalten.");
  EXPECT_EQ(d.World().ScriptVars[1].Value.num, 1) << "the line paused before did not run";
  d.Start("m.skr", text);
  d.Stop();
  EXPECT_EQ(d.Result(), "Script angehalten.");
  d.Start("m.skr", text);
  d.Run();
  EXPECT_FALSE(d.Stopped());
  EXPECT_EQ(d.Result(), "Script erfolgreich ausgef\xFChrt!");
  d.Start("m.skr", Script({"BEGIN", "NOPE", "END"}));
  d.Run();
  EXPECT_EQ(d.Result(), "Unbekannter Befehl!");
}

// A script that calls itself twice per level runs for ever without waiting; in slices the run
// can always be stopped.
TEST(ScriptDebugger, AnEndlessRunGoesInSlicesAndStops) {
  Game source;
  const std::string x = Script({"BEGIN", "B [a]", "A [b]+1", "IF [a]\\<\\40", "RUNSCRIPT \"x.skr\"",
                                "RUNSCRIPT \"x.skr\"", "ENDIF", "B [a]", "A [b]-1", "END"});
  source.Scripts.Add({x, "x.skr"});
  RecordingPlayer player;
  ScriptDebugger d(source, player);
  d.Start("x.skr", x);
  d.Go(false);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(d.Slice(2000)) << i;
  EXPECT_EQ(d.state(), ScriptDebugger::State::Running);
  d.Stop();
  EXPECT_FALSE(d.Slice());
  EXPECT_TRUE(d.Stopped());
  EXPECT_EQ(d.Result().rfind("Script in Zeile ", 0), 0u) << d.Result();
}

}  // namespace
