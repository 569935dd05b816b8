// The map view Picture1.
#include "mapeditor/MapView.h"

MapView::MapView(Editor& e, QWidget* parent) : QWidget(parent), editor_(e) {
  setObjectName("Picture1");
}
