// The map view's picture: cells, zoom, doodads, event markers, selections, the bitmap modes.
#include <gtest/gtest.h>

#include <random>

#include "MapFixture.h"

namespace {

// Builds small maps through MapFixture, renders them into a Surface and compares single pixels
// with colours worked out by hand. A test fills the fixture's game data `g` first, then sets view
// fields such as `zoom`, `picture` or `selected`, and renders last. The fixture can be changed and
// rendered again within one test, so later expectations build on earlier settings. Cell, tile and
// doodad numbers count from 1, while pixel positions and scroll offsets count from 0. Two
// randomised tests work differently: they compare whole pictures made in two ways instead of
// single pixels.
constexpr Colour kRed = 0xC00000, kGreen = 0x00A000, kGrey = 0x808080, kBlue = 0x2040F0;

// Tile 1 lies at x 0..3 of the tileset picture and tile 2 at x 4..7, so the white mark at (5, 2)
// is pixel (1, 2) of tile 2. Cell (2, 1) starts at view pixel (4, 0), which brings the mark out at
// (5, 2) again. Cells given no tile here show tile 1, which is why cell (2, 2) is red at (7, 7).
TEST(DrawMap, TilesAtZoomOneAreCopiedCellByCell) {
  MapFixture f;
  f.Tileset(4, 4, {kRed, kGreen});
  f.tilesetPicture.SetPixel(4 + 1, 2, 0xFFFFFF);  // a mark inside tile 2
  f.Map(3, 2);
  f.g.MapCells(2, 1).Tile = 2;
  f.g.MapCells(3, 2).Tile = 9;  // not in the tileset: stays black
  Surface v = f.Render(20, 20);
  EXPECT_EQ(v.Pixel(0, 0), kRed);
  EXPECT_EQ(v.Pixel(4, 0), kGreen);
  EXPECT_EQ(v.Pixel(4 + 1, 2), 0xFFFFFFu);
  EXPECT_EQ(v.Pixel(11, 7), 0u);
  EXPECT_EQ(v.Pixel(7, 7), kRed);
  EXPECT_EQ(v.Pixel(12, 0), 0u) << "right of the map";

  // Scrolled one column and one row: cell (2, 2) is at the origin.
  Surface s = f.Render(20, 20, 1, 1);
  // In map mode the scroll offsets are whole cells. After (1, 1), x = 4 is column 3, whose tile 9
  // does not exist, and y = 4 would be row 3 of a map with two rows.
  EXPECT_EQ(s.Pixel(0, 0), kRed);
  EXPECT_EQ(s.Pixel(4, 0), 0u);
  EXPECT_EQ(s.Pixel(0, 4), 0u);
}

// The cell keeps tile number 1, but its picture is looked up in TileFrames. Pointing frame 1 at
// tile 2 therefore turns it green without touching the map.
TEST(DrawMap, CellsShowTheirTilesCurrentAnimationFrame) {
  MapFixture f;
  f.Tileset(4, 4, {kRed, kGreen});
  f.Map(1, 1);
  f.g.TileFrames[1] = f.g.Tiles[2];
  EXPECT_EQ(f.Render(4, 4).Pixel(0, 0), kGreen);
}

TEST(DrawMap, QuarterZoomPlacesCellsAtRoundedPositions) {
  MapFixture f;
  f.Tileset(10, 10, {kRed});
  f.Map(5, 1);
  f.zoom = 0.25f;
  Surface v = f.Render(40, 10);
  // Cells start at 0, 2.5, 5, 7.5, 10 rounded halves to even (0, 2, 5, 8, 10) and are
  // 2.5 rounded to 2 pixels wide, so pixels 4 and 7 stay black.
  const std::vector<Colour> row = {kRed, kRed, kRed, kRed, 0, kRed, kRed, 0, kRed, kRed, kRed, kRed, 0};
  // The last cell starts at 10 and covers 10 and 11, so the thirteenth entry checks that nothing
  // is drawn at 12.
  for (size_t x = 0; x < row.size(); ++x) EXPECT_EQ(v.Pixel(static_cast<int>(x), 0), row[x]) << x;
  EXPECT_EQ(v.Pixel(0, 2), 0u) << "2 pixels high";
}

// Pixel (1, 0) of the tile becomes the block x 2..3, y 0..1. The second cell starts at x = 4, so
// its copy of that block starts at x = 6, while (2, 2) comes from tile pixel (1, 1) and stays red.
TEST(DrawMap, ZoomTwoStretchesEveryPixel) {
  MapFixture f;
  f.Tileset(2, 2, {kRed});
  f.tilesetPicture.SetPixel(1, 0, kGreen);
  f.Map(2, 1);
  f.zoom = 2;
  Surface v = f.Render(8, 4);
  EXPECT_EQ(v.Pixel(1, 1), kRed);
  EXPECT_EQ(v.Pixel(2, 0), kGreen);
  EXPECT_EQ(v.Pixel(3, 1), kGreen);
  EXPECT_EQ(v.Pixel(6, 1), kGreen);
  EXPECT_EQ(v.Pixel(2, 2), kRed);
}

TEST(DrawMap, StopsWithAClearedViewWhenThereIsNothingToShow) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing. The scroll offsets
    // are passed by reference since they are arguments of Render and not part of the fixture.
    void (*change)(MapFixture&, int& hs, int& vs);
  };
  const Case cases[] = {
      {"no map", [](MapFixture& f, int&, int&) { f.g.MapWidth = 0; }},
      {"no rows", [](MapFixture& f, int&, int&) { f.g.MapHeight = 0; }},
      {"scrolled to the last column", [](MapFixture& f, int& hs, int&) { hs = f.g.MapWidth; }},
      {"scrolled to the last row", [](MapFixture& f, int&, int& vs) { vs = f.g.MapHeight; }},
      {"no tile width", [](MapFixture& f, int&, int&) { f.g.TileWidth = 0; }},
      {"no tile height", [](MapFixture& f, int&, int&) { f.g.TileHeight = 0; }},
      {"damaged negative tile width", [](MapFixture& f, int&, int&) { f.g.TileWidth = -4; }},
      {"half zoom with one-pixel tiles", [](MapFixture& f, int&, int&) {
         // One pixel at half zoom is 0.5, which rounds to the even 0, so a row has no height left
         // even though the tile size itself is valid.
         f.g.TileHeight = 1;
         f.zoom = 0.5f;
       }},
  };
  // Each case damages the fixture, so a new one is built every time round. The change must come
  // after Tileset and Map, which would otherwise set the sizes again.
  for (const Case& c : cases) {
    MapFixture f;
    f.Tileset(4, 4, {kRed});
    f.Map(3, 3);
    f.AddDoodad(4, 4, [](int, int) -> Colour { return kBlue; }, [](int, int) { return true; });
    // A blue doodad in the first cell makes the check cover the doodad step too: drawing that
    // stopped only for tiles would still leave blue pixels.
    f.g.MapCells(1, 1).Doodad = 1;
    int hs = 0, vs = 0;
    c.change(f, hs, vs);
    Surface v = f.Render(16, 16, hs, vs);
    bool allBlack = true;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) allBlack = allBlack && v.Pixel(x, y) == 0;
    EXPECT_TRUE(allBlack) << c.what;
  }
}

