// The map pipette Malbutt(4): the tile of the pressed cell becomes the selection.
#pragma once
#include "mapeditor/MapTool.h"

class PipetteTool : public MapTool {
 public:
  static const ToolAbout kAbout;

  void Press(ToolCanvas& v, const ToolPoint& p) override;
};
