// RefreshPanels and DrawPalettes over every editor window: Mainedit's four side panels,
// Scriptedit and Blaedit, each reached through the session's notices for its modes. Mainedit
// answers the session's panelsChanged and palettesChanged with them, so the panels and the
// procedures below the windows reach them too.
#pragma once

struct Editor;

// The one routine that copies the data model into the controls: with Refreshing on, the
// window or panel of the current mode refreshes itself; Refreshing is then False, also for a
// caller that had set it. Then the palettes are drawn (laid out again unless keepLists),
// except in map mode with the doodad palette, which the map panel's refresh has drawn already.
void RefreshPanels(Editor& e, bool keepLists);
// The palettes of the current mode: the side panel's in modes 0 to 2, Blaedit's picture column
// in modes 5 and 6 (only when laid out again); none in the other modes.
void DrawPalettes(Editor& e, bool relayout);
