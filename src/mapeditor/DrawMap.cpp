// DrawMap: the only routine that paints the map view.
#include "mapeditor/DrawMap.h"

#include "workspace/Editor.h"

void DrawMap(Editor&) {}
