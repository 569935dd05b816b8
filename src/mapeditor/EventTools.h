// The event painting tools of the event panel: the pencil Mal2butt(0), fill all Mal2butt(2), the
// pipette Mal2butt(3) (the line Mal2butt(1) is in LineTool.h), and the writing of the panel's
// settings into cells.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "editing/EditGroup.h"
#include "editing/EventCellsEdit.h"
#include "editing/ToolCells.h"
#include "mapeditor/LineTool.h"
#include "mapeditor/MapTool.h"

struct Editor;

// ApplyEventSettings on the cells as one step of the history: the event panel's settings, the
// event grid first fitted to the map when it is smaller.
void PaintEventCells(Editor& e, const std::vector<CellPos>& cells, const char* label);

class EventPencilTool : public MapTool {
 public:
  static const ToolAbout kAbout;

  void Press(ToolCanvas& v, const ToolPoint& p) override;
  // Paints every cell on the line from the pointer's last cell, so a fast drag leaves no gap.
  void Move(ToolCanvas& v, const ToolPoint& p) override;
  void Finish(ToolCanvas& v) override;

 private:
  void PaintCell(ToolCanvas& v, int column, int row);
  DragTrail trail_;
  std::unique_ptr<EditGroup> fitted_;  // the grid's fitting, when this stroke needed one
  std::unique_ptr<EventCellsEdit> stroke_;
};

class EventPipetteTool : public MapTool {
 public:
  static const ToolAbout kAbout;

  void Press(ToolCanvas& v, const ToolPoint& p) override;
};

// After a confirmation every cell of the event grid takes the panel's settings, as one step; the
// button springs back at once.
struct EventFillAllTool {
  static const ToolAbout kAbout;
  static void Act(Editor& e);
};
