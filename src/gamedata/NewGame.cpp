// A new game made from the sample game's art.
#include "gamedata/NewGame.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <set>

#include "gamedata/AssetFiles.h"
#include "gamedata/BmpImage.h"
#include "gamedata/Encoding.h"
#include "gamedata/FileBatch.h"
#include "gamedata/GameFolder.h"
#include "gamedata/GamesHome.h"
#include "gamedata/TerrainFile.h"
#include "gamedata/Text.h"
#include "gamedata/WindowsDevice.h"

namespace fs = std::filesystem;

namespace {

// The names inside the sample game the art comes from.
constexpr const char* kSampleTileset = "tiles\\landschaft.tle";
constexpr const char* kSampleMapDoodads = "doodads\\dorf.doo";
constexpr int kSampleHero = 1;
constexpr const char* kSampleItem = "Heiltrank";
// The sample's map set begins with two firs, two bushes and a rock.
constexpr int kSampleNatureDoodads = 5;

// The names inside the new game.
constexpr const char* kTileset = "tiles\\landschaft.tle";
constexpr const char* kTileBitmap = "bilder\\landschaft.bmp";
constexpr const char* kMap = "karten\\start.map";
constexpr const char* kEvents = "karten\\start.evn";
constexpr const char* kMapDoodads = "doodads\\natur.doo";
constexpr const char* kMapBitmap = "bilder\\natur.bmp";
constexpr const char* kFigures = "doodads\\figuren.doo";
constexpr const char* kFigureBitmap = "bilder\\figuren.bmp";
constexpr const char* kItemIcons = "doodads\\gegenstaende.doo";
constexpr const char* kItemBitmap = "bilder\\gegenstaende.bmp";
constexpr const char* kItemScript = "skripte\\heiltrank.skr";
// LayOutMap puts its pond and plants on fixed cells, the farthest at column 18 and row 14, so a
// map smaller than that needs new places for them.
constexpr int kMapWidth = 20, kMapHeight = 15;
constexpr int kStartX = 4, kStartY = 8;  // on the path

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Entry numbers with the frames their animations run through, in their order.
template <typename T>
std::vector<int> WithFrames(const OneBasedList<T>& list, const std::set<int>& picks) {
  std::set<int> all;
  // Follows each pick along Anim until a number is not valid in the list or already in the set. A
  // ring of frames therefore ends too: with 3 leading to 5 and 5 back to 3, the pick 3 gives 3 and
  // 5.
  for (int n : picks)
    for (int k = n; list.Valid(k) && all.insert(k).second;) k = list[k].Anim;
  return {all.begin(), all.end()};
}

std::map<int, int> Numbering(const std::vector<int>& olds) {
  std::map<int, int> to;
  // The new number is the place in olds counted from 1, so {3, 5, 9} maps 3 to 1, 5 to 2 and 9 to
  // 3. CutDoodads and CutTiles must add their entries in this same order.
  for (size_t i = 0; i < olds.size(); ++i) to[olds[i]] = int(i) + 1;
  return to;
}

int NewNumber(const std::map<int, int>& to, int old) {
  auto it = to.find(old);
  // Numbering starts at 1, so 0 is free to mean that the old entry was not taken over.
  return it == to.end() ? 0 : it->second;
}

bool ReadBitmap(const fs::path& root, const std::string& name, BmpImage& image, std::string& error) {
  std::string bytes, why;
  if (!ReadAssetFile(root, name, bytes)) {
    // Asset names are Windows-1252 while the messages are UTF-8, so the name is converted before
    // it joins the text.
    error = "Das Bild " + Cp1252ToUtf8(Quoted(name)) + " des Beispielspiels kann nicht gelesen werden.";
    return false;
  }
  if (!DecodeBmp(bytes, image, why)) {
    error = "Das Bild " + Cp1252ToUtf8(Quoted(name)) + " des Beispielspiels: " + why;
    return false;
  }
  return true;
}

// The chosen doodads of a set (their frames too), each picture with its mask to its right,
// packed shelf by shelf into a new picture.
struct DoodadCut {
  OneBasedList<Doodad> doodads;
  BmpImage image;
  std::map<int, int> to;  // the old numbers' new ones
};

DoodadCut CutDoodads(const OneBasedList<Doodad>& set, const BmpImage& from, const std::set<int>& picks) {
  constexpr int kMostWidth = 256;
  DoodadCut cut;
  const std::vector<int> olds = WithFrames(set, picks);
  cut.to = Numbering(olds);
  int x = 0, y = 0, shelf = 0, width = 1;
  std::vector<std::pair<int, int>> at;
  for (int old : olds) {
    const Doodad& d = set[old];
    // A picture and its mask need twice the width. With doodads 64 wide the first two start at x 0
    // and 128 and fill the 256 exactly; the third opens a new shelf below the tallest of them. The
    // test for x > 0 lets a doodad wider than 128 have a shelf to itself, and the picture grows to
    // fit it.
    if (x > 0 && x + 2 * d.Width > kMostWidth) {
      x = 0;
      y += shelf;
      shelf = 0;
    }
    at.emplace_back(x, y);
    x += 2 * d.Width;
    width = std::max(width, x);
    shelf = std::max<int>(shelf, d.Height);
  }
  // The size is known only once every place is, hence the two passes. With nothing picked the
  // picture is still 1 by 1 rather than empty.
  cut.image = BmpImage(width, std::max(1, y + shelf));
  for (size_t i = 0; i < olds.size(); ++i) {
    const Doodad& d = set[olds[i]];
    const auto [px, py] = at[i];
    CopyPixels(from, d.X, d.Y, d.Width, d.Height, cut.image, px, py);
    CopyPixels(from, d.MaskX, d.MaskY, d.Width, d.Height, cut.image, px + d.Width, py);
    Doodad n = d;
    n.X = Integer(px);
    n.Y = Integer(py);
    n.MaskX = Integer(px + d.Width);
    n.MaskY = Integer(py);
    // WithFrames took the following frames along, so the chain survives under the new numbers.
    n.Anim = Integer(NewNumber(cut.to, d.Anim));
    cut.doodads.Add(n);
  }
  return cut;
}

// The tiles of the tileset's terrains (their frames too), eight to a row.
struct TileCut {
  OneBasedList<Tile> tiles;
  TerrainSet terrains;
  BmpImage image;
};

TileCut CutTiles(const GameData& s, const BmpImage& from) {
  constexpr int kColumns = 8;
  const TerrainSet& set = s.TilesetTerrains;
  std::set<int> picks;
  for (const auto& [n, t] : set.Tiles) picks.insert(n);
  // A terrain's own tile and the set's tile need not be among the tiles with corners, yet both are
  // renumbered below, so they have to be picked as well.
  for (const Terrain& t : set.Terrains) picks.insert(t.Tile);
  picks.insert(set.Tile);
  const std::vector<int> olds = WithFrames(s.Tiles, picks);
  const std::map<int, int> to = Numbering(olds);
  // The row count is rounded up: 17 tiles give (17 + 7) / 8 = 3 rows, the last holding one tile.
  const int tw = s.TileWidth, th = s.TileHeight, rows = (int(olds.size()) + kColumns - 1) / kColumns;
  TileCut cut;
  cut.image = BmpImage(kColumns * tw, std::max(1, rows) * th);
  for (size_t i = 0; i < olds.size(); ++i) {
    const Tile& t = s.Tiles[olds[i]];
    const int x = int(i % kColumns) * tw, y = int(i / kColumns) * th;
    CopyPixels(from, t.X, t.Y, tw, th, cut.image, x, y);
    cut.tiles.Add(Tile{Integer(x), Integer(y), Integer(NewNumber(to, t.Anim))});
  }
  cut.terrains.Name = set.Name;
  cut.terrains.Tile = NewNumber(to, set.Tile);
  // The terrains keep their order and so their numbers, which the tiles' corners refer to; only
  // the tile numbers inside them change.
  for (Terrain t : set.Terrains) {
    t.Tile = NewNumber(to, t.Tile);
    cut.terrains.Terrains.push_back(t);
  }
  for (const auto& [n, t] : set.Tiles) cut.terrains.Tiles[NewNumber(to, n)] = t;
  return cut;
}

// The tile whose corners are exactly these terrains; among several, one picked by their
// weights with a hash of the cell, so that the grass varies the same way every time.
int TileOfCorners(const TerrainSet& set, const std::array<uint8_t, 4>& corners, int x, int y) {
  double total = 0;
  for (const auto& [n, t] : set.Tiles)
    if (t.Corners == corners) total += t.Weight;
  // The unsigned arithmetic wraps around by design, and the result depends on nothing but the
  // cell.
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  // The low 16 bits become a fraction from 0 to below 1 of the total weight. With weights 3 and 1
  // a fraction of 0.8 gives 3.2: taking off 3 leaves 0.2, taking off 1 goes below zero, so the
  // second tile is chosen.
  double pick = double((h ^ (h >> 16)) & 0xFFFF) / 65536.0 * total;
  int last = 0;
  for (const auto& [n, t] : set.Tiles)
    if (t.Corners == corners) {
      last = n;
      pick -= t.Weight;
      if (pick < 0) return n;
    }
  // Reached with a match when the weights sum to zero or rounding leaves a rest; the last matching
  // tile then serves.
  if (last) return last;
  // No tile has these corners: the top left corner's terrain gives its own tile, or tile 1 is used
  // if that number is no terrain of the set.
  const int first = corners[0];
  return first >= 1 && first <= set.Count() ? set.Terrains[size_t(first - 1)].Tile : 1;
}

// The first map: grass, a path from west to east, a pond in the north-east, trees and bushes.
bool LayOutMap(GameData& n, std::string& error) {
  const TerrainSet& set = n.TilesetTerrains;
  // Find gives a terrain's number counted from 1, and 0 is taken as not found.
  const int grass = set.Find("Gras"), path = set.Find("Weg"), water = set.Find("Wasser");
  if (!grass || !path || !water) {
    error = "Dem Tileset des Beispielspiels fehlen die Geländearten \"Gras\", \"Weg\" und \"Wasser\".";
    return false;
  }
  const int W = kMapWidth, H = kMapHeight;
  // Terrains on the cells' corners: corner (i, j) is the top left one of cell (i + 1, j + 1).
  std::vector<uint8_t> corner(size_t((W + 1) * (H + 1)), uint8_t(grass));
  auto C = [&](int i, int j) -> uint8_t& { return corner[size_t(j * (W + 1) + i)]; };
  // Two rows of corners make one full row of path: cells in row kStartY have path on all four
  // corners, those above and below only along one edge. The hero's start cell lies in that row.
  for (int i = 0; i <= W; ++i) C(i, kStartY - 1) = C(i, kStartY) = uint8_t(path);
  // Corners 13 to 17 by 2 to 5 give full water on cells 14 to 17 by 3 to 5, with a ring of shore
  // cells around them. The ring ends at row 6 and the path's upper edge is row 7, so no cell mixes
  // water and path.
  for (int j = 2; j <= 5; ++j)
    for (int i = 13; i <= 17; ++i) C(i, j) = uint8_t(water);
  n.MapWidth = Integer(W);
  n.MapHeight = Integer(H);
  n.MapCells.Reset(W, H);
  n.EventCells.Reset(W, H);
  for (int y = 1; y <= H; ++y)
    for (int x = 1; x <= W; ++x) {
      // Clockwise from the top left, the order in which TileOfCorners compares them and takes the
      // first as its fallback.
      const std::array<uint8_t, 4> c{C(x - 1, y - 1), C(x, y - 1), C(x, y), C(x - 1, y)};
      n.MapCells(x, y).Tile = Integer(TileOfCorners(set, c, x, y));
      // A shore cell with one corner in the water is still mostly land.
      n.EventCells(x, y).Walkable = std::count(c.begin(), c.end(), uint8_t(water)) < 2;
    }
  // Trees and bushes on their bottom-left cell, which they block.
  const struct { int x, y, doodad; } kPlants[] = {{2, 4, 1}, {4, 3, 2}, {7, 5, 1}, {9, 3, 3}, {3, 13, 2},
                                                  {6, 12, 4}, {11, 13, 1}, {15, 12, 5}, {18, 14, 2}, {12, 4, 3}};
  // This must follow the loop above, which would set Walkable again. A plant whose number the set
  // does not reach is left out, and its cell stays as it was.
  for (const auto& p : kPlants)
    if (p.doodad <= n.DoodadCount()) {
      n.MapCells(p.x, p.y).Doodad = Integer(p.doodad);
      n.EventCells(p.x, p.y).Walkable = false;
    }
  return true;
}

// Text that Windows-1252 cannot spell is kept as its UTF-8 bytes.
std::string Script(std::string_view utf8) { return Utf8ToCp1252(utf8).value_or(std::string(utf8)); }

// The paths in the text repeat kMap, kEvents, kFigures and kItemIcons by hand and must change with
// them. Character 1 is the hero, the only one MakeNewGame adds. The name stands in a comment line,
// which it cannot break since NewGameNameProblem refuses control characters.
std::string Autoexec(std::string_view name) {
  std::string s =
      "BEGIN\r\n"
      "' " + std::string(name) + " \xE2\x80\x93 Startskript.\r\n"
      "' Es wird beim Spielstart ausgef\xC3\xBChrt: Karte und Ereignisse laden, die Bilder der\r\n"
      "' Figuren laden, den Helden erschaffen und aufstellen.\r\n"
      "LOADMAP \"karten\\start.map\"\\ALLES\r\n"
      "LOADEVENTS \"karten\\start.evn\"\r\n"
      "LOADDOODADS \"doodads\\figuren.doo\"\\CHARCTER\r\n"
      "LOADDOODADS \"doodads\\gegenstaende.doo\"\\ITEM\r\n"
      "SAVING ON\r\n"
      "ADDCHARACTER 1\r\n"
      "SETPOS " + std::to_string(kStartX) + "\\" + std::to_string(kStartY) + "\r\n"
      "SETDIRECTION [right]\r\n"
      "END\r\n";
  return Script(s);
}

std::string ItemScript() {
  // Item 1 is the potion, the only item of the new game. The literal is split before "ck" because
  // the c would otherwise be read as another digit of the hex escape.
  return Script(
      "BEGIN\r\n"
      "' Heiltrank: der gew\xC3\xA4hlte Charakter bekommt 20 bis 30 Lebenspunkte zur\xC3\xBC" "ck.\r\n"
      "IF [data item,1,NUMBER]\\>\\0\r\n"
      "  SELECTUSER\r\n"
      "  DAMAGE USER\\-30\\-20\\POPUP\r\n"
      "  CHANGE ITEM\\1\\NUMBER\\[data item,1,NUMBER]-1\r\n"
      "ELSE\r\n"
      "  MSG \"Du hast keinen Heiltrank mehr.\"\r\n"
      "ENDIF\r\n"
      "END\r\n");
}

}  // namespace

