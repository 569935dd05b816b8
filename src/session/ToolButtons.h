// The painting tools by the index of their buttons in the tool strips of the side panels, and
// the one table of what each button shows and does to the pointer; the panels build their
// strips from it and the map view picks its tool by the same index.
#pragma once
#include "session/Cursors.h"

// Malbutt(0..4) of the map panel.
enum MapToolButton : int {
  kMapPencil = 0,
  kMapLine = 1,
  kMapFloodFill = 2,
  kMapFillAll = 3,
  kMapPipette = 4,
  kMapSelect = 5,  // "Auswahl": a rectangle of cells to copy, fill or clear
};
inline constexpr int kMapToolCount = 6;

// Mal2butt(0..3) of the event panel.
enum EventToolButton : int {
  kEventPencil = 0,
  kEventLine = 1,
  kEventFillAll = 2,
  kEventPipette = 3,
};
inline constexpr int kEventToolCount = 4;

// The picture on a tool button (the panels draw it).
enum class ToolIcon { Pencil, Line, Bucket, FillAll, Pipette, Select };

struct ToolButtonInfo {
  ToolIcon icon;
  const char* tip;      // the button's tool tip, UTF-8
  ToolCursor cursor;    // the pointer over the view while the tool is chosen
  bool actsAtOnce;      // works when its button is pressed and springs back (fill all)
  const char* shortcut; // a key that chooses the tool; "" for none
};

inline constexpr ToolButtonInfo kMapToolButtons[kMapToolCount] = {
    {ToolIcon::Pencil, "Stift", ToolCursor::Pencil, false, ""},
    {ToolIcon::Line, "Linie", ToolCursor::Pencil, false, ""},
    {ToolIcon::Bucket, "Füllen", ToolCursor::Bucket, false, ""},
    {ToolIcon::FillAll, "Alles füllen", ToolCursor::Arrow, true, ""},
    {ToolIcon::Pipette, "Pipette", ToolCursor::Pipette, false, ""},
    {ToolIcon::Select, "Auswahl", ToolCursor::Arrow, false, ""},
};

inline constexpr ToolButtonInfo kEventToolButtons[kEventToolCount] = {
    {ToolIcon::Pencil, "Stift", ToolCursor::Pencil, false, ""},
    {ToolIcon::Line, "Linie", ToolCursor::Pencil, false, ""},
    {ToolIcon::FillAll, "Alles füllen", ToolCursor::Arrow, true, ""},
    {ToolIcon::Pipette, "Pipette", ToolCursor::Pipette, false, ""},
};
