// The stamp on the map (map mode, stamp window shown, no map tool chosen): placing with the
// window's "Stift" and its frame under the pointer, capturing with its "Pipette".
#pragma once
#include "mapeditor/MapTool.h"

class StampTool : public MapTool {
 public:
  void Press(MapView& v, const ToolPoint& p) override;
  void Move(MapView& v, const ToolPoint& p) override;
  void Release(MapView& v, const ToolPoint& p) override;
  // A move without the left button: the frame of the stamp where it would be placed.
  void Hover(MapView& v, const ToolPoint& p);
  ToolCursor Cursor() const override { return ToolCursor::Pencil; }
};
