// The tool strips laid out in rows.
#include "panels/ToolStripFlow.h"

#include <QToolButton>
#include <QWidget>
#include <algorithm>

#include "panels/PanelSupport.h"

void LayOutToolStrip(QWidget* strip, std::span<QToolButton* const> buttons, int width) {
  const int B = kButtonSize;
  // Qt gives the count as an unsigned size; as an int it divides cleanly with perRow below.
  const int count = static_cast<int>(buttons.size());
  // One pixel of the strip's edge on each side of the buttons.
  const int perRow = std::max(1, (width - 2) / B);
  for (int i = 0; i < count; ++i) buttons[i]->move(1 + (i % perRow) * B, 1 + (i / perRow) * B);
  // Rounds up, so 7 buttons at 3 to a row take 3 rows.
  const int rows = std::max(1, (count + perRow - 1) / perRow);
  // The width covers only the columns in use: 3 buttons with room for 5 make it 3 * B + 2. Without
  // buttons one cell remains.
  strip->resize(std::min(std::max(count, 1), perRow) * B + 2, rows * B + 2);
}

void FitToolStrip(QWidget* panel, QWidget* strip, std::span<QToolButton* const> buttons) {
  // Read before the layout resizes the strip, since both the shift and the test for what lies
  // below need the old edge.
  const int oldBottom = strip->y() + strip->height();
  const QRect inner = panel->contentsRect();
  LayOutToolStrip(strip, buttons, inner.x() + inner.width() - strip->x());
  const int moved = strip->y() + strip->height() - oldBottom;
  if (moved == 0) return;
  for (QWidget* c : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (c != strip && c->y() >= oldBottom) c->move(c->x(), c->y() + moved);
}
