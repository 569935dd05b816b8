// DrawMap as every part of the editor calls it: the map view is reached through the session.
#pragma once

struct Editor;

// Repaints the map view from the game data, the editor's hidden surfaces and the view's scroll
// offsets, then shows it. Does nothing in modes 4 to 6 or without a view.
void DrawMap(Editor& e);
