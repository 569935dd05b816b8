// The map view's scroll ranges fitted to what the view shows, and zooming about a point.
#pragma once
#include <QPointF>

struct Editor;
class QScrollBar;
class QWidget;

// The largest scroll offset at which the content's last unit (a map column or row, a bitmap
// pixel) still ends inside a view of viewPixels, each unit unitPixels wide: 0 when all of the
// content fits.
int ScrollEnd(int extent, double unitPixels, int viewPixels);

// Sets the maxima of HScroll1 and VScroll1 for the current mode, zoom and the view's size, so
// that scrolling stops where the last column and row reach the view's edges. A hidden view
// (no size of its own yet) keeps the ranges the panels set.
void FitScrollRanges(Editor& e, const QWidget* view, QScrollBar* h, QScrollBar* v);

// Zooms to the zoom menu's entry `to` so that what lies under the view's point `at` stays
// under it (as far as the scroll ranges allow).
void ZoomAbout(Editor& e, QWidget* view, QScrollBar* h, QScrollBar* v, QPointF at, int to);
