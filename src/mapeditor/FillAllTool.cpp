// The map's fill all.
#include "mapeditor/FillAllTool.h"

#include <QString>

#include "editing/MapCellsEdit.h"
#include "editing/TerrainBrush.h"
#include "gamedata/Text.h"
#include "mapeditor/ToolPictures.h"
#include "script/Game.h"
#include "session/Dialogs.h"
#include "session/Editor.h"

// Replaces the whole tile layer in one history step once the user has confirmed. Act runs straight
// from the button, without a press on the map. It hands over to ActWithTerrain when a terrain is
// chosen and otherwise fills with the selected palette tile.
const ToolAbout FillAllTool::kAbout{
    .name = "Alles füllen",
    .drawPicture = DrawFillAllPicture,
    .needs = ToolNeeds::Tiles,
    .pressNeedsTile = true,
    .takesTerrain = true,
    .actAtOnce = FillAllTool::Act,
};

void FillAllTool::Act(Editor& e) {
  Game& g = e.game;
  if (e.tools.terrain > 0) {
    ActWithTerrain(e);
    return;
  }
  // Tile numbers run from 1 to TileCount, so a number outside that range ends here, before the
  // question is asked.
  if (e.tools.paintingDoodads || TrimSpaces(g.MapName).empty() || e.SelIndex < 1 ||
      e.SelIndex > g.TileCount())
    return;
  if (!e.dialogs.AskYesNo(
          QStringLiteral("Wollen sie WIRKLICH die gesammte Karte mit dem gewählten Tile füllen? "
                         "Die alte Karte wird überschrieben"),
          QStringLiteral("Die ganze Karte füllen???"), Dialogs::Icon::Question))
    return;
  e.History.Push(FillLayer(MapLayer::Tiles, e.SelIndex, "Alles füllen"), g);
}

void FillAllTool::ActWithTerrain(Editor& e) {
  Game& g = e.game;
  if (e.tools.paintingDoodads || TrimSpaces(g.MapName).empty()) return;
  if (!e.dialogs.AskYesNo(
          QStringLiteral("Wollen sie WIRKLICH die gesamte Karte mit dem gewählten Gelände füllen? "
                         "Die alte Karte wird überschrieben"),
          QStringLiteral("Die ganze Karte füllen???"), Dialogs::Icon::Question))
    return;
  auto edit = std::make_unique<MapCellsEdit>(MapLayer::Tiles, "Alles füllen");
  // PaintTerrain runs once, before the first Set, so its tiles are worked out from the map as it
  // was.
  for (const StampCell& c : PaintTerrain(g, e.tools.terrain, AllCells(g))) edit->Set(g, c.X, c.Y, c.Tile);
  if (!edit->Empty()) e.History.Record(std::move(edit));
}
