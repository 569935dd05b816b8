// The layout of Mainedit: the side panels, the splitter, the map view and its scroll bars,
// placed in pixels on the window's client area.
#pragma once
#include <array>

struct Editor;
class MapView;
class QAction;
class QScrollBar;
class QTimer;
class QWidget;

// The controls of Mainedit that the layout and the view's handlers work on. A null entry
// makes the steps that need it do nothing.
struct ViewWidgets {
  QWidget* window = nullptr;  // Mainedit itself, narrowed when the view would vanish
  QWidget* client = nullptr;  // the area every control below is placed on
  MapView* view = nullptr;        // Picture1
  QScrollBar* hScroll = nullptr;  // HScroll1
  QScrollBar* vScroll = nullptr;  // VScroll1
  QWidget* splitter = nullptr;  // Resizer: 7 pixels wide
  QWidget* dragBar = nullptr;   // SizeBalk: follows the pointer while the splitter is dragged
  std::array<QWidget*, 4> panels{};       // Panel(0..3), in mode order
  std::array<QAction*, 7> zoomEntries{};  // zoomnu(0..6)
  QAction* animationEntry = nullptr;      // AniMnu: "Animation"
  QTimer* animationClock = nullptr;  // Timer1
  QWidget* stampForm = nullptr;  // the stamp window, when there is one (or the tool state's)
};

// Finds the controls below window by their object names ("Picture1", "HScroll1", "VScroll1",
// "Resizer", "SizeBalk", "Panel(0)".."Panel(3)", "zoomnu(0)".."zoomnu(6)", "AniMnu",
// "Timer1"); client is the view's parent. stampForm is left null for the caller to set.
ViewWidgets FindViewWidgets(QWidget* window);

// Mainedit's ResizeMe: lays the controls out on the client area, then DrawMap and
// DrawPalettes(True). The window's allowances for title bar, menu and borders are replaced by
// the client area's own size: the panels fill its height, the horizontal bar ends on its bottom
// edge and the vertical one on its right edge. Each step is tried by itself; one that would give
// a negative size is skipped and the next one runs. When the view would be 2 pixels wide or
// less, the window is made as narrow as the splitter's right edge plus 8 pixels of client area.
void ResizeMe(Editor& e, const ViewWidgets& w);
