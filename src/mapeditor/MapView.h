// The map view Picture1: shows its off-screen surface and forwards the mouse to the tools.
#pragma once
#include "mapeditor/ViewState.h"
#include "session/Editor.h"
#include "session/SurfaceView.h"

class QScrollBar;

class MapView : public SurfaceView, public MapCanvas {
  Q_OBJECT
 public:
  // The view enters itself in the session as the one DrawMap paints.
  explicit MapView(Editor& e, QWidget* parent = nullptr);
  ~MapView() override;

  Editor& editor() const { return editor_; }

  // The scroll bars HScroll1 and VScroll1 beside the view (looked up by object name among the
  // view's siblings, then in its window); null when there are none.
  QScrollBar* HScroll1() const;
  QScrollBar* VScroll1() const;
  // Their values, 0 without a scroll bar.
  int hs() const;
  int vs() const;

  // DrawMap's work: the picture of the mode from the game data, the editor's hidden surfaces,
  // the scroll offsets and the line tool's marks, at the view's size, then shown.
  void Paint() override;
  Surface& Picture() override { return surface; }

  MapViewState state;

 protected:
  Editor& editor_;
};