// A doodad of 4 x 8 on a map of 4 x 4 tiles: blue, transparent in its top-left pixel.
MapFixture TallDoodadOnRow3() {
  MapFixture f;
  f.Tileset(4, 4, {kGrey});
  f.Map(2, 4);
  // Only x + y = 0 fails the mask test, so exactly one of the 32 pixels is transparent.
  f.AddDoodad(4, 8, [](int, int) -> Colour { return kBlue; }, [](int x, int y) { return x + y > 0; });
  f.g.MapCells(1, 3).Doodad = 1;
  return f;
}

TEST(DrawMap, DoodadReachesOverTheCellAboveThroughItsMask) {
  MapFixture f = TallDoodadOnRow3();
  Surface v = f.Render(8, 16);
  // Its bottom-left corner sits on the bottom-left corner of cell (1, 3): rows 4..11.
  EXPECT_EQ(v.Pixel(0, 4), kGrey) << "transparent pixel shows the tile (mask white, picture black)";
  // The mask has to blacken the tile under opaque pixels before the sprite is combined with it.
  // Without that, grey 0x808080 XOR blue 0x2040F0 would give 0xA0C070 here.
  EXPECT_EQ(v.Pixel(1, 4), kBlue) << "opaque pixel shows the sprite, not tile XOR sprite";
  EXPECT_EQ(v.Pixel(3, 11), kBlue);
  EXPECT_EQ(v.Pixel(0, 3), kGrey) << "row 1 untouched";
  EXPECT_EQ(v.Pixel(0, 12), kGrey) << "row 4 untouched";
  EXPECT_EQ(v.Pixel(4, 8), kGrey) << "column 2 untouched";

  // Row 3 is the top visible row: the upper half is cut off at the view's edge.
  Surface top = f.Render(8, 16, 0, 2);
  // With two rows scrolled away the sprite starts at y = -4, so view pixel (0, 0) is sprite pixel
  // (0, 4). That one is opaque, unlike the sprite's own corner.
  EXPECT_EQ(top.Pixel(0, 0), kBlue);
  EXPECT_EQ(top.Pixel(3, 3), kBlue);
  EXPECT_EQ(top.Pixel(0, 4), kGrey);
  // Row 3 above the view: not drawn.
  Surface above = f.Render(8, 16, 0, 3);
  EXPECT_EQ(above.Pixel(0, 0), kGrey);
}

