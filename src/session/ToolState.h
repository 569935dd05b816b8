// What the painting tools go by: the chosen tool buttons, the layer, the event settings and the
// doodad rectangle's mode. The side panels write it as their controls change; the map view and
// its tools only read it.
#pragma once
#include <QObject>

#include "gamedata/GameData.h"

class ToolState : public QObject {
  Q_OBJECT
 public:
  // The chosen Malbutt and Mal2butt, by the button's index; -1 when none is.
  int mapTool = -1;
  int eventTool = -1;
  // The map panel paints the doodad layer (Option2) rather than the tiles.
  bool paintingDoodads = false;
  // The terrain of the loaded tileset (TilesetTerrains) chosen in the map panel for the terrain
  // brush and the fills; 0 for none.
  int terrain = 0;
  // The terrain list of the tileset sheet is open: the sheet shows the corners and a click gives
  // one the terrain chosen there (cornerTerrain, 0 for none).
  bool terrainsOpen = false;
  int cornerTerrain = 0;
  // The doodad panel's rectangle tool places the mask (DooMode(1)) rather than the picture.
  bool editingDoodadMask = false;
  // The event panel's settings, which the event tools write into cells.
  EventCell eventSettings;
  // The stamp window is shown: it takes the map view's mouse, and several panel handlers and
  // the animation tick wait while it is.
  bool stampShown = false;

  // The event pipette: a cell's settings become the panel's; the panel shows them.
  void TakeEventSettings(const EventCell& cell) {
    eventSettings = cell;
    emit eventSettingsTaken(cell);
  }

 signals:
  void eventSettingsTaken(EventCell cell);
};
