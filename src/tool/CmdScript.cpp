// test-script and exec: the script editor's test run, and an executing run with recorded screen
// operations, on a game folder.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <sstream>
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

namespace {

// Opens GAME, loads its items and characters as entering script mode does, and reads the
// script NAME (an asset name, or "-" for standard input). Returns 0 or the exit code 2.
int PrepareScript(const char* command, const Args& args, size_t fixedArgs, Game& g,
                  std::string& text) {
  if (args.size() < fixedArgs) {
    PrintError(command, "usage: " + std::string(command) + " GAME NAME|-");
    return 2;
  }
  if (!OpenGameArgument(command, args[0], g)) return 2;
  if (!LoadItems(g)) PrintError(command, "Fehler beim laden der Itemdatei");
  if (!LoadCharacters(g)) PrintError(command, "Fehler beim laden der Charakterdatei");
  if (args[1] == "-") {
    std::ostringstream in;
    in << std::cin.rdbuf();
    text = in.str();
    return 0;
  }
  // A missing or unreadable asset is what the command failed at, as in every other command.
  if (!ReadAssetFile(g.GameRoot, args[1], text)) {
    PrintError(command, "cannot read the script " + FsNameToText(args[1]));
    return 1;
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// JSON of the world after an executing run

void WriteValue(Json& j, const ScriptValue& v) {
  switch (v.type) {
    case ScriptValue::Type::Number: j.Number(v.num); break;
    case ScriptValue::Type::Text: j.Value(v.text); break;
    default: j.Null(); break;
  }
}

void WriteCharacter(Json& j, const Character& c) { WriteCharacterJson(j, c, true); }

void WriteMove(Json& j, const MoveOrder& m) {
  j.BeginObject();
  j.Key("Active").Bool(m.Active);
  j.Key("Direction").Value(m.Direction);
  j.Key("Speed").Number(m.Speed);
  j.Key("Distance").Value(m.Distance);
  j.Key("Remaining").Value(m.Remaining);
  j.Key("Action").Value(m.Action);
  j.EndObject();
}

void WriteNpc(Json& j, const Npc& n) {
  j.BeginObject();
  j.Key("X").Number(n.X).Key("Y").Number(n.Y);
  j.Key("Extra1").Value(n.Extra1).Key("Extra2").Value(n.Extra2);
  j.Key("Direction").Value(n.Direction);
  j.Key("CharNo").Value(n.CharNo);
  j.Key("Script").Value(n.Script);
  j.Key("Speed").Value(n.Speed);
  j.Key("DueTime").Value(n.DueTime);
  j.Key("Extra3").Value(n.Extra3).Key("Extra4").Value(n.Extra4);
  j.Key("Move");
  WriteMove(j, n.Move);
  j.EndObject();
}

template <typename T, typename F>
void WriteList(Json& j, const char* key, const List1<T>& list, F write) {
  j.Key(key).BeginArray();
  for (int i = 1; i <= list.Count(); ++i) {
    j.Break();
    write(j, list[i]);
  }
  j.EndArray();
}

// The map cells that differ from the map before the run; every cell when the run loaded
// another map.
void WriteMapCells(Json& j, const Game& before, const Game& g) {
  const bool sameMap = before.MapName == g.MapName && before.MapWidth == g.MapWidth &&
                       before.MapHeight == g.MapHeight &&
                       before.MapCells.W == g.MapCells.W && before.MapCells.H == g.MapCells.H;
  j.Key("MapCells").BeginArray();
  for (int y = 1; y <= g.MapHeight; ++y) {
    for (int x = 1; x <= g.MapWidth; ++x) {
      if (!g.MapCells.Inside(x, y)) continue;
      const MapCell& c = g.MapCells(x, y);
      if (sameMap && before.MapCells(x, y) == c) continue;
      j.Break().BeginObject();
      j.Key("X").Value(x).Key("Y").Value(y);
      j.Key("Tile").Value(c.Tile).Key("Doodad").Value(c.Doodad);
      j.EndObject();
    }
  }
  j.EndArray();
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
    PrintError("test-script", "usage: test-script GAME NAME|- [--lines]");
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
    PrintError("exec", "usage: exec GAME NAME|- [--seed N] [--trace]");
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
  for (int slot = 1; slot <= 10; ++slot) {
    const char name[2] = {static_cast<char>('A' + slot - 1), 0};
    j.Key(name);
    WriteValue(j, g.ScriptVars[static_cast<size_t>(slot)].Value);
  }
  WriteList(j, "Party", g.Party, [](Json& o, const PartyMember& m) {
    o.BeginObject();
    o.Key("Name").Value(m.Name).Key("State").Value(m.State);
    o.Key("Char");
    WriteCharacter(o, m.Char);
    o.Key("FighterSlot").Value(m.FighterSlot).Key("Acted").Value(m.Acted);
    o.EndObject();
  });
  WriteList(j, "Enemies", g.Enemies, [](Json& o, const Enemy& e) {
    o.BeginObject();
    o.Key("State").Value(e.State);
    o.Key("Char");
    WriteCharacter(o, e.Char);
    o.Key("FighterSlot").Value(e.FighterSlot).Key("Acted").Value(e.Acted);
    o.EndObject();
  });
  WriteList(j, "Npcs", g.Npcs, WriteNpc);
  j.Key("PlayerX").Number(g.PlayerX).Key("PlayerY").Number(g.PlayerY);
  j.Key("PlayerDirection").Value(g.PlayerDirection);
  j.Key("FightMode").Bool(g.FightMode);
  j.Key("SavingAllowed").Bool(g.SavingAllowed);
  j.Key("EngineMode").Value(g.EngineMode);
  WriteList(j, "UserList", g.UserList, [](Json& o, const UserListEntry& e) {
    o.BeginObject();
    o.Key("Doodad").Value(e.Doodad).Key("Text").Value(e.Text).Key("Value").Value(e.Value);
    o.EndObject();
  });
  WriteList(j, "Characters", g.Characters, WriteCharacter);
  WriteList(j, "Items", g.Items, WriteItemJson);
  j.Key("MapName").Value(g.MapName);
  WriteMapCells(j, before, g);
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
