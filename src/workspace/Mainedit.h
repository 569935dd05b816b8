// The main editor window "Mainedit": the map view Picture1 with its scroll bars beside one of
// the four side panels Panel(0..3), the splitter, the menus and the animation timer.
#pragma once
#include <QMainWindow>

#include "mapeditor/Layout.h"
#include "session/EditMenu.h"
#include "panels/SidePanel.h"
#include "session/FileMenu.h"
#include "session/GameMenu.h"
#include "session/ModeWindow.h"

struct Editor;
class MapView;
class MapPanel;
class TilesetPanel;
class DoodadPanel;
class EventPanel;
class QAction;
class QMenu;
class QScrollBar;
class QTimer;
class StampForm;
class TilesetSheet;
class TmxMenu;
class ModeWindowLink;

class Mainedit : public QMainWindow, public ModeWindow {
  Q_OBJECT
 public:
  // Answers the session's notices for modes 0 to 3, and RefreshPanels and DrawPalettes over
  // all windows.
  explicit Mainedit(Editor& e);
  ~Mainedit() override;

  // The client area: every control below is placed on it in pixels.
  QWidget* client = nullptr;  // Client: the area the controls are placed on
  MapView* mapView = nullptr;     // Picture1
  QScrollBar* hScroll = nullptr;  // HScroll1
  QScrollBar* vScroll = nullptr;  // VScroll1
  QWidget* splitter = nullptr;  // Resizer: 7 pixels wide
  QWidget* dragBar = nullptr;   // SizeBalk: follows the pointer while the splitter is dragged
  MapPanel* mapPanel = nullptr;
  TilesetPanel* tilesetPanel = nullptr;
  DoodadPanel* doodadPanel = nullptr;
  EventPanel* eventPanel = nullptr;
  SidePanel* panels[4] = {};  // Panel(0..3): the four panels in mode order
  QTimer* animationClock = nullptr;  // Timer1: 500 ms

  // Menus
  FileMenu fileMenu;  // DateiMnu: "Datei"
  QAction*& saveEntry = fileMenu.saveEntry;
  QAction*& quitEntry = fileMenu.quitEntry;
  QAction** modeEntries = fileMenu.modeEntries;
  TmxMenu* tmxMenu = nullptr;  // "Als TMX exportieren…" and "TMX importieren…" in "Datei"
  EditMenu editMenu;  // BearbeitenMnu: "Bearbeiten"
  QMenu* viewMenu = nullptr;  // AnsichtMnu: "Ansicht"
  QAction* animationEntry = nullptr;  // AniMnu: "Animation"
  QMenu* zoomMenu = nullptr;  // ZoomMnu: "Zoom"
  QAction* zoomEntries[7] = {};  // zoomnu(0..6)
  QAction* gridEntry = nullptr;  // RasterMnu: "Raster" (Ctrl+G): the grid over the view and the sheet
  QAction* snapEntry = nullptr;  // EinrastenMnu: "Einrasten": mouse-set positions snap to the tile grid
  TilesetSheet* sheet = nullptr;  // the dock "Tileset" beside the view
  QMenu* toolsMenu = nullptr;  // ToolsMnu: "Tools"
  QAction* stampEntry = nullptr;  // stampfuncMnu: "Stempelfunktion"
  GameMenu gameMenu;  // SpielMnu: "Spiel" with "Spielen" (F12)
  QAction*& playEntry = gameMenu.playEntry;
  StampForm* stampForm = nullptr;  // "Stempelfunktion", made with the window, shown on demand

  // Makes Panel(m) visible and hides the other three.
  void ShowPanel(int m);
  // Lays out the window (splitter, scroll bars, view, panels).
  void ResizeMe();
  // The controls the map view's layout and handlers work on.
  const ViewWidgets& View() const { return view_; }
  // The animation clock's tick.
  void OnAnimationTick();

  // Modes 0 to 3: the side panel of the mode refreshes, and draws its palette (the event panel
  // has none); entering a mode shows its panel.
  QWidget* Window() override { return this; }
  void Refresh(bool keepLists) override;
  void DrawPalettes(bool relayout) override;
  void EnterMode(int m) override { ShowPanel(m); }
  void AfterEdit(unsigned) override {}

 protected:
  bool eventFilter(QObject* o, QEvent* ev) override;
  void closeEvent(QCloseEvent*) override;

 private:
  Editor& e_;
  ViewWidgets view_;
  ModeWindowLink* link_ = nullptr;
};
