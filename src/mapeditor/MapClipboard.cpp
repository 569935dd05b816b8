// The keys of the "Auswahl" tool.
#include "mapeditor/MapClipboard.h"

#include <memory>

#include "editing/MapCellsEdit.h"
#include "gamedata/Text.h"
#include "mapeditor/StampForm.h"
#include "script/Game.h"
#include "session/Editor.h"
#include "session/RepaintTurn.h"

namespace {

// A selection that still lies on the map loaded now (the map may have shrunk since).
bool SelectionOnMap(const Editor& e) {
  const Game& g = e.game;
  const CellSelection& s = e.selection;
  // The callers index MapCells without checks of their own, so the bounds must hold for both the
  // map's size and the cell array.
  return e.EditMode == kMapMode && s.On(g) && !TrimSpaces(g.MapName).empty() && s.Left() >= 1 &&
         s.Top() >= 1 && s.Right() <= g.MapWidth && s.Bottom() <= g.MapHeight &&
         g.MapCells.Inside(s.Right(), s.Bottom());
}

}  // namespace

bool CopySelection(Editor& e) {
  if (!SelectionOnMap(e)) return false;
  CellSelection& s = e.selection;
  // The copy counts from 1 like the map. With Left 4 and Top 7, copy(1, 1) is cell (4, 7) and
  // copy(3, 2) is cell (6, 8).
  s.copy.Reset(s.Width(), s.Height());
  for (int y = 1; y <= s.Height(); ++y)
    for (int x = 1; x <= s.Width(); ++x)
      s.copy(x, y) = e.game.MapCells(s.Left() + x - 1, s.Top() + y - 1);
  s.hasCopy = true;
  return true;
}

// No selection is needed here: DropSelection leaves hasCopy alone, so the copy can still be pasted
// after it.
bool PasteCopy(Editor& e, StampForm* stamp) {
  if (e.EditMode != kMapMode || !e.selection.hasCopy || !stamp ||
      TrimSpaces(e.game.MapName).empty())
    return false;
  stamp->ArmPaste(e.selection.copy);
  return stamp->isVisible();
}

bool ClearSelection(Editor& e) {
  if (!SelectionOnMap(e)) return false;
  Game& g = e.game;
  const CellSelection& s = e.selection;
  const bool doodads = e.tools.paintingDoodads;
  // Removing doodads writes 0 whatever the palette holds, so only the tile case needs a number the
  // layer takes.
  if (!doodads && !LayerTakes(g, MapLayer::Tiles, e.SelIndex)) return false;
  auto edit = std::make_unique<MapCellsEdit>(doodads ? MapLayer::Doodads : MapLayer::Tiles,
                                             doodads ? "Doodads entfernen" : "Auswahl füllen");
  const Integer value = doodads ? 0 : e.SelIndex;
  for (int y = s.Top(); y <= s.Bottom(); ++y)
    for (int x = s.Left(); x <= s.Right(); ++x) edit->Set(g, x, y, value);
  // Without a change there is neither a history step nor a repaint.
  if (edit->Empty()) return false;
  e.History.Record(std::move(edit));  // marks the map modified
  RepaintView(e);
  return true;
}

bool DropSelection(Editor& e) {
  if (!e.selection.active) return false;
  e.selection.active = false;
  RepaintView(e);
  return true;
}