std::optional<fs::path> SampleGameFolder(const fs::path& programDir) {
  for (const fs::path& games : {InstalledGames(programDir), programDir / "games"}) {
    const fs::path sample = games / "zarvenia";
    // A folder counts as the sample only if it has its start script; otherwise the next place is
    // tried.
    if (AssetFileExists(sample, "autoexec.skr")) return sample;
  }
  return std::nullopt;
}

std::string NewGameNameProblem(std::string_view name) {
  // Has to come first, since front() and back() below need a name that is not empty. A name of
  // spaces alone ends here too.
  if (TrimmedSpaces(name).empty()) return "Bitte einen Namen f\xC3\xBCr das Spiel angeben.";
  if (name.front() == ' ' || name.back() == ' ')
    return "Der Name darf nicht mit einem Leerzeichen beginnen oder enden.";
  // This also refuses "." and "..", which would lead to place itself or its parent.
  if (name.back() == '.') return "Der Name darf nicht mit einem Punkt enden.";
  for (size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (c < 0x20 || c == 0x7F || (c == 0xC2 && i + 1 < name.size() && (unsigned char)name[i + 1] < 0xA0))
      return "Der Name darf keine Steuerzeichen enthalten.";
    if (std::string_view("<>:\"/\\|?*").find(char(c)) != std::string_view::npos)
      return std::string("Ein Ordnername darf das Zeichen \"") + char(c) + "\" nicht enthalten.";
  }
  const std::optional<std::string> spelled = Utf8ToCp1252(name);
  if (!spelled) return "Der Name enth\xC3\xA4lt ein Zeichen, das Windows-1252 nicht schreiben kann.";
  // The device test gets the Windows-1252 spelling, so it follows the conversion.
  if (IsWindowsDevice(*spelled)) return "\"" + std::string(name) + "\" ist unter Windows ein Ger\xC3\xA4tename.";
  // Counts UTF-8 bytes, so an umlaut takes two of the 200.
  if (name.size() > 200) return "Der Name ist zu lang.";
  return {};
}

