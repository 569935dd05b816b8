// The bundled sample game loads completely: every asset, every number that points into another
// asset, every script name, and the bitmaps that the tiles and doodads are cut from.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "gamedata/AssetFiles.h"
#include "gamedata/GameData.h"
#include "gamedata/GameFolder.h"
#include "gamedata/SafeFile.h"
#include "script/Game.h"
#include "script/TestRun.h"

namespace {

// Loads the sample game under ZV_SOURCE_DIR through the program's own loaders and checks that its
// indexes, script names and bitmap rectangles fit together. Asset numbers are one-based
// throughout, and a map cell uses 0 for no doodad. The loaders give pictures only as coordinates,
// so ReadBmp decodes the bitmaps for the tests that look at edges and pixels. The last test goes
// beyond loading and runs the listed scripts through TestRunScript.
const std::filesystem::path kGame = std::filesystem::path(ZV_SOURCE_DIR) / "games" / "zarvenia";

// A 24-bit BMP as the editor's bitmaps are stored.
struct Bmp {
  int w = 0, h = 0;
  std::vector<uint32_t> px;  // 0xRRGGBB, top row first
  // Rows lie one after another, so in a picture 4 wide (1, 2) is px[9]. Nothing checks the bounds:
  // x must stay below w and y below h.
  uint32_t At(int x, int y) const { return px[size_t(y) * size_t(w) + size_t(x)]; }
};

// Returns false with the reason in why. By then out may already hold the new size beside old
// pixels, so use it only after true.
bool ReadBmp(const std::string& name, Bmp& out, std::string& why) {
  std::string b;
  if (!ReadAssetFile(kGame, name, b)) { why = "cannot read " + name; return false; }
  // Reads n bytes at an offset as a little-endian number, highest byte first: 36 00 00 00 in hex
  // gives 54. It does not check the offset, so each use needs a size check before it.
  auto u = [&](size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | uint8_t(b[at + size_t(i)]);
    return v;
  };
  // The two BMP headers take 14 + 40 bytes. The size is tested first because the signature bytes
  // and the header fields below are read without further checks.
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') { why = name + " is no BMP"; return false; }
  if (u(28, 2) != 24 || u(30, 4) != 0) { why = name + " is not an uncompressed 24-bit BMP"; return false; }
  uint32_t off = u(10, 4);
  out.w = int(u(18, 4));
  // A negative height is how BMP marks rows stored from the top down; the sign is still needed
  // when the rows are copied.
  int h = int(int32_t(u(22, 4)));
  out.h = h < 0 ? -h : h;
  // BMP pads each row to a multiple of 4 bytes: a width of 5 needs 15 bytes, and (15 + 3) & ~3
  // gives 16.
  size_t row = (size_t(out.w) * 3 + 3) & ~size_t(3);
  if (b.size() < off + row * size_t(out.h)) { why = name + " is cut short"; return false; }
  out.px.resize(size_t(out.w) * size_t(out.h));
  for (int y = 0; y < out.h; ++y) {
    // Bottom-up files are turned over here: with a height of 3, output row 0 comes from stored row
    // 2.
    size_t src = off + row * size_t(h < 0 ? y : out.h - 1 - y);
    for (int x = 0; x < out.w; ++x) {
      size_t p = src + size_t(x) * 3;
      // The file stores blue, green, red, so the bytes 10 20 30 become 0x302010.
      out.px[size_t(y) * size_t(out.w) + size_t(x)] = u(p + 2, 1) << 16 | u(p + 1, 1) << 8 | u(p, 1);
    }
  }
  return true;
}

bool Exists(const std::string& name) { return ResolveExisting(kGame, name).has_value(); }

// Loads the game folder's village map with everything hanging on it.
class SampleGame : public ::testing::Test {
 protected:
  // Only the root is set; each test calls the loaders it needs. GoogleTest builds a new fixture
  // for each test, so nothing loaded carries over.
  void SetUp() override { g.GameRoot = kGame; }
  GameData g;
};

TEST_F(SampleGame, MapsAndEventMapsLoadAndFitTogether) {
  for (const char* events : {"karten\\eichenau.evn", "karten\\lichtung.evn"}) {
    SCOPED_TRACE(events);
    ASSERT_TRUE(LoadEventMap(g, events, true));
    EXPECT_FALSE(g.MapName.empty());
    // LoadEventMap brings in the tile map as well, and the map name kept with the events must be
    // the one that was loaded.
    EXPECT_EQ(g.EventMapMapName, g.MapName);
    ASSERT_GT(g.TileCount(), 0);
    ASSERT_GT(g.DoodadCount(), 0);
    EXPECT_EQ(g.TileWidth, 32);
    EXPECT_EQ(g.TileHeight, 32);
    EXPECT_EQ(g.EventCells.W, g.MapWidth);
    EXPECT_EQ(g.EventCells.H, g.MapHeight);
    int doodads = 0, walkable = 0, blocked = 0, scripted = 0, boxes = 0;
    for (int y = 1; y <= g.MapHeight; ++y)
      for (int x = 1; x <= g.MapWidth; ++x) {
        const MapCell& c = g.MapCells(x, y);
        // A cell must have a tile, but its doodad may be 0. These are ASSERTs, so the first bad
        // cell ends the test, including the second map.
        ASSERT_GE(c.Tile, 1) << x << "," << y;
        ASSERT_LE(c.Tile, g.TileCount()) << x << "," << y;
        ASSERT_GE(c.Doodad, 0) << x << "," << y;
        ASSERT_LE(c.Doodad, g.DoodadCount()) << x << "," << y;
        doodads += c.Doodad != 0;
        const EventCell& e = g.EventCells(x, y);
        (e.Walkable ? walkable : blocked)++;
        boxes += e.Box;
        for (const std::string* s : {&e.EnterScript, &e.LeaveScript, &e.PushScript, &e.UseScript})
          if (!s->empty()) {
            ++scripted;
            EXPECT_TRUE(Exists(*s)) << *s << " at " << x << "," << y;
          }
      }
    EXPECT_GT(doodads, 0);
    EXPECT_GT(walkable, 0);
    EXPECT_GT(blocked, 0);
    // The minimum size, box and script counts belong to this map alone; the other one only has to
    // pass the general checks.
    if (std::string(events) == "karten\\eichenau.evn") {
      EXPECT_GE(g.MapWidth, 40);
      EXPECT_GE(g.MapHeight, 30);
      EXPECT_GE(boxes, 1);
      EXPECT_GE(scripted, 8);
    }
  }
}

// Anim is the one-based number of the next entry in the same set, and an entry that names itself
// stands still.
TEST_F(SampleGame, AnimationChainsStayInsideTheirSets) {
  ASSERT_TRUE(LoadMap(g, "karten\\eichenau.map", true));
  ASSERT_TRUE(LoadCharacters(g));
  ASSERT_TRUE(LoadItems(g));
  struct Set { const char* what; std::vector<int> anims; };
  std::vector<Set> sets(4);
  sets[0].what = "tiles";
  // Entry i lands at position i - 1, which is why the lookups below subtract 1.
  for (int i = 1; i <= g.TileCount(); ++i) sets[0].anims.push_back(g.Tiles[i].Anim);
  const OneBasedList<Doodad>* ds[3] = {&g.Doodads, &g.CharDoodads, &g.ItemDoodads};
  const char* names[3] = {"map doodads", "character doodads", "item doodads"};
  for (int k = 0; k < 3; ++k) {
    sets[size_t(k) + 1].what = names[k];
    for (int i = 1; i <= ds[k]->Count(); ++i) sets[size_t(k) + 1].anims.push_back((*ds[k])[i].Anim);
  }
  for (const Set& s : sets) {
    SCOPED_TRACE(s.what);
    int count = int(s.anims.size()), animated = 0;
    ASSERT_GT(count, 0);
    for (int i = 1; i <= count; ++i) {
      int a = s.anims[size_t(i) - 1];
      ASSERT_GE(a, 1) << "entry " << i;
      ASSERT_LE(a, count) << "entry " << i;
      if (a != i) {
        ++animated;
        // Every chain comes back to where it started.
        int k = a, steps = 0;
        // With 1 -> 2 -> 3 -> 1, the walk from 1 starts at 2 and is back after two steps. With 1
        // -> 2 -> 3 -> 2 it never meets 1 again, and the step limit ends the loop so that the
        // check below can report it.
        while (k != i && steps <= count) { k = s.anims[size_t(k) - 1]; ++steps; }
        EXPECT_EQ(k, i) << "the chain from " << i << " never returns";
      }
    }
    EXPECT_GT(animated, 0);
  }
}

TEST_F(SampleGame, BitmapsHoldEveryTileAndMaskedDoodad) {
  ASSERT_TRUE(LoadMap(g, "karten\\eichenau.map", true));
  ASSERT_TRUE(LoadCharacters(g));
  ASSERT_TRUE(LoadItems(g));
  Bmp bmp;
  std::string why;
  ASSERT_TRUE(ReadBmp(g.TilesetBitmap, bmp, why)) << why;
  for (int i = 1; i <= g.TileCount(); ++i) {
    EXPECT_GE(g.Tiles[i].X, 0);
    EXPECT_GE(g.Tiles[i].Y, 0);
    // The right and bottom edges are exclusive: a 32-pixel tile at X 32 just fits a bitmap 64
    // wide.
    EXPECT_LE(g.Tiles[i].X + g.TileWidth, bmp.w) << "tile " << i;
    EXPECT_LE(g.Tiles[i].Y + g.TileHeight, bmp.h) << "tile " << i;
  }
  // Drawn with the mask ANDed and the picture XORed, a doodad is exact only when its mask is
  // black or white and its picture is black wherever the mask is white.
  struct Set { const std::string& bitmap; const OneBasedList<Doodad>& d; };
  for (const Set& s : {Set{g.DoodadBitmap, g.Doodads}, Set{g.CharDoodadBitmap, g.CharDoodads},
                       Set{g.ItemDoodadBitmap, g.ItemDoodads}}) {
    SCOPED_TRACE(s.bitmap);
    ASSERT_TRUE(ReadBmp(s.bitmap, bmp, why)) << why;
    ASSERT_GT(s.d.Count(), 0);
    for (int i = 1; i <= s.d.Count(); ++i) {
      const Doodad& d = s.d[i];
      ASSERT_GT(d.Width, 0);
      ASSERT_GT(d.Height, 0);
      // Picture and mask share one bitmap and one size, so the one further right or further down
      // decides: X 0, MaskX 32 and Width 32 need 64 pixels.
      ASSERT_LE(std::max(d.X, d.MaskX) + d.Width, bmp.w) << "doodad " << i;
      ASSERT_LE(std::max(d.Y, d.MaskY) + d.Height, bmp.h) << "doodad " << i;
      int solid = 0, bad = 0;
      for (int y = 0; y < d.Height; ++y)
        for (int x = 0; x < d.Width; ++x) {
          uint32_t m = bmp.At(d.MaskX + x, d.MaskY + y), p = bmp.At(d.X + x, d.Y + y);
          // Over a background of 0x336699, a white mask keeps the colour and XOR with black leaves
          // it alone. A black mask clears it to 0, and XOR then puts in the picture's colour,
          // whatever it is.
          if (m == 0) ++solid;
          else if (m != 0xFFFFFF || p != 0) ++bad;
        }
      EXPECT_GT(solid, 0) << "doodad " << i << " is empty";
      EXPECT_EQ(bad, 0) << "doodad " << i << " does not follow the mask rule";
    }
  }
}

TEST_F(SampleGame, CharactersAndItemsPointAtTheirPicturesItemsAndScripts) {
  ASSERT_TRUE(LoadCharacters(g));
  ASSERT_TRUE(LoadItems(g));
  ASSERT_GE(g.CharacterCount(), 5);
  ASSERT_GE(g.ItemCount(), 10);
  std::set<int> kinds;
  for (int i = 1; i <= g.ItemCount(); ++i) {
    const Item& it = g.Items[i];
    SCOPED_TRACE(it.Name);
    kinds.insert(it.ItemType);
    EXPECT_GE(it.Doodad, 1);
    EXPECT_LE(it.Doodad, g.ItemDoodadCount());
    for (const std::string* s : {&it.Script, &it.FightScript}) {
      if (!s->empty()) {
        EXPECT_TRUE(Exists(*s)) << *s;
      }
    }
  }
  // Equality works both ways: each of the four types must occur, and no other may.
  EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3}));
  for (int i = 1; i <= g.CharacterCount(); ++i) {
    const Character& c = g.Characters[i];
    SCOPED_TRACE(c.Name);
    EXPECT_LE(c.HP, c.MaxHP);
    EXPECT_LE(c.MP, c.MaxMP);
    // Asserted before the lists are indexed with these numbers. A standard weapon has type 1 or 2,
    // standard armour type 3.
    ASSERT_TRUE(g.Items.Valid(c.StdWep));
    ASSERT_TRUE(g.Items.Valid(c.StdArm));
    EXPECT_TRUE(g.Items[c.StdWep].ItemType == 1 || g.Items[c.StdWep].ItemType == 2);
    EXPECT_EQ(g.Items[c.StdArm].ItemType, 3);
    for (int n : {c.DooDown, c.DooLeft, c.DooRight, c.DooUp}) {
      ASSERT_TRUE(g.CharDoodads.Valid(n));
      EXPECT_EQ(g.CharDoodads[n].Anim, n) << "standing pictures do not move";
    }
    for (int n : {c.DooDownAni, c.DooLeftAni, c.DooRightAni, c.DooUpAni}) {
      ASSERT_TRUE(g.CharDoodads.Valid(n));
      EXPECT_NE(g.CharDoodads[n].Anim, n) << "walking pictures move";
    }
  }
}

