// The custom pointers of the map view, drawn in code: pencil Ico(0), pipette Ico(1) and
// paint bucket Ico(2).
#pragma once

class QPixmap;
class QWidget;

enum class ToolCursor { Arrow = -1, Pencil = 0, Pipette = 1, Bucket = 2 };

// Gives the widget the default arrow or one of the custom pointers.
void SetToolCursor(QWidget* w, ToolCursor c);
// The pointer last given with SetToolCursor (Arrow when none was given).
ToolCursor CurrentToolCursor(const QWidget* w);
// The picture of a pointer (Arrow: none), for buttons that choose the tool.
QPixmap ToolPicture(ToolCursor c);
