// The map view Picture1: shows its off-screen surface and forwards the mouse to the tools.
#pragma once
#include "mapeditor/SurfaceView.h"
#include "mapeditor/ViewState.h"

struct Editor;
class QScrollBar;

class MapView : public SurfaceView {
  Q_OBJECT
 public:
  explicit MapView(Editor& e, QWidget* parent = nullptr);
  ~MapView() override;

  // The session's map view, the one DrawMap paints: the most recently made one still alive.
  static MapView* Of(const Editor& e);
  Editor& editor() const { return editor_; }

  // The scroll bars HScroll1 and VScroll1 beside the view (looked up by object name among the
  // view's siblings, then in its window); null when there are none.
  QScrollBar* HScroll1() const;
  QScrollBar* VScroll1() const;
  // Their values, 0 without a scroll bar.
  int hs() const;
  int vs() const;

  MapViewState state;

 protected:
  Editor& editor_;
};
