// A new game made from the sample's art: what it holds, and the names and places it refuses.
#include "gamedata/NewGame.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "gamedata/AssetFiles.h"
#include "gamedata/BmpImage.h"
#include "gamedata/GameFolder.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Makes games from the sample's art and loads them back with the editor's own loaders, since a set
// of files that merely exists could still point at missing tiles or pictures. The sample is taken
// from the source tree, so the checks on a finished game depend on its real art. Refusals are
// checked by the exact German message and by comparing the place before and after. The last test
// covers the bitmap reader and writer, which the helpers here also use to learn picture sizes.
const fs::path kSample = fs::path(ZV_SOURCE_DIR) / "games" / "zarvenia";

// Every file below folder, by its path relative to it.
std::vector<std::string> FilesBelow(const fs::path& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(folder)) out.push_back(fs::relative(e.path(), folder).string());
  // The order in which a folder is walked is not fixed, so two listings can only be compared once
  // sorted.
  std::sort(out.begin(), out.end());
  return out;
}

BmpImage Bitmap(const fs::path& root, const std::string& name) {
  std::string bytes, error;
  BmpImage img;
  // EXPECT is needed here, as ASSERT works only in functions that return nothing. On failure the
  // caller gets whatever img then holds.
  EXPECT_TRUE(ReadAssetFile(root, name, bytes)) << name;
  EXPECT_TRUE(DecodeBmp(bytes, img, error)) << name << ": " << error;
  return img;
}

// Every doodad and its mask lie inside the set's bitmap and its animation stays in the set.
void ExpectDoodadsInside(const OneBasedList<Doodad>& set, const BmpImage& img) {
  // An empty set would pass the loop without checking anything.
  ASSERT_GT(set.Count(), 0);
  for (int i = 1; i <= set.Count(); ++i) {
    const Doodad& d = set[i];
    EXPECT_TRUE(set.Valid(d.Anim)) << i;
    // Picture and mask share one size, so the one lying further right decides. With X 10, MaskX 42
    // and Width 32 the bitmap must be at least 74 pixels wide.
    EXPECT_LE(std::max(d.X, d.MaskX) + d.Width, img.Width) << i;
    EXPECT_LE(std::max(d.Y, d.MaskY) + d.Height, img.Height) << i;
  }
}

}  // namespace

