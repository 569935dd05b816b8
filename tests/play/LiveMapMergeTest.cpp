// A map saved in the editor while its game is played: the edit comes in, and what the game's
// scripts changed on the map (the forest chest, opened) stays as it is.
#include <gtest/gtest.h>

#include <filesystem>

#include "gamedata/AssetFiles.h"
#include "PlayFixture.h"
#include "script/Game.h"

using namespace playtest;
namespace fs = std::filesystem;

namespace {

TEST(LiveMapMerge, TheOpenedForestChestStaysOpenWhenItsMapIsSavedAgainAndGivesNothingTwice) {
  TempDir game, overlay;
  fs::copy(fs::path(ZV_SOURCE_DIR) / "games" / "zarvenia", game.path(),
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  game.Write("autoexec.skr",
             "BEGIN\r\nLOADMAP \"karten\\eichenau.map\"\\ALLES\r\nLOADEVENTS \"karten\\eichenau.evn\"\r\n"
             "LOADDOODADS \"doodads\\figuren.doo\"\\CHARCTER\r\nADDCHARACTER 1\r\nSETPOS 3\\3\r\nEND\r\n");
  PlayOptions o;
  o.GameFolder = game.path();
  o.Overlay = overlay.path();
  PlaySession s(o);
  std::string error;
  ASSERT_TRUE(s.Start(error)) << error;
  Game& g = s.World();
  ASSERT_EQ(g.MapCells(8, 5).Doodad, 14) << "the chest is shut";
  const int axes = g.Items[4].Number;
  ASSERT_TRUE(s.RunScript("skripte\\truhe_wald.skr", "use"));
  Play(s, "wait 50\nkey Enter\nwait 50");
  ASSERT_EQ(g.MapCells(8, 5).Doodad, 15) << "opened";
  ASSERT_EQ(g.Items[4].Number, axes + 1);

  // The editor saves the map with a tile and a walkable cell changed elsewhere.
  GameData edited;
  edited.GameRoot = game.path();
  ASSERT_TRUE(LoadMap(edited, "karten\\eichenau.map", false));
  ASSERT_TRUE(LoadEventMap(edited, "karten\\eichenau.evn", false));
  const Integer tile = edited.MapCells(1, 1).Tile == 1 ? 2 : 1;
  edited.MapCells(1, 1).Tile = tile;
  edited.EventCells(2, 1).Walkable = !edited.EventCells(2, 1).Walkable;
  const bool walkable = edited.EventCells(2, 1).Walkable;
  game.Write("karten/eichenau.map", EncodeMap(edited));
  game.Write("karten/eichenau.evn", EncodeEventMap(edited));
  s.AssetSaved("karten\\eichenau.map");
  s.AssetSaved("karten\\eichenau.evn");

  EXPECT_EQ(g.MapCells(1, 1).Tile, tile) << "the saved edit came in";
  EXPECT_EQ(g.EventCells(2, 1).Walkable, walkable);
  EXPECT_EQ(g.MapCells(8, 5).Doodad, 15) << "the chest stays open";
  // Opened again, it is empty.
  ASSERT_TRUE(s.RunScript("skripte\\truhe_wald.skr", "use"));
  Play(s, "wait 50");
  EXPECT_EQ(s.CurrentScene().Dialog.Lines.empty() ? std::string() : s.CurrentScene().Dialog.Lines[0],
            "Die Truhe ist leer.");
  Play(s, "key Enter\nwait 50");
  EXPECT_EQ(g.Items[4].Number, axes + 1) << "nothing given twice";
  // A map saved again later still merges against what the file held, not what was merged.
  edited.MapCells(1, 1).Tile = tile == 1 ? 2 : 1;
  game.Write("karten/eichenau.map", EncodeMap(edited));
  s.AssetSaved("karten\\eichenau.map");
  EXPECT_EQ(g.MapCells(1, 1).Tile, edited.MapCells(1, 1).Tile);
  EXPECT_EQ(g.MapCells(8, 5).Doodad, 15);
}

}  // namespace
