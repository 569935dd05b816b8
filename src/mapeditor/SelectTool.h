// The map tool "Auswahl" Malbutt(5): a press and a drag select a rectangle of cells, which the
// view frames; Ctrl+C, Ctrl+V, Entf and Esc work on it (MapClipboard.h).
#pragma once
#include "mapeditor/MapTool.h"

class SelectTool : public MapTool {
 public:
  static const ToolAbout kAbout;

  void Press(ToolCanvas& v, const ToolPoint& p) override;
  void Move(ToolCanvas& v, const ToolPoint& p) override;
};