TEST(NewGame, HoldsAFirstMapAHeroAndAnItemThatLoad) {
  TempDir place;
  std::string error;
  const auto folder = MakeNewGame(kSample, place.path(), "Mein Spiel", error);
  ASSERT_TRUE(folder) << error;
  EXPECT_EQ(*folder, place.path() / "Mein Spiel");
  EXPECT_TRUE(error.empty());

  GameData g;
  g.GameRoot = *folder;
  ASSERT_TRUE(LoadMap(g, "karten\\start.map", true));
  EXPECT_EQ(g.TilesetName, "tiles\\landschaft.tle");
  EXPECT_EQ(g.MapWidth, 20);
  EXPECT_EQ(g.MapHeight, 15);
  // The tiles are the sample's terrain tiles only, with their terrains and water frames.
  ASSERT_GT(g.TileCount(), 10);
  EXPECT_LT(g.TileCount(), 120);
  // Must match the three terrain numbers that the first map is later expected to use.
  ASSERT_EQ(g.TilesetTerrains.Count(), 3);
  const BmpImage tiles = Bitmap(*folder, g.TilesetBitmap);
  for (int i = 1; i <= g.TileCount(); ++i) {
    EXPECT_TRUE(g.Tiles.Valid(g.Tiles[i].Anim)) << i;
    EXPECT_LE(g.Tiles[i].X + g.TileWidth, tiles.Width);
    EXPECT_LE(g.Tiles[i].Y + g.TileHeight, tiles.Height);
  }
  // A tile whose Anim is its own number stands still. The list counts from 1, so v[0] is passed
  // over, and the distance from it gives a tile's number. One tile leading to a different one is
  // enough.
  EXPECT_TRUE(std::any_of(g.Tiles.v.begin() + 1, g.Tiles.v.end(), [&](const Tile& t) {
    return &t - &g.Tiles.v[0] != t.Anim;
  })) << "the water is animated";
  for (const auto& [n, t] : g.TilesetTerrains.Tiles) EXPECT_TRUE(g.Tiles.Valid(n));
  // The first map uses grass, path and water, and every cell's tile is in the set.
  std::set<int> terrainsSeen;
  for (const MapCell& c : g.MapCells.cells) {
    ASSERT_TRUE(g.Tiles.Valid(c.Tile));
    // The lookup must succeed before the corners are read, so this is an ASSERT: going on would
    // use the end iterator.
    auto t = g.TilesetTerrains.Tiles.find(c.Tile);
    ASSERT_NE(t, g.TilesetTerrains.Tiles.end()) << "cell tile " << c.Tile << " has terrains";
    terrainsSeen.insert(t->second.Corners.begin(), t->second.Corners.end());
    // Doodad 0 means that the cell has none; any other number must be in the set.
    EXPECT_TRUE(c.Doodad == 0 || g.Doodads.Valid(c.Doodad));
  }
  EXPECT_EQ(terrainsSeen, (std::set<int>{1, 2, 3}));
  ExpectDoodadsInside(g.Doodads, Bitmap(*folder, g.DoodadBitmap));

  ASSERT_TRUE(LoadEventMap(g, "karten\\start.evn", false));
  EXPECT_EQ(g.EventMapMapName, "karten\\start.map");
  ASSERT_EQ(g.EventCells.W, 20);
  // The hero starts on the path and may walk east along it.
  for (int x = 4; x <= 20; ++x) EXPECT_TRUE(g.EventCells(x, 8).Walkable) << x;
  int blocked = 0;
  // Each cell that cannot be walked adds 1, since the negated flag counts as 0 or 1.
  for (const EventCell& c : g.EventCells.cells) blocked += !c.Walkable;
  EXPECT_GT(blocked, 10) << "the pond and the plants block the way";

  ASSERT_TRUE(LoadCharacters(g));
  ASSERT_EQ(g.CharacterCount(), 1);
  ASSERT_TRUE(LoadDoodadSet(g, g.CharDoodadSetName, CharDoodadSet));
  const Character& hero = g.Characters[1];
  // Standing and walking pictures for all four directions must exist, or the hero would vanish
  // when turning.
  for (int d : {hero.DooLeft, hero.DooUp, hero.DooRight, hero.DooDown, hero.DooLeftAni, hero.DooUpAni,
                hero.DooRightAni, hero.DooDownAni})
    EXPECT_TRUE(g.CharDoodads.Valid(d)) << d;
  // Equal numbers would mean a hero who slides along without moving his legs.
  EXPECT_NE(hero.DooRight, hero.DooRightAni);
  ExpectDoodadsInside(g.CharDoodads, Bitmap(*folder, g.CharDoodadBitmap));

  ASSERT_TRUE(LoadItems(g));
  ASSERT_EQ(g.ItemCount(), 1);
  ASSERT_TRUE(LoadDoodadSet(g, g.ItemDoodadSetName, ItemDoodadSet));
  EXPECT_TRUE(g.ItemDoodads.Valid(g.Items[1].Doodad));
  EXPECT_TRUE(AssetFileExists(*folder, g.Items[1].Script));
  ExpectDoodadsInside(g.ItemDoodads, Bitmap(*folder, g.ItemDoodadBitmap));

  std::string autoexec;
  ASSERT_TRUE(ReadAssetFile(*folder, "autoexec.skr", autoexec));
  EXPECT_NE(autoexec.find("LOADMAP \"karten\\start.map\"\\ALLES\r\n"), std::string::npos);
  // The start position must be the same cell 4, 8 from which the path was checked above.
  EXPECT_NE(autoexec.find("ADDCHARACTER 1\r\nSETPOS 4\\8\r\n"), std::string::npos);
  // Exactly nine bytes come before the name, so a change to the opening lines of the script shifts
  // this number.
  EXPECT_EQ(autoexec.find("Mein Spiel"), 9u) << "the comment names the game";
}

