// What a mouse tool sees of the map view: the session, the cells it may paint, the drawing of
// single cells and of the frames over them, and the marks the view keeps for a line or a stamp.
#pragma once

struct Editor;
struct MapViewState;
class StampForm;

class ToolCanvas {
 public:
  virtual Editor& editor() const = 0;
  // The cell lies on the loaded map.
  virtual bool OnMap(int column, int row) const = 0;
  // One cell drawn as the whole view draws it: tile `tile`, or the cell's event marker over
  // what is there. Not shown until Show().
  virtual void DrawCellTile(int column, int row, int tile) = 0;
  virtual void DrawCellMarker(int column, int row) = 0;
  // Inverts the w by h cells whose top-left cell is (column, row): the stamp's frames.
  virtual void InvertCells(int column, int row, int w, int h) = 0;
  // Shows what was drawn since the last time.
  virtual void Show() = 0;
  // Draws the whole picture of the mode anew (with the line's marks) and shows it.
  virtual void Repaint() = 0;
  // The line's marked cells and the start cell of a line or a stamp capture.
  virtual MapViewState& State() = 0;
  // The stamp window while it is shown; null otherwise.
  virtual StampForm* VisibleStampForm() const = 0;

 protected:
  ~ToolCanvas() = default;
};
