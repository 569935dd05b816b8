// Export to TMX: the form each tileset takes, the sprites' pictures, and refusals that write
// nothing.
#include <gtest/gtest.h>

#include <functional>

#include <pugixml.hpp>

#include "gamedata/AssetFiles.h"
#include "tmx/TmxDocument.h"
#include "tmx/TmxExport.h"
#include "tmx/TmxFixture.h"

namespace {

// Gives ReadWholeFile the shape of the callback through which ReadTmxDocument asks for files
// outside the map's own text.
bool ReadFile(const std::string& path, std::string& bytes) { return ReadWholeFile(path, bytes); }

// Exports the fixture's karte.map and reads the result back. Failures are recorded with EXPECT,
// since gtest's ASSERT cannot be used in a function that returns a value; after a failed export
// the document may therefore be empty, and callers check sizes before they index into it. An empty
// events string exports without an event map.
TmxDocument ExportAndRead(const TmxGame& game, const std::filesystem::path& out, const char* events = "karte.evn") {
  GameData g;
  g.GameRoot = game.root;
  TmxExportOptions o;
  o.eventMap = events;
  std::vector<std::filesystem::path> written;
  std::string error;
  EXPECT_TRUE(ExportTmx(g, "karte.map", out, o, written, error)) << error;
  std::string xml;
  EXPECT_TRUE(ReadWholeFile(out, xml));
  TmxDocument doc;
  EXPECT_TRUE(ReadTmxDocument(xml, out.parent_path().string(), ReadFile, doc, error)) << error;
  return doc;
}

TEST(TmxExport, ATilesetOnTiledsGridKeepsItsBitmapAndOneOffItBecomesACollection) {
  // The irregular fixture moves its third and fourth tile 16 pixels to the right, to x 48 and 64,
  // which leaves a gap that columns and tile size cannot express.
  for (bool irregular : {false, true}) {
    SCOPED_TRACE(irregular ? "off the grid" : "on the grid");
    TmxGame game(irregular);
    TempDir out;
    const TmxDocument doc = ExportAndRead(game, out.path() / "welt.tmx");
    ASSERT_EQ(doc.tilesets.size(), 2u);
    const TmxTileset& tiles = doc.tilesets[0];
    EXPECT_EQ(tiles.tileCount, 7);
    EXPECT_EQ(tiles.IsCollection(), irregular);
    if (!irregular) {
      EXPECT_EQ(tiles.image, (out.path() / "welt-kacheln.png").string());
      // The fixture's bitmap is 64 pixels wide: four tiles of 16.
      EXPECT_EQ(tiles.columns, 4);
    } else {
      // Tile ids in the document count from 0, the picture files from 1, so id 6 belongs to 7.png.
      // It was cut at x = (6 % 4) * 16 = 32, which the property X keeps.
      EXPECT_EQ(tiles.Tile(6)->image, (out.path() / "welt-kacheln" / "7.png").string());
      EXPECT_EQ(tiles.Tile(6)->properties.at("X"), "32");
    }
    // Animations run along the chains: 2 -> 3 -> 4 -> 2, and 7 -> 2 -> 3 -> 4 (then 2 again).
    EXPECT_EQ(tiles.Tile(1)->frames, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(tiles.Tile(6)->frames, (std::vector<int>{6, 1, 2, 3}));
    // The first tile names itself as its successor, so it has no animation. In a bitmap tileset
    // nothing is left to say about it and it has no entry; in a collection it still needs one for
    // its picture.
    EXPECT_TRUE(irregular ? tiles.Tile(0)->frames.empty() : tiles.Tile(0) == nullptr);
    const TmxTileset& doodads = doc.tilesets[1];
    // The seven tiles take gids 1 to 7. Doodad n therefore has gid 7 + n.
    EXPECT_EQ(doodads.firstGid, 8);
    EXPECT_TRUE(doodads.IsCollection());
    EXPECT_EQ(doodads.properties.count("Doodads"), 1u);
    // Doodads 3 and 4 name each other as successor, which gives the ids 2 and 3.
    EXPECT_EQ(doodads.Tile(2)->frames, (std::vector<int>{2, 3}));
  }
}

// Without a size of their own, Tiled draws tile objects at their pictures' size.
TEST(TmxExport, DoodadsAreTileObjectsBottomLeftOnTheirCellsInDrawingOrder) {
  TmxGame game;
  TempDir out;
  const TmxDocument doc = ExportAndRead(game, out.path() / "welt.tmx");
  ASSERT_EQ(doc.objectLayers.size(), 2u);
  const TmxObjectLayer& d = doc.objectLayers[0];
  EXPECT_EQ(d.name, "Doodads");
  struct Want {
    uint32_t gid;
    double x, y;
  };
  // The cells come row by row, left to right. The doodad of cell (x, y) lies at ((x - 1) * 16, y *
  // 16), as tile objects are placed by their bottom edge: doodad 2 on cell (6, 2) becomes gid 9 at
  // 80, 32. Doodad 1 stands on two cells, hence gid 8 twice.
  const Want want[] = {{8, 0, 16}, {9, 80, 32}, {10, 32, 48}, {8, 32, 64}, {11, 48, 64}};
  ASSERT_EQ(d.objects.size(), std::size(want));
  for (size_t i = 0; i < d.objects.size(); ++i) {
    const TmxObject& o = d.objects[i];
    // Comparing the three values as one vector prints all of them when an object differs.
    EXPECT_EQ((std::vector<double>{double(o.gid), o.x, o.y}),
              (std::vector<double>{double(want[i].gid), want[i].x, want[i].y}));
    EXPECT_FALSE(o.hasSize);
  }
}

TEST(TmxExport, EventCellsBecomeRectanglesWithTheirFieldsAndEmptyCellsNone) {
  TmxGame game;
  TempDir out;
  const TmxDocument doc = ExportAndRead(game, out.path() / "welt.tmx");
  const TmxObjectLayer& e = doc.objectLayers[1];
  EXPECT_EQ(e.name, "Events");
  // The fixture fills the cells (5, 1), (2, 2), (4, 3) and (1, 5). In row order these are the
  // objects 0 to 3, so the bridge of cell (2, 2) has index 1.
  ASSERT_EQ(e.objects.size(), 4u);
  const TmxObject& bridge = e.objects[1];
  // A rectangle is placed by its top left corner, unlike a tile object: cell (2, 2) starts at (2 -
  // 1) * 16 = 16 in both directions.
  EXPECT_EQ((std::vector<double>{bridge.x, bridge.y, bridge.width, bridge.height}), (std::vector<double>{16, 16, 16, 16}));
  // The game stores the umlaut as the single byte FC, the TMX holds it as UTF-8. The literal is
  // split because the c that follows would otherwise be read as another hex digit.
  EXPECT_EQ(e.PropertiesOf(bridge).at("Betreten"), "skripte\\Br\xC3\xBC" "cke.skr");
  EXPECT_EQ(e.PropertiesOf(bridge).at("Begehbar"), "true");
  // A flag that is not set is written too, as false, once the cell has an object.
  EXPECT_EQ(e.PropertiesOf(bridge).at("Kiste"), "false");
  EXPECT_EQ(e.PropertiesOf(e.objects[2]).at("Dr\xC3\xBC" "cken"), "c.skr");
  EXPECT_EQ(doc.properties.at("EventMapMapName"), "KARTE.map");
  EXPECT_EQ(doc.properties.at("TilesetName"), "tiles\\kacheln.tle");
}

// The layer text and the doodad objects are set into the printed document; text that looks
// like markup anywhere else must neither be taken for their places nor break them.
TEST(TmxExport, MarkupInNamesStaysTextBesideTheLayerAndTheDoodads) {
  TmxGame game;
  const std::string markup = "a<!--doodads--></data>&\"'.skr";
  GameData g;
  // No map is loaded into g, so the fixture's size is set by hand before the event file is
  // decoded.
  g.MapWidth = 6;
  g.MapHeight = 5;
  ASSERT_TRUE(DecodeEventMap(g, game.Read("karte.evn")));
  // This cell already has scripts in the fixture, so the number of event objects stays at four and
  // it keeps index 2.
  g.EventCells(4, 3).UseScript = markup;
  game.Write("karte.evn", EncodeEventMap(g));
  TempDir out;
  const TmxDocument doc = ExportAndRead(game, out.path() / "welt.tmx");
  ASSERT_EQ(doc.tileLayers.size(), 1u);
  EXPECT_EQ(doc.tileLayers[0].gids.size(), 30u);
  // Index 7 is the second cell of the second row, (2, 2), in a map six cells wide. The fixture's
  // formula gives it tile 1 + 8 % 7 = 2, and as the tiles start at gid 1, the gid is the same
  // number.
  EXPECT_EQ(doc.tileLayers[0].gids[7], static_cast<uint32_t>(1 + (2 * 3 + 2) % 7));
  ASSERT_EQ(doc.objectLayers.size(), 2u);
  EXPECT_EQ(doc.objectLayers[0].objects.size(), 5u);
  ASSERT_EQ(doc.objectLayers[1].objects.size(), 4u);
  EXPECT_EQ(doc.objectLayers[1].PropertiesOf(doc.objectLayers[1].objects[2]).at("Benutzen"), markup);
}

TEST(TmxExport, ASpriteIsOpaqueWhereItsMaskIsBlackAndTransparentWhereWhite) {
  // One row of four pixels holds a whole sprite: its picture in columns 0 and 1, its mask in
  // columns 2 and 3. The doodad below names these two places, then its width 2 and height 1.
  Surface bmp = SolidSurface(4, 1, 0);
  bmp.SetPixel(0, 0, 0x123456);  // picture
  bmp.SetPixel(2, 0, 0x000000);  // mask: opaque
  bmp.SetPixel(3, 0, 0xFFFFFF);  // mask: transparent
  const QImage sprite = SpritePicture(bmp, Doodad{0, 0, 2, 0, 2, 1, 1});
  EXPECT_EQ(sprite.pixel(0, 0), 0xFF123456u);
  EXPECT_EQ(qAlpha(sprite.pixel(1, 0)), 0);
  // A picture beyond the bitmap leaves the view alone: transparent.
  EXPECT_EQ(qAlpha(SpritePicture(bmp, Doodad{3, 0, 2, 0, 2, 1, 1}).pixel(1, 0)), 0);
}

// Changes cell (2, 3) of the fixture's map file.
void ChangeCell(TmxGame& game, void (*change)(MapCell&)) {
  GameData d;
  d.GameRoot = game.root;
  // A failed ASSERT leaves this function and not the test that called it; the map file then stays
  // as it was.
  ASSERT_TRUE(LoadMap(d, "karte.map", true));
  change(d.MapCells(2, 3));
  game.Write("karte.map", EncodeMap(d));
}

TEST(TmxExport, WhatCannotBeExportedIsRefusedAndNothingWritten) {
  struct Case {
    const char* label;
    void (*damage)(TmxGame&);
    const char* events;
    const char* message;
  };
  // The numbers lie just past the end of each set: the fixture has seven tiles and five doodads,
  // the one without area counted. The damages are lambdas without captures, so they convert to
  // plain function pointers.
  const Case cases[] = {
      {"tile beyond the tileset", [](TmxGame& g) { ChangeCell(g, [](MapCell& c) { c.Tile = 8; }); }, "",
       "Zelle 2, 3 zeigt die Kachel 8, die das Tileset nicht hat"},
      {"doodad beyond the set", [](TmxGame& g) { ChangeCell(g, [](MapCell& c) { c.Doodad = 6; }); }, "",
       "Zelle 2, 3 zeigt das Doodad 6"},
      {"missing bitmap", [](TmxGame& g) { std::filesystem::remove(g.root / "bilder" / "kacheln.bmp"); }, "",
       "das Bild des Tilesets \"bilder\\kacheln.bmp\" lässt sich nicht laden"},
      {"missing map", [](TmxGame& g) { std::filesystem::remove(g.root / "karte.map"); }, "", "lässt sich mit ihrem Tileset"},
      {"missing event map", [](TmxGame&) {}, "fehlt.evn", "die Event Map \"fehlt.evn\" lässt sich nicht laden"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TmxGame game;
    // The damage touches the game's folder alone, so whatever turns up in the output folder was
    // put there by the export.
    c.damage(game);
    TempDir out;
    GameData g;
    g.GameRoot = game.root;
    TmxExportOptions o;
    o.eventMap = c.events;
    std::vector<std::filesystem::path> written;
    std::string error;
    EXPECT_FALSE(ExportTmx(g, "karte.map", out.path() / "welt.tmx", o, written, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_empty(out.path()));
  }
}

// A target that cannot take the map: nothing beside it is written either, no TSX file, no
// picture folder.
TEST(TmxExport, ATargetThatCannotBeWrittenLeavesNothingBehind) {
  struct Case {
    const char* label;
    std::function<void(const std::filesystem::path&)> make;
    const char* message;
  };
  // Writes to /dev/full fail on Linux because the device has no space. The message expected for
  // the link names the kind of file instead, so the refusal does not come from a write that
  // failed.
  const Case cases[] = {
      {"a folder named like the map", [](const std::filesystem::path& p) { std::filesystem::create_directories(p); },
       "Is a directory"},
      {"a link to a full device",
       [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/full", p); }, "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TmxGame game;
    TempDir out;
    const std::filesystem::path target = out.path() / "welt.tmx";
    // The obstacle itself is created in the output folder, so welt.tmx is the one entry that may
    // be there afterwards.
    c.make(target);
    GameData g;
    g.GameRoot = game.root;
    TmxExportOptions o;
    o.eventMap = "karte.evn";
    std::vector<std::filesystem::path> written;
    std::string error;
    EXPECT_FALSE(ExportTmx(g, "karte.map", target, o, written, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_TRUE(written.empty());
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(out.path())) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"welt.tmx"});
  }
}

// The map's own properties, in their order: what a TMX keeps of the game's files. Any change
// to the list changes what every exported map says, and what older imports read back.
TEST(TmxExport, TheMapKeepsItsFilesNamesAsItsProperties) {
  struct Case {
    bool doodads;
    const char* events;
    std::vector<std::string> properties;
  };
  const std::vector<std::string> base{"MapName=karte.map", "TilesetName=tiles\\kacheln.tle",
                                      "TilesetBitmap=bilder\\kacheln.bmp"};
  // Appends to a copy of base, so the cases share it unchanged, and the order of the groups
  // becomes part of what is expected: map and tileset, then doodads, then events.
  const auto with = [&base](std::vector<std::string> more) {
    std::vector<std::string> all = base;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const Case cases[] = {
      {true, "karte.evn",
       with({"DoodadSetName=dinge.doo", "DoodadBitmap=bilder\\dinge.bmp", "EventMapName=karte.evn",
             "EventMapMapName=KARTE.map"})},
      {true, "", with({"DoodadSetName=dinge.doo", "DoodadBitmap=bilder\\dinge.bmp"})},
      {false, "karte.evn", with({"EventMapName=karte.evn", "EventMapMapName=KARTE.map"})},
      {false, "", base},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.doodads ? "doodads" : "no doodads") + ", events \"" + c.events + "\"");
    TmxGame game(false, c.doodads);
    TempDir out;
    ExportAndRead(game, out.path() / "welt.tmx", c.events);
    // The file is parsed directly because the check is about the order of the property elements as
    // written. Direct children of the map's own properties are read, so those of tilesets and
    // objects do not mix in.
    pugi::xml_document d;
    ASSERT_TRUE(d.load_file((out.path() / "welt.tmx").c_str()));
    std::vector<std::string> properties;
    for (const pugi::xml_node p : d.child("map").child("properties").children("property"))
      properties.push_back(std::string(p.attribute("name").value()) + "=" + p.attribute("value").value());
    EXPECT_EQ(properties, c.properties);
  }
}

}  // namespace