TEST(DrawMap, DoodadAtOtherZoomsKeepsItsBottomOnTheCell) {
  MapFixture f = TallDoodadOnRow3();
  f.zoom = 2;
  Surface v = f.Render(16, 32);
  // Top edge 2 x (4 x 3 - 8) = 8, size 8 x 16.
  EXPECT_EQ(v.Pixel(1, 8), kGrey);
  // Sprite pixel (0, 0) is transparent and now covers x 0..1, y 8..9, so the first blue pixel of
  // that line is at x = 2.
  EXPECT_EQ(v.Pixel(2, 8), kBlue);
  EXPECT_EQ(v.Pixel(7, 23), kBlue);
  EXPECT_EQ(v.Pixel(0, 24), kGrey);
  EXPECT_EQ(v.Pixel(0, 7), kGrey);
}

// Doodads are painted row by row downwards and from left to right within a row, so the later one
// wins where they overlap. The order in which the test fills the cells plays no part.
TEST(DrawMap, LowerRowsCoverHigherOnesAndRightCoversLeft) {
  MapFixture f;
  f.Tileset(4, 4, {kGrey});
  f.Map(3, 3);
  const int red = f.AddDoodad(8, 8, [](int, int) -> Colour { return kRed; }, [](int, int) { return true; });
  const int green = f.AddDoodad(8, 8, [](int, int) -> Colour { return kGreen; }, [](int, int) { return true; });
  f.g.MapCells(1, 2).Doodad = static_cast<Integer>(green);  // row 2: covers rows 1..2
  f.g.MapCells(1, 3).Doodad = static_cast<Integer>(red);    // row 3: covers rows 2..3
  f.g.MapCells(2, 1).Doodad = static_cast<Integer>(red);    // row 1, right of...
  f.g.MapCells(1, 1).Doodad = static_cast<Integer>(green);  // ... this one
  Surface v = f.Render(12, 12);
  EXPECT_EQ(v.Pixel(0, 5), kRed) << "row 3's doodad over row 2's";
  EXPECT_EQ(v.Pixel(0, 1), kGreen) << "row 2's doodad over row 1's";
  // At x = 5 row 1 has its red right-hand doodad on top, so green here can only come from row 2,
  // whose sprite covers x 0..7 and y 0..7.
  EXPECT_EQ(v.Pixel(5, 1), kGreen) << "row 2 over row 1";
  // Row 1 alone: right doodad over left one (its sprite starts at x = 4).
  f.g.MapCells(1, 2).Doodad = 0;
  f.g.MapCells(1, 3).Doodad = 0;
  Surface w = f.Render(12, 12);
  // Both sprites of row 1 cover x 4..7 and the right one wins there. At x = 3 only the left one
  // reaches.
  EXPECT_EQ(w.Pixel(5, 0), kRed);
  EXPECT_EQ(w.Pixel(3, 0), kGreen);
}

