// The painting tools by the index of their buttons in the tool strips of the side panels, which
// the panels' refresh and the mouse tools of the map view both go by.
#pragma once

// Malbutt(0..4) of the map panel.
enum MapToolButton : int {
  kMapPencil = 0,
  kMapLine = 1,
  kMapFloodFill = 2,
  kMapFillAll = 3,
  kMapPipette = 4,
};
inline constexpr int kMapToolCount = 5;

// Mal2butt(0..3) of the event panel.
enum EventToolButton : int {
  kEventPencil = 0,
  kEventLine = 1,
  kEventFillAll = 2,
  kEventPipette = 3,
};
inline constexpr int kEventToolCount = 4;
