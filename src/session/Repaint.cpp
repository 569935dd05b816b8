// The hidden bitmaps, and the repaint after an edit.
#include "session/Repaint.h"

#include <string>

#include "editing/EditCommand.h"
#include "session/EditorState.h"
#include "gamedata/Text.h"
#include "render/Surface.h"
#include "script/Game.h"
#include "session/Dialogs.h"
#include "session/Editor.h"
#include "session/QtText.h"
#include "session/RepaintTurn.h"

bool LoadBitmapInto(Editor& e, Surface& picture, std::string_view name) {
  const std::string trimmed = TrimSpaces(name);
  if (LoadPictureAsset(picture, e.game.GameRoot, trimmed)) return true;
  e.dialogs.Message(ToQString("Fehler beim laden der Bitmap " + trimmed + "!"), "Fehler",
                    Dialogs::Icon::Exclamation);
  return false;
}

namespace {

// The number of entries SelIndex chooses from in the current mode; -1 where it is no entry
// number (the map palette shows either list, scripts are chosen by their own window).
int SelectableCount(const Editor& e) {
  const Game& g = e.game;
  switch (e.EditMode) {
    case kTilesetMode: return g.TileCount();
    case kDoodadMode: return g.DoodadCount();
    case kCharacterMode: return g.CharacterCount();
    case kItemMode: return g.ItemCount();
    default: return -1;
  }
}

}  // namespace

void AfterEdit(Editor& e, const HistoryChange& change) {
  e.Modified = true;
  if (change.kind != HistoryChange::Forward) {
    FollowEdit(e, change.effect);
    return;
  }
  // An edit of single cells repaints what they cover; any other the whole view.
  const unsigned cellEffects = kEditMapCells | kEditEventCells;
  const bool cellsOnly = !change.cells.Empty() && (change.effect & ~cellEffects) == 0;
  if (cellsOnly && (e.EditMode == kMapMode || e.EditMode == kEventMode)) {
    RepaintCells(e, change.cells);
    return;
  }
  RepaintWhole(e);
}

void FollowEdit(Editor& e, unsigned effect) {
  Game& g = e.game;
  if (e.EditMode == kCharacterMode || e.EditMode == kItemMode) {
    // The character and item editor knows which entry, slot and picture set it shows.
    emit e.events.modeEdited(e.EditMode, effect);
    return;
  }
  const int count = SelectableCount(e);
  if (count >= 0 && e.SelIndex > count) e.SelIndex = static_cast<Integer>(count);
  // The map names another set now: what the palette chose belonged to the old one.
  if (effect & kEditAssetNames) e.SelIndex = 0;
  if (effect & (kEditAssetNames | kEditBitmap)) {
    LoadBitmapInto(e, e.tilesetPicture, g.TilesetBitmap);
    LoadBitmapInto(e, e.doodadPicture, g.DoodadBitmap);
  }
  const unsigned panelParts = kEditMapSize | kEditTiles | kEditDoodads | kEditAssetNames |
                              kEditCharacters | kEditItems | kEditTileSize | kEditBitmap;
  // The view's scroll ranges follow the map's size and the bitmap's: a full refresh then.
  if (effect & panelParts)
    e.refreshPanels(!(effect & (kEditMapSize | kEditAssetNames | kEditBitmap)));
  // The palette cells take the tile size, and each the size of its doodad.
  if (effect & (kEditAssetNames | kEditTileSize | kEditDoodads)) e.drawPalettes(true);
  RepaintView(e);
}

bool UndoEdit(Editor& e) {
  emit e.events.gestureInterrupted();
  return e.History.Undo(e.game) != 0;
}

bool RedoEdit(Editor& e) {
  emit e.events.gestureInterrupted();
  return e.History.Redo(e.game) != 0;
}
