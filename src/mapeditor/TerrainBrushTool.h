// The terrain brush, the seventh map tool "Gelände": paints the terrain chosen in the map panel
// on the pressed cell and every cell the pointer crosses, and gives the cells around them the
// tiles whose corners fit. A stroke is one step.
#pragma once
#include <memory>
#include <vector>

#include "editing/MapCellsEdit.h"
#include "editing/TerrainBrush.h"
#include "editing/ToolCells.h"
#include "mapeditor/MapTool.h"

class TerrainBrushTool : public MapTool {
 public:
  static const ToolAbout kAbout;

  void Press(ToolCanvas& v, const ToolPoint& p) override;
  void Move(ToolCanvas& v, const ToolPoint& p) override;
  void Finish(ToolCanvas& v) override;

 private:
  void Paint(ToolCanvas& v, const std::vector<CellPos>& cells);
  std::unique_ptr<MapCellsEdit> stroke_;
  // The terrain set looked up once per stroke.
  std::unique_ptr<TerrainPainter> painter_;
  DragTrail trail_;
};
