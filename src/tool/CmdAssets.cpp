// check, dump and resave: the game's asset files through the editor's own loaders and savers.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/AssetFiles.h"
#include "gamedata/Encoding.h"
#include "gamedata/FolderCache.h"
#include "gamedata/GameFolder.h"
#include "gamedata/ScriptLibrary.h"
#include "gamedata/TerrainFile.h"
#include "gamedata/Text.h"
#include "tool/Commands.h"
#include "tool/ToolOutput.h"

namespace {

enum class Kind { Tileset, Map, DoodadSet, EventMap, Characters, Items, Script, None };

const char* KindWord(Kind k) {
  switch (k) {
    case Kind::Tileset: return "tileset";
    case Kind::Map: return "map";
    case Kind::DoodadSet: return "doodadset";
    case Kind::EventMap: return "eventmap";
    case Kind::Characters: return "characters";
    case Kind::Items: return "items";
    case Kind::Script: return "script";
    default: return "?";
  }
}

// The kind of an asset by its name: the two fixed files, else the ending as the file lists
// sort them.
Kind KindOfName(std::string_view name) {
  std::string_view base = name;
  size_t sep = base.find_last_of("\\/");
  if (sep != std::string_view::npos) base = base.substr(sep + 1);
  if (EqualsNoCase(name, CharactersFileName)) return Kind::Characters;
  if (EqualsNoCase(name, ItemsFileName)) return Kind::Items;
  switch (FileListKind(base)) {
    case 1: return Kind::Map;
    case 2: return Kind::Tileset;
    case 3: return Kind::DoodadSet;
    case 4: return Kind::Script;
    case 5: return Kind::EventMap;
    default: return Kind::None;
  }
}

std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

// What check says of a name that leads to no readable file.
std::string ProblemText(AssetProblem p) {
  switch (p) {
    case AssetProblem::None: return "";
    case AssetProblem::BadName:
    case AssetProblem::Outside: return "name outside the game folder";
    case AssetProblem::LinkLoop: return "link loop";
    case AssetProblem::NotFound: return "file not found";
    case AssetProblem::DanglingLink: return "dangling link (it leads to nothing)";
    case AssetProblem::DanglingOutside: return "dangling link outside the game folder";
    case AssetProblem::Folder: return "not a file: a folder";
    case AssetProblem::Fifo: return "not a file: a FIFO";
    case AssetProblem::Device: return "not a file: a device";
    case AssetProblem::Socket: return "not a file: a socket";
    case AssetProblem::Unreadable: break;
  }
  return "cannot read the file";
}

// Why a name cannot be read as a file of the game; "" when it can (bytes then hold it).
std::string ReadProblem(const GameData& g, std::string_view name, std::string& bytes) {
  return ProblemText(ReadAsset(g.GameRoot, name, bytes));
}

// A name another asset refers to (a bitmap, a script): "" when it names a file of the game.
std::string ReferenceProblem(const GameData& g, std::string_view name, const char* what) {
  const AssetProblem p = AssetFileProblem(g.GameRoot, name);
  if (p == AssetProblem::None) return "";
  if (p == AssetProblem::NotFound) return "missing " + std::string(what) + " " + Quoted(name);
  return std::string(what) + " " + Quoted(name) + ": " + ProblemText(p);
}

std::string BitmapProblem(const GameData& g, const std::string& bitmap, int entries) {
  if (TrimSpaces(bitmap).empty()) return entries > 0 ? "names no bitmap" : "";
  return ReferenceProblem(g, bitmap, "bitmap");
}

// Each Check* loads one asset into g as the editor does and returns why it fails, or "".
std::string CheckTileset(GameData& g, const std::string& name) {
  std::string bytes;
  if (std::string p = ReadProblem(g, name, bytes); !p.empty()) return p;
  DecodeReport r;
  if (!DecodeTileset(g, bytes, &r)) return r.error;
  if (!r.damage.empty()) return r.damage;
  // The map view (and render) draws nothing with such tiles.
  if (g.TileWidth <= 0 || g.TileHeight <= 0)
    return "tile size " + std::to_string(g.TileWidth) + "x" + std::to_string(g.TileHeight) +
           " cannot be drawn (width and height must be at least 1)";
  if (!LoadTileset(g, name)) return "does not load";
  if (std::string p = BitmapProblem(g, g.TilesetBitmap, g.TileCount()); !p.empty()) return p;
  std::string why;
  LoadTerrains(g, &why);
  return why.empty() ? "" : "terrain file " + Quoted(TerrainFileName(name)) + ": " + why;
}

std::string CheckDoodadSet(GameData& g, const std::string& name, Byte kind) {
  std::string bytes;
  if (std::string p = ReadProblem(g, name, bytes); !p.empty()) return p;
  DecodeReport r;
  if (!DecodeDoodadSet(g, bytes, kind, &r)) return r.error;
  if (!r.damage.empty()) return r.damage;
  if (!LoadDoodadSet(g, name, kind)) return "does not load";
  const std::string& bitmap = kind == MapDoodads ? g.DoodadBitmap
                              : kind == CharDoodadSet ? g.CharDoodadBitmap
                                                      : g.ItemDoodadBitmap;
  int count = kind == MapDoodads ? g.DoodadCount()
              : kind == CharDoodadSet ? g.CharDoodadCount()
                                      : g.ItemDoodadCount();
  return BitmapProblem(g, bitmap, count);
}

// An asset another names (a map's tileset, an event map's map): its problem, prefixed.
std::string Nested(const char* what, const std::string& name, const std::string& problem) {
  return problem.empty() ? "" : std::string(what) + " " + Quoted(name) + ": " + problem;
}

std::string CheckMap(GameData& g, const std::string& name) {
  std::string bytes;
  if (std::string p = ReadProblem(g, name, bytes); !p.empty()) return p;
  DecodeReport r;
  if (!DecodeMap(g, bytes, true, &r)) return r.error;
  if (!r.damage.empty()) return r.damage;
  std::string tileset = g.TilesetName, doodads = g.DoodadSetName;
  if (!TrimSpaces(tileset).empty())
    if (std::string p = Nested("tileset", tileset, CheckTileset(g, tileset)); !p.empty()) return p;
  if (!TrimSpaces(doodads).empty())
    if (std::string p = Nested("doodad set", doodads, CheckDoodadSet(g, doodads, MapDoodads));
        !p.empty())
      return p;
  if (!LoadMap(g, name, true)) return "does not load";
  return "";
}

std::string ScriptNameProblem(const GameData& g, const std::string& script, const std::string& where) {
  if (script.empty()) return "";
  std::string p = ReferenceProblem(g, script, "script");
  return p.empty() ? "" : where + ": " + p;
}

std::string CheckEventMap(GameData& g, const std::string& name) {
  std::string bytes;
  if (std::string p = ReadProblem(g, name, bytes); !p.empty()) return p;
  DecodeReport r;
  if (!DecodeEventMap(g, bytes, &r)) return r.error;
  if (!r.damage.empty()) return r.damage;
  if (r.width != 0 && r.height != 0)
    for (int y = 1; y <= r.height; ++y)
      for (int x = 1; x <= r.width; ++x) {
        const EventCell& c = g.EventCells(x, y);
        std::string where = "cell (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        for (const std::string* s : {&c.EnterScript, &c.LeaveScript, &c.UseScript, &c.PushScript})
          if (std::string p = ScriptNameProblem(g, *s, where); !p.empty()) return p;
      }
  std::string map = g.EventMapMapName;
  if (!TrimSpaces(map).empty())
    if (std::string p = Nested("map", map, CheckMap(g, map)); !p.empty()) return p;
  if (!LoadEventMap(g, name, true)) return "does not load";
  if (r.width != g.MapWidth || r.height != g.MapHeight)
    return "size " + std::to_string(r.width) + "x" + std::to_string(r.height) +
           " differs from its map's " + std::to_string(g.MapWidth) + "x" + std::to_string(g.MapHeight);
  return "";
}

std::string CheckCharacters(GameData& g) {
  // No file at all: no characters, which is fine. Whatever else has the name must load.
  if (AssetNameAbsent(g.GameRoot, CharactersFileName)) return LoadCharacters(g) ? "" : "does not load";
  std::string bytes;
  if (std::string p = ReadProblem(g, CharactersFileName, bytes); !p.empty()) return p;
  DecodeReport r;
  if (!DecodeCharacters(g, bytes, &r)) return r.error;
  if (!r.damage.empty()) return r.damage;
  std::string set = g.CharDoodadSetName;
  if (!set.empty())
    if (std::string p = Nested("doodad set", set, CheckDoodadSet(g, set, CharDoodadSet)); !p.empty())
      return p;
  if (!LoadCharacters(g)) return "does not load";
  return "";
}

std::string CheckItems(GameData& g) {
  if (AssetNameAbsent(g.GameRoot, ItemsFileName)) return LoadItems(g) ? "" : "does not load";
  std::string bytes;
  if (std::string p = ReadProblem(g, ItemsFileName, bytes); !p.empty()) return p;
  DecodeReport r;
  if (!DecodeItems(g, bytes, &r)) return r.error;
  if (!r.damage.empty()) return r.damage;
  for (int i = 1; i <= g.ItemCount(); ++i) {
    std::string where = "item " + std::to_string(i);
    if (std::string p = ScriptNameProblem(g, g.Items[i].Script, where); !p.empty()) return p;
    if (std::string p = ScriptNameProblem(g, g.Items[i].FightScript, where); !p.empty()) return p;
  }
  std::string set = g.ItemDoodadSetName;
  if (!set.empty())
    if (std::string p = Nested("doodad set", set, CheckDoodadSet(g, set, ItemDoodadSet)); !p.empty())
      return p;
  if (!LoadItems(g)) return "does not load";
  return "";
}

// A script that reads but will fail to run as its author expects: "" when there is none.
std::string ScriptWarning(const std::string& text) {
  size_t bare = 0;
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) ++bare;
  if (bare == 0) return "";
  return std::to_string(bare) + (bare == 1 ? " line ends" : " lines end") +
         " in LF alone; scripts are read by CR LF line ends only, so this one fails with "
         "\"BEGIN Befehl fehlt\" or runs its lines together";
}

