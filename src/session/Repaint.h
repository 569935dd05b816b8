// The hidden bitmaps, and the repaint after an edit.
#pragma once
#include <string_view>

#include "editing/EditHistory.h"

struct Editor;
class Surface;

// Loads a bitmap of the game into one of the hidden pictures; "" empties it. A bitmap that
// cannot be read leaves the picture empty and is reported ("Fehler beim laden der Bitmap!").
bool LoadBitmapInto(Editor& e, Surface& picture, std::string_view name);

// The one path after every change of the data, run by the history's change signal: marks the
// asset as modified; after a new edit it repaints the view, only the cells the edit touched
// where it names them (merged into the RepaintTurn held); after an undo or a redo it
// brings everything into line (FollowEdit).
void AfterEdit(Editor& e, const HistoryChange& change);

// Everything an edit's effect (EditEffect bits) reaches, for a change the handler did not make:
// keeps the selection inside its list, reloads the hidden bitmaps when the map's sets were
// traded, brings the panels into line (the file lists as well when the map's size or sets
// changed) and repaints the view.
void FollowEdit(Editor& e, unsigned effect);

// "Rückgängig" and "Wiederholen": take back or repeat one step of the history (the change
// signal runs the after-edit path). False when there was nothing to do.
bool UndoEdit(Editor& e);
bool RedoEdit(Editor& e);