std::string NewGamePlaceProblem(const fs::path& place, std::string_view name) {
  // The name is checked before it is joined to place, so that the folder below is a direct child
  // of place.
  if (std::string problem = NewGameNameProblem(name); !problem.empty()) return problem;
  const std::string shown = "\"" + std::string(place.string()) + "\"";
  std::error_code ec;
  if (!fs::is_directory(place, ec)) return "Den Ordner " + shown + " gibt es nicht.";
  if (!CanWriteFolder(place)) return "In den Ordner " + shown + " darf nicht geschrieben werden.";
  const fs::path folder = place / fs::path(std::string(name));
  // Links are not followed: one of this name counts as existing even if its target is gone, and is
  // refused below as not being a folder.
  const fs::file_status st = fs::symlink_status(folder, ec);
  if (!fs::exists(st)) return {};
  if (!fs::is_directory(st)) return "Dort liegt schon eine Datei namens \"" + std::string(name) + "\".";
  fs::directory_iterator it(folder, ec);
  // A folder that cannot be listed is treated like one that is not empty.
  if (ec || it != fs::directory_iterator())
    return "Den Ordner \"" + std::string(name) + "\" gibt es dort schon, und er ist nicht leer.";
  if (!CanWriteFolder(folder)) return "In den Ordner \"" + std::string(name) + "\" darf nicht geschrieben werden.";
  return {};
}