// A doodad's own column may be scrolled out while its picture still reaches the view. Here the
// sprite covers map pixels 4..15; scrolled by 3 columns (12 pixels) it ends at view pixel 3, and
// scrolled by 4 it ends just before pixel 0.
TEST(DrawMap, DoodadsReachingInFromTheLeftAreDrawn) {
  MapFixture f;
  f.Tileset(4, 4, {kGrey});
  f.Map(10, 2);
  f.AddDoodad(12, 4, [](int, int) -> Colour { return kBlue; }, [](int, int) { return true; });
  f.g.MapCells(2, 1).Doodad = 1;  // spans columns 2..4
  Surface v = f.Render(16, 8, 3, 0);  // column 4 is the first visible one
  EXPECT_EQ(v.Pixel(0, 0), kBlue);
  EXPECT_EQ(v.Pixel(3, 3), kBlue);
  EXPECT_EQ(v.Pixel(4, 0), kGrey);
  Surface w = f.Render(16, 8, 4, 0);
  EXPECT_EQ(w.Pixel(0, 0), kGrey);
}

// Drawing normally visits only cells whose doodads can reach the view, and `allDoodadCells` turns
// that limit off. The two pictures must be identical, so a limit that is too narrow shows up as a
// missing piece of a doodad.
TEST(DrawMap, DrawingOnlyReachableDoodadsGivesTheSamePicture) {
  // The fixed seed makes each run draw the same numbers. Adding, removing or moving a call of
  // rng() changes all the rounds after it.
  std::mt19937 rng(1234);
  const float zooms[] = {0.25f, 0.5f, 1, 2, 3, 5, 10};
  for (int round = 0; round < 40; ++round) {
    MapFixture f;
    const int tw = 2 + static_cast<int>(rng() % 6), th = 2 + static_cast<int>(rng() % 6);
    f.Tileset(tw, th, {kGrey, kGreen});
    const int mw = 5 + static_cast<int>(rng() % 30), mh = 5 + static_cast<int>(rng() % 30);
    f.Map(mw, mh);
    for (int i = 0; i < 4; ++i) {
      // Sprites of up to 40 pixels on tiles of 2 to 7 can reach across many cells: 40 pixels over
      // 2-pixel tiles span 20 columns.
      const int w = 1 + static_cast<int>(rng() % 40), h = 1 + static_cast<int>(rng() % 40);
      // Colours depend on the position, so a shifted sprite differs. The mask leaves holes, for
      // example at (1, 1), where 3 + 1 is divisible by 4, and through them the doodads underneath
      // count as well.
      f.AddDoodad(w, h, [](int x, int y) -> Colour { return 0x010203u * static_cast<Colour>(x + 7 * y + 1); },
                  [](int x, int y) { return (x * 3 + y) % 4 != 0; });
    }
    for (auto& c : f.g.MapCells.cells) {
      c.Tile = static_cast<Integer>(1 + rng() % 2);
      c.Doodad = static_cast<Integer>(rng() % 7);  // 5 and 6 are not in the set
    }
    f.zoom = zooms[rng() % 7];
    // The offset stays below the map's width, so at least one column remains and the view is not
    // just cleared.
    const int hs = static_cast<int>(rng() % static_cast<unsigned>(mw));
    const int vs = static_cast<int>(rng() % static_cast<unsigned>(mh));
    const int vw = 10 + static_cast<int>(rng() % 80), vh = 10 + static_cast<int>(rng() % 80);
    MapViewInput in = f.Input(hs, vs);
    const Surface banded = RenderMapView(in, vw, vh);
    in.allDoodadCells = true;
    const Surface all = RenderMapView(in, vw, vh);
    ASSERT_TRUE(banded == all) << "round " << round << " zoom " << f.zoom << " hs " << hs << " vs " << vs;
  }
}

