// The map view's scroll ranges fitted to what the view shows, and zooming about a point.
#include "mapeditor/ScrollFit.h"

#include <QScrollBar>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "session/EditorState.h"
#include "mapeditor/Layout.h"
#include "mapeditor/ViewControl.h"
#include "script/Game.h"
#include "session/Editor.h"

namespace {

// What the view scrolls over in the current mode: its size in scroll units and the screen
// pixels of one unit. False outside the four modes of Mainedit.
bool Extent(const Editor& e, int& w, int& h, double& unitW, double& unitH) {
  const Game& g = e.game;
  const double z = e.Zoom;
  switch (e.EditMode) {
    case kMapMode:
    case kEventMode:
      w = g.MapWidth;
      h = g.MapHeight;
      unitW = static_cast<float>(g.TileWidth) * z;
      unitH = static_cast<float>(g.TileHeight) * z;
      return true;
    case kTilesetMode:
    case kDoodadMode: {
      const Surface& bmp = e.EditMode == kTilesetMode ? e.tilesetPicture : e.doodadPicture;
      w = bmp.Width();
      h = bmp.Height();
      unitW = unitH = z;
      return true;
    }
    default: return false;
  }
}

}  // namespace

int ScrollEnd(int extent, double unitPixels, int viewPixels) {
  if (extent <= 0) return 0;
  // A unit of no size (a tileset with tiles of width 0) fits any number of times.
  if (!(unitPixels > 0)) return 0;
  const double fits = std::floor(std::max(viewPixels, 0) / unitPixels);
  return static_cast<int>(std::max(0.0, extent - std::min<double>(fits, extent)));
}

void FitScrollRanges(Editor& e, const QWidget* view, QScrollBar* h, QScrollBar* v) {
  if (!view || !view->isVisible()) return;
  int w = 0, hh = 0;
  double uw = 0, uh = 0;
  if (!Extent(e, w, hh, uw, uh)) return;
  if (h) {
    const int end = ScrollEnd(w, uw, view->width());
    if (h->maximum() != end) h->setMaximum(end);
  }
  if (v) {
    const int end = ScrollEnd(hh, uh, view->height());
    if (v->maximum() != end) v->setMaximum(end);
  }
}

void ZoomAbout(Editor& e, QWidget* view, QScrollBar* h, QScrollBar* v, QPointF at, int to) {
  int w = 0, hh = 0;
  double uw = 0, uh = 0;
  if (to < 0 || to > 6 || !Extent(e, w, hh, uw, uh) || !(uw > 0) || !(uh > 0)) {
    OnZoomChosen(e, FindViewWidgets(view->window()), to);
    return;
  }
  // The unit under the point, and how far into the view it lies at the new zoom.
  const double before = e.Zoom;
  const double after = kZoomFactors[to];
  const double ux = std::floor(at.x() / uw) + (h ? h->value() : 0);
  const double uy = std::floor(at.y() / uh) + (v ? v->value() : 0);
  const double intoX = std::floor(at.x() / (uw / before * after));
  const double intoY = std::floor(at.y() / (uh / before * after));
  OnZoomChosen(e, FindViewWidgets(view->window()), to);
  if (h) h->setValue(static_cast<int>(std::clamp(ux - intoX, 0.0, 1e9)));
  if (v) v->setValue(static_cast<int>(std::clamp(uy - intoY, 0.0, 1e9)));
}
