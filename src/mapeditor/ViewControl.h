// The handlers of the map view's controls: the splitter, the scroll bars, the zoom menu,
// "Animation" and the 500 ms animation clock.
#pragma once
#include <Qt>

#include "mapeditor/Layout.h"

struct Editor;

// The factors of zoomnu(0) to zoomnu(6): "0,25x", "0,5x", "1x", "2x", "3x", "5x", "10x".
inline constexpr float kZoomFactors[7] = {0.25f, 0.5f, 1.0f, 2.0f, 3.0f, 5.0f, 10.0f};
inline constexpr const char* kZoomCaptions[7] = {"0,25x", "0,5x", "1x", "2x", "3x", "5x", "10x"};

// Click of zoomnu(index): ticks that entry, clears the six others, sets Zoom, DrawMap.
// Offsets and scroll ranges stay, so the same top-left cell stays in view.
void OnZoomChosen(Editor& e, const ViewWidgets& w, int index);
// Click of AniMnu, after the action has toggled its own tick (a checkable QAction does that
// before it reports the trigger): RestartAnimation puts every tile and doodad back on its own
// first frame, in both directions of the switch, and the view is repainted to show them.
void AnimationSwitch(Editor& e);
// The Timer1 tick: in map or event mode, with AniMnu ticked (or absent) and the stamp window
// not shown, AdvanceAnimation and DrawMap; otherwise nothing.
void AnimationTick(Editor& e, const ViewWidgets& w);

// The splitter. x is the pointer's offset within Resizer in pixels.
// Press with the left button: SizeBalk is shown at the pointer, kept 16 pixels from the
// window's left edge and 16 pixels left of VScroll1.
void OnSplitterPressed(const ViewWidgets& w, Qt::MouseButton button, int x);
// Move with the left button held: SizeBalk follows under the same limits.
void OnSplitterDragged(const ViewWidgets& w, Qt::MouseButtons buttons, int x);
// Release of the left button: SizeBalk takes its last place and is hidden, Resizer moves to
// it, ResizeMe.
void OnSplitterReleased(Editor& e, const ViewWidgets& w, Qt::MouseButton button, int x);

// Wires the controls in w to the handlers above: the scroll bars' value changes (clicks and
// thumb drags) to DrawMap, zoomnu and AniMnu to their clicks, Timer1 to AnimationTick and the
// mouse of Resizer to the splitter. A window that calls this connects none of them itself.
void ConnectViewControls(Editor& e, const ViewWidgets& w);
