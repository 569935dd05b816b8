// What the keys do with the cells the "Auswahl" tool selected: Ctrl+C copies both layers,
// Ctrl+V arms the stamp with them, Entf fills or clears them, Esc drops the selection.
#pragma once

struct Editor;
class StampForm;

// Each returns false when it did nothing (not in map mode, no map, no selection or copy).
bool CopySelection(Editor& e);
bool PasteCopy(Editor& e, StampForm* stamp);
// The palette's tile into every selected cell, or with the doodad layer chosen no doodad in
// any of them; one step.
bool ClearSelection(Editor& e);
bool DropSelection(Editor& e);