// A large view at a zoom other than 1 scales each tile once and copies it to its cells: the
// picture is the one that scaling the tile onto each cell by itself gives, also for a tile that
// reaches outside the tileset picture and for cells cut by the view's edges.
TEST(DrawMap, TilesScaledOnceGiveTheCellByCellPicture) {
  std::mt19937 rng(99);
  const float zooms[] = {0.25f, 0.37f, 0.5f, 0.8f, 1.5f, 2, 3};
  for (int round = 0; round < 30; ++round) {
    MapFixture f;
    const int tw = 2 + static_cast<int>(rng() % 7), th = 2 + static_cast<int>(rng() % 7);
    f.Tileset(tw, th, {kRed, kGreen, kBlue});
    // Red depends on x and green on y, so each source pixel has its own colour and a tile scaled
    // from the wrong place is noticed. With x at most 23 and y at most 7, the products 115 and 63
    // stay within their bytes.
    for (int y = 0; y < th; ++y)
      for (int x = 0; x < 3 * tw; ++x) f.tilesetPicture.SetPixel(x, y, 0x010000u * static_cast<Colour>(x * 5) + 0x000100u * static_cast<Colour>(y * 9) + 7);
    // With tiles 4 wide the picture ends at x = 11, where this tile begins, so only its first
    // column lies inside.
    f.g.Tiles.Add(Tile{static_cast<Integer>(3 * tw - 1), 0, 4});  // reaches past the picture's right edge
    // Cells find their picture through TileFrames, so the list has to be copied again after tile 4
    // was added.
    f.g.TileFrames = f.g.Tiles;
    const int mw = 20 + static_cast<int>(rng() % 30), mh = 20 + static_cast<int>(rng() % 30);
    f.Map(mw, mh);
    for (auto& c : f.g.MapCells.cells) c.Tile = static_cast<Integer>(1 + rng() % 4);
    f.zoom = zooms[round % 7];
    const int hs = static_cast<int>(rng() % 5), vs = static_cast<int>(rng() % 5);
    const int vw = 100 + static_cast<int>(rng() % 100), vh = 100 + static_cast<int>(rng() % 100);
    const MapViewInput in = f.Input(hs, vs);
    const Surface whole = RenderMapView(in, vw, vh);
    Surface cellByCell;
    cellByCell.Resize(vw, vh);
    // The reference picture draws every cell of the map, including those scrolled out or beyond
    // the view, and relies on DrawCellTile to cut them off. Pixels between and beside cells are
    // never written, so they must be black after Resize for the comparison to hold.
    for (int y = 1; y <= mh; ++y)
      for (int x = 1; x <= mw; ++x) DrawCellTile(in, cellByCell, x, y, f.g.MapCells(x, y).Tile);
    ASSERT_TRUE(whole == cellByCell) << "round " << round << " zoom " << f.zoom << " tile " << tw << " x " << th;
  }
}

// `row` is the marker's row in the strip. A box takes precedence over walkability, and a push
// script moves the choice on: not walkable goes from 0 to 3, a box from 1 to 4, and a walkable
// cell from no marker to 2.
TEST(DrawMap, EventMarkersShadeEverySecondPixelByTheCellsSettings) {
  struct Case {
    const char* what;
    bool walkable, box;
    const char* push;
    int row;  // -1: no marker
  };
  const Case cases[] = {
      {"not walkable", false, false, "", 0},
      {"box", false, true, "", 1},
      {"walkable box: box wins", true, true, "", 1},
      {"walkable with a push script", true, false, "a.skr", 2},
      {"not walkable with a script", false, false, "a.skr", 3},
      {"box with a script", true, true, "a.skr", 4},
      {"walkable, nothing else", true, false, "", -1},
  };
  for (const Case& c : cases) {
    MapFixture f;
    f.Tileset(4, 4, {kGrey});
    f.Map(2, 1);
    f.Markers();
    f.picture = ViewPicture::Events;
    EventCell& e = f.g.EventCells(2, 1);
    e.Walkable = c.walkable;
    e.Box = c.box;
    e.PushScript = c.push;
    Surface v = f.Render(8, 4);
    // Row -1 must be caught before the colour table is indexed.
    const Colour marked = c.row < 0 ? kGrey : kEventMarkerColours[c.row];
    EXPECT_EQ(v.Pixel(4, 0), marked) << c.what;
    EXPECT_EQ(v.Pixel(5, 1), marked) << c.what;
    // Inside a cell, pixels with an even x + y carry the marker, as at (0, 0) and (1, 1); the
    // others show the tile.
    EXPECT_EQ(v.Pixel(5, 0), kGrey) << c.what << ": odd pixels untouched";
    EXPECT_EQ(v.Pixel(0, 0), kGrey) << c.what << ": walkable neighbour unmarked";
    // Map mode never shows markers.
    f.picture = ViewPicture::Map;
    EXPECT_EQ(f.Render(8, 4).Pixel(4, 0), kGrey) << c.what;
  }
}

