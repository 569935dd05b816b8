// The tie between a window of the modes and the session's notices to it.
#pragma once
#include <QObject>

#include "session/FileMenu.h"

struct Editor;
class ModeWindow;

// Passes the session's notices for the modes of one window kind (WindowOfMode) to the window:
// refreshes, palettes, the switch into its modes, the repaint after an undo in them, and being
// shown or hidden. The window owns the link. A newer window of the same kind takes the notices
// over (tests make several on one session); connections the window makes with the link as
// their receiver end with it, so a window's own answers follow the same rule.
class ModeWindowLink : public QObject {
 public:
  ModeWindowLink(Editor& e, EditorWindow kind, ModeWindow& window, QObject* parent);
};
