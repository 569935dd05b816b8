// The mouse tools of the map view: what a press, a drag and a release on the view change.
#pragma once
#include "session/Cursors.h"

class MapView;

// Where the pointer is, in the two ways the tools read it.
struct ToolPoint {
  // The map cell under the pointer (map and event mode), also beyond the map's edges; valid is
  // false when cells have no size (nothing loaded).
  int column = 0, row = 0;
  bool valid = false;
  // The bitmap pixel under the pointer (tileset and doodad mode): floor(X / Zoom) + the offsets.
  int bx = 0, by = 0;
};

// One tool. The view hands it the press and the moves with the left button held, and the
// release; Finish ends the gesture (every press to release is one step of the edit history),
// also when a gesture was cut short.
class MapTool {
 public:
  virtual ~MapTool() = default;
  virtual void Press(MapView& v, const ToolPoint& p) = 0;
  virtual void Move(MapView& v, const ToolPoint& p) { (void)v, (void)p; }
  virtual void Release(MapView& v, const ToolPoint& p) { (void)v, (void)p; }
  virtual void Finish(MapView& v) { (void)v; }
  // The pointer over the view while the tool is chosen.
  virtual ToolCursor Cursor() const = 0;
};
