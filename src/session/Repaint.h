// DrawMap as every part of the editor calls it, the hidden bitmaps, and the repaint after an edit.
#pragma once
#include <string_view>

struct Editor;
class Surface;

// Repaints the map view from the game data, the editor's hidden surfaces and the view's scroll
// offsets, then shows it. Does nothing in modes 4 to 6 or without a view.
void DrawMap(Editor& e);

// Loads a bitmap of the game into one of the hidden pictures; "" empties it. A bitmap that
// cannot be read leaves the picture empty and is reported ("Fehler beim laden der Bitmap!").
bool LoadBitmapInto(Editor& e, Surface& picture, std::string_view name);

// After an edit that the handler has not repainted itself (above all an undo or a redo): marks
// the asset as modified, keeps the selection inside its list, reloads the hidden bitmaps when the
// map's sets were traded, brings the panels into line (the file lists as well when the map's
// size or sets changed) and repaints the view. `effect` holds the EditEffect bits of the edit.
void AfterEdit(Editor& e, unsigned effect);

// "Rückgängig" and "Wiederholen": take back or repeat one step of the history, then AfterEdit.
// False when there was nothing to do.
bool UndoEdit(Editor& e);
bool RedoEdit(Editor& e);
