// The stamp on the map (map mode, stamp window shown, no map tool chosen): placing with the
// window's "Stift" and its frame under the pointer, capturing with its "Pipette".
#pragma once
#include "mapeditor/MapTool.h"

class StampTool : public MapTool {
 public:
  void Press(ToolCanvas& v, const ToolPoint& p) override;
  void Move(ToolCanvas& v, const ToolPoint& p) override;
  void Release(ToolCanvas& v, const ToolPoint& p) override;
  // A move without the left button: the frame of the stamp where it would be placed.
  void Hover(ToolCanvas& v, const ToolPoint& p);
};
