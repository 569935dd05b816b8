// The page's keys as the game's: the play window's mapping, by the DOM's KeyboardEvent.code.
#pragma once
#include <string_view>

#include "play/InputEvent.h"

// "ArrowUp"/"KeyW" Up, "ArrowDown"/"KeyS" Down, "ArrowLeft"/"KeyA" Left, "ArrowRight"/"KeyD"
// Right, "Enter"/"NumpadEnter" Enter, "Space", "Escape" Esc; None for every other key.
inline PlayKey PlayKeyFromDomCode(std::string_view code) {
  if (code == "ArrowUp" || code == "KeyW") return PlayKey::Up;
  if (code == "ArrowDown" || code == "KeyS") return PlayKey::Down;
  if (code == "ArrowLeft" || code == "KeyA") return PlayKey::Left;
  if (code == "ArrowRight" || code == "KeyD") return PlayKey::Right;
  if (code == "Enter" || code == "NumpadEnter") return PlayKey::Enter;
  if (code == "Space") return PlayKey::Space;
  if (code == "Escape") return PlayKey::Esc;
  return PlayKey::None;
}
