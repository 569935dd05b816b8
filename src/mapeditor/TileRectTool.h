// Tileset mode: the pointer moves the selected tile's rectangle over the tileset bitmap.
#pragma once
#include "mapeditor/MapTool.h"

class TileRectTool : public MapTool {
 public:
  void Press(MapView& v, const ToolPoint& p) override;
  void Move(MapView& v, const ToolPoint& p) override { Press(v, p); }
  void Release(MapView& v, const ToolPoint& p) override;
  void Finish(MapView& v) override;
  ToolCursor Cursor() const override { return ToolCursor::Arrow; }
};
