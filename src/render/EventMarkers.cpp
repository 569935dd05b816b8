// The event marker strip and the choice of a cell's marker.
#include "render/EventMarkers.h"

// Makes the event marker strip, fits it to the tile size and picks the row for a cell. Each of the
// five markers is a checkerboard with its picture left and its mask right: applied mask first, it
// colours every other pixel and lets the ground show between. EventMarkerRow returns -1 for a
// walkable cell without scripts.
Surface MakeEventMarkerStrip() {
  Surface s = SolidSurface(64, 160, 0x000000);
  for (int r = 0; r < 5; ++r)
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const bool even = (x + y) % 2 == 0;
        s.SetPixel(x, r * 32 + y, even ? kEventMarkerColours[r] : 0x000000);
        s.SetPixel(32 + x, r * 32 + y, even ? 0x000000 : 0xFFFFFF);
      }
  return s;
}

void FitEventMarkerStrip(const Surface& strip, Surface& out, int tw, int th) {
  const int w = tw > 32 ? 2 * tw : strip.Width();
  const int h = th > 32 ? 5 * th : strip.Height();
  // Assigning a new Surface would drop the callback, so it is carried across.
  auto onRefresh = out.onRefresh;
  out = Surface();
  out.onRefresh = std::move(onRefresh);
  out.Resize(w, h);
  out.Clear();
  StretchBlt(out, 0, 0, w, h, strip, 0, 0, strip.Width(), strip.Height(), SRCCOPY);
  out.Refresh();
}

void EnsureEventMarkerStrip(Surface& strip) {
  if (!strip.IsEmpty()) return;
  auto onRefresh = strip.onRefresh;
  strip = MakeEventMarkerStrip();
  strip.onRefresh = std::move(onRefresh);
}

void BuildEventMarkerCopy(Surface& strip, Surface& copy, int tw, int th) {
  EnsureEventMarkerStrip(strip);
  FitEventMarkerStrip(strip, copy, tw, th);
}

int EventMarkerRow(const EventCell& c) {
  const bool script = !c.EnterScript.empty() || !c.LeaveScript.empty() || !c.PushScript.empty() ||
                      !c.UseScript.empty();
  if (c.Box) return script ? 4 : 1;
  if (c.Walkable) return script ? 2 : -1;
  return script ? 3 : 0;
}
