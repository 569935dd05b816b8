// The game data model: the loaded assets, the game-wide lists and the file lists.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "gamedata/TerrainSet.h"

// Scalar widths of the file formats and the script engine.
using Integer = int16_t;
using Long = int32_t;
using Byte = uint8_t;
using Single = float;

struct Tile {
  Integer X = 0, Y = 0, Anim = 0;
  bool operator==(const Tile&) const = default;
};

struct Doodad {
  Integer X = 0, Y = 0, MaskX = 0, MaskY = 0, Width = 0, Height = 0, Anim = 0;
  bool operator==(const Doodad&) const = default;
};

struct MapCell {
  Integer Tile = 0;
  Integer Doodad = 0;
  bool operator==(const MapCell&) const = default;
};

struct EventCell {
  std::string EnterScript, LeaveScript, PushScript, UseScript;
  bool Box = false;
  bool Walkable = false;
  bool operator==(const EventCell&) const = default;
};

struct Character {
  std::string Name;
  Integer MaxHP = 0, HP = 0, MaxMP = 0, MP = 0;
  Integer Str = 0, Con = 0, Ini = 0, Wis = 0, Dex = 0, EP = 0;
  Integer StdWep = 0, StdArm = 0;
  Integer DooLeft = 0, DooUp = 0, DooRight = 0, DooDown = 0;
  Integer DooLeftAni = 0, DooUpAni = 0, DooRightAni = 0, DooDownAni = 0;
  Integer Wep = 0, Arm = 0;  // equipped now; never stored in chars.dat
  bool operator==(const Character&) const = default;
};

struct Item {
  std::string Name;
  Byte ItemType = 0;  // 0 thing, 1 weapon, 2 spell, 3 armour
  bool Visible = false;
  std::string Script;
  std::string FightScript;
  Integer Doodad = 0;
  Integer Number = 0;
  Integer Value = 0;
  bool operator==(const Item&) const = default;
};

struct ScriptFile {
  std::string Text;
  std::string Name;
  bool operator==(const ScriptFile&) const = default;
};

// A 1-based list: element 0 is the "one element that is not valid" of an empty list,
// entries 1..Count() are the valid ones.
template <typename T>
struct OneBasedList {
  std::vector<T> v = std::vector<T>(1);
  int Count() const { return static_cast<int>(v.size()) - 1; }
  T& operator[](int i) { return v[static_cast<size_t>(i)]; }
  const T& operator[](int i) const { return v[static_cast<size_t>(i)]; }
  bool Valid(int i) const { return i >= 1 && i <= Count(); }
  void Clear() { v.assign(1, T{}); }
  void Add(const T& x) { v.push_back(x); }
  void Add(T&& x) { v.push_back(std::move(x)); }
  void Resize(int count) { v.resize(static_cast<size_t>(count < 0 ? 0 : count) + 1); }
  bool operator==(const OneBasedList&) const = default;
};

// A grid indexed (x, y), x = 1..Width, y = 1..Height. An empty grid still holds one cell.
template <typename T>
struct Grid {
  int W = 1, H = 1;
  std::vector<T> cells = std::vector<T>(1);
  // Counts how often the grid was made anew (Reset, an assignment, Renew): a stroke begun in one
  // generation writes nothing into the next, whatever the cells' storage did.
  uint64_t generation = 0;

