// Replacing the asset being edited.
#include "session/ReplaceAsset.h"

#include <QWidget>

#include "script/Game.h"
#include "session/Dialogs.h"
#include "session/Editor.h"
#include "session/Repaint.h"
#include "session/RepaintTurn.h"
#include "session/SavePrompt.h"

// Swaps the asset being edited in a fixed order: the save question, the load, then the emptied
// history, the reloaded pictures and the redraw. Both early exits come before the history is
// touched, so the old undo steps survive them.
void ForgetEdits(Editor& e) { e.History.Clear(); }

bool ReplaceAsset(Editor& e, const AssetReplacement& r) {
  Game& g = e.game;
  if (!AskSaveChanges(e, false)) {
    e.refreshPanels(false);
    return false;
  }
  if (r.busy) r.busy->setCursor(Qt::WaitCursor);
  if (!r.load()) {
    if (r.busy) r.busy->unsetCursor();
    e.dialogs.Message(r.failure, "Fehler", Dialogs::Icon::Exclamation);
    return false;
  }
  ForgetEdits(e);
  if (r.choosesNothing) e.SelIndex = 0;
  if (r.tilesetBitmap) LoadBitmapInto(e, e.tilesetPicture, g.TilesetBitmap);
  if (r.doodadBitmap) LoadBitmapInto(e, e.doodadPicture, g.DoodadBitmap);
  if (r.busy) r.busy->unsetCursor();
  if (r.beforeRepaint) r.beforeRepaint();
  RepaintView(e);
  e.refreshPanels(false);
  if (r.afterRefresh) r.afterRefresh();
  // Comes last, so a Modified flag set by either callback or by the refresh does not outlast the
  // replacement.
  e.Modified = false;
  return true;
}
