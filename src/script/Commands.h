// The script commands by family: each family's file holds its handlers and, at its end, the
// table of its keywords. The interpreter looks a line's keyword up in all the tables, so a new
// command is its handler and one line in its family's table.
#pragma once
#include <span>
#include <string_view>

#include "script/Interpreter.h"

struct CommandEntry {
  std::string_view keyword;  // upper case, as the split line's keyword is
  CommandHandler handler;
};

std::span<const CommandEntry> ChangeCommands();    // ChangeCommand.cpp: CHANGE
std::span<const CommandEntry> WorldCommands();     // WorldCommands.cpp: maps, sets, party, NPCs, RUNSCRIPT
std::span<const CommandEntry> FightCommands();     // FightCommands.cpp
std::span<const CommandEntry> DialogueCommands();  // DialogueCommands.cpp: messages, text input, lists
std::span<const CommandEntry> EffectCommands();    // EffectCommands.cpp: sounds, sprites, screen effects
