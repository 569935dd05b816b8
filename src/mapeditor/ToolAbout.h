// What a painting tool says about itself: its button's name, picture, tool tip and shortcut,
// the pointer it gives the view, and when it can be chosen. The map and event panels build
// their tool strips from it; the map view asks it before a press.
#pragma once
#include "session/Cursors.h"

class QPainter;
struct Editor;

// When a map tool's button can be pressed; the map panel's refresh decides it from whether the
// palette shows doodads and whether a tile is chosen in the tile layer.
enum class ToolNeeds {
  Nothing,        // always
  TileOrDoodads,  // a chosen tile, or the doodad layer
  Tiles,          // the tile layer, with a chosen tile
};

struct ToolAbout {
  const char* name;                  // UTF-8; the button's tool tip unless tip is given
  void (*drawPicture)(QPainter& p);  // the 16 × 16 picture, drawn with a dark pen on nothing
  const char* tip = nullptr;         // UTF-8; null: the name
  const char* shortcut = "";         // a key that chooses the tool; "" for none
  ToolCursor cursor = ToolCursor::Arrow;  // the view's pointer while the tool is chosen
  ToolNeeds needs = ToolNeeds::Nothing;
  // Stays chosen when the map panel finds no tile to paint with, and every other tool is let go.
  bool keptWithoutTile = false;
  // A press on the view waits for a chosen tile while the tile layer is painted.
  bool pressNeedsTile = false;
  // With a terrain chosen in the map panel the tool paints that terrain, and needs no tile.
  bool takesTerrain = false;
  // A tool that works as soon as its button is pressed, and springs back; null for one that
  // takes the view's mouse.
  void (*actAtOnce)(Editor& e) = nullptr;

  const char* Tip() const { return tip ? tip : name; }
  // Whether the map panel lets the button be pressed.
  bool Pressable(bool noTileChosen, bool paintingDoodads) const {
    switch (needs) {
      case ToolNeeds::Nothing: return true;
      case ToolNeeds::TileOrDoodads: return !noTileChosen;
      case ToolNeeds::Tiles: return !noTileChosen && !paintingDoodads;
    }
    return true;
  }
};
