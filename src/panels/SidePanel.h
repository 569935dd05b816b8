// What the four side panels of Mainedit share: the session, the map view's controls their
// refresh sets, and each panel's own refresh and palette.
#pragma once
#include <QWidget>

#include "editing/SetBitmap.h"

struct Editor;
class QComboBox;
class QScrollBar;
class Surface;
class QMouseEvent;

// The controls beside the map view that a panel's refresh sets: the view's scroll ranges and
// its pointer. A null entry is left alone.
struct MapViewControls {
  QScrollBar* hScroll = nullptr;  // HScroll1
  QScrollBar* vScroll = nullptr;  // VScroll1
  QWidget* view = nullptr;        // Picture1
};

class SidePanel : public QWidget {
  Q_OBJECT
 public:
  SidePanel(Editor& e, QWidget* parent) : QWidget(parent), editor_(e) {}
  // The window that composes the panels gives them its map view's controls.
  void SetViewControls(const MapViewControls& v) { view_ = v; }
  // RefreshPanels in the panel's mode: copies the data model into the panel's controls and
  // the view's ranges and pointer. keepLists leaves the file lists (and what belongs to a full
  // refresh only) as they are.
  virtual void Refresh(bool keepLists) = 0;
  // DrawPalettes in the panel's mode; a panel without a palette draws nothing.
  virtual void DrawPalette(bool relayout) { (void)relayout; }
  // A click with the left button on the panel's background (Panel Click); nothing by default.
  virtual void OnBackgroundClicked() {}

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // RefreshPanels(True) with Refreshing held, after a change the panel made itself.
  void ShowChange();
  // In tileset and doodad mode the view shows the bitmap itself: the default pointer, and on a
  // full refresh scroll ranges of the bitmap's size.
  void ShowBitmapInView(const Surface& bitmap, bool keepLists);
  // The bitmap chosen in list becomes the set's (one step) and the view's picture `shown`,
  // scrolled to its start. A bitmap that cannot be read is not taken: the set keeps its own.
  void ChooseBitmap(QComboBox* list, BitmapOwner owner, Surface& shown);

  Editor& editor_;
  MapViewControls view_;

 private:
  bool pressed_ = false;
};
