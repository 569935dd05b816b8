// The pictures of the tool buttons, drawn in code; tools of the same kind in map and event mode
// share them.
#pragma once
#include <QIcon>

#include "mapeditor/ToolAbout.h"

class QPainter;

void DrawPencilPicture(QPainter& p);
void DrawLinePicture(QPainter& p);
void DrawBucketPicture(QPainter& p);
void DrawFillAllPicture(QPainter& p);
void DrawPipettePicture(QPainter& p);
void DrawSelectPicture(QPainter& p);

// The button picture of a tool: its drawing on a clear 16 × 16 pixmap.
QIcon ToolButtonIcon(const ToolAbout& tool);
