// The map view Picture1.
#include "mapeditor/MapView.h"

MapView::MapView(Editor& e, QWidget* parent) : SurfaceView(parent), editor_(e) {
  setObjectName("Picture1");
  surface.background = Qt::black;
  surface.Clear();
}