TEST(DrawMap, EventMarkersFollowLargeTilesAndZoom) {
  MapFixture f;
  f.Tileset(64, 64, {kGrey});
  f.Map(1, 2);
  f.Markers();
  // Markers() fits the strip to the tile size, so it is called after Tileset. The strip is two
  // cells wide and five high: 2 x 64 = 128 and 5 x 64 = 320.
  ASSERT_EQ(f.fittedMarkers.Width(), 128);
  ASSERT_EQ(f.fittedMarkers.Height(), 320);
  f.picture = ViewPicture::Events;
  f.g.EventCells(1, 1).Walkable = false;
  f.g.EventCells(1, 2).Box = true;
  Surface v = f.Render(64, 128);
  // The strip is stretched twice: 2 x 2 blocks of colour and untouched pixels.
  EXPECT_EQ(v.Pixel(0, 64), kEventMarkerColours[1]);
  EXPECT_EQ(v.Pixel(1, 65), kEventMarkerColours[1]);
  EXPECT_EQ(v.Pixel(2, 64), kGrey);
  EXPECT_EQ(v.Pixel(63, 127), kEventMarkerColours[1]);
  EXPECT_EQ(v.Pixel(0, 0), kEventMarkerColours[0]) << "row 1 is not walkable";

  MapFixture z;
  z.Tileset(4, 4, {kGrey});
  z.Map(1, 1);
  z.Markers();
  z.picture = ViewPicture::Events;
  // Markers are magnified along with the tile, so one marker pixel covers 2 x 2 view pixels: x
  // 0..1 is marked and x 2..3 is not.
  z.zoom = 2;
  z.g.EventCells(1, 1).Walkable = false;
  Surface w = z.Render(8, 8);
  EXPECT_EQ(w.Pixel(1, 1), kEventMarkerColours[0]);
  EXPECT_EQ(w.Pixel(2, 1), kGrey);
}

TEST(DrawMap, EventMapSmallerThanTheMapMarksOnlyItsCells) {
  MapFixture f;
  f.Tileset(4, 4, {kGrey});
  f.Map(3, 1);
  f.Markers();
  f.picture = ViewPicture::Events;
  f.g.EventCells.Reset(1, 1);  // not walkable, but only one cell
  Surface v = f.Render(12, 4);
  EXPECT_EQ(v.Pixel(0, 0), kEventMarkerColours[0]);
  // Cells 2 and 3 exist on the map but not in the event map, and must get no marker although a
  // cell without settings counts as not walkable.
  EXPECT_EQ(v.Pixel(4, 0), kGrey);
  EXPECT_EQ(v.Pixel(8, 0), kGrey);
}

