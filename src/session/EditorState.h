// The editor's own state beside the game data: the edit mode, the selection, the refresh guard,
// the modified mark and the zoom, with the named edit modes and the guard that holds Refreshing
// while controls are filled.
#pragma once
#include "gamedata/GameData.h"

// The values of EditMode. Modes 0 to 3 are the four side panels of the main window, in the
// order of the panels.
inline constexpr int kMapMode = 0;
inline constexpr int kTilesetMode = 1;
inline constexpr int kDoodadMode = 2;
inline constexpr int kEventMode = 3;
inline constexpr int kScriptMode = 4;
inline constexpr int kCharacterMode = 5;
inline constexpr int kItemMode = 6;
inline constexpr int kModeCount = 7;

// What the editor keeps about its own work; a Game that is played or checked holds none of it.
struct EditorState {
  Byte EditMode = 0;  // 0 map, 1 tileset, 2 doodad set, 3 event map, 4 script, 5 characters, 6 items
  Integer SelIndex = 0;
  bool Refreshing = false;
  bool Modified = false;
  Byte CharEditState = 0;
  Integer CharEditSlot = 0;
  Single Zoom = 1;
};

// Holds Refreshing True for its lifetime. At its end it puts back the value it found, so that a
// guard inside another leaves the outer one standing; RefreshPanels' own guard clears it
// instead, since callers that set Refreshing around that call find it False afterwards.
class RefreshingGuard {
 public:
  enum class Afterwards { Restore, Clear };
  explicit RefreshingGuard(EditorState& s, Afterwards afterwards = Afterwards::Restore)
      : flag_(s.Refreshing), after_(afterwards == Afterwards::Restore && s.Refreshing) {
    flag_ = true;
  }
  ~RefreshingGuard() { flag_ = after_; }
  RefreshingGuard(const RefreshingGuard&) = delete;
  RefreshingGuard& operator=(const RefreshingGuard&) = delete;

 private:
  bool& flag_;
  const bool after_;
};
