// The dock "Tileset" beside the map view: the whole bitmap of the current tileset (or doodad
// set in doodad mode and while doodads are painted) at a chosen zoom, every entry outlined and
// numbered. A click selects an entry as the palette does; in tileset and doodad mode a drag
// sets the selected entry's rectangle and Ctrl+drag cuts a new entry, each one step. In tileset
// mode the terrain list below it sets the tiles' corners.
#pragma once
#include <QDockWidget>
#include <QRect>

struct Editor;
class QComboBox;
class QPainter;
class QScrollArea;
class SheetCanvas;
class TerrainList;

class TilesetSheet : public QDockWidget {
  Q_OBJECT
 public:
  TilesetSheet(Editor& e, QWidget* parent);
  QComboBox* zoomChoice = nullptr;     // SheetZoom: 1x to 4x
  SheetCanvas* canvas = nullptr;        // SheetCanvas
  QScrollArea* scrollArea = nullptr;    // SheetScroll
  TerrainList* terrainList = nullptr;   // TerrainPanel: the tileset's terrains, in tileset mode
  // Draws the sheet anew from the session.
  void Redraw();

 private:
  Editor& e_;
};

class SheetCanvas : public QWidget {
  Q_OBJECT
 public:
  explicit SheetCanvas(Editor& e, QWidget* parent);
  int zoom = 1;
  // Whether the sheet shows the doodad set (else the tileset).
  bool ShowsDoodads() const;
  // The entry under a bitmap pixel; 0 for none (the lowest number where entries overlap).
  int EntryAt(QPoint bitmap) const;
  // The sheet sets the corners of tiles: the tileset panel's terrain list is open.
  bool EditsTerrains() const;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  QPoint BitmapPoint(QPointF pos) const;
  // The dragged rectangle in bitmap pixels, snapped when snapping is on.
  QRect Dragged(QPoint to) const;
  void SetSelectedRect(const QRect& r, bool merge);
  void CutNewEntry(const QRect& r);
  void Select(int n);
  // The corner of the tile under a bitmap pixel gets the chosen terrain (0 clears it).
  void SetCorner(QPoint bitmap, int terrain);
  void DrawTerrainCorners(QPainter& p) const;
  // The panels and palettes follow an edit made on the sheet; the view is drawn last.
  void AfterChange();

  Editor& e_;
  bool pressed_ = false, cutting_ = false, moved_ = false;
  QPoint from_;  // bitmap pixel of the press
};
