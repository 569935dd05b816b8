// What the game screen must do before a suspended run goes on.
#pragma once
#include <string>

#include "gamedata/GameData.h"
#include "script/WaitKind.h"

// Message: Text, Style; TextInput: Text is the title, DefaultText the default; Sequence:
// Duration. A dialog of a kind of its own reads what its command put into these.
struct RunWait {
  WaitKind What = WaitKind::None;
  std::string Text;
  std::string DefaultText;
  Integer Style = 0;
  Integer Duration = 0;
  bool operator==(const RunWait&) const = default;
};
