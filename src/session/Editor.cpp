// The editor session: the after-edit path and the menus follow every change of the history.
#include "session/Editor.h"

#include "session/Repaint.h"

Editor::Editor(Game& g, Dialogs& d) : game(g), dialogs(d) {
  History.Changed = [this](const HistoryChange& change) {
    if (change.effect) AfterEdit(*this, change);
    emit events.historyChanged();
  };
}
