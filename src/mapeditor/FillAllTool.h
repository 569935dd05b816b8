// The map's fill all Malbutt(3): after a confirmation the whole tile layer takes the chosen
// tile, as one step; its button springs back at once.
#pragma once
#include "mapeditor/ToolAbout.h"

struct FillAllTool {
  static const ToolAbout kAbout;
  static void Act(Editor& e);
  // With a terrain chosen in the map panel: every cell takes that terrain.
  static void ActWithTerrain(Editor& e);
};
