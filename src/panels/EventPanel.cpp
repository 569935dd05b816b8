// The event panel Panel(3) of Mainedit.
#include "panels/EventPanel.h"

EventPanel::EventPanel(Editor& e, QWidget* parent) : QWidget(parent), editor_(e) {
  setObjectName("Panel(3)");
}
