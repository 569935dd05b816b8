// DrawPalettes: the palettes of the side panels and the picture column of Blaedit.
#pragma once

struct Editor;

void DrawPalettes(Editor& e, bool relayout);
