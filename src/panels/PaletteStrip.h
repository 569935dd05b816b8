// The palette of a side panel: the scroll bar and the ten cells beside it, built, laid out and
// drawn the same way on the map, tileset and doodad panel.
#pragma once
#include <QString>
#include <array>

class QScrollBar;
class QWidget;
class PaletteCell;
struct Editor;

class PaletteStrip {
 public:
  // Builds the scroll bar barName on panel at the panel's left (8, y), h pixels tall, and the
  // ten hidden cells cellName(0)..cellName(9) beside it.
  PaletteStrip(QWidget* panel, const QString& barName, const QString& cellName, int y, int h);
  QScrollBar* const bar;
  const std::array<PaletteCell*, 10> cells;

  // DrawPalettes for this palette: with relayout the bar reaches down to 8 pixels above the
  // panel's bottom and the cells are placed beside it (tiles all of one size, the bar ending
  // with the last cell that fits; doodads each at its own size, a doodad too tall ending the
  // column); then each shown cell draws its entry (the tiles of Picture2, or the doodads of
  // Picture4 through their masks), the selected one framed and its animation successor
  // highlighted.
  void Draw(const Editor& e, bool doodads, bool relayout) const;

 private:
  void LayOut(const Editor& e, bool doodads) const;
  void DrawCells(const Editor& e, bool doodads) const;
  QWidget* const panel_;
};
