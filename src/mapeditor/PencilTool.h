// The map pencil Malbutt(0): paints the pressed cell and every cell the pointer crosses, also
// those between two pointer positions a fast drag leaves apart.
#pragma once
#include <cstddef>
#include <memory>

#include "editing/MapCellsEdit.h"
#include "editing/ToolCells.h"
#include "mapeditor/MapTool.h"

class PencilTool : public MapTool {
 public:
  static const ToolAbout kAbout;

  void Press(ToolCanvas& v, const ToolPoint& p) override;
  void Move(ToolCanvas& v, const ToolPoint& p) override;
  void Finish(ToolCanvas& v) override;

 private:
  // Tile layer: sets the cell and draws only that cell, so a drag never repaints the map.
  void PaintTile(ToolCanvas& v, int column, int row);
  // The cells of this stroke; the history gets them as one step when the stroke ends.
  std::unique_ptr<MapCellsEdit> stroke_;
  // The tile layer's drag: the next move paints the line from the pointer's last cell.
  DragTrail trail_;
};
