// Doodad mode: a press places the selected doodad's picture or mask rectangle (DooMode) at the
// pointer, a drag gives its bottom-right corner.
#pragma once
#include "mapeditor/MapTool.h"

class DoodadRectTool : public MapTool {
 public:
  void Press(MapView& v, const ToolPoint& p) override;
  void Move(MapView& v, const ToolPoint& p) override;
  void Release(MapView& v, const ToolPoint& p) override;
  void Finish(MapView& v) override;
  ToolCursor Cursor() const override { return ToolCursor::Arrow; }

 private:
  void Change(MapView& v, const ToolPoint& p, bool corner);
};
