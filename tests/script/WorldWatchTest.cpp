// The world as named values: the rows of the state pane, in their groups and order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/Game.h"
#include "script/WorldWatch.h"

namespace {

// Sets fields of a game, lets WatchWorld turn them into rows of group, name and text, and compares
// the rows. Group picks out one group and keeps the order of its rows, so the comparison covers
// order as well as content. A group that does not occur gives an empty list.
std::vector<WatchEntry> Group(const std::vector<WatchEntry>& all, const std::string& group) {
  std::vector<WatchEntry> out;
  for (const WatchEntry& e : all)
    if (e.Group == group) out.push_back(e);
  return out;
}

TEST(WorldWatch, ThePlayerAndTheMapInTheirOrder) {
  Game g;
  g.PlayerX = 3;
  g.PlayerY = 7;
  g.PlayerDirection = 4;
  g.SavingAllowed = true;
  g.InputText = "ja";
  g.ListItemValue = 2;
  g.MapName = "wald.map";
  const std::vector<WatchEntry> all = WatchWorld(g, false);
  // Numbers appear bare, a truth value as True and text in quotes. The user list was left empty,
  // so its count is 0.
  EXPECT_EQ(Group(all, "Spieler"), (std::vector<WatchEntry>{
                                       {"Spieler", "PlayerX", "3"},
                                       {"Spieler", "PlayerY", "7"},
                                       {"Spieler", "PlayerDirection", "4"},
                                       {"Spieler", "SavingAllowed", "True"},
                                       {"Spieler", "InputText", "\"ja\""},
                                       {"Spieler", "ListItemValue", "2"},
                                       {"Spieler", "UserListCount", "0"},
                                   }));
  // The groups follow each other: variables, map, player, fight.
  std::vector<std::string> groups;
  // A name is added when the group changes, so a group whose rows were split up would appear twice
  // and fail the comparison.
  for (const WatchEntry& e : all)
    if (groups.empty() || groups.back() != e.Group) groups.push_back(e.Group);
  EXPECT_EQ(groups, (std::vector<std::string>{"Variablen", "Karte", "Spieler", "Kampf"}));
  EXPECT_EQ(Group(all, "Karte").front(), (WatchEntry{"Karte", "MapName", "\"wald.map\""}));
}

}  // namespace
