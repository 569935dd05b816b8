// The flood fill Malbutt(2): the connected area of equal tiles around the pressed cell.
#pragma once
#include "mapeditor/MapTool.h"

class FloodFillTool : public MapTool {
 public:
  void Press(ToolCanvas& v, const ToolPoint& p) override;
};