  Grid() = default;
  Grid(const Grid&) = default;
  Grid(Grid&&) noexcept = default;
  Grid& operator=(const Grid& o) {
    W = o.W;
    H = o.H;
    cells = o.cells;
    ++generation;
    return *this;
  }
  Grid& operator=(Grid&& o) noexcept {
    W = o.W;
    H = o.H;
    cells = std::move(o.cells);
    ++generation;
    return *this;
  }
  void Reset(int w, int h) {
    W = w < 1 ? 1 : w;
    H = h < 1 ? 1 : h;
    cells.assign(static_cast<size_t>(W) * static_cast<size_t>(H), T{});
    ++generation;
  }
  // The cells were replaced in place (another asset read into them).
  void Renew() { ++generation; }
  // Trades the cells for a block of the same size (a fill and its undo).
  void SwapCells(std::vector<T>& other) {
    cells.swap(other);
    ++generation;
  }
  bool Inside(int x, int y) const { return x >= 1 && y >= 1 && x <= W && y <= H; }
  T& At(int x, int y) { return cells[static_cast<size_t>(y - 1) * W + (x - 1)]; }
  const T& At(int x, int y) const { return cells[static_cast<size_t>(y - 1) * W + (x - 1)]; }
  T& operator()(int x, int y) { return At(x, y); }
  const T& operator()(int x, int y) const { return At(x, y); }
  // The cells and the size; not how often the grid was made.
  bool operator==(const Grid& o) const { return W == o.W && H == o.H && cells == o.cells; }
};

// Which of the three doodad sets a .doo file is loaded into.
enum DoodadSetKind : Byte { MapDoodads = 0, CharDoodadSet = 1, ItemDoodadSet = 2 };

struct GameData {
  // Where the open game lives. Every asset name resolves below this folder (see GameFolder.h);
  // the process's current directory is never changed.
  std::filesystem::path GameRoot;
  // The program's own folder; FindGames looks for "games" inside it.
  std::filesystem::path ProgramDir;
  // The folder whose games FindGames lists instead, when set (the user's own games folder of an
  // installed program, see GamesHome.h).
  std::filesystem::path GamesDir;

  // Tileset
  std::string TilesetName, TilesetBitmap;
  Integer TileWidth = 0, TileHeight = 0;
  OneBasedList<Tile> Tiles, TileFrames;
  int TileCount() const { return Tiles.Count(); }
  // The tileset's terrains, from the file beside it (TerrainFile.h); loaded and saved with it.
  TerrainSet TilesetTerrains;

  // Map
  std::string MapName;
  Integer MapWidth = 0, MapHeight = 0;
  Grid<MapCell> MapCells;

  // The map's doodad set
  std::string DoodadSetName, DoodadBitmap;
  OneBasedList<Doodad> Doodads, DoodadFrames;
  int DoodadCount() const { return Doodads.Count(); }

  // Event map
  std::string EventMapName, EventMapMapName;
  Grid<EventCell> EventCells;

  // Characters and their doodad set
  OneBasedList<Character> Characters;
  int CharacterCount() const { return Characters.Count(); }
  std::string CharDoodadSetName, CharDoodadBitmap;
  OneBasedList<Doodad> CharDoodads, CharDoodadFrames;
  int CharDoodadCount() const { return CharDoodads.Count(); }

  // Items and their doodad set
  OneBasedList<Item> Items;
  int ItemCount() const { return Items.Count(); }
  std::string ItemDoodadSetName, ItemDoodadBitmap;
  OneBasedList<Doodad> ItemDoodads, ItemDoodadFrames;
  int ItemDoodadCount() const { return ItemDoodads.Count(); }

  // Script library
  OneBasedList<ScriptFile> Scripts;
  int ScriptCount() const { return Scripts.Count(); }

  // Games found at start-up and the open game
  OneBasedList<std::string> Games;
  int GameCount() const { return Games.Count(); }
  std::string GameName, GamePath;

  // The game's files by kind (names relative to the game folder, as the folder listing spells them)
  OneBasedList<std::string> BitmapList, MapList, TilesetList, DoodadSetList, ScriptList, EventMapList;

  Single CoordScale = 1;

  // Why the last save failed, in the system's words where it has them ("Permission denied");
  // empty after a save that succeeded.
  std::string SaveError;
};

// Empties the asset part of the game data as ResetGameData does (the runtime lists are emptied
// by the script engine's ResetGameData, which calls this).
void ResetAssetData(GameData& g);
