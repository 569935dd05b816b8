// The mouse tools of the map view: what a press, a drag and a release on the view change.
#pragma once
#include "mapeditor/ToolAbout.h"
#include "mapeditor/ToolCanvas.h"

// Where the pointer is, in the two ways the tools read it.
struct ToolPoint {
  // The map cell under the pointer (map and event mode), also beyond the map's edges; valid is
  // false when cells have no size (nothing loaded).
  int column = 0, row = 0;
  bool valid = false;
  // The bitmap pixel under the pointer (tileset and doodad mode): floor(X / Zoom) + the offsets.
  int bx = 0, by = 0;
};

// One tool. The view hands it, through the narrow ToolCanvas, the press and the moves with the left button held, and the
// release; Finish ends the gesture (every press to release is one step of the edit history),
// also when a gesture was cut short.
class MapTool {
 public:
  virtual ~MapTool() = default;
  virtual void Press(ToolCanvas& v, const ToolPoint& p) = 0;
  virtual void Move(ToolCanvas& v, const ToolPoint& p) { (void)v, (void)p; }
  virtual void Release(ToolCanvas& v, const ToolPoint& p) { (void)v, (void)p; }
  virtual void Finish(ToolCanvas& v) { (void)v; }
};
