// The map view Picture1: shows its off-screen surface and forwards the mouse to the tools.
#pragma once
#include <QWidget>

#include "mapeditor/Surface.h"

struct Editor;

class MapView : public QWidget {
  Q_OBJECT
 public:
  MapView(Editor& e, QWidget* parent = nullptr);
  Surface surface;

 protected:
  Editor& editor_;
};