TEST_F(SampleGame, ScriptsAreFramedWithWindowsLineEnds) {
  FillFileLists(g);
  ASSERT_GE(g.ScriptList.Count(), 10);
  bool autoexec = false;
  for (int i = 1; i <= g.ScriptList.Count(); ++i) {
    const std::string& name = g.ScriptList[i];
    SCOPED_TRACE(name);
    autoexec |= name == "autoexec.skr";
    std::string text;
    ASSERT_TRUE(ReadAssetFile(kGame, name, text));
    std::vector<std::string> lines;
    size_t at = 0;
    // In "A\r\nB" the LF is at 2, the CR at 1, the line is "A" and the search goes on at 3. The
    // first ASSERT makes sure that nl - 1 still belongs to this line.
    for (size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1) {
      ASSERT_GT(nl, at) << "empty line without CR";
      ASSERT_EQ(text[nl - 1], '\r') << "LF without CR";
      lines.push_back(text.substr(at, nl - 1 - at));
    }
    // The last line may lack a line end; without this an END there would be lost.
    if (at < text.size()) lines.push_back(text.substr(at));
    std::vector<std::string> commands;
    for (const std::string& l : lines) {
      size_t b = l.find_first_not_of(' ');
      // Blank lines and lines starting with an apostrophe are no commands, so comments may stand
      // before BEGIN and after END. They also skip the tab check.
      if (b == std::string::npos || l[b] == '\'') continue;
      EXPECT_EQ(l.find('\t'), std::string::npos);
      // Trims spaces at both ends: for "  END " b is 2 and the last letter is at 4, so 3
      // characters are kept.
      commands.push_back(l.substr(b, l.find_last_not_of(' ') + 1 - b));
    }
    ASSERT_GE(commands.size(), 2u);
    EXPECT_EQ(commands.front(), "BEGIN");
    EXPECT_EQ(commands.back(), "END");
  }
  EXPECT_TRUE(autoexec);
}

TEST(SampleGameScripts, EveryScriptTestRunsToItsEnd) {
  Game g;
  g.GameRoot = kGame;
  ASSERT_TRUE(LoadCharacters(g));
  ASSERT_TRUE(LoadItems(g));
  FillFileLists(g);
  ASSERT_GE(g.ScriptList.Count(), 10);
  for (int i = 1; i <= g.ScriptList.Count(); ++i) {
    const std::string& name = g.ScriptList[i];
    std::string text;
    ASSERT_TRUE(ReadAssetFile(kGame, name, text)) << name;
    std::vector<std::string> log;
    // The log lives for one pass of the loop, so the callback is bound to the new one before each
    // script runs.
    g.AddItem = [&](const std::string& line) { log.push_back(line); };
    int code = TestRunScript(g, text);
    ASSERT_FALSE(log.empty()) << name;
    EXPECT_EQ(code, 0) << name << ": " << log.back();
    EXPECT_EQ(log.back(), ClosingLine(0)) << name;
  }
}

}  // namespace
