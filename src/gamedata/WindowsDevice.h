// The names Windows keeps for its devices, which no file or folder of a game may have: a game
// folder is copied to Windows too.
#pragma once
#include <string_view>

#include "gamedata/Text.h"

// Whether Windows takes one part of a path (Windows-1252 text) for one of its devices: CON,
// PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9 (with ¹, ² and ³ too), in any case, with any
// extension ("nul.tar.gz") and blanks before it.
inline bool IsWindowsDevice(std::string_view part) {
  std::string_view stem = part.substr(0, part.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  for (const char* device : {"con", "prn", "aux", "nul"})
    if (EqualsNoCase(stem, device)) return true;
  if (stem.size() != 4) return false;
  const std::string_view port = stem.substr(0, 3);
  const char n = stem[3];
  return (EqualsNoCase(port, "com") || EqualsNoCase(port, "lpt")) &&
         ((n >= '1' && n <= '9') || n == '\xB9' || n == '\xB2' || n == '\xB3');
}
