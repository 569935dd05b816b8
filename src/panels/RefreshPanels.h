// RefreshPanels: the one routine that copies the data model into the controls of the mode.
#pragma once

struct Editor;

void RefreshPanels(Editor& e, bool keepLists);
