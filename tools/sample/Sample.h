// The pieces of the sample game generator: the tileset, the three doodad sets and their
// numbers, which the maps, characters, items and scripts refer to.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "gamedata/GameData.h"
#include "sample/Art.h"

namespace sample {

// Shapes of a region's border cells (water, the square): which sides lie outside.
enum Blob {
  BlobFull, BlobN, BlobE, BlobS, BlobW, BlobNE, BlobSE, BlobSW, BlobNW,
  BlobInNE, BlobInSE, BlobInSW, BlobInNW, BlobConfigs
};
// The sides a dirt path leaves its cell by.
enum PathBits { PathN = 1, PathE = 2, PathS = 4, PathW = 8 };

struct Tileset {
  art::Image img;
  std::vector<Tile> tiles;
  int grass = 0, grassTufts = 0, grassTufts2 = 0, grassPebbles = 0, flowersWhite = 0, flowersRed = 0,
      flowersBlue = 0, clover = 0, sand = 0, dirt = 0, cobble = 0, field = 0, fieldSprouts = 0,
      mushrooms = 0;
  int path[16] = {};
  int plaza[BlobConfigs] = {};
  int lake[BlobConfigs] = {};  // first frame of each chain
  // By corners (bit 1 top left, 2 top right, 4 bottom right, 8 bottom left set for path or
  // water, else grass); the water's tiles are the first frames of their chains.
  int pathCorner[16] = {}, waterCorner[16] = {};
};
Tileset BuildTileset();

// A doodad set being drawn: sprites packed shelf by shelf, each picture with its mask
// directly to its right.
class DoodadSheet {
 public:
  explicit DoodadSheet(int width = 1024) : width_(width) {}
  int Add(const art::Sprite& s);                     // a still doodad; returns its number
  int AddChain(const std::vector<art::Sprite>& fr);  // frames chained in a loop; returns the first
  const std::vector<Doodad>& Doodads() const { return doodads_; }
  art::Image Render() const;

 private:
  struct Placed { art::Sprite s; int x, y; };
  int width_;
  int cx_ = 0, cy_ = 0, rowH_ = 0;
  std::vector<Placed> placed_;
  std::vector<Doodad> doodads_;
};

struct VillageDoodads {
  DoodadSheet sheet;
  int fir = 0, fir2 = 0, oak = 0, apple = 0, bush = 0, berryBush = 0, rock = 0, bigRock = 0, stump = 0;
  int houseRed = 0, houseBlue = 0, inn = 0, well = 0, chest = 0, chestOpen = 0, fire = 0, flag = 0;
  int fenceH = 0, fenceV = 0, fencePost = 0, sign = 0, barrel = 0, crate = 0, hay = 0;
  int jetty = 0, jettyEnd = 0, boat = 0, reeds = 0, lilies = 0, scarecrow = 0, logs = 0, woodpile = 0;
  int stallApples = 0, stallCloth = 0, bench = 0, linden = 0;
};
VillageDoodads BuildMapDoodads();

// Pictures of one figure: standing and walking in the four directions.
struct FigurePictures { int down = 0, left = 0, right = 0, up = 0, downAni = 0, leftAni = 0, rightAni = 0, upAni = 0; };
struct Figures {
  DoodadSheet sheet;
  std::map<std::string, FigurePictures> of;  // by figure key ("held", "wolf", ...)
};
Figures BuildFigures();

struct ItemIcons {
  DoodadSheet sheet{512};
  std::map<std::string, int> of;  // by icon key ("schwert", "heiltrank", ...)
};
ItemIcons BuildItemIcons();

// Whole files: 8-bit WAV effects and a MIDI tune.
std::string SplashWav();
std::string WaterWav();
std::string CreakWav();
std::string VillageMidi();

}  // namespace sample
