// DrawMap: the only routine that paints the map view.
#pragma once

struct Editor;

void DrawMap(Editor& e);
