// The slot's own file beside a saved game ("spiel1.sav" has "spiel1.zvslot"): what a game needs
// to go on that the game state file does not hold (the variables A to J, the fight, the lists,
// the movement orders, a run during a playtest save), and what the slot list shows.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "script/ScriptRun.h"
#include "script/World.h"

struct Game;

struct SlotFile {
  static constexpr int Version = 1;

  // For the slot list: the map, the time played (game time) and each member's level.
  std::string MapName;  // game text
  int64_t PlayedMs = 0;
  std::vector<int> PartyLevels;

  // A checksum of the state file written with it: a state file saved later without it (by
  // another program) does not get this file's values.
  uint64_t StateSum = 0;

  // The world beside the state file.
  std::array<ScriptVariable, 10> Vars{};  // A to J
  struct MemberFight {
    Integer FighterSlot = 0, Acted = 0;
    bool operator==(const MemberFight&) const = default;
  };
  std::vector<MemberFight> PartyFight;  // per member, in party order
  std::vector<Enemy> Enemies;
  MoveOrder PlayerMove;
  std::vector<MoveOrder> NpcMoves;  // per NPC, in order
  Integer TargetIndex = 0, UserIndex = 0;
  bool TargetIsParty = false, UserIsParty = false, ChoosingUser = false;
  std::vector<UserListEntry> UserList;
  bool UserListEscAllowed = false;
  Integer ListItemValue = 0;
  std::string InputText;
  bool FightMode = false, FightRunning = false;
  Integer FightRounds = 0;

  // A playtest's save during a run: its frames, top frame last; empty without a run.
  std::vector<RunFrameState> Run;
  // The lines of the question standing above a list the run waits on, shown again with it.
  std::vector<std::string> Question;
  // A save during a fight: "temp.tmp", the world before the fight, which FIGHTEND restores.
  std::string FightTemp;
};

// The name of the slot's own file beside the state file name ("spiel1.sav" -> "spiel1.zvslot").
std::string SlotFileName(std::string_view stateFile);
// The checksum SlotFile::StateSum holds (FNV-1a, 64 bits).
uint64_t StateFileSum(std::string_view stateBytes);

// The slot file of the world as it is now (Run left empty).
SlotFile SlotFileOf(const Game& g, int64_t playedMs);
// Puts the file's world values on g, after the state file has been loaded.
void ApplySlotFile(Game& g, const SlotFile& f);

// The file's text: a first line "zarvenia-slot 1", then one line per value, named by its
// field ("map", "played", "var A", "enemy", "frame", ...); texts in double quotes with
// backslash escapes. Unknown lines are passed over when read, so later versions can add lines.
std::string EncodeSlotFile(const SlotFile& f);
// False with the reason for another kind of file, a later version or a damaged line.
bool DecodeSlotFile(std::string_view text, SlotFile& f, std::string& error);
