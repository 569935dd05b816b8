// Import of TMX maps: what the assets cannot hold is refused with a message naming it and
// nothing written; existing assets are only replaced on request.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>

#include <sys/stat.h>

#include "gamedata/AssetFiles.h"
#include "tmx/TmxExport.h"
#include "tmx/TmxImport.h"
#include "support/PlainUser.h"
#include "tmx/TmxFixture.h"

namespace {

// Two 16 x 16 tiles in one PNG, a red and a blue one.
std::string TilesPng() {
  // The whole picture is filled red first, then columns 16 to 31 turn blue. With kTileset gid 1 is
  // the red tile and gid 2 the blue one, which the tests that look up pixels rely on. Every pixel
  // is fully opaque, so masks made from these tiles come out black.
  QImage img(32, 16, QImage::Format_ARGB32);
  img.fill(0xFFFF0000);
  for (int y = 0; y < 16; ++y)
    for (int x = 16; x < 32; ++x) img.setPixel(x, y, 0xFF0000FF);
  return PngBytes(img);
}

const std::string kTileset =
    R"(<tileset firstgid="1" name="t" tilewidth="16" tileheight="16" tilecount="2" columns="2">
  <image source="t.png" width="32" height="16"/></tileset>)";

// The text in inner goes in unescaped and unchecked, which lets a case put in any element or
// broken content. The attributes in attrs replace orientation and size together; the tile size
// stays 16 x 16.
std::string Map(const std::string& inner, const std::string& attrs = R"(orientation="orthogonal" width="2" height="2")") {
  return R"(<?xml version="1.0" encoding="UTF-8"?><map version="1.8" )" + attrs +
         R"( tilewidth="16" tileheight="16" infinite="0">)" + inner + "</map>";
}
// The size is fixed at 2 x 2, so csv needs four entries, row by row: "1,2,2,1" puts 1 and 2 in the
// top row and 2 and 1 below. The cases with too few or too many cells pass three or five.
std::string Layer(const std::string& csv, const char* name = "L") {
  return std::string(R"(<layer name=")") + name + R"(" width="2" height="2"><data encoding="csv">)" + csv + "</data></layer>";
}
// The text has to be base64 already. Four cells of four bytes make 16 bytes before encoding. A
// null compression leaves the attribute out altogether, which is how TMX marks uncompressed data.
std::string Base64Layer(const std::string& text, const char* compression = nullptr) {
  std::string c = compression ? std::string(" compression=\"") + compression + "\"" : "";
  return R"(<layer name="L" width="2" height="2"><data encoding="base64")" + c + ">" + text + "</data></layer>";
}
// Tests of tile objects keep the default name, tests of event objects pass "Events".
std::string Objects(const std::string& objects, const char* name = "Doodads") {
  return std::string(R"(<objectgroup name=")") + name + R"(">)" + objects + "</objectgroup>";
}
// The refusals say something only as long as this plain map is accepted, which is why it has a
// test of its own further down.
std::string Valid() { return Map(kTileset + Layer("1,2,2,1")); }

// A TMX map beside the tiles' picture, imported as name into a new game; the game's map loaded.
struct Imported {
  // Both folders are members, so the files stay on disk while a test looks into the game after the
  // constructor is done.
  TempDir src;
  EmptyGame game;
  GameData g;
  Imported(const std::string& tmx, const std::string& name) {
    src.Write("t.png", TilesPng());
    src.Write("karte.tmx", tmx);
    std::vector<std::string> written, unchanged;
    std::string error;
    // The checks are EXPECT because gtest's ASSERT cannot be used in a constructor. After a failed
    // import the test goes on with whatever g holds.
    EXPECT_TRUE(ImportTmx(game.root, src.path() / "karte.tmx", name, {}, written, unchanged, error)) << error;
    g.GameRoot = game.root;
    EXPECT_TRUE(LoadMap(g, name + ".map", true));
  }
};

struct Bad {
  const char* label;
  // The whole content of the file, not just the inner part of a map, so a case can also hold JSON
  // or text that is no valid XML. It is written as karte.tmx in each case, which means that JSON
  // has to be recognised by its content and not by its extension.
  std::string tmx;
  const char* message;  // part of the reason
};

// Most cases change one thing about an acceptable map, so the expected text can only come from
// that change. Messages with "1-mal" count how often something occurs and name a place: the
// rotated object is found as "Objekt 4" through its id, while an object without an id is named by
// its position, as in "Objekt bei 0, 0".
std::vector<Bad> BadInputs() {
  // TMX keeps flips in the high bits of a gid. The top bit, 0x80000000, means flipped
  // horizontally, so this is tile 1 mirrored. Written in decimal, as TMX does, it is 2147483649,
  // which needs the unsigned literal.
  const std::string gids = std::to_string(0x80000001u);
  // Some numbers need working out. The 12 bytes of ShortBase64 are three cells where four are due,
  // while the 16 bytes of NotZlib have the right size but are no zlib stream. In
  // GidInTheGapOfALaterTileset the second tileset starts at gid 2 and has just tile id 1, which is
  // gid 3; gid 2 would be its missing id 0. An object with its bottom edge at y 48 stands in a
  // third row, and the map has two. The event object from 4 to 12 lies inside cell 0, 0 and so
  // collides with the one filling it.
  return {
      {"MalformedXml", "<map orientation=\"orthogonal\"", "kein gültiges XML"},
      {"NoMap", "<tileset/>", "keine <map>"},
      {"BrokenJson", "{\"type\":\"map\",", "die Datei ist kein gültiges JSON"},
      {"JsonOfAnotherKind", "{\"type\":\"world\"}", "weder Karte noch Tileset noch Vorlage von Tiled"},
      {"JsonOfAnotherShape", "{\"type\":\"map\",\"orientation\":\"orthogonal\",\"width\":2,\"height\":2,\"tilewidth\":16,"
                             "\"tileheight\":16,\"layers\":[{\"type\":7}]}",
       "nicht die Form, die Tiled schreibt"},
      {"IsometricJson", "{\"type\":\"map\",\"orientation\":\"isometric\",\"width\":2,\"height\":2,\"tilewidth\":16,\"tileheight\":16,\"layers\":[]}",
       "isometrische Karten lassen sich nicht übernehmen"},
      {"Isometric", Map(kTileset + Layer("1,1,1,1"), R"(orientation="isometric" width="2" height="2")"),
       "isometrische Karten lassen sich nicht übernehmen"},
      {"Hexagonal", Map(kTileset + Layer("1,1,1,1"), R"(orientation="hexagonal" width="2" height="2")"),
       "hexagonale Karten"},
      {"Staggered", Map(kTileset + Layer("1,1,1,1"), R"(orientation="staggered" width="2" height="2")"),
       "versetzte Karten"},
      {"Infinite", Map(kTileset + Layer("1,1,1,1"), R"(orientation="orthogonal" width="2" height="2" infinite="1")"),
       "die Karte hat keine Zellen"},
      {"Chunks", Map(kTileset + R"(<layer name="L" width="2" height="2"><data encoding="csv"><chunk x="0" y="0" width="2" height="2">1,1,1,1</chunk></data></layer>)"),
       "die Ebene \"L\" ist in Stücken, die Karte aber nicht unendlich"},
      {"TooWide", Map(kTileset + Layer("1,1,1,1"), R"(orientation="orthogonal" width="32768" height="2")"),
       "mehr als 32767 Zellen je Seite"},
      {"NoCells", Map(kTileset, R"(orientation="orthogonal" width="0" height="2")"), "keine Zellen"},
      {"FlippedTile", Map(kTileset + Layer("1," + gids + ",1,1")), "gespiegelte oder gedrehte Kacheln"},
      {"FlippedObject", Map(kTileset + Layer("1,1,1,1") + Objects(R"(<object gid=")" + gids + R"(" x="0" y="16" width="16" height="16"/>)")),
       "gespiegelte oder gedrehte Kacheln"},
      {"RotatedObject", Map(kTileset + Layer("1,1,1,1") + Objects(R"(<object id="4" gid="2" x="0" y="16" width="16" height="16" rotation="90"/>)")),
       "gedrehte Kachelobjekte: 1-mal, Objekt 4 in Ebene \"Doodads\""},
      {"ThreeTileLayers", Map(kTileset + Layer("1,1,1,1") + Layer("0,0,0,0") + Layer("0,0,0,0")),
       "mehr als zwei Kachelebenen"},
      {"TileSizes", Map(R"(<tileset firstgid="1" name="klein" tilewidth="8" tileheight="8" tilecount="8" columns="4"><image source="t.png" width="32" height="16"/></tileset>)" +
                        Layer("1,1,1,1")),
       "Kacheln einer anderen Größe als die Karte (16 x 16): 1-mal, Tileset \"klein\""},
      {"MissingImage", Map(R"(<tileset firstgid="1" name="t" tilewidth="16" tileheight="16" tilecount="2" columns="2"><image source="fehlt.png" width="32" height="16"/></tileset>)" +
                           Layer("1,1,1,1")),
       "fehlt.png\" fehlt oder ist unlesbar"},
      {"MissingTsx", Map(R"(<tileset firstgid="1" source="fehlt.tsx"/>)" + Layer("1,1,1,1")),
       "\"fehlt.tsx\" lässt sich nicht lesen"},
      {"BadBase64", Map(kTileset + Base64Layer("AQAAAA*AAAA")), "die base64-Daten sind fehlerhaft"},
      {"ShortBase64", Map(kTileset + Base64Layer(QByteArray(12, '\1').toBase64().toStdString())),
       "weniger Zellen als die Ebene hat"},
      {"NotZlib", Map(kTileset + Base64Layer(QByteArray(16, '\1').toBase64().toStdString(), "zlib")),
       "die zlib-Daten lassen sich nicht entpacken"},
      {"NotZstd", Map(kTileset + Base64Layer(QByteArray(16, '\1').toBase64().toStdString(), "zstd")),
       "die zstd-Daten lassen sich nicht entpacken"},
      {"UnknownCompression", Map(kTileset + Base64Layer("AAAA", "lz4")), "unbekannte Kompression \"lz4\""},
      {"XmlTiles", Map(kTileset + R"(<layer name="L" width="2" height="2"><data><tile gid="1"/></data></layer>)"),
       "einzelne <tile>-Elemente"},
      {"GidBeyondTilesets", Map(kTileset + Layer("1,2,3,1")), "die Kachelnummer 3 in \"L\" gehört zu keinem Tileset"},
      {"GidBeyondTilesetsInObject", Map(kTileset + Layer("1,1,1,1") + Objects(R"(<object gid="7" x="0" y="16"/>)")),
       "die Kachelnummer 7 in \"Doodads\" gehört zu keinem Tileset"},
      // The second tileset starts inside the first one's gids and takes them over, with a gap.
      {"GidInTheGapOfALaterTileset",
       Map(kTileset + R"(<tileset firstgid="2" name="b" tilewidth="16" tileheight="16" tilecount="1" columns="0"><tile id="1"><image source="t.png"/></tile></tileset>)" +
           Layer("1,2,1,1")),
       "die Kachelnummer 2 in \"L\" gehört zu keinem Tileset"},
      {"TooFewCells", Map(kTileset + Layer("1,2,1")), "weniger Zellen als die Ebene hat"},
      {"TooManyCells", Map(kTileset + Layer("1,2,1,1,1")), "mehr Zellen als die Ebene hat"},
      {"NotANumber", Map(kTileset + Layer("1,x,1,1")), "ein Eintrag ist keine Zahl"},
      {"NoTileLayer", Map(kTileset), "keine Kachelebene"},
      {"ImageLayer", Map(kTileset + Layer("1,1,1,1") + R"(<imagelayer name="Himmel"><image source="t.png"/></imagelayer>)"),
       "Bildebenen: 1-mal, Ebene \"Himmel\""},
      {"LayerInAGroupWithOpacity", Map(kTileset + R"(<group name="G" opacity="0.5">)" + Layer("1,1,1,1") + "</group>"),
       "Deckkraft einer Ebene: 1-mal, Ebene \"L\""},
      {"TintedLayer", Map(kTileset + R"(<layer name="L" width="2" height="2" tintcolor="#ff0000"><data encoding="csv">1,1,1,1</data></layer>)"),
       "Tönung einer Ebene"},
      {"LayerOffset", Map(kTileset + R"(<layer name="L" width="2" height="2" offsetx="3"><data encoding="csv">1,1,1,1</data></layer>)"),
       "Versatz einer Ebene"},
      {"TileOffset", Map(R"(<tileset firstgid="1" name="t" tilewidth="16" tileheight="16" tilecount="2" columns="2"><tileoffset x="0" y="4"/><image source="t.png" width="32" height="16"/></tileset>)" +
                         Layer("1,1,1,1")),
       "Kachelversatz (<tileoffset>) eines Tilesets: 1-mal, Tileset \"t\""},
      {"MissingTemplate", Map(kTileset + Layer("1,1,1,1") + Objects(R"(<object id="3" template="fehlt.tx" x="0" y="16"/>)")),
       "die Vorlage \"fehlt.tx\" lässt sich nicht lesen"},
      {"TwoDoodadsOnACell", Map(kTileset + Layer("1,1,1,1") + Objects(R"(<object gid="2" x="0" y="16"/><object gid="1" x="0" y="16"/>)")),
       "Zellen mit zwei Doodads: 1-mal, Zelle 0, 0"},
      {"ObjectOffTheGrid", Map(kTileset + Layer("1,1,1,1") + Objects(R"(<object gid="2" x="3" y="16"/>)")),
       "nicht mit der linken unteren Ecke auf einer Zelle"},
      {"ObjectOutsideTheMap", Map(kTileset + Layer("1,1,1,1") + Objects(R"(<object id="9" gid="2" x="0" y="48"/>)")),
       "Kachelobjekte außerhalb der Karte: 1-mal, Objekt 9"},
      {"StretchedObject", Map(kTileset + Layer("1,1,1,1") + Objects(R"(<object gid="2" x="0" y="16" width="32" height="16"/>)")),
       "gestreckte Kachelobjekte"},
      {"TwoDoodadLayers", Map(kTileset + Layer("1,1,1,1") + Layer("0,2,0,0") + Objects(R"(<object gid="2" x="0" y="16"/>)")),
       "mehr als eine Ebene für Doodads"},
      {"UnknownEventProperty", Map(kTileset + Layer("1,1,1,1") + Objects(R"(<object x="0" y="0" width="16" height="16"><properties><property name="Betreten" value="a.skr"/><property name="Betretn" value="b.skr"/></properties></object>)", "Events")),
       "unbekannte Eigenschaften von Event-Objekten: 1-mal, Objekt bei 0, 0 in Ebene \"Events\": \"Betretn\""},
      {"EventFlagNoBool", Map(kTileset + Layer("1,1,1,1") + Objects(R"(<object x="0" y="0" width="16" height="16"><properties><property name="Kiste" value="ja"/></properties></object>)", "Events")),
       "\"Kiste\" ist weder true noch false"},
      {"TwoEventsOnACell", Map(kTileset + Layer("1,1,1,1") + Objects(R"(<object x="0" y="0" width="16" height="16"/><object x="4" y="4" width="8" height="8"/>)", "Events")),
       "Zellen mit zwei Event-Objekten: 1-mal, Zelle 0, 0"},
      {"NameBeyondWindows1252", Map(R"(<properties><property name="TilesetName" value="&#x540D;.tle"/></properties>)" + kTileset + Layer("1,1,1,1")),
       "Zeichen, die Windows-1252 nicht kennt"},
      {"NameLeavesTheGame", Map(R"(<properties><property name="TilesetName" value="..\x.tle"/></properties>)" + kTileset + Layer("1,1,1,1")),
       "führt aus dem Spielordner hinaus"},
      {"AnimationStartsElsewhere", Map(R"(<tileset firstgid="1" name="t" tilewidth="16" tileheight="16" tilecount="2" columns="2"><image source="t.png" width="32" height="16"/><tile id="0"><animation><frame tileid="1" duration="100"/><frame tileid="0" duration="100"/></animation></tile></tileset>)" +
                                       Layer("1,1,1,1")),
       "Animationen, die nicht mit ihrer eigenen Kachel beginnen: 1-mal, Kachel 0 im Tileset \"t\""},
  };
}

// The empty class ties the parameter type Bad to the suite's name, which TEST_P and the
// instantiation below both refer to.
class RefusedTmx : public ::testing::TestWithParam<Bad> {};

TEST_P(RefusedTmx, IsRefusedWithItsReasonAndNothingIsWritten) {
  const Bad& bad = GetParam();
  TempDir src;
  src.Write("t.png", TilesPng());
  src.Write("karte.tmx", bad.tmx);
  EmptyGame game;
  // The names are listed after the game's folder has been set up, so the script that EmptyGame
  // writes is in both lists and any file the import adds makes them differ.
  const auto before = game.Files();
  std::vector<std::string> written, unchanged;
  std::string error;
  EXPECT_FALSE(ImportTmx(game.root, src.path() / "karte.tmx", "karte", {}, written, unchanged, error));
  // Part of the message is enough, as the full text may also hold paths of the temporary folder,
  // which change from run to run.
  EXPECT_NE(error.find(bad.message), std::string::npos) << error;
  EXPECT_TRUE(written.empty());
  EXPECT_EQ(game.Files(), before);
}

// The label becomes the end of the test's name, as in
// "Inputs/RefusedTmx.IsRefusedWithItsReasonAndNothingIsWritten/Isometric". gtest accepts letters,
// digits and underscores there and needs each name once, so a new case needs a label of its own
// without blanks or hyphens.
INSTANTIATE_TEST_SUITE_P(Inputs, RefusedTmx, ::testing::ValuesIn(BadInputs()),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(TmxImport, TheValidBaseOfTheRefusalsImports) {
  Imported t(Valid(), "karte");
  const GameData& g = t.g;
  EXPECT_EQ(g.TilesetName, "karte.tle");
  EXPECT_EQ(g.TilesetBitmap, "karte.bmp");
  EXPECT_EQ(g.DoodadSetName, "");
  // MapCells takes column, then row, both counted from 1. The three cells read are the top row and
  // the start of the second one; together they would show rows and columns being swapped or tiles
  // being numbered from 0.
  EXPECT_EQ((std::vector<int>{g.MapCells(1, 1).Tile, g.MapCells(2, 1).Tile, g.MapCells(1, 2).Tile}),
            (std::vector<int>{1, 2, 2}));
  // The second tile is cut at x 16, and its last field names the tile that follows it in an
  // animation. Naming itself means that it stands still.
  EXPECT_EQ(g.Tiles[2], (Tile{16, 0, 2}));
  // Without an object layer for events no event map is created.
  EXPECT_FALSE(t.game.dir.Exists("karte.evn"));
}

// A map that is there but that the user may not read is not taken for new and written over.
TEST(TmxImport, AnExistingAssetThatCannotBeReadIsReplacedOnlyOnRequest) {
  // A superuser reads files whatever their permissions say, so taking the rights away shows
  // nothing unless the import runs as an ordinary user.
  PlainUser user;
  if (!user.Available()) GTEST_SKIP() << "no plain user to become";
  TempDir src;
  src.Write("t.png", TilesPng());
  src.Write("karte.tmx", Valid());
  EmptyGame game;
  game.dir.Write("karte.map", "alt");
  // The user is given the source files and the game's folder, so that the refusal comes from the
  // existing map and not from a source that cannot be read or a folder that cannot be written.
  for (const auto& p : {src.path(), src.path() / "t.png", src.path() / "karte.tmx", game.root}) user.Own(p);
  std::filesystem::permissions(game.root / "karte.map", std::filesystem::perms::none);
  // The returned number keeps the failures apart: 1 means the import went through, 2 that it was
  // refused for some other reason, and 0 that it was refused because karte.map exists.
  const int refused = user.Run([&] {
    std::vector<std::string> written, unchanged;
    std::string error;
    if (ImportTmx(game.root, src.path() / "karte.tmx", "karte", {}, written, unchanged, error)) return 1;
    return error.find("\"karte.map\" gibt es schon im Spiel") != std::string::npos ? 0 : 2;
  });
  EXPECT_EQ(refused, 0);
  // The right to read is given back before the bytes are compared, as the test itself may be
  // running without special rights.
  std::filesystem::permissions(game.root / "karte.map", std::filesystem::perms::owner_read);
  EXPECT_EQ(game.Read("karte.map"), "alt");
}

// Existing assets: the same bytes are left alone, other bytes only replaced on request.
TEST(TmxImport, ReplacesAnExistingAssetOnlyWhenAskedTo) {
  TempDir src;
  src.Write("t.png", TilesPng());
  src.Write("karte.tmx", Valid());
  EmptyGame game;
  std::vector<std::string> written, unchanged;
  std::string error;
  ASSERT_TRUE(ImportTmx(game.root, src.path() / "karte.tmx", "karte", {}, written, unchanged, error)) << error;
  // The order counts as well: the map, which depends on the tileset and its bitmap, is written
  // last.
  EXPECT_EQ(written, (std::vector<std::string>{"karte.bmp", "karte.tle", "karte.map"}));

  // The same vectors are passed in again. That written is empty afterwards, though the first
  // import left three names in it, shows that an import starts its lists afresh.
  ASSERT_TRUE(ImportTmx(game.root, src.path() / "karte.tmx", "karte", {}, written, unchanged, error)) << error;
  EXPECT_TRUE(written.empty());
  EXPECT_EQ(unchanged.size(), 3u);

  // Just the cells change, so the bitmap and the tileset come out with the same bytes as before
  // and karte.map is the one file in conflict.
  src.Write("karte.tmx", Map(kTileset + Layer("2,2,2,2")));
  const std::string oldMap = game.Read("karte.map");
  EXPECT_FALSE(ImportTmx(game.root, src.path() / "karte.tmx", "karte", {}, written, unchanged, error));
  EXPECT_NE(error.find("\"karte.map\" gibt es schon im Spiel"), std::string::npos) << error;
  EXPECT_EQ(game.Read("karte.map"), oldMap);

  TmxImportOptions replace;
  replace.replace = true;
  ASSERT_TRUE(ImportTmx(game.root, src.path() / "karte.tmx", "karte", replace, written, unchanged, error)) << error;
  // Even with replace set, files with equal bytes are not written again, so the list holds the map
  // alone.
  EXPECT_EQ(written, (std::vector<std::string>{"karte.map"}));
  GameData g;
  g.GameRoot = game.root;
  ASSERT_TRUE(LoadMap(g, "karte.map", false));
  EXPECT_EQ(g.MapCells(1, 1).Tile, 2);
}

// Tile objects and a second tile layer both become doodads, bottom-left on their cell.
TEST(TmxImport, TileObjectsAndASecondTileLayerBecomeDoodads) {
  struct Case {
    const char* label;
    std::string doodads;
  };
  // Both forms describe the same placement. The object with gid 2 at 16, 16 has its bottom edge at
  // the end of the first row, so it belongs to cell (2, 1), and the one at 0, 32 to cell (1, 2).
  // In the layer the same cells are the second and third entry, and 0 leaves a cell without a
  // doodad. The second object states no size, which counts as its picture's own size.
  const Case cases[] = {
      {"objects", Objects(R"(<object gid="2" x="16" y="16" width="16" height="16"/><object gid="1" x="0" y="32"/>)")},
      {"layer", Layer("0,2,1,0", "Oben")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The name contains a folder, so the names checked below also show that the doodads' files are
    // put beside the map, with their suffixes added to the full name.
    Imported t(Map(kTileset + Layer("1,1,1,1") + c.doodads), "welt\\karte");
    const GameData& g = t.g;
    EXPECT_EQ(g.DoodadSetName, "welt\\karte.doo");
    EXPECT_EQ(g.DoodadBitmap, "welt\\karte-doodads.bmp");
    ASSERT_EQ(g.DoodadCount(), 2);
    // The doodads are numbered in the order of the tiles and not of their places: the blue tile
    // comes first on the map but stays number 2.
    EXPECT_EQ(g.MapCells(2, 1).Doodad, 2);
    EXPECT_EQ(g.MapCells(1, 2).Doodad, 1);
    EXPECT_EQ(g.MapCells(1, 1).Doodad, 0);
    // The picture and its mask beside it, both taken from the tile.
    Surface bmp;
    ASSERT_TRUE(LoadPictureAsset(bmp, t.game.root, g.DoodadBitmap));
    const Doodad& blue = g.Doodads[2];
    EXPECT_EQ(bmp.Pixel(blue.X + 3, blue.Y + 3), 0x0000FFu);
    // Black in the mask means opaque. The tile has no transparent pixel, so its mask is black here
    // too.
    EXPECT_EQ(bmp.Pixel(blue.MaskX + 3, blue.MaskY + 3), 0x000000u);
  }
}

TEST(TmxImport, EventObjectsFillTheEventMap) {
  TempDir src;
  src.Write("t.png", TilesPng());
  // The rectangle at 16, 16 fills cell (2, 2). The second object has no size and is a point: 2 /
  // 16 is column 0 and 20 / 16 is row 1, counted from 0, which makes it cell (1, 2). The umlauts
  // are character references, so the test does not depend on the encoding of this source.
  src.Write("karte.tmx", Map(kTileset + Layer("1,1,1,1") +
                             Objects(R"(<object x="16" y="16" width="16" height="16"><properties>
      <property name="Betreten" value="Br&#xFC;cke.skr"/><property name="Verlassen" value="v.skr"/>
      <property name="Benutzen" value="b.skr"/><property name="Dr&#xFC;cken" value="d.skr"/>
      <property name="Begehbar" type="bool" value="true"/><property name="Kiste" type="bool" value="true"/>
      </properties></object><object x="2" y="20"/>)",
                                     "Events")));
  EmptyGame game;
  std::vector<std::string> written, unchanged;
  std::string error;
  ASSERT_TRUE(ImportTmx(game.root, src.path() / "karte.tmx", "karte", {}, written, unchanged, error)) << error;
  GameData g;
  g.GameRoot = game.root;
  ASSERT_TRUE(LoadEventMap(g, "karte.evn", true));
  EXPECT_EQ(g.EventMapMapName, "karte.map");
  // The scripts stand in the order of EventCell's fields, which is not that of the properties
  // above: d.skr from "Drücken" comes before b.skr from "Benutzen". The umlaut has become the
  // single byte FC of Windows-1252.
  const EventCell want{"Br\xFC" "cke.skr", "v.skr", "d.skr", "b.skr", true, true};
  EXPECT_EQ(g.EventCells(2, 2), want);
  EXPECT_EQ(g.EventCells(1, 2), EventCell{});  // a point with no properties: an empty cell
  EXPECT_EQ(g.EventCells(1, 1), EventCell{});
}

// A file of the import that cannot be written (here the tileset's name is a folder) leaves the
// game as it was, even with --replace: no map pointing at a folder, no bitmap beside it.
TEST(TmxImport, AFileThatCannotBeWrittenLeavesEveryFileAsItWas) {
  TempDir src;
  src.Write("t.png", TilesPng());
  src.Write("karte.tmx", Valid());
  EmptyGame game;
  std::vector<std::string> written, unchanged;
  std::string error;
  ASSERT_TRUE(ImportTmx(game.root, src.path() / "karte.tmx", "karte", {}, written, unchanged, error)) << error;
  std::filesystem::create_directories(game.root / "ordner");
  // The properties override the names that would be made from "karte". The tileset now points at
  // the folder, the bitmap gets a new name and the cells change, so a partial import would show
  // either as an extra neu.bmp or as a changed karte.map.
  src.Write("karte.tmx", Map(R"(<properties><property name="TilesetName" value="ordner"/><property name="TilesetBitmap" value="neu.bmp"/></properties>)" +
                             kTileset + Layer("2,2,2,2")));
  // Files lists names and not contents. It would reveal neu.bmp, but a karte.map that was written
  // over would look the same, so its bytes are kept as well.
  const auto before = game.Files();
  const std::string oldMap = game.Read("karte.map");
  TmxImportOptions replace;
  // Without this the changed karte.map would be refused simply for existing, and the attempt to
  // write would not be tested.
  replace.replace = true;
  EXPECT_FALSE(ImportTmx(game.root, src.path() / "karte.tmx", "karte", replace, written, unchanged, error));
  EXPECT_NE(error.find("\"ordner\" lässt sich nicht schreiben"), std::string::npos) << error;
  EXPECT_TRUE(written.empty());
  EXPECT_EQ(game.Files(), before);
  EXPECT_EQ(game.Read("karte.map"), oldMap);
}

// A picture that is no regular file is refused at once instead of being waited for.
TEST(TmxImport, APictureThatIsAFifoIsRefused) {
  TempDir src;
  // Opening a FIFO for reading blocks until somebody opens it for writing, which nobody does here,
  // so a plain open would hang the test instead of failing it. The mode lets the owner read, so
  // permissions are not the reason for the refusal.
  ASSERT_EQ(::mkfifo((src.path() / "t.png").c_str(), 0600), 0);
  src.Write("karte.tmx", Valid());
  EmptyGame game;
  std::vector<std::string> written, unchanged;
  std::string error;
  EXPECT_FALSE(ImportTmx(game.root, src.path() / "karte.tmx", "karte", {}, written, unchanged, error));
  EXPECT_NE(error.find("t.png\" fehlt oder ist unlesbar"), std::string::npos) << error;
  EXPECT_EQ(game.Files(), std::vector<std::string>{"autoexec.skr"});
}

// Names no file of the games could have, given as the map's name or kept in its properties.
TEST(TmxImport, NamesThatNoGameFileCouldHaveAreRefused) {
  struct Case {
    const char* label;
    std::string name;
    std::string property;  // a TilesetName, as written in the TMX
    const char* message;
  };
  // Cases with a property use the harmless name "karte", so the refusal has to come from the
  // property. Tab and line break are character references because an XML parser turns the bare
  // characters in an attribute into blanks. The device names show how far the rule reaches: any
  // case of letters, any part of the path, with an extension, and with blanks before it. The byte
  // B9 is the superscript 1 of Windows-1252, which Windows takes for the digit in COM1.
  const Case cases[] = {
      {"empty", "", "", "ist leer"},
      {"a dot", ".", "", "nur aus Leerzeichen oder Punkten"},
      {"blanks", "   ", "", "nur aus Leerzeichen oder Punkten"},
      {"a blank folder", "welt\\  \\karte", "", "nur aus Leerzeichen oder Punkten"},
      {"an empty part", "welt\\\\karte", "", "einen leeren Teil"},
      {"a trailing blank", "karte ", "", "endet"},
      {"a control character", "kar\x01te", "", "Steuerzeichen"},
      {"a character Windows keeps out", "kar?te", "", "das Zeichen ?"},
      {"a tab in the tileset's name", "karte", "a&#9;b.tle", "\"TilesetName\" enthält ein Steuerzeichen"},
      {"a line break in the tileset's name", "karte", "a&#10;b.tle", "Steuerzeichen"},
      {"a tileset's name of blanks", "karte", "  ", "nur aus Leerzeichen"},
      {"a tileset's name ending in a dot", "karte", "t\\x.", "endet"},
      {"a device of Windows", "karten\\con", "", "Gerät"},
      {"a device with an extension", "NUL.txt", "", "Gerät"},
      {"a device as a folder", "Aux\\karte", "", "Gerät"},
      {"a port", "karten\\com1", "", "Gerät"},
      {"a printer port with blanks", "LPT9 .alt", "", "Gerät"},
      {"a port of a superscript digit", "com\xB9", "", "Gerät"},
      {"a device as the tileset's name", "karte", "prn.tle", "\"TilesetName\" hat einen Teil, der unter Windows ein Gerät benennt"},
      {"a device as the tileset's folder", "karte", "kacheln\\lpt3.d\\t.tle", "Gerät"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir src;
    src.Write("t.png", TilesPng());
    // An empty property leaves the element out, so that the tileset's name is derived from the
    // map's name and not read as an empty one.
    const std::string props = c.property.empty() ? std::string()
                                                 : R"(<properties><property name="TilesetName" value=")" + c.property +
                                                       R"("/></properties>)";
    src.Write("karte.tmx", Map(props + kTileset + Layer("1,2,2,1")));
    EmptyGame game;
    std::vector<std::string> written, unchanged;
    std::string error;
    EXPECT_FALSE(ImportTmx(game.root, src.path() / "karte.tmx", c.name, {}, written, unchanged, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_EQ(game.Files(), std::vector<std::string>{"autoexec.skr"});
  }
}

// Names that only look like Windows' devices are names like any other.
TEST(TmxImport, NamesNearAWindowsDeviceAreTaken) {
  // Each name misses a device by one detail: "console" and "auxiliar" go on after the device's
  // letters, "com10" has two digits, "lpt0" has a digit outside 1 to 9, and the folder "com.x" has
  // no digit before its extension. The full part up to the first dot has to match, not just its
  // beginning.
  for (const char* name : {"console", "karten\\con_alt", "com10", "lpt0", "nul-karte", "auxiliar", "com.x\\karte"}) {
    SCOPED_TRACE(name);
    TempDir src;
    src.Write("t.png", TilesPng());
    src.Write("karte.tmx", Map(kTileset + Layer("1,2,2,1")));
    // Each name gets a new game, so no import can be refused because of files left by the one
    // before.
    EmptyGame game;
    std::vector<std::string> written, unchanged;
    std::string error;
    EXPECT_TRUE(ImportTmx(game.root, src.path() / "karte.tmx", name, {}, written, unchanged, error)) << error;
  }
}

// An empty cell with flip bits is empty, as Tiled reads it: the black of the view, no flip.
TEST(TmxImport, AFlippedEmptyCellIsEmpty) {
  // 0x20000000 is the flag for a diagonal flip, set here on gid 0. Compared with 0 before its
  // flags are removed, the cell would look like a flipped tile and the map would be refused.
  Imported t(Map(kTileset + Layer("1," + std::to_string(0x20000000u) + ",2,1")), "karte");
  const GameData& g = t.g;
  // The tileset has two tiles; the third was added for the empty cell, since the map needs some
  // tile to show there.
  ASSERT_EQ(g.TileCount(), 3);
  EXPECT_EQ(g.MapCells(2, 1).Tile, 3);
  Surface bmp;
  ASSERT_TRUE(LoadPictureAsset(bmp, t.game.root, g.TilesetBitmap));
  // Tiles counts from 1, so this looks inside the added tile and finds it black. The next line
  // makes sure that the blue tile is still whole beside it.
  EXPECT_EQ(bmp.Pixel(g.Tiles[3].X + 5, g.Tiles[3].Y + 5), 0x000000u);
  EXPECT_EQ(bmp.Pixel(g.Tiles[2].X + 5, g.Tiles[2].Y + 5), 0x0000FFu);
}

// An export brought back under another name gets an event map of its own, while its tileset,
// unchanged, stays the one the original uses.
TEST(TmxImport, UnderAnotherNameTheMapGetsItsOwnEventMap) {
  // The same game is exported from and imported into, so all the files of the original are there
  // when the copy arrives.
  TmxGame game;
  TempDir out;
  GameData g;
  g.GameRoot = game.root;
  TmxExportOptions o;
  o.eventMap = "karte.evn";
  std::vector<std::filesystem::path> files;
  std::string error;
  ASSERT_TRUE(ExportTmx(g, "karte.map", out.path() / "karte.tmx", o, files, error)) << error;
  const std::string original = game.Read("karte.evn");
  std::vector<std::string> written, unchanged;
  // No replacing is asked for, so the import succeeds only if the tileset and doodad files come
  // out with exactly the bytes they already have. A difference of one byte in the round trip would
  // be refused as a conflict.
  ASSERT_TRUE(ImportTmx(game.root, out.path() / "karte.tmx", "kopie", {}, written, unchanged, error)) << error;
  // The TMX keeps "karte.evn" as its event map's name, yet the copy's file is named after the new
  // map. Taking the kept name would have meant a conflict with the original or a change to it.
  EXPECT_EQ(written, (std::vector<std::string>{"kopie.map", "kopie.evn"}));
  EXPECT_EQ(game.Read("karte.evn"), original);
  GameData copy;
  copy.GameRoot = game.root;
  ASSERT_TRUE(LoadEventMap(copy, "kopie.evn", true));
  // The event map also stores the name of the map it belongs to, and that has to follow the new
  // name.
  EXPECT_EQ(copy.EventMapMapName, "kopie.map");
  EXPECT_EQ(copy.TilesetName, "tiles\\kacheln.tle");
  // The umlaut has gone from the byte FC to UTF-8 in the TMX and back again.
  EXPECT_EQ(copy.EventCells(2, 2).EnterScript, "skripte\\Br\xFC" "cke.skr");
}

}  // namespace
