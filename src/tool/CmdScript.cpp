// test-script and exec: the script editor's test run, and an executing run with recorded screen
// operations, on a game folder.
#include <cstdio>
#include <iterator>
#include <string>

#include "gamedata/AssetFiles.h"
#include "gamedata/Encoding.h"
#include "gamedata/GameFolder.h"
#include "gamedata/Text.h"
#include "script/Expression.h"
#include "script/Game.h"
#include "script/Interpreter.h"
#include "script/ScreenOps.h"
#include "script/ScriptRun.h"
#include "script/TestRun.h"
#include "script/Trace.h"
#include "script/ViewScreen.h"
#include "tool/Commands.h"
#include "tool/ToolOutput.h"
#include "play/WorldJson.h"

namespace {

// Opens GAME, loads its items and characters as entering script mode does, and reads the
// script NAME (an asset name, or "-" for standard input). Returns 0 or the exit code 2.
int PrepareScript(const char* command, const Args& args, size_t fixedArgs, Game& g,
                  std::string& text) {
  if (args.size() < fixedArgs) {
    PrintUsage(command);
    return 2;
  }
  if (!OpenGameArgument(command, args[0], g)) return 2;
  if (!LoadItems(g)) PrintError(command, "Fehler beim laden der Itemdatei");
  if (!LoadCharacters(g)) PrintError(command, "Fehler beim laden der Charakterdatei");
  if (args[1] == "-") {
    std::string why;
    if (ReadInputFile("-", "the script on standard input", text, why)) return 0;
    PrintError(command, why);
    return 1;
  }
  // A missing or unreadable asset is what the command failed at, as in every other command.
  if (!ReadAssetFile(g.GameRoot, args[1], text)) {
    PrintError(command, "cannot read the script " + FsNameToText(args[1]));
    return 1;
  }
  return 0;
}

}  // namespace

int CmdTestScript(const Args& args) {
  Game g;
  std::string text;
  bool lines = false;
  Args fixed;
  for (const std::string& a : args) {
    if (a == "--lines")
      lines = true;
    else
      fixed.push_back(a);
  }
  if (int rc = PrepareScript("test-script", fixed, 2, g, text)) return rc;
  if (fixed.size() > 2) {
    PrintUsage("test-script");
    return 2;
  }
  int code = 0;
  if (!lines) {
    g.AddItem = [](const std::string& line) { PrintLine(line); };
    code = TestRunScript(g, text);
  } else {
    // Each debug line after the number of the script line it came from, as "12: ...".
    std::vector<std::string> said;
    std::vector<SentenceSource> sources;
    int stop = 0;
    g.AddItem = [&](const std::string& line) { said.push_back(line); };
    code = TestRunScript(g, text, {}, &sources, &stop);
    for (size_t i = 0; i < said.size(); ++i) {
      const int line = i + 1 == said.size() ? stop : i < sources.size() ? sources[i].Line : 0;
      PrintLine(std::to_string(line) + ": " + said[i]);
    }
  }
  std::fflush(stdout);
  return code == 0 ? 0 : 1;
}

int CmdExec(const Args& args) {
  Game g;
  uint32_t seed = 0;
  bool trace = false;
  Args fixed;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--trace") {
      trace = true;
    } else if (args[i] == "--seed") {
      if (i + 1 >= args.size()) {
        PrintError("exec", "--seed needs a number");
        return 2;
      }
      try {
        size_t used = 0;
        unsigned long v = std::stoul(args[i + 1], &used);
        if (used != args[i + 1].size() || v > 0xFFFFFFFFul) throw std::out_of_range("seed");
        seed = static_cast<uint32_t>(v);
      } catch (const std::exception&) {
        PrintError("exec", "--seed needs a number from 0 to 4294967295");
        return 2;
      }
      ++i;
    } else {
      fixed.push_back(args[i]);
    }
  }
  if (fixed.size() != 2) {
    PrintUsage("exec");
    return 2;
  }
  std::string text;
  if (int rc = PrepareScript("exec", fixed, 2, g, text)) return rc;

  ViewScreen screen(g);
  g.SeedRandom(seed);
  // Nobody waits between the commands of a batch run: the clock stands still, which keeps the
  // output reproducible.
  g.Clock = [] { return uint32_t{0}; };
  g.AddItem = [](const std::string&) {};
  const Game before = g;
  // The trace comes before the JSON, line by line as the run goes.
  RunTrace tracer(fixed[1], [](const std::string& line) { PrintLine(line); });
  if (trace) g.Observer = &tracer;

  // The (absent) game screen finishes whatever it is asked at once, and RUNSCRIPT is its
  // business: the script goes on with the next line. The tileset may have changed in the last
  // call (LOADMAP, LOADTILES) without a word to the screen; it looks again before the script
  // goes on.
  ScriptRun run(g);
  run.FollowCalls = false;
  run.BeforeCall = [&] { screen.FitColumns(g.TileWidth); };
  run.Start(fixed[1], text);
  for (ScriptRun::Status s = run.Step(); run.Active(); s = run.Step())
    if (s == ScriptRun::Status::Waiting) run.Resume();
  const int code = run.Code();

  Json j;
  j.BeginObject();
  j.Key("Code").Value(code);
  WriteWorldJson(j, before, g);
  j.Key("Calls").BeginArray();
  for (const ScreenCall& c : screen.Calls) {
    j.Break().BeginObject();
    j.Key("Name").Value(c.Name);
    j.Key("Args").BeginArray();
    for (const std::string& a : c.Args) j.Value(a);
    j.EndArray();
    j.EndObject();
  }
  j.EndArray();
  j.EndObject();
  // The writer's text is UTF-8 already.
  const std::string out = j.Text() + "\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
  return code == 0 ? 0 : 1;
}