// A fresh game state on the same folder for each asset, so that one asset's load cannot hide
// another's failure.
GameData Fresh(const GameData& game) {
  GameData g;
  g.GameRoot = game.GameRoot;
  g.GamePath = game.GamePath;
  g.GameName = game.GameName;
  return g;
}

// What check reports as the error of one asset, "" when it passes; on a fresh state of its own.
std::string CheckProblem(const GameData& game, Kind kind, const std::string& name) {
  GameData g = Fresh(game);
  std::string bytes;
  switch (kind) {
    case Kind::Tileset: return CheckTileset(g, name);
    case Kind::Map: return CheckMap(g, name);
    case Kind::DoodadSet: return CheckDoodadSet(g, name, MapDoodads);
    case Kind::EventMap: return CheckEventMap(g, name);
    case Kind::Characters: return CheckCharacters(g);
    case Kind::Items: return CheckItems(g);
    case Kind::Script: return ReadProblem(g, name, bytes);
    case Kind::None: break;
  }
  return "not an asset";
}

bool Report(Kind kind, const std::string& name, const std::string& problem) {
  if (problem.empty()) {
    PrintLine(std::string("ok ") + KindWord(kind) + " " + name);
    return true;
  }
  PrintLine(std::string("error ") + KindWord(kind) + " " + name + ": " + problem);
  return false;
}

