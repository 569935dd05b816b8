// The pictures of the side panels' picture buttons, drawn in code.
#pragma once
#include <QIcon>

#include "session/ToolButtons.h"

enum class PanelIcon {
  NewAsset,  // a blank sheet with a star: the new-asset buttons
  Pencil,
  Line,
  Bucket,    // flood fill
  FillAll,
  Pipette,
  Select,    // a dashed frame: the selection tool
  Tiles,     // the palette shows tiles
  Doodads,   // the palette shows doodads
  Add,
  Delete,
  Image,     // a doodad's picture rectangle
  Mask,      // a doodad's mask rectangle
};

QIcon PanelIconPicture(PanelIcon kind);
// The picture of a tool button of the tool table (ToolButtons.h).
PanelIcon PanelIconOf(ToolIcon icon);
