// The map view Picture1: shows its off-screen surface and forwards the mouse to the tools.
#pragma once
#include "mapeditor/SurfaceView.h"

struct Editor;

class MapView : public SurfaceView {
  Q_OBJECT
 public:
  explicit MapView(Editor& e, QWidget* parent = nullptr);

 protected:
  Editor& editor_;
};
