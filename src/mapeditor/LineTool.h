// The line tools of map and event mode: a straight line of cells from the press to the release,
// highlighted while it is dragged.
#pragma once
#include <vector>

#include "editing/ToolCells.h"
#include "mapeditor/MapTool.h"

class LineTool : public MapTool {
 public:
  static const ToolAbout kAbout;

  void Press(ToolCanvas& v, const ToolPoint& p) override;
  void Move(ToolCanvas& v, const ToolPoint& p) override;
  void Release(ToolCanvas& v, const ToolPoint& p) override;

 protected:
  // Writes the marked cells (the map tool: SelIndex into the layer; the event tool: the
  // panel's settings).
  virtual void Paint(ToolCanvas& v, const std::vector<CellPos>& cells);
};

// The event line Mal2butt(1).
class EventLineTool : public LineTool {
 public:
  static const ToolAbout kAbout;
 protected:
  void Paint(ToolCanvas& v, const std::vector<CellPos>& cells) override;
};