// The left half of the strip holds the colours on black and the right half the mask, black where a
// marker pixel goes and white where the tile is kept. Each of the five rows is 32 pixels high.
TEST(DrawMap, MarkerStripIsMadeAndFittedToTheTileSize) {
  const Surface strip = MakeEventMarkerStrip();
  ASSERT_EQ(strip.Width(), 64);
  ASSERT_EQ(strip.Height(), 160);
  for (int r = 0; r < 5; ++r) {
    EXPECT_EQ(strip.Pixel(0, r * 32), kEventMarkerColours[r]);
    EXPECT_EQ(strip.Pixel(1, r * 32), 0u);
    EXPECT_EQ(strip.Pixel(31, r * 32 + 31), kEventMarkerColours[r]);
    EXPECT_EQ(strip.Pixel(32, r * 32), 0u);
    EXPECT_EQ(strip.Pixel(33, r * 32), 0xFFFFFFu);
  }
  // Each axis is fitted by itself and never falls below 32 a cell: the width is 2 x max(tw, 32)
  // and the height 5 x max(th, 32). Tiles of 48 x 40 give 96 x 200, while 16 x 8 keeps 64 x 160.
  struct Case { int tw, th, w, h; };
  for (const Case c : {Case{32, 32, 64, 160}, Case{16, 8, 64, 160}, Case{48, 40, 96, 200},
                       Case{48, 16, 96, 160}, Case{16, 48, 64, 240}}) {
    Surface out;
    FitEventMarkerStrip(strip, out, c.tw, c.th);
    EXPECT_EQ(out.Width(), c.w) << c.tw << "x" << c.th;
    EXPECT_EQ(out.Height(), c.h) << c.tw << "x" << c.th;
  }
  // Only one axis above 32: the other keeps the one-to-one checkerboard.
  Surface out;
  FitEventMarkerStrip(strip, out, 48, 16);
  // With cells 48 wide the mask half begins at x = 48, and row 2 still begins at y = 64 because
  // the height was not stretched. One line further down, colour and mask already switch to the
  // unmarked pixel.
  EXPECT_EQ(out.Pixel(0, 64), kEventMarkerColours[2]);
  EXPECT_EQ(out.Pixel(0, 65), 0u);
  EXPECT_EQ(out.Pixel(48, 65), 0xFFFFFFu);
}

TEST(DrawMap, LineSelectionIsHighlightedWhileActive) {
  MapFixture f;
  f.Tileset(4, 4, {kGrey});
  f.Map(3, 1);
  f.mask(2, 1) = 1;
  EXPECT_EQ(f.Render(12, 4).Pixel(4, 0), kGrey) << "marks are shown only while the line is active";
  f.selectionActive = true;
  Surface v = f.Render(12, 4);
  // The highlight is an XOR, so painting the same cell twice would bring back the plain grey and
  // fail here.
  EXPECT_EQ(v.Pixel(4, 0), kGrey ^ kWindowCornerColour);
  EXPECT_EQ(v.Pixel(7, 3), kGrey ^ kWindowCornerColour);
  EXPECT_EQ(v.Pixel(0, 0), kGrey);
  EXPECT_EQ(v.Pixel(8, 0), kGrey);
}

TEST(DrawMap, TilesetModeOutlinesTheSelectedTileByColour) {
  MapFixture f;
  f.Tileset(4, 4, {kRed, kGreen, kBlue});
  f.picture = ViewPicture::Tileset;
  f.selected = 2;
  f.g.TileFrames[2] = f.g.Tiles[3];  // the entry itself is outlined, not its frame
  Surface v = f.Render(16, 8);
  EXPECT_EQ(v.Pixel(0, 0), kRed);
  EXPECT_EQ(v.Pixel(4, 0), kGreen ^ kWindowCornerColour);
  EXPECT_EQ(v.Pixel(7, 3), kGreen ^ kWindowCornerColour);
  EXPECT_EQ(v.Pixel(8, 0), kBlue);
  EXPECT_EQ(v.Pixel(12, 0), 0u) << "beyond the bitmap";

  // Scrolled by pixels, zoomed twice.
  f.zoom = 2;
  // In this mode the offsets are bitmap pixels, not cells. Skipping 3 leaves one red column at x
  // 0..1, then the green tile's four columns at x 2..9, and blue from x = 10.
  Surface z = f.Render(16, 8, 3, 1);
  EXPECT_EQ(z.Pixel(0, 0), kRed);
  EXPECT_EQ(z.Pixel(2, 0), kGreen ^ kWindowCornerColour);
  EXPECT_EQ(z.Pixel(9, 5), kGreen ^ kWindowCornerColour);
  EXPECT_EQ(z.Pixel(10, 0), kBlue);
  EXPECT_EQ(z.Pixel(2, 6), 0u) << "the bitmap is 4 high: 3 pixels remain, 6 zoomed";

  // 0 selects nothing and 4 is one past the last of three tiles; neither may be outlined.
  for (int sel : {0, 4}) {
    f.zoom = 1;
    f.selected = sel;
    EXPECT_EQ(f.Render(16, 8).Pixel(4, 0), kGreen) << sel;
  }
  f.selected = 2;
  // The bitmap is still drawn when the name is empty; only the outline depends on it.
  f.g.TilesetName.clear();
  EXPECT_EQ(f.Render(16, 8).Pixel(4, 0), kGreen) << "no tileset named";
}

