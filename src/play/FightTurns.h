// Who acts next in a fight round, whether the fight is over, and what a member may do.
#pragma once
#include <string>
#include <vector>

struct Game;

struct Fighter {
  bool Party = false;
  int Index = 0;  // 1-based into Party or Enemies; 0 = nobody
};

// The living fighter on the field that has not acted this round with the highest Ini; ties go
// to the party first, then to the lower number. Index 0 when everyone has acted.
Fighter NextFighter(const Game& g);
// Clears Acted of everyone for a new round.
void ClearActed(Game& g);
void MarkActed(Game& g, Fighter f);
// True when no enemy or no party member is alive.
bool FightDecided(const Game& g);

// The attack of a fighter: the fight script of its weapon (Wep, or StdWep when Wep is 0);
// "" when it has none.
std::string AttackScript(const Game& g, Fighter f);
// Item numbers a member can use in a fight: spells (type 2) and things (type 0, visible), each
// with Number above 0 and a fight script.
std::vector<int> FightSpells(const Game& g);
std::vector<int> FightThings(const Game& g);