// --- dump -------------------------------------------------------------------------------------

void DumpTiles(Json& j, const OneBasedList<Tile>& tiles) {
  j.BeginArray();
  for (int i = 1; i <= tiles.Count(); ++i) {
    const Tile& t = tiles[i];
    j.Break().BeginObject().Key("X").Value(t.X).Key("Y").Value(t.Y).Key("Anim").Value(t.Anim).EndObject();
  }
  j.EndArray();
}

void DumpDoodads(Json& j, const OneBasedList<Doodad>& doodads) {
  j.BeginArray();
  for (int i = 1; i <= doodads.Count(); ++i) {
    const Doodad& d = doodads[i];
    j.Break().BeginObject();
    j.Key("X").Value(d.X).Key("Y").Value(d.Y).Key("MaskX").Value(d.MaskX).Key("MaskY").Value(d.MaskY);
    j.Key("Width").Value(d.Width).Key("Height").Value(d.Height).Key("Anim").Value(d.Anim);
    j.EndObject();
  }
  j.EndArray();
}

// Decodes one asset's own file into g (names it refers to are not loaded). Returns "" or why
// it cannot be read; report receives what the decoder found.
std::string LoadOne(GameData& g, Kind kind, const std::string& name, DecodeReport& r) {
  std::string bytes;
  if (std::string p = ReadProblem(g, name, bytes); !p.empty()) return p;
  bool ok = true;
  switch (kind) {
    case Kind::Tileset:
      ok = DecodeTileset(g, bytes, &r);
      if (ok) g.TilesetName = name;
      break;
    case Kind::Map:
      ok = DecodeMap(g, bytes, true, &r);
      if (ok) g.MapName = name;
      break;
    case Kind::DoodadSet:
      ok = DecodeDoodadSet(g, bytes, MapDoodads, &r);
      if (ok) g.DoodadSetName = name;
      break;
    case Kind::EventMap:
      ok = DecodeEventMap(g, bytes, &r);
      if (ok) {
        g.EventMapName = name;
        // The saver writes the size of the loaded map; here that is the file's own size.
        g.MapWidth = static_cast<Integer>(r.width);
        g.MapHeight = static_cast<Integer>(r.height);
      }
      break;
    case Kind::Characters: ok = DecodeCharacters(g, bytes, &r); break;
    case Kind::Items: ok = DecodeItems(g, bytes, &r); break;
    case Kind::Script: {
      ScriptFile s;
      s.Name = name;
      s.Text = std::move(bytes);
      g.Scripts.Clear();
      g.Scripts.Add(std::move(s));
      break;
    }
    case Kind::None: ok = false; break;
  }
  if (!ok) return r.error;
  // A damaged file decodes to what could be read of it; printing that as the file's content
  // would hide the damage.
  return r.damage;
}

