// The tileset panel Panel(1) of Mainedit.
#include "panels/TilesetPanel.h"

TilesetPanel::TilesetPanel(Editor& e, QWidget* parent) : QWidget(parent), editor_(e) {
  setObjectName("Panel(1)");
}
