// The doodad panel Panel(2) of Mainedit.
#include "panels/DoodadPanel.h"

DoodadPanel::DoodadPanel(Editor& e, QWidget* parent) : QWidget(parent), editor_(e) {
  setObjectName("Panel(2)");
}
