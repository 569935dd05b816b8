// RefreshPanels.
#include "panels/RefreshPanels.h"

#include "workspace/Editor.h"

void RefreshPanels(Editor&, bool) {}