// A map's row of cells as JSON elements, made by hand: a large map has millions of cells, and
// their two keys are the same in each.
void DumpMapRow(Json& j, const GameData& g, int y, std::string& buffer) {
  static constexpr std::string_view kTile = "{\"Tile\": ", kDoodad = ", \"Doodad\": ";
  // Each cell at most: the two keys, two numbers of up to six characters, "}" and ", ".
  buffer.resize(static_cast<size_t>(g.MapWidth) * (kTile.size() + kDoodad.size() + 2 * 6 + 3));
  char* o = buffer.data();
  for (int x = 1; x <= g.MapWidth; ++x) {
    const MapCell& c = g.MapCells(x, y);
    if (x > 1) {
      *o++ = ',';
      *o++ = ' ';
    }
    o = std::copy(kTile.begin(), kTile.end(), o);
    o = std::to_chars(o, o + 6, c.Tile).ptr;
    o = std::copy(kDoodad.begin(), kDoodad.end(), o);
    o = std::to_chars(o, o + 6, c.Doodad).ptr;
    *o++ = '}';
  }
  j.Raw(std::string_view(buffer.data(), static_cast<size_t>(o - buffer.data())));
}

void Dump(Json& j, const GameData& g, Kind kind, const DecodeReport& r) {
  j.BeginObject();
  switch (kind) {
    case Kind::Tileset:
      j.Break().Key("TilesetName").Value(g.TilesetName);
      j.Break().Key("TilesetBitmap").Value(g.TilesetBitmap);
      j.Break().Key("TileWidth").Value(g.TileWidth);
      j.Break().Key("TileHeight").Value(g.TileHeight);
      j.Break().Key("TileCount").Value(g.TileCount());
      j.Break().Key("Tiles");
      DumpTiles(j, g.Tiles);
      break;
    case Kind::Map: {
      j.Break().Key("MapName").Value(g.MapName);
      j.Break().Key("TilesetName").Value(g.TilesetName);
      j.Break().Key("DoodadSetName").Value(g.DoodadSetName);
      j.Break().Key("MapWidth").Value(g.MapWidth);
      j.Break().Key("MapHeight").Value(g.MapHeight);
      j.Break().Key("MapCells").BeginArray();
      bool cells = g.MapWidth > 0 && g.MapHeight > 0;
      std::string row;
      for (int y = 1; cells && y <= g.MapHeight; ++y) {
        j.Break().BeginArray();
        DumpMapRow(j, g, y, row);
        j.EndArray();
      }
      j.EndArray();
      break;
    }
    case Kind::DoodadSet:
      j.Break().Key("DoodadSetName").Value(g.DoodadSetName);
      j.Break().Key("DoodadBitmap").Value(g.DoodadBitmap);
      j.Break().Key("DoodadCount").Value(g.DoodadCount());
      j.Break().Key("Doodads");
      DumpDoodads(j, g.Doodads);
      break;
    case Kind::EventMap: {
      j.Break().Key("EventMapName").Value(g.EventMapName);
      j.Break().Key("EventMapMapName").Value(g.EventMapMapName);
      j.Break().Key("MapWidth").Value(r.width);
      j.Break().Key("MapHeight").Value(r.height);
      j.Break().Key("EventCells").BeginArray();
      bool cells = r.width != 0 && r.height != 0;
      for (int y = 1; cells && y <= r.height; ++y) {
        j.Break().BeginArray();
        for (int x = 1; x <= r.width; ++x) {
          const EventCell& c = g.EventCells(x, y);
          j.Break().BeginObject();
          j.Key("EnterScript").Value(c.EnterScript).Key("LeaveScript").Value(c.LeaveScript);
          j.Key("PushScript").Value(c.PushScript).Key("UseScript").Value(c.UseScript);
          j.Key("Box").Bool(c.Box).Key("Walkable").Bool(c.Walkable);
          j.EndObject();
        }
        j.EndArray();
      }
      j.EndArray();
      break;
    }
    case Kind::Characters:
      j.Break().Key("CharDoodadSetName").Value(g.CharDoodadSetName);
      j.Break().Key("CharacterCount").Value(g.CharacterCount());
      j.Break().Key("Characters").BeginArray();
      for (int i = 1; i <= g.CharacterCount(); ++i) {
        j.Break();
        WriteCharacterJson(j, g.Characters[i], false);
      }
      j.EndArray();
      break;
    case Kind::Items:
      j.Break().Key("ItemDoodadSetName").Value(g.ItemDoodadSetName);
      j.Break().Key("ItemCount").Value(g.ItemCount());
      j.Break().Key("Items").BeginArray();
      for (int i = 1; i <= g.ItemCount(); ++i) {
        j.Break();
        WriteItemJson(j, g.Items[i]);
      }
      j.EndArray();
      break;
    case Kind::Script:
      j.Break().Key("Name").Value(g.Scripts[1].Name);
      j.Break().Key("Text").Value(g.Scripts[1].Text);
      break;
    case Kind::None: break;
  }
  j.Break().EndObject();
}

