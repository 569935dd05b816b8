// The main editor window.
#include "workspace/Mainedit.h"
#include "workspace/TmxMenu.h"

#include <QActionGroup>
#include <QButtonGroup>
#include <QComboBox>
#include <QToolButton>
#include <QCloseEvent>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>

#include "session/EditorState.h"
#include "mapeditor/Layout.h"
#include "mapeditor/MapClipboard.h"
#include "mapeditor/MapView.h"
#include "mapeditor/StampForm.h"
#include "mapeditor/ViewControl.h"
#include "panels/DoodadPanel.h"
#include "panels/EventPanel.h"
#include "panels/MapPanel.h"
#include "panels/TilesetPanel.h"
#include "panels/TilesetSheet.h"
#include "script/Game.h"
#include "session/Editor.h"
#include "session/GameMenu.h"
#include "session/ModeWindowLink.h"
#include "session/RepaintTurn.h"
#include "session/StatusNote.h"
#include "session/ViewMenu.h"
#include "session/WindowGeometry.h"
#include "workspace/FileMenuActions.h"
#include "workspace/ModeSwitch.h"
#include "workspace/RefreshPanels.h"

namespace {

// Where the splitter stands when the window opens: the panels are this wide.
constexpr int kPanelWidth = 185;
constexpr int kSplitterWidth = 7;
constexpr int kDragBarWidth = 6;
constexpr int kScrollBarThickness = 17;
// The share of the screen the window takes when it opens with no remembered place.
constexpr double kFirstStartShare = 0.8;
constexpr int kLeastViewWidth = 120;
constexpr int kLeastSheetWidth = 140, kDockSeparator = 8;

QScrollBar* MakeScrollBar(Qt::Orientation o, const char* name, QWidget* parent) {
  auto* s = new QScrollBar(o, parent);
  s->setObjectName(name);
  s->setMinimum(0);
  s->setMaximum(0);
  s->setSingleStep(1);
  s->setPageStep(5);
  return s;
}

}  // namespace

