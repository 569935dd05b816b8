// What the game screen waits for: the waits a run asks for, and the screen's own dialogs.
#pragma once

// A run names its wait by it (ScriptRun); the game loop makes the dialog of that kind, and the
// Scene names the box it shows by it, so one name goes from the script line to the drawing.
enum class WaitKind {
  None,          // nothing: the run is not waiting, no dialog is shown
  Message,       // a message box (MSG)
  TextInput,     // a title and a line edit (INPUTTEXT; answer in InputText)
  UserList,      // screen 20 (answer in ListItemValue)
  MemberChoice,  // screen 19 (answer in UserIndex or TargetIndex, after ChoosingUser)
  EnemyChoice,   // screen 18 (answer in TargetIndex)
  Effect,        // the screen effect of SFX (EngineMode 14)
  Sequence,      // a duration in milliseconds (0 and 1 are the map and fight sequences)
  Fight,         // FIGHTSTART: the fight runs until it ends
  // The game screen's own, asked by no script line.
  FightMenu,     // a party member's turn in a fight
  Menu,          // the menu Esc opens
  GameOver,      // "Game Over" over the dark screen
  FightResult,   // after a test fight: won or lost, another round or the end
  StartMenu,     // before the game: a new game, the newest slot, the slots, the end
};

// The kind's name as the tool prints it ("MemberChoice").
inline const char* WaitKindName(WaitKind k) {
  switch (k) {
    case WaitKind::None: return "None";
    case WaitKind::Message: return "Message";
    case WaitKind::TextInput: return "TextInput";
    case WaitKind::UserList: return "UserList";
    case WaitKind::MemberChoice: return "MemberChoice";
    case WaitKind::EnemyChoice: return "EnemyChoice";
    case WaitKind::Effect: return "Effect";
    case WaitKind::Sequence: return "Sequence";
    case WaitKind::Fight: return "Fight";
    case WaitKind::FightMenu: return "FightMenu";
    case WaitKind::Menu: return "Menu";
    case WaitKind::GameOver: return "GameOver";
    case WaitKind::FightResult: return "FightResult";
    case WaitKind::StartMenu: return "StartMenu";
  }
  return "";
}
