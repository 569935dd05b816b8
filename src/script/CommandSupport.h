// Small helpers shared by the world, fight and effect command families: evaluating parameters,
// fixed words, confined file names, wrapping times.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "gamedata/GameFolder.h"
#include "gamedata/Text.h"
#include "script/Expression.h"
#include "script/Game.h"
#include "script/Interpreter.h"

namespace cmd {

// Result codes of RunScript and of the command families (the texts are the test run's).
enum Code : int {
  NoBegin = 1,  // the first line is not "BEGIN"
  NoEnd = 2,    // the text ends before "END"
  MapNotFound = 3,
  MapLoadFailed = 4,
  EventMapLoadFailed = 5,
  EventMapNotFound = 6,
  TilesetNotFound = 7,
  TilesetLoadFailed = 8,
  DoodadSetNotFound = 9,
  DoodadSetLoadFailed = 10,
  UnknownCommand = 11,
  CharacterOutOfRange = 12,
  UnknownWord = 13,
  OutsideMap = 14,
  TooFewParams = 15,
  NpcOutOfRange = 16,
  TempSaveFailed = 17,
  NotInFight = 18,
  TempLoadFailed = 19,
  NoUser = 20,
  NobodyToChoose = 21,
  IncomparableTypes = 22,
  EnemyOutOfRange = 23,
  NoExperienceForEnemies = 25,
  BadDirection = 26,
  // The view has no room for the fighters (no tile size, or fewer than four rows); the test run
  // shows it with its catch-all line.
  NoFightLayout = 27,
};

inline Single EvalNumber(Game& g, std::string_view text) {
  int kind = KindNumber;
  return EvalExpression(g, text, kind).AsSingle();
}
inline Integer EvalInteger(Game& g, std::string_view text) {
  int kind = KindNumber;
  return EvalExpression(g, text, kind).AsInteger();
}
inline Long EvalLong(Game& g, std::string_view text) {
  int kind = KindNumber;
  return EvalExpression(g, text, kind).AsLong();
}
inline std::string EvalText(Game& g, std::string_view text) {
  int kind = KindText;
  return EvalExpression(g, text, kind).AsText();
}

// A fixed word as the commands compare it: trimmed, upper case.
inline std::string Word(std::string_view p) { return UpperCase(TrimSpaces(p)); }
// A name as the name comparisons see it: trimmed, lower case.
inline std::string NameKey(std::string_view s) { return LowerCase(TrimSpaces(s)); }

// A file a script names exists in the game folder. Names that are empty, absolute or leave the
// game folder count as not found, so nothing outside the game is ever read.
inline bool AssetFound(const Game& g, std::string_view name) {
  return ResolveExisting(g.GameRoot, name).has_value();
}

// The classic number-to-text conversion: a leading space for 0 and more, a minus otherwise.
inline std::string ClassicStr(long long v) {
  return (v >= 0 ? " " : "") + std::to_string(v);
}

// A time plus a duration, wrapping as the millisecond clock does.
inline Long AddTime(Long t, long long ms) {
  return static_cast<Long>(static_cast<uint32_t>(t) + static_cast<uint32_t>(ms));
}

}  // namespace cmd