// The GAME and NAME arguments of dump and resave.
bool GameAndAsset(const char* cmd, const Args& args, GameData& g, Kind& kind, std::string& name) {
  if (args.size() != 2) {
    PrintUsage(cmd);
    return false;
  }
  if (!OpenGameArgument(cmd, args[0], g)) return false;
  name = FsNameToText(args[1]);  // the command line is UTF-8, asset names Windows-1252
  kind = KindOfName(name);
  if (kind == Kind::None) {
    PrintError(cmd, "'" + name +
                        "' is no asset (.tle, .map, .doo, .evn, .skr, chars.dat or items.dat)");
    return false;
  }
  return true;
}

}  // namespace

int CmdCheck(const Args& args) {
  if (args.size() != 1) {
    PrintUsage("check");
    return 2;
  }
  GameData game;
  if (!OpenGameArgument("check", args[0], game)) return 2;
  // One pass over the game: each walk to an asset starts from the folders the one before
  // reached, so a deep tree costs what its names are long.
  FolderCache folders(game.GameRoot);
  std::vector<ListedName> others;
  FillFileLists(game, ".", &others);

  bool allOk = true;
  // A save replaces a file by a new one under its name, so the file's other names keep the old
  // content: the author should know before the first save.
  auto warnLinks = [&](Kind kind, const std::string& name) {
    if (int n = AssetLinkCount(game.GameRoot, name); n > 1)
      PrintLine(std::string("warning ") + KindWord(kind) + " " + name + ": the file has " + std::to_string(n) +
                " names (hard links); a save gives this name a file of its own and the other names keep the old content");
  };
  // Names that end like an asset but are no regular file, reported with their kind's files.
  auto odd = [&](int listKind, Kind kind) {
    for (const ListedName& o : others)
      if (o.kind == listKind) allOk &= Report(kind, o.name, ProblemText(AssetFileProblem(game.GameRoot, o.name)));
  };
  auto each = [&](Kind kind, int listKind, const OneBasedList<std::string>& list) {
    for (int i = 1; i <= list.Count(); ++i) {
      allOk &= Report(kind, list[i], CheckProblem(game, kind, list[i]));
      warnLinks(kind, list[i]);
    }
    odd(listKind, kind);
  };
  each(Kind::Tileset, 2, game.TilesetList);
  each(Kind::Map, 1, game.MapList);
  each(Kind::DoodadSet, 3, game.DoodadSetList);
  each(Kind::EventMap, 5, game.EventMapList);
  allOk &= Report(Kind::Characters, CharactersFileName, CheckProblem(game, Kind::Characters, CharactersFileName));
  warnLinks(Kind::Characters, CharactersFileName);
  allOk &= Report(Kind::Items, ItemsFileName, CheckProblem(game, Kind::Items, ItemsFileName));
  warnLinks(Kind::Items, ItemsFileName);
  // The scripts as the library loads them; then each listed script file on its own.
  GameData lib = Fresh(game);
  if (!LoadScripts(lib)) {
    PrintLine("error script .: the script library does not load completely");
    allOk = false;
  }
  for (int i = 1; i <= game.ScriptList.Count(); ++i) {
    const std::string& name = game.ScriptList[i];
    std::string text;
    const std::string problem = ReadProblem(game, name, text);
    allOk &= Report(Kind::Script, name, problem);
    if (problem.empty())
      if (std::string w = ScriptWarning(text); !w.empty()) PrintLine("warning script " + name + ": " + w);
    warnLinks(Kind::Script, name);
  }
  odd(4, Kind::Script);
  return allOk ? 0 : 1;
}

