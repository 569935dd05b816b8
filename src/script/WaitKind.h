// What the game screen waits for: the waits a run asks for, and the screen's own dialogs.
#pragma once
#include <cstdint>

// A run names its wait by it (ScriptRun); the game loop makes the dialog of that kind, and the
// Scene names the box it shows by it, so one name goes from the script line to the drawing.
// The game's own kinds are the constants below. A dialog added to the game screen declares its
// kind itself with Named, and the command that opens it asks for the same name: no list here
// learns of it.
class WaitKind {
 public:
  static const WaitKind None;          // nothing: the run is not waiting, no dialog is shown
  static const WaitKind Message;       // a message box (MSG)
  static const WaitKind TextInput;     // a title and a line edit (INPUTTEXT; answer in InputText)
  static const WaitKind UserList;      // screen 20 (answer in ListItemValue)
  static const WaitKind MemberChoice;  // screen 19 (answer in UserIndex or TargetIndex, after ChoosingUser)
  static const WaitKind EnemyChoice;   // screen 18 (answer in TargetIndex)
  static const WaitKind Effect;        // the screen effect of SFX (EngineMode 14)
  static const WaitKind Sequence;      // a duration in milliseconds (0 and 1 are the map and fight sequences)
  static const WaitKind Fight;         // FIGHTSTART: the fight runs until it ends
  // The game screen's own, asked by no script line.
  static const WaitKind FightMenu;     // a party member's turn in a fight
  static const WaitKind Menu;          // the menu Esc opens
  static const WaitKind GameOver;      // "Game Over" over the dark screen
  static const WaitKind FightResult;   // after a test fight: won or lost, another round or the end
  static const WaitKind StartMenu;     // before the game: a new game, the newest slot, the slots, the end

  // The kind of a dialog of that name (ASCII, as the tool prints it). Its number is made from
  // the name and lies beyond the game's own kinds, so two dialogs of one name are one kind.
  static constexpr WaitKind Named(const char* name) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (const char* c = name; *c; ++c) h = (h ^ static_cast<uint8_t>(*c)) * 16777619u;
    return WaitKind(static_cast<int>((h & 0x3FFFFFFFu) | 0x40000000u), name);
  }
  // The game's own kind of that number, None for another number; for reading a number back.
  static constexpr WaitKind OfNumber(int number);

  constexpr WaitKind() = default;
  // "MemberChoice", as the tool prints it.
  constexpr const char* Name() const { return name_; }
  // The kind's number: what a switch goes by and a save slot stores.
  constexpr operator int() const { return number_; }
  friend constexpr bool operator==(WaitKind a, WaitKind b) { return a.number_ == b.number_; }

 private:
  constexpr WaitKind(int number, const char* name) : number_(number), name_(name) {}
  int number_ = 0;
  const char* name_ = "None";
};

inline constexpr WaitKind WaitKind::None{0, "None"};
inline constexpr WaitKind WaitKind::Message{1, "Message"};
inline constexpr WaitKind WaitKind::TextInput{2, "TextInput"};
inline constexpr WaitKind WaitKind::UserList{3, "UserList"};
inline constexpr WaitKind WaitKind::MemberChoice{4, "MemberChoice"};
inline constexpr WaitKind WaitKind::EnemyChoice{5, "EnemyChoice"};
inline constexpr WaitKind WaitKind::Effect{6, "Effect"};
inline constexpr WaitKind WaitKind::Sequence{7, "Sequence"};
inline constexpr WaitKind WaitKind::Fight{8, "Fight"};
inline constexpr WaitKind WaitKind::FightMenu{9, "FightMenu"};
inline constexpr WaitKind WaitKind::Menu{10, "Menu"};
inline constexpr WaitKind WaitKind::GameOver{11, "GameOver"};
inline constexpr WaitKind WaitKind::FightResult{12, "FightResult"};
inline constexpr WaitKind WaitKind::StartMenu{13, "StartMenu"};

constexpr WaitKind WaitKind::OfNumber(int number) {
  for (WaitKind k : {None, Message, TextInput, UserList, MemberChoice, EnemyChoice, Effect, Sequence,
                     Fight, FightMenu, Menu, GameOver, FightResult, StartMenu})
    if (k.number_ == number) return k;
  return None;
}

// The kind's name as the tool prints it ("MemberChoice").
inline const char* WaitKindName(WaitKind k) { return k.Name(); }
