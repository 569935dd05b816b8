// A map saved in the editor while it is played: the saved edit is merged into the live map, and
// what scripts changed on it (an opened chest) stays changed.
#pragma once
#include <cstdint>
#include <string>

#include "gamedata/GameData.h"

class LiveMapMerge {
 public:
  // Looked at after every step: a map or event map loaded anew is read from its file once, as
  // the base the scripts' changes are told apart from.
  void Track(const GameData& g);
  // The file of the map (or event map) in use was saved: its cells come in, except those a
  // script changed since the map was loaded, which keep the live value. False when the file
  // cannot be read (the live map stays).
  bool MapSaved(GameData& g);
  bool EventMapSaved(GameData& g);

 private:
  std::string mapName_, eventName_;
  uint64_t mapGen_ = ~0ull, eventGen_ = ~0ull;
  Grid<MapCell> mapBase_;
  Grid<EventCell> eventBase_;
  bool haveMap_ = false, haveEvents_ = false;
};
