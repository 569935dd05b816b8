// Byte-string builders and a temporary game folder for the file format tests.
#pragma once
#include <initializer_list>
#include <string>

#include "gamedata/GameData.h"
#include "support/TempDir.h"

// Raw bytes.
inline std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b & 0xFF));
  return s;
}
// Little-endian 16-bit values.
inline std::string I(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
  }
  return s;
}
// A short text: length byte and characters.
inline std::string S(const std::string& t) { return B({static_cast<int>(t.size())}) + t; }

// A game folder in a temporary directory, with GameRoot pointing at it.
struct TempGame {
  TempDir dir;
  GameData g;
  TempGame() { g.GameRoot = dir.path(); }
};
