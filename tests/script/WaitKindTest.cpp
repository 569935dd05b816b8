// The kinds of wait: the game's own keep the numbers save slots store them by, and a dialog's
// kind of its own, made from its name, is one kind wherever the name is written.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "script/WaitKind.h"

namespace {

TEST(WaitKind, TheGamesOwnKindsKeepTheirStoredNumbersAndNames) {
  struct Case {
    WaitKind kind;
    int number;
    const char* name;
  } cases[] = {
      {WaitKind::None, 0, "None"},           {WaitKind::Message, 1, "Message"},
      {WaitKind::TextInput, 2, "TextInput"}, {WaitKind::UserList, 3, "UserList"},
      {WaitKind::MemberChoice, 4, "MemberChoice"}, {WaitKind::EnemyChoice, 5, "EnemyChoice"},
      {WaitKind::Effect, 6, "Effect"},       {WaitKind::Sequence, 7, "Sequence"},
      {WaitKind::Fight, 8, "Fight"},         {WaitKind::FightMenu, 9, "FightMenu"},
      {WaitKind::Menu, 10, "Menu"},          {WaitKind::GameOver, 11, "GameOver"},
      {WaitKind::FightResult, 12, "FightResult"}, {WaitKind::StartMenu, 13, "StartMenu"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<int>(c.kind), c.number) << c.name;
    EXPECT_STREQ(WaitKindName(c.kind), c.name);
    EXPECT_EQ(WaitKind::OfNumber(c.number), c.kind) << c.name;
    EXPECT_STREQ(WaitKind::OfNumber(c.number).Name(), c.name);
  }
  EXPECT_EQ(WaitKind(), WaitKind::None);
  EXPECT_EQ(WaitKind::OfNumber(14), WaitKind::None);
  EXPECT_EQ(WaitKind::OfNumber(-1), WaitKind::None);
}

TEST(WaitKind, ADialogsOwnKindIsItsNameBeyondTheGamesKinds) {
  std::set<int> numbers;
  for (const char* name : {"Clock", "Shop", "Quest log", "A", "Clock2", "kcolC"}) {
    const WaitKind k = WaitKind::Named(name);
    EXPECT_STREQ(k.Name(), name);
    EXPECT_GE(static_cast<int>(k), 1 << 30) << name << ": beyond every kind of the game's own";
    EXPECT_EQ(WaitKind::OfNumber(k), WaitKind::None) << name;
    // The same name written elsewhere (the command, the dialog, the renderer) is the same kind.
    const std::string copy = name;
    EXPECT_EQ(WaitKind::Named(copy.c_str()), k) << name;
    EXPECT_TRUE(numbers.insert(k).second) << name << " shares its number";
  }
  // Usable where a switch wants a constant.
  constexpr WaitKind clock = WaitKind::Named("Clock");
  switch (WaitKind::Named("Clock")) {
    case clock: break;
    case WaitKind::Message: ADD_FAILURE(); break;
    default: ADD_FAILURE(); break;
  }
}

}  // namespace
