// The map panel Panel(0) of Mainedit.
#include "panels/MapPanel.h"

MapPanel::MapPanel(Editor& e, QWidget* parent) : QWidget(parent), editor_(e) {
  setObjectName("Panel(0)");
}
