// The flood fill Malbutt(2): the connected area of equal tiles around the pressed cell.
#pragma once
#include "mapeditor/MapTool.h"

class FloodFillTool : public MapTool {
 public:
  static const ToolAbout kAbout;

  void Press(ToolCanvas& v, const ToolPoint& p) override;
};
