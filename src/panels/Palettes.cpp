// DrawPalettes.
#include "panels/Palettes.h"

#include "workspace/Editor.h"

void DrawPalettes(Editor&, bool) {}
