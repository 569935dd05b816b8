// Tileset mode: the pointer moves the selected tile's rectangle over the tileset bitmap.
#pragma once
#include "mapeditor/MapTool.h"

class TileRectTool : public MapTool {
 public:
  void Press(ToolCanvas& v, const ToolPoint& p) override;
  void Move(ToolCanvas& v, const ToolPoint& p) override { Press(v, p); }
  void Release(ToolCanvas& v, const ToolPoint& p) override;
  void Finish(ToolCanvas& v) override;
};
