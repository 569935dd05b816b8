// One input event of the game screen: a key going down or up, a typed text, a chosen entry.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The keys a game is played with; W A S D arrive as the arrows they stand for.
enum class PlayKey { None, Up, Down, Left, Right, Enter, Space, Esc };

// The key a name stands for, compared without case: "Up", "Down", "Left", "Right" (or
// "W", "S", "A", "D"), "Enter" ("Return"), "Space", "Esc" ("Escape"). None for another name.
PlayKey PlayKeyFromName(std::string_view name);
// The name PlayKeyFromName reads back ("Up" ... "Esc"); "" for None.
const char* PlayKeyName(PlayKey key);

struct InputEvent {
  enum class Kind { Press, Release, Type, Choose };
  Kind What = Kind::Press;
  PlayKey Key = PlayKey::None;  // Press, Release
  std::string Text;             // Type: the text for the open text input (then Enter)
  int Choice = 0;               // Choose: 1-based entry of the open list or choice
  bool operator==(const InputEvent&) const = default;
};
