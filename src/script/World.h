// The script engine's runtime world: party, enemies, NPCs, fights, effects and screen values.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "gamedata/GameData.h"
#include "script/Expression.h"
#include "script/ScriptRest.h"

struct Game;

// A Boolean slot of a 1-based list (OneBasedList<bool> would hand out vector<bool> proxies).
struct BoolSlot {
  bool v = false;
  BoolSlot() = default;
  BoolSlot(bool b) : v(b) {}
  operator bool() const { return v; }
  BoolSlot& operator=(bool b) { v = b; return *this; }
  bool operator==(const BoolSlot&) const = default;
};

struct PartyMember {
  std::string Name;       // "NAME"; the character's name when the member joins
  Long State = 0;         // 1 on joining; 0 = out of action
  Character Char;         // the member's own copy of its character record
  Integer FighterSlot = 0;  // the Npc showing this member in a fight; 0 = none
  Integer Acted = 0;      // cleared by FIGHTSTART; otherwise the game screen's
  bool operator==(const PartyMember&) const = default;
};

struct Enemy {
  Long State = 0;
  Character Char;         // on creation Wep = StdWep and Arm = StdArm
  Integer FighterSlot = 0;
  Integer Acted = 0;
  bool operator==(const Enemy&) const = default;
};

struct MoveOrder {
  bool Active = false;
  Long Direction = 0;     // 1 up, 2 down, 3 left, 4 right
  Single Speed = 0;
  Integer Distance = 0;   // cells to move
  Integer Remaining = 0;  // cells still to move
  Long Action = 0;        // 1 nothing, 2 walk, 3 turn, 4 step, 5 invisible, 6 jump
  bool operator==(const MoveOrder&) const = default;
};

struct Npc {
  Single X = 0, Y = 0;    // cell, 1-based
  Long Extra1 = 0, Extra2 = 0;  // the game screen's
  Long Direction = 0;     // 1 up, 2 down, 3 left, 4 right; ADDNPC sets 2
  Integer CharNo = 0;     // index into Characters
  std::string Script;
  Integer Speed = 0;
  Long DueTime = 0;       // a point in time (ms) owned by the game screen
  Integer Extra3 = 0, Extra4 = 0;  // the game screen's
  MoveOrder Move;         // current movement order (SETACTOR)
  bool operator==(const Npc&) const = default;
};

struct ScriptVariable {
  ScriptValue Value;      // number, text or Empty
  Long Kind = KindNumber; // ValueKind of Value: 0 number, 1 text, 2 undecided
};

struct PointsPopup {
  Integer Amount = 0;     // change of life points, negative for a loss
  Long EndTime = 0;
  Long StartTime = 0;
  Single X = 0, Y = 0;
  Integer Lift = 0;       // pixels above the cell
  bool Heal = false;      // a heal (shown as one even when it healed nothing)
  bool operator==(const PointsPopup&) const = default;
};

struct VooDoo {
  Integer Doodad = 0;     // map doodad set
  Single ToX = 0, ToY = 0;
  Single OffsetX = 0, OffsetY = 0;  // (start - destination) in pixels
  Long EndTime = 0;
  Long StartTime = 0;
  std::array<uint8_t, 16> Rest{};   // the game screen's
  bool operator==(const VooDoo&) const = default;
};

struct UserListEntry {
  Integer Doodad = 0;     // 0 = no picture
  std::string Text;
  Integer Value = 0;
  bool operator==(const UserListEntry&) const = default;
};

struct RuntimeWorld {
  // Party, enemies, NPCs
  OneBasedList<PartyMember> Party;
  int PartyCount() const { return Party.Count(); }
  OneBasedList<Enemy> Enemies;
  int EnemyCount() const { return Enemies.Count(); }
  OneBasedList<Npc> Npcs;
  int NpcCount() const { return Npcs.Count(); }

  // Player
  Single PlayerX = 0, PlayerY = 0;
  Long PlayerDirection = 0;
  MoveOrder PlayerMove;

  // Loading
  bool WorldChanged = false;

  // Script run: ScriptTexts(ScriptLevel) and ScriptStarted(ScriptLevel) are the running level.
  OneBasedList<ScriptRest> ScriptTexts;
  Integer ScriptLevel = 0;
  OneBasedList<BoolSlot> ScriptStarted;
  // The last line RunScript read; written when the call returns.
  std::string CurrentLine;
  // "A" to "J" are slots 1 to 10; slot 11 is never reached; slot 0 is unused.
  std::array<ScriptVariable, 12> ScriptVars{};

  // Choices
  Integer TargetIndex = 0;
  bool TargetIsParty = false;
  Integer UserIndex = 0;
  bool UserIsParty = false;
  bool ChoosingUser = false;
  OneBasedList<UserListEntry> UserList;
  int UserListCount() const { return UserList.Count(); }
  bool UserListEscAllowed = false;
  Integer ListItemValue = 0;
  std::string InputText;

  // Fight
  bool FightMode = false;
  Integer FightRounds = 0;  // 0 = no limit
  bool FightRunning = false;

  // Effects
  OneBasedList<PointsPopup> PointsPopups;
  int PointsPopupCount() const { return PointsPopups.Count(); }
  OneBasedList<VooDoo> VooDoos;
  int VooDooCount() const { return VooDoos.Count(); }
  Long EffectKind = 0;      // 1 ZOOMIN, 2 ZOOMOUT, 3 HWHIPE, 4 VWHIPE
  bool EffectOut = false;
  Long EffectStart = 0, EffectEnd = 0;
  Integer EffectWidth = 0, EffectHeight = 0;

  // Game screen (set by the game screen; the interpreter only reads them)
  Long EngineMode = 0;      // 2 game over, 6 state loaded with party, 7 choose member,
                            // 13 choose enemy, 14 play the screen effect
  Integer EngineStep = 0;
  bool SavingAllowed = false;
  std::string CurrentMusic;
  Integer ViewWidth = 0, ViewHeight = 0;
  Integer ViewColumns = 0;
  Integer PopupRise = 0;
  Long ScreenDC = 0, EffectDC = 0;
  Integer EffectDCWidth = 0, EffectDCHeight = 0;
  bool ScreenFlag1 = false;
  Long ScreenLong1 = 0, ScreenLong2 = 0;
  bool ScreenFlag2 = false;
  Long ScreenLong3 = 0, ScreenLong4 = 0, ScreenLong5 = 0;

  // Set by an expression whose text was cut at MaxTextLength; the interpreter makes it the
  // error of the line.
  bool TextTooLong = false;
};

// The millisecond clock as the world stores times (a Long that wraps with the clock).
Long ClockNow(Game& g);
// A fresh random number 0 <= r < 1 as a Single (never rounds up to 1).
Single RandomSingle(Game& g);

// Party member (party True) or enemy n is alive: State not 0 and Char.HP above 0.
// A number outside the list counts as not alive.
bool IsFighterAlive(const Game& g, bool party, int n);
// The level of a character with ep experience points, 1..100.
Integer LevelForExperience(Long ep);
// A random test of a value against a level: succeeds with probability s / (s + level).
bool RollProbe(Game& g, Integer value, Integer level);
// The smallest alive party member number, 0 when none.
Integer FirstLivingMember(const Game& g);

// The runtime part of ResetGameData: enemies, WorldChanged, NPCs, party, damage numbers,
// user list, ListItemValue, ScriptTexts (one element) with ScriptLevel 0, flying sprites.
void ResetRuntimeLists(RuntimeWorld& w);
