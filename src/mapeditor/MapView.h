// The map view Picture1: shows its off-screen surface and forwards the mouse to the tools.
#pragma once
#include <memory>
#include <vector>

#include "mapeditor/MapTool.h"
#include "mapeditor/ViewState.h"
#include "render/DrawMap.h"
#include "session/Editor.h"
#include "session/SurfaceView.h"

class QMenu;
class QScrollBar;
class StampForm;

class MapView : public SurfaceView, public ToolCanvas {
  Q_OBJECT
 public:
  // The view follows the session's notices (RepaintTurn.h): it draws itself anew, whole or in
  // part; an undo ends its gesture.
  explicit MapView(Editor& e, QWidget* parent = nullptr);
  ~MapView() override;

  Editor& editor() const override { return editor_; }

  // The scroll bars HScroll1 and VScroll1 beside the view (looked up by object name among the
  // view's siblings, then in its window); null when there are none.
  QScrollBar* horizontalBar() const;
  QScrollBar* verticalBar() const;
  // Their values, 0 without a scroll bar.
  int hs() const;
  int vs() const;

  // The only routine that paints the view: the picture of the mode from the game data, the
  // editor's hidden surfaces, the scroll offsets and the line tool's marks, at the view's size,
  // then shown. The rest of the editor asks for it with RepaintView.
  void DrawMap();
  // Draws anew what the map cells x0..x1 by y0..y1 cover, with the sprites that reach into
  // them and those they reach, as DrawMap would draw it there, and shows it.
  void PaintCells(int x0, int y0, int x1, int y1);

  // The pointer at view pixel pos, as the tools read it.
  ToolPoint PointAt(QPointF pos) const;
  // What the tools see of the view (ToolCanvas.h).
  bool OnMap(int column, int row) const override;
  void DrawCellTile(int column, int row, int tile) override;
  void DrawCellMarker(int column, int row) override;
  void InvertCells(int column, int row, int w, int h) override;
  void Show() override { surface.Refresh(); }
  void Repaint() override { DrawMap(); }
  MapViewState& State() override { return state; }

  // The tool the mouse goes to now: by the mode, the chosen tool buttons and the stamp window;
  // null when none is.
  MapTool* CurrentTool();
  StampForm* VisibleStampForm() const override;

  MapViewState state;

  // The context menu at view pixel pos: "Hier spielen" on a cell of the map in map and event
  // mode, once playing is available; null when there is nothing to offer.
  QMenu* ContextMenuAt(QPoint pos);

 signals:
  // The picture was drawn anew from the data, whole or in part.
  void rendered();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // Checks 1 and 2 of map mode: a map is loaded, and in the tile layer a tile is selected
  // unless the tool's press needs none (ToolAbout::pressNeedsTile).
  bool MapToolMayEdit(int tool) const;
  // What the picture of the mode follows from, without the line tool's marks.
  MapViewInput Input() const;
  void ShowPositionTip(const ToolPoint& p);
  void FinishGesture();

  Editor& editor_;
  // The tools of the map and event panels' buttons, by the button's index (ToolRegistry.h);
  // null for a tool that acts at once from its button.
  std::vector<std::unique_ptr<MapTool>> mapTools_;
  std::vector<std::unique_ptr<MapTool>> eventTools_;
  std::unique_ptr<MapTool> stamp_, tileRect_, doodadRect_;
  MapTool* gesture_ = nullptr;  // the tool that took the last press, until its gesture ends
  bool fittingRanges_ = false;  // while DrawMap fits the scroll ranges
  int wheelRest_ = 0;           // wheel turns below one notch, kept for the next event
};
