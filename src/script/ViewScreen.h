// A recording game screen with a game window's view, for runs without a real screen.
#pragma once
#include <cmath>

#include "script/Game.h"
#include "script/ScreenOps.h"

// Records every operation, and like a real screen it knows its view: 640 x 480 pixels, so that
// fights can be laid out as on a small game window, and as many cells wide as the tiles it is
// told about allow (20 columns of the usual 32 pixels until a tileset says otherwise).
class ViewScreen : public RecordingScreenOps {
 public:
  // Gives g the view and shows itself to it as its screen.
  explicit ViewScreen(Game& g) : g_(g) {
    g.Screen = this;
    g.ViewWidth = 640;
    g.ViewHeight = 480;
    g.ViewColumns = 20;
    FitColumns(g.TileWidth);
  }
  void SetTileMetrics(Single tw, Single th, Single dw, Single dh) override {
    RecordingScreenOps::SetTileMetrics(tw, th, dw, dh);
    FitColumns(dw);
  }
  // The view's width in cells of the given width; a tile size of 0 (nothing loaded) keeps the
  // last value.
  void FitColumns(Single cellWidth) {
    if (cellWidth >= 1) g_.ViewColumns = static_cast<Integer>(std::floor(g_.ViewWidth / cellWidth));
  }

 private:
  Game& g_;
};