TEST(NewGame, ANameOrPlaceThatCannotBeUsedIsRefusedAndNothingIsWritten) {
  struct Case {
    const char* name;
    const char* existing;  // a file below the place before
    const char* reason;
  };
  // Each row fails for one reason, and the text shows which rule answers first: ".." is refused
  // for its closing dot. Device names count in any case, before an ending and with a superscript
  // digit, here the bytes C2 B9. The check mark is valid text that Windows-1252 lacks, while FF FE
  // is not valid UTF-8 at all; both get the same message.
  const Case cases[] = {
      {"", nullptr, "Bitte einen Namen für das Spiel angeben."},
      {"   ", nullptr, "Bitte einen Namen für das Spiel angeben."},
      {" Wald", nullptr, "Der Name darf nicht mit einem Leerzeichen beginnen oder enden."},
      {"Wald.", nullptr, "Der Name darf nicht mit einem Punkt enden."},
      {"..", nullptr, "Der Name darf nicht mit einem Punkt enden."},
      {"Wald/Feld", nullptr, "Ein Ordnername darf das Zeichen \"/\" nicht enthalten."},
      {"Wald?", nullptr, "Ein Ordnername darf das Zeichen \"?\" nicht enthalten."},
      {"a\tb", nullptr, "Der Name darf keine Steuerzeichen enthalten."},
      {"Drache \xE2\x9C\x93", nullptr, "Der Name enthält ein Zeichen, das Windows-1252 nicht schreiben kann."},
      {"\xFF\xFE", nullptr, "Der Name enthält ein Zeichen, das Windows-1252 nicht schreiben kann."},
      {"Com3", nullptr, "\"Com3\" ist unter Windows ein Gerätename."},
      {"con .alt", nullptr, "\"con .alt\" ist unter Windows ein Gerätename."},
      {"LPT\xC2\xB9", nullptr, "\"LPT\xC2\xB9\" ist unter Windows ein Gerätename."},
      {"Wald", "Wald/notiz.txt", "Den Ordner \"Wald\" gibt es dort schon, und er ist nicht leer."},
      {"Wald", "Wald", "Dort liegt schon eine Datei namens \"Wald\"."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir place;
    if (c.existing) place.Write(c.existing, "x");
    // Taken after the existing file is written, so the later comparison shows that it is still
    // there and that nothing was added.
    const auto before = FilesBelow(place.path());
    std::string error;
    EXPECT_FALSE(MakeNewGame(kSample, place.path(), c.name, error));
    EXPECT_EQ(error, c.reason);
    EXPECT_EQ(FilesBelow(place.path()), before);
  }
  // The place itself.
  TempDir dir;
  dir.Write("datei", "x");
  std::string error;
  EXPECT_FALSE(MakeNewGame(kSample, dir.path() / "fehlt", "Wald", error));
  EXPECT_EQ(error, "Den Ordner \"" + (dir.path() / "fehlt").string() + "\" gibt es nicht.");
  // A file in the role of the place gets the same message as a missing folder.
  EXPECT_FALSE(MakeNewGame(kSample, dir.path() / "datei", "Wald", error));
  EXPECT_EQ(error, "Den Ordner \"" + (dir.path() / "datei").string() + "\" gibt es nicht.");
  EXPECT_EQ(FilesBelow(dir.path()), (std::vector<std::string>{"datei"}));
}

TEST(NewGame, AnEmptyFolderOfTheNameIsFilled) {
  TempDir place;
  // Only a folder with something in it is refused; an empty one of the same name is used as it is.
  fs::create_directories(place.path() / "Wald");
  std::string error;
  ASSERT_TRUE(MakeNewGame(kSample, place.path(), "Wald", error)) << error;
  EXPECT_TRUE(place.Exists("Wald/autoexec.skr"));
  EXPECT_TRUE(place.Exists("Wald/karten/start.evn"));
}

TEST(NewGame, AnUnwritablePlaceIsRefused) {
  TempDir place;
  fs::create_directories(place.path() / "nur-lesen");
  chmod((place.path() / "nur-lesen").c_str(), 0555);
  // The superuser passes permission checks, so the refusal could not be provoked and the test
  // would fail for no reason.
  if (access((place.path() / "nur-lesen").c_str(), W_OK) == 0) GTEST_SKIP() << "this user may write anywhere";
  std::string error;
  EXPECT_FALSE(MakeNewGame(kSample, place.path() / "nur-lesen", "Wald", error));
  EXPECT_EQ(error, "In den Ordner \"" + (place.path() / "nur-lesen").string() + "\" darf nicht geschrieben werden.");
  // Write permission is returned before the check, so that the folder can be cleaned up even if an
  // expectation fails.
  chmod((place.path() / "nur-lesen").c_str(), 0755);
  EXPECT_TRUE(fs::is_empty(place.path() / "nur-lesen"));
}

TEST(NewGame, ASampleWithoutItsArtWritesNothing) {
  TempDir sample, place;
  // The script alone makes the folder look like a game, but the art is missing. That must be
  // noticed before anything is written to the place.
  sample.Write("autoexec.skr", "BEGIN\r\nEND\r\n");
  std::string error;
  EXPECT_FALSE(MakeNewGame(sample.path(), place.path(), "Wald", error));
  EXPECT_NE(error.find("ist unvollständig"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_empty(place.path()));
}

TEST(NewGame, TheSampleIsFoundInstalledFirstThenBesideTheProgram) {
  TempDir dir;
  // With neither folder present the result is empty, which counts as false.
  EXPECT_FALSE(SampleGameFolder(dir.path() / "bin"));
  dir.Write("bin/games/zarvenia/autoexec.skr", "BEGIN\r\nEND\r\n");
  EXPECT_EQ(SampleGameFolder(dir.path() / "bin"), dir.path() / "bin" / "games" / "zarvenia");
  // Both folders now exist, and the installed one wins although the other was there first.
  dir.Write("share/zarvenia/games/zarvenia/autoexec.skr", "BEGIN\r\nEND\r\n");
  EXPECT_EQ(SampleGameFolder(dir.path() / "bin"), dir.path() / "share" / "zarvenia" / "games" / "zarvenia");
}

TEST(BmpImage, ReadsBottomUpAndTopDownPicturesAndWritesThemBack) {
  // 2 by 2 pixels, 24 bits, bottom-up: the last row of the picture comes first, rows padded to 4.
  auto header = [](int height, int bits) {
    std::string h = "BM";
    // BMP numbers are stored lowest byte first: 54 becomes 36 00 00 00 in hexadecimal.
    auto u32 = [&](uint32_t v) { for (int k = 0; k < 4; ++k) h.push_back(char(v >> (8 * k) & 255)); };
    auto u16 = [&](uint16_t v) { h.push_back(char(v & 255)); h.push_back(char(v >> 8)); };
    // Pixels start at byte 54, after a 14 byte file header and a 40 byte picture header. A
    // negative height marks a picture stored from the top row down.
    u32(0); u32(0); u32(54); u32(40); u32(2); u32(uint32_t(height)); u16(1); u16(uint16_t(bits));
    u32(0); u32(0); u32(0); u32(0); u32(0); u32(0);
    return h;
  };
  // Two pixels of 3 bytes make 6, so each row gets 2 bytes of padding to reach 8.
  const std::string bottomUp = header(2, 24) + std::string("\x01\x02\x03\x04\x05\x06\0\0", 8) +
                               std::string("\x11\x12\x13\x14\x15\x16\0\0", 8);
  // The same picture with its rows in the other order. Four bytes a pixel need no padding, and the
  // fourth byte, FF, must not end up in the colours.
  const std::string topDown = header(-2, 32) + std::string("\x11\x12\x13\xFF\x14\x15\x16\xFF", 8) +
                              std::string("\x01\x02\x03\xFF\x04\x05\x06\xFF", 8);
  for (const std::string& bytes : {bottomUp, topDown}) {
    BmpImage img;
    std::string error;
    ASSERT_TRUE(DecodeBmp(bytes, img, error)) << error;
    ASSERT_EQ(img.Width, 2);
    ASSERT_EQ(img.Height, 2);
    // Blue of the top left pixel and red of the bottom right one: a reader that mixes up the row
    // order or the colour order fails here for one of the two inputs.
    EXPECT_EQ(img.At(0, 0)[0], 0x11);
    EXPECT_EQ(img.At(1, 1)[2], 0x06);
    BmpImage again;
    ASSERT_TRUE(DecodeBmp(EncodeBmp(img), again, error));
    EXPECT_EQ(again.Bgr, img.Bgr);
  }
  BmpImage img;
  std::string error;
  // 8 bits a pixel are refused for the format, as the 16 bytes that follow are enough for two
  // padded rows.
  EXPECT_FALSE(DecodeBmp(header(2, 8) + std::string(16, '\0'), img, error));
  // 60 bytes leave only 6 of the 16 pixel bytes after the header.
  EXPECT_FALSE(DecodeBmp(bottomUp.substr(0, 60), img, error));
  EXPECT_EQ(error, "Die BMP-Datei ist zu kurz.");
  EXPECT_EQ(img.Width, 0);
}
