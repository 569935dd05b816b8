// Doodad mode: a press places the selected doodad's picture or mask rectangle (DooMode) at the
// pointer, a drag gives its bottom-right corner.
#pragma once
#include "mapeditor/MapTool.h"
#include "session/GridStep.h"

class DoodadRectTool : public MapTool {
 public:
  void Press(ToolCanvas& v, const ToolPoint& p) override;
  void Move(ToolCanvas& v, const ToolPoint& p) override;
  void Release(ToolCanvas& v, const ToolPoint& p) override;
  void Finish(ToolCanvas& v) override;

 private:
  void SetCorner(ToolCanvas& v, const ToolPoint& p, bool corner);
  GridStep snapStep_;  // the grid when the press began
};