Mainedit::Mainedit(Editor& e) : QMainWindow(nullptr), e_(e) {
  setObjectName("Mainedit");
  setWindowTitle(QStringLiteral("Zarvenia Editor"));

  client = new QWidget(this);
  client->setObjectName("Client");
  setCentralWidget(client);
  client->installEventFilter(this);

  mapPanel = new MapPanel(e, client);
  tilesetPanel = new TilesetPanel(e, client);
  doodadPanel = new DoodadPanel(e, client);
  eventPanel = new EventPanel(e, client);
  panels[0] = mapPanel;
  panels[1] = tilesetPanel;
  panels[2] = doodadPanel;
  panels[3] = eventPanel;
  for (int i = 0; i < 4; ++i) panels[i]->setObjectName(QStringLiteral("Panel(%1)").arg(i));

  mapView = new MapView(e, client);
  mapView->setObjectName("Picture1");
  hScroll = MakeScrollBar(Qt::Horizontal, "HScroll1", client);
  vScroll = MakeScrollBar(Qt::Vertical, "VScroll1", client);
  hScroll->resize(100, kScrollBarThickness);
  vScroll->resize(kScrollBarThickness, 100);
  for (SidePanel* p : panels) p->SetViewControls({hScroll, vScroll, mapView});

  splitter = new QWidget(client);
  splitter->setObjectName("Resizer");
  splitter->setGeometry(kPanelWidth, 0, kSplitterWidth, 100);
  splitter->setCursor(Qt::SizeHorCursor);

  dragBar = new QWidget(client);
  dragBar->setObjectName("SizeBalk");
  dragBar->setGeometry(kPanelWidth, 0, kDragBarWidth, 100);
  dragBar->setAutoFillBackground(true);
  QPalette balk = dragBar->palette();
  balk.setColor(QPalette::Window, palette().color(QPalette::Inactive, QPalette::Highlight));
  dragBar->setPalette(balk);
  dragBar->hide();

  // Menus
  fileMenu = BuildFileMenu(menuBar()->addMenu(QStringLiteral("Datei")), EditorWindow::Mainedit);
  ConnectFileMenu(e, this, fileMenu, EditorWindow::Mainedit);
  tmxMenu = new TmxMenu(e, this, fileMenu);
  editMenu = BuildEditMenu(e, menuBar(), this);
  const ViewMenu view = BuildViewMenu(menuBar());
  viewMenu = view.menu;
  animationEntry = view.animationEntry;
  zoomMenu = viewMenu->addMenu(QStringLiteral("Zoom"));
  zoomMenu->setObjectName("ZoomMnu");
  for (int i = 0; i < 7; ++i) {
    zoomEntries[i] = zoomMenu->addAction(QString::fromUtf8(kZoomCaptions[i]));
    zoomEntries[i]->setObjectName(QStringLiteral("zoomnu(%1)").arg(i));
    zoomEntries[i]->setCheckable(true);
    zoomEntries[i]->setChecked(i == 2);
  }
  // The grid over the view and the sheet, and the snapping of mouse-set positions to it.
  gridEntry = viewMenu->addAction(QStringLiteral("Raster"));
  gridEntry->setObjectName("RasterMnu");
  gridEntry->setCheckable(true);
  gridEntry->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
  connect(gridEntry, &QAction::toggled, this, [&e](bool on) {
    e.viewOptions.grid = on;
    RepaintView(e);
  });
  snapEntry = viewMenu->addAction(QStringLiteral("Einrasten"));
  snapEntry->setObjectName("EinrastenMnu");
  snapEntry->setCheckable(true);
  connect(snapEntry, &QAction::toggled, this, [&e](bool on) { e.viewOptions.snap = on; });
  // The whole tileset (or doodad set) beside the view; "Ansicht" > "Tileset" shows and hides it.
  sheet = new TilesetSheet(e, this);
  sheet->setMinimumWidth(kLeastSheetWidth);
  addDockWidget(Qt::RightDockWidgetArea, sheet);
  QAction* sheetEntry = sheet->toggleViewAction();
  sheetEntry->setObjectName("SheetMnu");
  viewMenu->addAction(sheetEntry);
  toolsMenu = menuBar()->addMenu(QStringLiteral("Tools"));
  toolsMenu->setObjectName("ToolsMnu");
  stampEntry = toolsMenu->addAction(QStringLiteral("Stempelfunktion"));
  stampEntry->setObjectName("stampfuncMnu");
  gameMenu = BuildGameMenu(e, menuBar(), this);

  // Says why a typed value was not taken or was bounded (StatusNote.h).
  auto* status = new QStatusBar(this);
  status->setObjectName("StatusBar");
  setStatusBar(status);

  stampForm = new StampForm(e, this);
  stampForm->hide();
  // A locked "Datei" takes Ctrl+S with it; saving while stamping is harmless, so the key stays,
  // in this window and in the stamp's, for just as long as the menu is locked.
  auto* lockedSave = new QAction(this);
  lockedSave->setObjectName("LockedSaveKey");
  lockedSave->setShortcut(QKeySequence::Save);
  lockedSave->setEnabled(false);
  addAction(lockedSave);
  stampForm->addAction(lockedSave);
  connect(lockedSave, &QAction::triggered, this, [&e] { SaveMenu(e); });
  stampForm->setMapControlsEnabled = [this, lockedSave](bool enabled) {
    MapPanel* m = mapPanel;
    if (!enabled) {
      // No map tool while the stamp is in use: the view's mouse goes to the stamp.
      m->toolGroup->setExclusive(false);
      for (QToolButton* b : m->toolButtons) b->setChecked(false);
      m->toolGroup->setExclusive(true);
    }
    QWidget* const locked[] = {m->tilesOption, m->doodadsOption, m->tilesetChoice, m->doodadSetChoice, m->newMapButton, m->mapChoice};
    for (QWidget* w : locked) w->setEnabled(enabled);
    for (QToolButton* b : m->toolButtons) b->setEnabled(enabled);
    fileMenu.menu->setEnabled(enabled);
    lockedSave->setEnabled(!enabled);
    if (fileMenu.menu->menuAction()) fileMenu.menu->menuAction()->setEnabled(enabled);
  };
  connect(stampEntry, &QAction::triggered, this, [this] { stampForm->Open(); });

  // The keys of the "Auswahl" tool. They belong to the window, not to a menu; a text box with
  // the focus keeps its own Ctrl+C, Ctrl+V and Entf.
  const auto key = [this](const char* name, const QKeySequence& keys, auto handler) {
    auto* a = new QAction(this);
    a->setObjectName(name);
    a->setShortcut(keys);
    addAction(a);
    connect(a, &QAction::triggered, this, handler);
  };
  key("CopyCells", QKeySequence::Copy, [this, &e] {
    if (CopySelection(e))
      ShowStatusNote(this, QStringLiteral("%1 × %2 Zellen kopiert (Strg+V setzt sie als Stempel).")
                               .arg(e.selection.copy.W)
                               .arg(e.selection.copy.H));
  });
  key("PasteCells", QKeySequence::Paste, [this, &e] { PasteCopy(e, stampForm); });
  key("ClearCells", QKeySequence::Delete, [&e] { ClearSelection(e); });
  key("DropSelection", QKeySequence(Qt::Key_Escape), [&e] { DropSelection(e); });

  animationClock = new QTimer(this);
  animationClock->setObjectName("Timer1");
  animationClock->setInterval(500);

  // The scroll bars, the zoom menu, "Animation", the clock and the splitter belong to the map
  // view's handlers.
  view_ = FindViewWidgets(this);
  ConnectViewControls(e, view_);
  animationClock->start();

  ShowPanel(kMapMode);
  modeEntries[kMapMode]->setChecked(true);
  // The designed size, made tall enough that no panel's controls are cut off at the start.
  QSize size = DesignedClientSize(5535, 4455);
  int contentBottom = 0;
  for (QWidget* p : panels) contentBottom = std::max(contentBottom, p->childrenRect().bottom() + 1);
  size.setHeight(std::max(size.height(), menuBar()->sizeHint().height() + contentBottom + 8));
  size.setHeight(size.height() + status->sizeHint().height());
  // Smaller than this, a panel's controls or the view would be cut.
  setMinimumSize(kPanelWidth + kSplitterWidth + kScrollBarThickness + kLeastViewWidth +
                     kLeastSheetWidth + kDockSeparator,
                 size.height());
  resize(size);

  // The session's main window brings every window into line; a second one made on the same
  // session (tests make several) leaves that to the newest, through the link.
  link_ = new ModeWindowLink(e, EditorWindow::Mainedit, *this, this);
  connect(&e.events, &EditorEvents::panelsChanged, link_,
          [this](bool keepLists) { RefreshPanels(e_, keepLists); });
  connect(&e.events, &EditorEvents::palettesChanged, link_,
          [this](bool relayout) { ::DrawPalettes(e_, relayout); });
  connect(&e.events, &EditorEvents::modeChecked, link_, [this](int m) {
    for (int k = 0; k < kModeCount; ++k) modeEntries[k]->setChecked(k == m);
    if (m <= kDoodadMode) stampEntry->setEnabled(m != kDoodadMode);
  });
  connect(&e.events, &EditorEvents::viewToOrigin, link_, [this] {
    hScroll->setValue(0);
    vScroll->setValue(0);
  });
  connect(&e.events, &EditorEvents::gameOpened, link_, [this] {
    // The first start: most of the screen, so that the map has room beside the panel.
    if (!HasRememberedPlace(this)) {
      SizeToScreenShare(this, kFirstStartShare);
      CenterOnScreen(this);
    }
    show();
  });
}

// The notices stop before any part of the window goes.
Mainedit::~Mainedit() { delete link_; }

void Mainedit::Refresh(bool keepLists) { panels[e_.EditMode]->Refresh(keepLists); }

void Mainedit::DrawPalettes(bool relayout) {
  if (e_.EditMode <= kDoodadMode) panels[e_.EditMode]->DrawPalette(relayout);
}

void Mainedit::ShowPanel(int m) {
  for (int i = 0; i < 4; ++i) panels[i]->setVisible(i == m);
}

void Mainedit::ResizeMe() {
  if (!view_.client) return;  // still being built
  ::ResizeMe(e_, view_);
}

void Mainedit::OnAnimationTick() { AnimationTick(e_, view_); }

bool Mainedit::eventFilter(QObject* o, QEvent* ev) {
  // The layout runs on the client area's size, which the window's own layout has set by the
  // time the client area hears of it.
  if (o == client && ev->type() == QEvent::Resize) ResizeMe();
  return QMainWindow::eventFilter(o, ev);
}

void Mainedit::closeEvent(QCloseEvent* ev) {
  ev->ignore();
  if (!e_.Ending) QuitProgram(e_);
}