int CmdDump(const Args& args) {
  GameData g;
  Kind kind;
  std::string name;
  if (!GameAndAsset("dump", args, g, kind, name)) return 2;
  DecodeReport r;
  if (std::string p = LoadOne(g, kind, name, r); !p.empty()) {
    PrintError("dump", name + ": " + p);
    return 1;
  }
  // Streamed: a large map's JSON is many times the size of its file.
  Json j(stdout);
  Dump(j, g, kind, r);
  if (!j.Flush() || std::fputc('\n', stdout) == EOF || std::fflush(stdout) != 0) {
    PrintError("dump", name + ": the output could not be written");
    return 1;
  }
  return 0;
}

int CmdResave(const Args& args) {
  GameData g;
  Kind kind;
  std::string name;
  if (!GameAndAsset("resave", args, g, kind, name)) return 2;
  // Writing back what check calls damaged would make the damage permanent (a cut file comes
  // back padded with zeros), so resave takes only what passes.
  if (std::string p = CheckProblem(g, kind, name); !p.empty()) {
    PrintError("resave", name + ": " + p);
    return 1;
  }
  DecodeReport r;
  if (std::string p = LoadOne(g, kind, name, r); !p.empty()) {
    PrintError("resave", name + ": " + p);
    return 1;
  }
  bool saved = false;
  switch (kind) {
    case Kind::Tileset: saved = SaveTileset(g); break;
    case Kind::Map: saved = SaveMap(g); break;
    case Kind::DoodadSet: saved = SaveDoodadSet(g); break;
    case Kind::EventMap: saved = SaveEventMap(g); break;
    case Kind::Characters: saved = SaveCharacters(g); break;
    case Kind::Items: saved = SaveItems(g); break;
    case Kind::Script: saved = SaveScript(g, 1); break;
    case Kind::None: break;
  }
  if (!saved) {
    PrintError("resave", name + ": the file could not be written" +
                             (g.SaveError.empty() ? std::string() : ": " + g.SaveError));
    return 1;
  }
  PrintLine(std::string("saved ") + KindWord(kind) + " " + name);
  return 0;
}