// Works in stages: check the place, load the sample into s, cut its art into n, encode all files
// in memory, then write them in one batch. Whatever fails before the batch leaves the disk
// untouched.
std::optional<fs::path> MakeNewGame(const fs::path& sample, const fs::path& place, std::string_view name,
                                    std::string& error) {
  error = NewGamePlaceProblem(place, name);
  if (!error.empty()) return std::nullopt;
  GameData s;
  s.GameRoot = sample;
  const std::string broken = "Das Beispielspiel in \"" + sample.string() + "\" ist unvollst\xC3\xA4ndig: ";
  if (!LoadTileset(s, kSampleTileset) || s.TilesetTerrains.Empty() || s.TileWidth <= 0 || s.TileHeight <= 0) {
    error = broken + "das Tileset fehlt.";
    return std::nullopt;
  }
  // The order matters: the hero and the name of his doodad set are looked up in s only after
  // LoadCharacters has succeeded.
  if (!LoadCharacters(s) || !s.Characters.Valid(kSampleHero) ||
      !LoadDoodadSet(s, s.CharDoodadSetName, CharDoodadSet)) {
    error = broken + "der Held fehlt.";
    return std::nullopt;
  }
  if (!LoadItems(s) || !LoadDoodadSet(s, s.ItemDoodadSetName, ItemDoodadSet) ||
      !LoadDoodadSet(s, kSampleMapDoodads, MapDoodads)) {
    error = broken + "die Gegenst\xC3\xA4nde fehlen.";
    return std::nullopt;
  }
  int item = 0;
  // Stops at the first item of that name; 0 means none was found.
  for (int i = 1; i <= s.ItemCount() && !item; ++i)
    if (s.Items[i].Name == kSampleItem) item = i;
  if (!item) {
    error = broken + "der Heiltrank fehlt.";
    return std::nullopt;
  }
  BmpImage tileArt, mapArt, figureArt, itemArt;
  if (!ReadBitmap(sample, s.TilesetBitmap, tileArt, error) || !ReadBitmap(sample, s.DoodadBitmap, mapArt, error) ||
      !ReadBitmap(sample, s.CharDoodadBitmap, figureArt, error) ||
      !ReadBitmap(sample, s.ItemDoodadBitmap, itemArt, error))
    return std::nullopt;

  GameData n;
  TileCut tiles = CutTiles(s, tileArt);
  n.TilesetName = kTileset;
  n.TilesetBitmap = kTileBitmap;
  n.TileWidth = s.TileWidth;
  n.TileHeight = s.TileHeight;
  n.Tiles = tiles.tiles;
  n.TilesetTerrains = tiles.terrains;

  std::set<int> nature;
  // Being the lowest numbers of the set, these keep their numbers in the cut, and any frames come
  // after them. LayOutMap's plants rely on that.
  for (int d = 1; d <= std::min(kSampleNatureDoodads, s.DoodadCount()); ++d) nature.insert(d);
  DoodadCut plants = CutDoodads(s.Doodads, mapArt, nature);
  n.DoodadSetName = kMapDoodads;
  n.DoodadBitmap = kMapBitmap;
  n.Doodads = plants.doodads;

  Character hero = s.Characters[kSampleHero];
  // One list of the hero's picture fields serves both to collect the old numbers and to write back
  // the new ones, so a field missing here would keep a number of the sample's set.
  Integer* pictures[] = {&hero.DooLeft,    &hero.DooUp,    &hero.DooRight,    &hero.DooDown,
                         &hero.DooLeftAni, &hero.DooUpAni, &hero.DooRightAni, &hero.DooDownAni};
  std::set<int> heroPictures;
  for (Integer* p : pictures) heroPictures.insert(*p);
  DoodadCut figures = CutDoodads(s.CharDoodads, figureArt, heroPictures);
  for (Integer* p : pictures) *p = Integer(NewNumber(figures.to, *p));
  // Cleared so that no value of the sample's hero is carried into a game whose only item is the
  // potion.
  hero.StdWep = hero.StdArm = hero.Wep = hero.Arm = 0;
  n.Characters.Add(hero);
  n.CharDoodadSetName = kFigures;
  n.CharDoodadBitmap = kFigureBitmap;
  n.CharDoodads = figures.doodads;

  Item potion = s.Items[item];
  DoodadCut icons = CutDoodads(s.ItemDoodads, itemArt, {potion.Doodad});
  potion.Doodad = Integer(NewNumber(icons.to, potion.Doodad));
  potion.Script = potion.FightScript = kItemScript;
  n.Items.Add(potion);
  n.ItemDoodadSetName = kItemIcons;
  n.ItemDoodadBitmap = kItemBitmap;
  n.ItemDoodads = icons.doodads;

  n.MapName = kMap;
  n.EventMapName = kEvents;
  n.EventMapMapName = kMap;
  // Needs the terrains and doodads already in n, as it picks tiles and plants from them.
  if (!LayOutMap(n, error)) return std::nullopt;

  // Every file's bytes stay here until the batch is written.
  std::deque<std::pair<std::string, std::string>> files;
  auto add = [&](std::string assetName, std::string bytes, bool ok = true) {
    // Only the first failure is kept. Encoding goes on regardless, and the check after the last
    // file stops before anything is written.
    if (!ok && error.empty()) error = "Die Datei " + Cp1252ToUtf8(Quoted(assetName)) + " kann nicht entstehen.";
    files.emplace_back(std::move(assetName), std::move(bytes));
  };
  bool ok = true;
  std::string bytes;
  add(kTileBitmap, EncodeBmp(tiles.image));
  add(kMapBitmap, EncodeBmp(plants.image));
  add(kFigureBitmap, EncodeBmp(figures.image));
  add(kItemBitmap, EncodeBmp(icons.image));
  bytes = EncodeTileset(n, &ok);
  add(kTileset, bytes, ok);
  add(TerrainFileName(kTileset), EncodeTerrains(n.TilesetTerrains));
  // The doodad saver writes the map's set, so each set passes through it in turn.
  GameData sets = n;
  bytes = EncodeDoodadSet(sets, &ok);
  add(kMapDoodads, bytes, ok);
  for (auto [setName, bitmap, list] : {std::tuple{kFigures, kFigureBitmap, &n.CharDoodads},
                                       std::tuple{kItemIcons, kItemBitmap, &n.ItemDoodads}}) {
    sets.DoodadSetName = setName;
    sets.DoodadBitmap = bitmap;
    sets.Doodads = *list;
    bytes = EncodeDoodadSet(sets, &ok);
    add(setName, bytes, ok);
  }
  bytes = EncodeMap(n, &ok);
  add(kMap, bytes, ok);
  bytes = EncodeEventMap(n, &ok);
  add(kEvents, bytes, ok);
  bytes = EncodeCharacters(n, &ok);
  add(CharactersFileName, bytes, ok);
  bytes = EncodeItems(n, &ok);
  add(ItemsFileName, bytes, ok);
  add(kItemScript, ItemScript());
  add("autoexec.skr", Autoexec(name));
  if (!error.empty()) return std::nullopt;

  const fs::path folder = place / fs::path(std::string(name));
  FileBatch batch;
  for (const auto& [assetName, content] : files) {
    std::string rel = assetName;
    // Asset names separate folders with backslashes, which are ordinary characters in a POSIX file
    // name: "karten\start.map" becomes karten/start.map below the game's folder.
    std::replace(rel.begin(), rel.end(), '\\', '/');
    batch.AddPath(folder / TextToFsName(rel), {content});
  }
  if (!batch.Commit()) {
    error = "Das Spiel kann nicht geschrieben werden: " + batch.error();
    return std::nullopt;
  }
  return folder;
}