// Picture and mask stand side by side, here at x 0..2 and x 3..5, and each half gets its own
// highlight colour. Mask pixel (0, 0) is white because the sprite is transparent there, so it
// shows white XOR red.
TEST(DrawMap, DoodadModeOutlinesPictureAndMask) {
  MapFixture f;
  f.AddDoodad(3, 2, [](int, int) -> Colour { return kBlue; }, [](int x, int) { return x > 0; });
  f.picture = ViewPicture::Doodads;
  f.selected = 1;
  Surface v = f.Render(10, 4);
  EXPECT_EQ(v.Pixel(0, 0), kWindowCornerColour) << "transparent picture pixel is black";
  EXPECT_EQ(v.Pixel(1, 1), kBlue ^ kWindowCornerColour);
  EXPECT_EQ(v.Pixel(3, 0), 0xFFFFFFu ^ kHighlightRed) << "mask white";
  EXPECT_EQ(v.Pixel(4, 1), kHighlightRed) << "mask black";
  EXPECT_EQ(v.Pixel(6, 0), 0u);
  f.g.DoodadSetName.clear();
  EXPECT_EQ(f.Render(10, 4).Pixel(1, 1), kBlue);
}

TEST(DrawMap, OtherModesLeaveTheViewAlone) {
  MapFixture f;
  f.Tileset(4, 4, {kRed});
  f.Map(1, 1);
  f.picture = ViewPicture::None;
  // The surface is painted green beforehand and passed in to be drawn on, so even clearing it
  // would be noticed. That differs from map mode with nothing to show, which does blacken the
  // view.
  Surface v = SolidSurface(4, 4, kGreen);
  RenderMapView(f.Input(), v);
  EXPECT_EQ(v.Pixel(0, 0), kGreen);
}

}  // namespace

// Marked pixels are mixed channel by channel and rounded to the nearest value. At 25 % red is 32 +
// 0.25 x (255 - 32) = 87.75, which gives 0x58; green is 0.75 x 64 = 48, or 0x30. Unmarked pixels
// keep the tile's colour at every opacity.
TEST(DrawMap, EventMarkersLetTheCellShowThroughBelowFullOpacity) {
  struct Case {
    int opacity;
    Colour even, odd;  // a marked and an unmarked pixel of a not walkable cell
  };
  // Tile 0x204060 under the red marker of a cell that cannot be walked on.
  const Case cases[] = {
      {100, 0xFF0000, 0x204060},
      {50, 0x902030, 0x204060},
      {25, 0x583048, 0x204060},
      {0, 0x204060, 0x204060},
  };
  for (const Case& c : cases) {
    MapFixture f;
    f.Tileset(4, 4, {0x204060});
    f.Map(2, 1);
    f.Markers();
    f.picture = ViewPicture::Events;
    f.g.EventCells(2, 1).Walkable = false;
    MapViewInput in = f.Input();
    in.markerOpacity = c.opacity;
    Surface v;
    // This form of RenderMapView is given no width or height, so the surface needs its size before
    // the call.
    v.Resize(8, 4);
    RenderMapView(in, v);
    EXPECT_EQ(v.Pixel(4, 0), c.even) << c.opacity << "%";
    EXPECT_EQ(v.Pixel(5, 0), c.odd) << c.opacity << "%";
    EXPECT_EQ(v.Pixel(0, 0), 0x204060u) << "the walkable cell is left alone";
  }
}
