// The layout of Mainedit.
#include "mapeditor/Layout.h"

#include <QAction>
#include <QApplication>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include "mapeditor/MapView.h"
#include "session/RepaintTurn.h"

namespace {

// Pixels of client area left beside the splitter when the window is narrowed (the 16 pixels
// of outer width less the window's borders).
constexpr int kNarrowSlack = 8;

// The right edge of a panel's inner area, in panel coordinates.
int InnerRight(const QWidget* panel) { return panel->contentsRect().x() + panel->contentsRect().width(); }

// A control on one of the panels, found by object name.
QWidget* Control(const ViewWidgets& w, const char* name, QWidget** onPanel = nullptr) {
  for (QWidget* p : w.panels) {
    if (!p) continue;
    if (QWidget* c = p->findChild<QWidget*>(name)) {
      if (onPanel) *onPanel = p;
      return c;
    }
  }
  return nullptr;
}

// Horizontal position of a control relative to its panel.
int LeftOnPanel(const QWidget* c, const QWidget* panel) { return c->mapTo(panel, QPoint(0, 0)).x(); }

void SetWidth(QWidget* c, int width) {
  if (c && width >= 0) c->resize(width, c->height());
}
// Moves a control so that its left edge lies at panelX of its panel.
void SetLeftOnPanel(QWidget* c, const QWidget* panel, int panelX) {
  c->move(c->x() + panelX - LeftOnPanel(c, panel), c->y());
}

// Step 9: the controls on the panels follow the panel width.
void FitPanelControls(const ViewWidgets& w) {
  QWidget* p3 = nullptr;
  QWidget* command8 = Control(w, "Command8", &p3);
  if (command8) SetLeftOnPanel(command8, p3, InnerRight(p3) - command8->width());
  QWidget* p = nullptr;
  if (QWidget* combo9 = Control(w, "Combo9", &p); combo9 && command8) {
    SetWidth(combo9, LeftOnPanel(command8, p3) - LeftOnPanel(combo9, p));
    for (const char* name : {"Combo4", "Combo3", "Combo6"}) SetWidth(Control(w, name), combo9->width());
  }
  if (command8)
    for (const char* name : {"Command3", "Command2", "Command5"})
      if (QWidget* c = Control(w, name, &p)) SetLeftOnPanel(c, p, LeftOnPanel(command8, p3));
  // Reaching to the right edge of a panel: the edge of Panel(3) or Panel(0), which all four
  // panels share.
  const auto reach = [&](const char* name, int panelIndex, std::initializer_list<const char*> followers) {
    QWidget* panel = w.panels[static_cast<size_t>(panelIndex)];
    QWidget* on = nullptr;
    QWidget* c = Control(w, name, &on);
    if (!c || !panel) return;
    SetWidth(c, InnerRight(panel) - LeftOnPanel(c, on));
    for (const char* f : followers) SetWidth(Control(w, f), c->width());
  };
  reach("Combo10", 3, {"Combo8", "Combo12", "Combo13"});
  reach("Combo11", 3, {"Combo7", "Combo2"});
  reach("Combo1", 0, {"Combo5"});
  reach("Text1", 0, {"Text2"});
}

}  // namespace

ViewWidgets FindViewWidgets(QWidget* window) {
  ViewWidgets w;
  if (!window) return w;
  w.window = window;
  w.view = window->findChild<MapView*>("Picture1");
  w.client = w.view ? w.view->parentWidget() : window;
  w.hScroll = window->findChild<QScrollBar*>("HScroll1");
  w.vScroll = window->findChild<QScrollBar*>("VScroll1");
  w.splitter = window->findChild<QWidget*>("Resizer");
  w.dragBar = window->findChild<QWidget*>("SizeBalk");
  for (int i = 0; i < 4; ++i)
    w.panels[static_cast<size_t>(i)] = window->findChild<QWidget*>(QStringLiteral("Panel(%1)").arg(i));
  for (int i = 0; i < 7; ++i)
    w.zoomEntries[static_cast<size_t>(i)] = window->findChild<QAction*>(QStringLiteral("zoomnu(%1)").arg(i));
  w.animationEntry = window->findChild<QAction*>("AniMnu");
  w.animationClock = window->findChild<QTimer*>("Timer1");
  return w;
}

void ResizeMe(Editor& e, const ViewWidgets& w) {
  if (!w.client) return;
  const int CW = w.client->width(), CH = w.client->height();

  // 1. The splitter and its bar span the client area's height.
  if (w.splitter && CH >= 0) {
    w.splitter->setGeometry(w.splitter->x(), 0, w.splitter->width(), CH);
    if (w.dragBar) w.dragBar->setGeometry(w.dragBar->x(), 0, w.dragBar->width(), w.splitter->height());
  }
  // 2. The horizontal scroll bar from the splitter to the vertical one; or, when the view
  // would vanish, a window just wide enough for the panel.
  const int R = w.splitter ? w.splitter->x() + w.splitter->width() : 0;
  if (w.hScroll && w.vScroll) {
    const int A = CW - R - w.vScroll->width() + 1;
    if (A > 2) {
      w.hScroll->setGeometry(R, w.hScroll->y(), A, w.hScroll->height());
    } else if (w.window) {
      const int frame = w.window->width() - CW;
      w.window->resize(R + kNarrowSlack + frame, w.window->height());
    }
  }
  // 3. The vertical scroll bar down to the horizontal one, whose bottom is the client's.
  if (w.vScroll && w.hScroll) {
    const int h = CH - w.hScroll->height() + 1;
    if (h > 2) w.vScroll->setGeometry(w.vScroll->x(), w.vScroll->y(), w.vScroll->width(), h);
  }
  // 4. The two scroll bars meet with one pixel of overlap.
  if (w.hScroll && w.vScroll) {
    w.hScroll->move(w.hScroll->x(), w.vScroll->height() - 1);
    w.vScroll->move(w.hScroll->x() + w.hScroll->width() - 1, w.vScroll->y());
  }
  // 5. The view fills the corner they leave.
  if (w.view && w.hScroll && w.vScroll) {
    const int pw = w.hScroll->width() - 1, ph = w.vScroll->height() - 1;
    if (pw >= 0 && ph >= 0) w.view->setGeometry(R, w.view->y(), pw, ph);
  }
  // 6. Panel(0) reaches from the left edge to the splitter and fills the height.
  if (QWidget* p0 = w.panels[0]) {
    int width = w.splitter ? w.splitter->x() : p0->width();
    if (w.view && w.view->x() > 7) width = w.view->x() - 7;
    p0->setGeometry(0, 0, width >= 0 ? width : p0->width(), CH > 0 ? CH : p0->height());
    // 7. The other three lie on the same place.
    for (size_t i = 1; i < 4; ++i)
      if (w.panels[i]) w.panels[i]->setGeometry(p0->geometry());
  }
  // 8. The panels show the button-face colour, whatever they were designed in.
  const QColor face = QApplication::palette().color(QPalette::Button);
  for (QWidget* p : w.panels) {
    if (!p || (p->autoFillBackground() && p->palette().color(p->backgroundRole()) == face)) continue;
    QPalette pal = p->palette();
    pal.setColor(p->backgroundRole(), face);
    p->setPalette(pal);
    p->setAutoFillBackground(true);
  }
  // 9. The controls on the panels follow the panel width.
  FitPanelControls(w);
  // 10.
  RepaintView(e);
  e.drawPalettes(true);
}
