// The pictures of the side panels' picture buttons, drawn in code.
#pragma once
#include <QIcon>

enum class PanelIcon {
  NewAsset,  // a blank sheet with a star: the new-asset buttons
  Tiles,     // the palette shows tiles
  Doodads,   // the palette shows doodads
  Add,
  Delete,
  Image,     // a doodad's picture rectangle
  Mask,      // a doodad's mask rectangle
};

QIcon PanelIconPicture(PanelIcon kind);
