// The tool strips of the map and event panels laid out in rows, so that a strip with more tools
// than one row holds still lies inside its panel.
#pragma once
#include <span>

class QToolButton;
class QWidget;

// Places the strip's buttons in their order from the top-left, as many to a row as fit in
// width pixels (at least one), and sizes the strip around them.
void LayOutToolStrip(QWidget* strip, std::span<QToolButton* const> buttons, int width);

// Lays the strip out for its panel: its rows reach from the strip's left edge at most to the
// panel's right edge. The panel's controls below the strip move by what the strip's height
// changed, so that they keep their distance from it. A strip whose tools fit in one row keeps
// one row.
void FitToolStrip(QWidget* panel, QWidget* strip, std::span<QToolButton* const> buttons);
