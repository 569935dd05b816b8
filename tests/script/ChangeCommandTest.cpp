// CHANGE: sentences, checks and the fields it writes.
#include <gtest/gtest.h>

#include "script/ChangeCommand.h"
#include "script/ScriptRunHelpers.h"

using scripttest::Script;
using scripttest::ScriptGame;

namespace {

using Lines = std::vector<std::string>;

// A small world: a 3 by 2 map with its event map, two characters, two items, one NPC, one party
// member and one enemy.
struct ChangeGame : ScriptGame {
  // Both grids and MapWidth/MapHeight get the same 3 by 2 size, because tests address map and
  // event cells with the same coordinates. Counting starts at 1, so 3/2 is the last cell and 0/1
  // lies outside.
  ChangeGame() {
    MapWidth = 3;
    MapHeight = 2;
    MapCells.Reset(3, 2);
    EventCells.Reset(3, 2);
    for (auto& c : MapCells.cells) c.Tile = 1;
    Character hero;
    hero.Name = "Held";
    hero.MaxHP = 50;
    hero.HP = 40;
    hero.MaxMP = 20;
    hero.MP = 10;
    Characters.Add(hero);
    // Character 2 keeps its default values, so the tests can write its fields one after another
    // without the point limits of the hero getting in the way.
    Characters.Add(Character{});
    Items.Add(Item{});
    Items.Add(Item{});
    // Item 1 starts visible so that a line writing 0 to VISIBLE has an effect that can be seen.
    Items[1].Visible = true;
    Npcs.Add(Npc{});
    PartyMember m;
    m.Name = "Held";
    m.State = 1;
    // The hero is copied by value into the party member here and into the enemy below. All three
    // start at 40 of 50 HP and 10 of 20 MP, and a change to one must leave the other two alone.
    m.Char = hero;
    Party.Add(m);
    Enemy e;
    e.State = 1;
    e.Char = hero;
    Enemies.Add(e);
  }
};

struct SentenceCase {
  const char* line;
  const char* sentence;
};

class ChangeSentences : public ::testing::TestWithParam<SentenceCase> {};

// The code starts at -5, a value no case expects, so the check for 0 also proves that DescribeLine
// stored a result.
TEST_P(ChangeSentences, DescribeAsWritten) {
  ChangeGame g;
  int code = -5;
  EXPECT_EQ(g.DescribeLine(GetParam().line, &code), (Lines{GetParam().sentence}));
  EXPECT_EQ(code, 0);
}

// The cases pin how a line is read: kind and field match in either case and the field is printed
// in capitals, blanks around a part are dropped, and a part after the value is ignored. The value
// is printed as written, so [a]+1 is not evaluated. Numbers are not checked against the world
// either: NPC 7 and enemy 9 do not exist here and are still described.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChangeSentences,
    ::testing::Values(
        SentenceCase{"CHANGE MAP\\0\\ 2 \\tile\\[a]+1",
                     "Vom Feld auf der koordinate 0 / 2 wird der Wert TILE auf [a]+1 gesetzt."},
        SentenceCase{"CHANGE character\\1\\Hp\\99",
                     "Vom Character mit der Nummer 1 wird der Wert HP auf 99 gesetzt."},
        SentenceCase{"CHANGE ITEM\\2\\VISIBLE\\0",
                     "Vom ITEM  mit der Nummer2 wird der Wert VISIBLE auf 0 gesetzt."},
        SentenceCase{"CHANGE NPC\\7\\POS_X\\3",
                     "Vom NPC  mit der Nummer7 wird der Wert POS_X auf 3 gesetzt."},
        SentenceCase{"CHANGE PARTY\\1\\NAME\\\"Bob\"",
                     "Vom Party Mitglied mit der Nummer 1 wird der Wert NAME auf \"Bob\" gesetzt."},
        SentenceCase{"CHANGE ENEMY\\9\\STATE\\0",
                     "Vom Feind mit der Nummer 9 wird der Wert STATE auf 0 gesetzt."},
        SentenceCase{"CHANGE target\\MaxHP\\5",
                     "Vom Feind mit der Nummer 0 wird der Wert MAXHP auf 5 gesetzt."},
        SentenceCase{"CHANGE MAP\\1\\1\\obstacle\\1\\extra",
                     "Vom Feld auf der koordinate 1 / 1 wird der Wert OBSTACLE auf 1 gesetzt."}));

// TARGET and USER carry no number of their own. The party flag picks the wording and the index
// supplies the number, even when nobody stands there: party member 3 is described although the
// party has one member.
TEST(ChangeSentencesTarget, NumberIsTheCurrentIndex) {
  ChangeGame g;
  g.TargetIsParty = true;
  g.TargetIndex = 3;
  g.UserIsParty = false;
  g.UserIndex = 2;
  EXPECT_EQ(g.DescribeLine("CHANGE TARGET\\HP\\1"),
            (Lines{"Vom Party Mitglied mit der Nummer 3 wird der Wert HP auf 1 gesetzt."}));
  EXPECT_EQ(g.DescribeLine("CHANGE USER\\HP\\1"),
            (Lines{"Vom Feind mit der Nummer 2 wird der Wert HP auf 1 gesetzt."}));
}

struct CodeCase {
  const char* line;
  // The two codes differ where a fault shows only against the live world. Describing tests the
  // form of the line, while executing also looks up the cell or entry.
  int describeCode;
  int executeCode;
};

class ChangeCodes : public ::testing::TestWithParam<CodeCase> {};

// Describing and executing each get a fresh game, so neither result can depend on what the other
// left behind.
TEST_P(ChangeCodes, ReturnTheirCodes) {
  ChangeGame g;
  EXPECT_EQ(g.Describe(Script({"BEGIN", GetParam().line, "END"})), GetParam().describeCode)
      << GetParam().line;
  ChangeGame h;
  EXPECT_EQ(h.ExecuteLine(GetParam().line), GetParam().executeCode) << GetParam().line;
}

// In these cases 15 means too few parts, 13 an unknown kind or field, 14 a cell outside the map,
// 12 a missing character, NPC or party member, 23 a missing enemy and 24 a missing item. The order
// of the tests matters: WORLD with two parts gives 15 before its kind is questioned, and cell 9/9
// with field HEIGHT gives 14 when executed, since the cell is looked up before the field name, but
// 13 when described.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChangeCodes,
    ::testing::Values(
        CodeCase{"CHANGE MAP\\1", 15, 15},
        CodeCase{"CHANGE MAP\\1\\1\\TILE", 15, 15},
        CodeCase{"CHANGE ITEM\\1\\NAME", 15, 15},
        CodeCase{"CHANGE WORLD\\1\\2", 15, 15},
        CodeCase{"CHANGE WORLD\\1\\2\\3", 13, 13},
        CodeCase{"CHANGE TARGET\\HP", 15, 15},
        CodeCase{"CHANGE MAP\\0\\1\\TILE\\2", 0, 14},
        CodeCase{"CHANGE MAP\\4\\1\\TILE\\2", 0, 14},
        CodeCase{"CHANGE MAP\\1\\3\\TILE\\2", 0, 14},
        CodeCase{"CHANGE MAP\\3\\2\\TILE\\2", 0, 0},
        CodeCase{"CHANGE MAP\\1\\1\\HEIGHT\\2", 13, 13},
        CodeCase{"CHANGE MAP\\9\\9\\HEIGHT\\2", 13, 14},
        CodeCase{"CHANGE CHARACTER\\3\\HP\\1", 0, 12},
        CodeCase{"CHANGE CHARACTER\\0\\HP\\1", 0, 12},
        CodeCase{"CHANGE CHARACTER\\2\\STATE\\1", 13, 13},
        CodeCase{"CHANGE CHARACTER\\2\\LEVEL\\1", 13, 13},
        CodeCase{"CHANGE ITEM\\3\\VALUE\\1", 0, 24},
        CodeCase{"CHANGE ITEM\\1\\HP\\1", 13, 13},
        CodeCase{"CHANGE NPC\\2\\SPEED\\1", 0, 12},
        CodeCase{"CHANGE NPC\\1\\NAME\\1", 13, 13},
        CodeCase{"CHANGE PARTY\\2\\HP\\1", 0, 12},
        CodeCase{"CHANGE PARTY\\1\\LEVEL\\1", 13, 13},
        CodeCase{"CHANGE ENEMY\\2\\HP\\1", 0, 23},
        CodeCase{"CHANGE ENEMY\\1\\NAME\\\"x\"", 13, 13},
        CodeCase{"CHANGE TARGET\\HP\\1", 0, 23},   // no target chosen: enemy 0
        CodeCase{"CHANGE USER\\NAME\\1", 13, 23}));

// One MAP command serves two grids: TILE and DOODAD go to MapCells, the other fields used here to
// EventCells. All lines run in one script, so a single failing line would break the first
// assertion.
TEST(ChangeExecute, MapAndEventCells) {
  ChangeGame g;
  ASSERT_EQ(g.Execute(Script({"BEGIN", "CHANGE MAP\\2\\1\\TILE\\7", "CHANGE map\\2\\1\\doodad\\3",
                              "CHANGE MAP\\3\\2\\OBSTACLE\\1", "CHANGE MAP\\1\\2\\OBSTACLE\\0",
                              "CHANGE MAP\\1\\1\\BOX\\5", "CHANGE MAP\\1\\1\\USESCRIPT\\\"u.skr\"",
                              "CHANGE MAP\\1\\1\\ENTERSCRIPT\\\"e.skr\"",
                              "CHANGE MAP\\1\\1\\LEAVESCRIPT\\\"l.skr\"",
                              "CHANGE MAP\\1\\1\\PUSHSCRIPT\\\"p.skr\"", "END"})),
            0);
  EXPECT_EQ(g.MapCells(2, 1).Tile, 7);
  EXPECT_EQ(g.MapCells(2, 1).Doodad, 3);
  // OBSTACLE is stored inverted: 1 makes the cell not walkable and 0 makes it walkable.
  EXPECT_FALSE(g.EventCells(3, 2).Walkable);
  EXPECT_TRUE(g.EventCells(1, 2).Walkable);
  // BOX is a flag, so 5 counts as true just as 1 would; the 0 written below clears it again.
  EXPECT_TRUE(g.EventCells(1, 1).Box);
  EXPECT_EQ(g.EventCells(1, 1).UseScript, "u.skr");
  EXPECT_EQ(g.EventCells(1, 1).EnterScript, "e.skr");
  EXPECT_EQ(g.EventCells(1, 1).LeaveScript, "l.skr");
  EXPECT_EQ(g.EventCells(1, 1).PushScript, "p.skr");
  ASSERT_EQ(g.ExecuteLine("CHANGE MAP\\1\\1\\BOX\\0"), 0);
  EXPECT_FALSE(g.EventCells(1, 1).Box);
}

TEST(ChangeExecute, EventCellWithoutEventMapIsRefused) {
  // The map is loaded but no event map of its size: the cell does not exist.
  ChangeGame g;
  // Shrinking only the event grid separates the two lookups. Cell 3/2 is then missing for
  // OBSTACLE, which needs an event cell, but still present for TILE, which needs only the map.
  g.EventCells.Reset(1, 1);
  EXPECT_EQ(g.ExecuteLine("CHANGE MAP\\3\\2\\OBSTACLE\\1"), 14);
  EXPECT_EQ(g.ExecuteLine("CHANGE MAP\\3\\2\\TILE\\4"), 0);
  EXPECT_EQ(g.MapCells(3, 2).Tile, 4);
}

// The steps build on each other, so their order matters. HP goes from 40 to 50 (70 cut to MaxHP),
// then to 30 with the lower MaxHP, and stays at 30 when MaxHP rises to 60. MP follows the same
// rule: 25 is cut to 20, then MaxMP 5 pulls it down to 5.
TEST(ChangeExecute, CharacterFieldsAndPointLimits) {
  ChangeGame g;
  ASSERT_EQ(g.Execute(Script({"BEGIN", "CHANGE CHARACTER\\1\\HP\\70", "END"})), 0);
  EXPECT_EQ(g.Characters[1].HP, 50);  // never above MaxHP
  ASSERT_EQ(g.ExecuteLine("CHANGE CHARACTER\\1\\MAXHP\\30"), 0);
  EXPECT_EQ(g.Characters[1].MaxHP, 30);
  EXPECT_EQ(g.Characters[1].HP, 30);  // lowered with MaxHP
  ASSERT_EQ(g.ExecuteLine("CHANGE CHARACTER\\1\\MAXHP\\60"), 0);
  EXPECT_EQ(g.Characters[1].HP, 30);  // raising MaxHP does not heal
  ASSERT_EQ(g.ExecuteLine("CHANGE CHARACTER\\1\\MP\\25"), 0);
  EXPECT_EQ(g.Characters[1].MP, 20);
  ASSERT_EQ(g.ExecuteLine("CHANGE CHARACTER\\1\\MAXMP\\5"), 0);
  EXPECT_EQ(g.Characters[1].MP, 5);
  ASSERT_EQ(g.ExecuteLine("CHANGE CHARACTER\\2\\NAME\\\"Zweiter\""), 0);
  EXPECT_EQ(g.Characters[2].Name, "Zweiter");

  // Every number field by its name.
  const std::pair<const char*, Integer Character::*> fields[] = {
      {"EP", &Character::EP},           {"DEX", &Character::Dex},
      {"INI", &Character::Ini},         {"WIS", &Character::Wis},
      {"STR", &Character::Str},         {"CON", &Character::Con},
      {"WEP", &Character::Wep},         {"ARM", &Character::Arm},
      {"STDWEP", &Character::StdWep},   {"STDARM", &Character::StdArm},
      {"DOODOWN", &Character::DooDown}, {"DOOUP", &Character::DooUp},
      {"DOOLEFT", &Character::DooLeft}, {"DOORIGHT", &Character::DooRight},
      {"DOODOWNANI", &Character::DooDownAni}, {"DOOUPANI", &Character::DooUpAni},
      {"DOOLEFTANI", &Character::DooLeftAni}, {"DOORIGHTANI", &Character::DooRightAni}};
  // Each field receives its own number, from 101 for EP up to 118 for DOORIGHTANI. A value left by
  // an earlier round therefore cannot pass for the one just written.
  Integer v = 100;
  for (const auto& [name, member] : fields) {
    ++v;
    ASSERT_EQ(g.ExecuteLine(std::string("CHANGE CHARACTER\\2\\") + name + "\\" + std::to_string(v)),
              0)
        << name;
    EXPECT_EQ(g.Characters[2].*member, v) << name;
  }
  // Halves round to the even neighbour.
  ASSERT_EQ(g.ExecuteLine("CHANGE CHARACTER\\2\\EP\\5/2"), 0);
  // 5/2 is 2.5 and goes down to 2, while 7/2 is 3.5 and goes up to 4. Rounding halves upward would
  // fail here with 3, and cutting the fraction off would fail below with 3.
  EXPECT_EQ(g.Characters[2].EP, 2);
  ASSERT_EQ(g.ExecuteLine("CHANGE CHARACTER\\2\\EP\\7/2"), 0);
  EXPECT_EQ(g.Characters[2].EP, 4);
}

// The limit comes from the field being written: -32768 to 32767 for EP and TILE, 0 to 255 for an
// item's TYPE, and the 32-bit range for DIRECTION and STATE. The command still returns 0 when it
// clamps.
TEST(ChangeExecute, ValuesBeyondTheirFieldAreClamped) {
  ChangeGame g;
  ASSERT_EQ(g.ExecuteLine("CHANGE CHARACTER\\2\\EP\\40000"), 0);
  EXPECT_EQ(g.Characters[2].EP, 32767);
  ASSERT_EQ(g.ExecuteLine("CHANGE CHARACTER\\2\\EP\\0-40000"), 0);
  EXPECT_EQ(g.Characters[2].EP, -32768);
  ASSERT_EQ(g.ExecuteLine("CHANGE ITEM\\1\\TYPE\\300"), 0);
  EXPECT_EQ(g.Items[1].ItemType, 255);
  ASSERT_EQ(g.ExecuteLine("CHANGE ITEM\\1\\TYPE\\0-1"), 0);
  EXPECT_EQ(g.Items[1].ItemType, 0);
  ASSERT_EQ(g.ExecuteLine("CHANGE MAP\\1\\1\\TILE\\99999"), 0);
  EXPECT_EQ(g.MapCells(1, 1).Tile, 32767);
  ASSERT_EQ(g.ExecuteLine("CHANGE NPC\\1\\DIRECTION\\99999999999"), 0);
  EXPECT_EQ(g.Npcs[1].Direction, 2147483647);
  ASSERT_EQ(g.ExecuteLine("CHANGE PARTY\\1\\STATE\\0-99999999999"), 0);
  // The lowest 32-bit value is written as a subtraction because 2147483648 does not fit an int
  // literal.
  EXPECT_EQ(g.Party[1].State, -2147483647 - 1);
  // An index far beyond any count is refused, not wrapped into range.
  EXPECT_EQ(g.ExecuteLine("CHANGE CHARACTER\\65537\\HP\\1"), 12);
  // 65537 is 65536 + 1, so cutting it to 16 bits would give 1, which is an existing character and
  // an existing cell. The refusal shows that the range test sees the full number.
  EXPECT_EQ(g.ExecuteLine("CHANGE MAP\\65537\\65537\\TILE\\1"), 14);
}

TEST(ChangeExecute, ItemFields) {
  ChangeGame g;
  ASSERT_EQ(g.Execute(Script({"BEGIN", "CHANGE ITEM\\2\\NUMBER\\3", "CHANGE ITEM\\2\\DOODAD\\4",
                              "CHANGE ITEM\\2\\VALUE\\5", "CHANGE ITEM\\2\\NAME\\\"Schwert\"",
                              "CHANGE ITEM\\2\\SCRIPT\\\"a.skr\"",
                              "CHANGE ITEM\\2\\FIGHTSCRIPT\\\"b.skr\"", "CHANGE ITEM\\2\\TYPE\\1",
                              "CHANGE ITEM\\2\\VISIBLE\\7", "CHANGE ITEM\\1\\visible\\0", "END"})),
            0);
  // Item 2 began with defaults and took all writes but the last, which went to item 1. VISIBLE is
  // a flag, so 7 reads back as true.
  const Item& it = g.Items[2];
  EXPECT_EQ(it.Number, 3);
  EXPECT_EQ(it.Doodad, 4);
  EXPECT_EQ(it.Value, 5);
  EXPECT_EQ(it.Name, "Schwert");
  EXPECT_EQ(it.Script, "a.skr");
  EXPECT_EQ(it.FightScript, "b.skr");
  EXPECT_EQ(it.ItemType, 1);
  EXPECT_TRUE(it.Visible);
  EXPECT_FALSE(g.Items[1].Visible);
}

// A second, untouched game serves as the reference: both are built by the same constructor, so any
// difference in the grids or the party would come from describing. The described lines name
// existing entries and would change them if executed.
TEST(ChangeExecute, DescribingChangesNothing) {
  ChangeGame g;
  ChangeGame before;
  ASSERT_EQ(g.Describe(Script({"BEGIN", "CHANGE ITEM\\1\\VISIBLE\\0", "CHANGE MAP\\1\\1\\TILE\\9",
                               "CHANGE PARTY\\1\\HP\\1", "END"})),
            0);
  EXPECT_TRUE(g.Items[1].Visible);
  EXPECT_EQ(g.MapCells, before.MapCells);
  EXPECT_EQ(g.Party, before.Party);
}

// Party members and enemies share field names, but the fields live in two places. STATE and NPC
// belong to the entry itself, NPC being stored in FighterSlot, while HP and MAXHP reach into its
// Char and obey the point limits: 99 becomes 50, and MAXHP 10 also lowers the enemy's HP from 40
// to 10.
TEST(ChangeExecute, NpcPartyAndEnemyFields) {
  ChangeGame g;
  ASSERT_EQ(g.Execute(Script({"BEGIN", "CHANGE NPC\\1\\DIRECTION\\4", "CHANGE NPC\\1\\SCRIPT\\\"n.skr\"",
                              "CHANGE NPC\\1\\POS_X\\5/2", "CHANGE NPC\\1\\POS_Y\\3",
                              "CHANGE NPC\\1\\SPEED\\6", "CHANGE NPC\\1\\CHAR\\2",
                              "CHANGE PARTY\\1\\NAME\\\"Bob\"", "CHANGE PARTY\\1\\STATE\\0",
                              "CHANGE PARTY\\1\\NPC\\1", "CHANGE PARTY\\1\\HP\\99",
                              "CHANGE ENEMY\\1\\STATE\\2", "CHANGE ENEMY\\1\\NPC\\3",
                              "CHANGE ENEMY\\1\\MAXHP\\10", "END"})),
            0);
  const Npc& n = g.Npcs[1];
  EXPECT_EQ(n.Direction, 4);
  EXPECT_EQ(n.Script, "n.skr");
  EXPECT_FLOAT_EQ(n.X, 2.5f);  // a Single keeps the fraction
  EXPECT_FLOAT_EQ(n.Y, 3.0f);
  EXPECT_EQ(n.Speed, 6);
  EXPECT_EQ(n.CharNo, 2);
  EXPECT_EQ(g.Party[1].Name, "Bob");
  EXPECT_EQ(g.Party[1].Char.Name, "Held");  // NAME is the member's, not its character's
  EXPECT_EQ(g.Party[1].State, 0);
  EXPECT_EQ(g.Party[1].FighterSlot, 1);
  EXPECT_EQ(g.Party[1].Char.HP, 50);
  EXPECT_EQ(g.Enemies[1].State, 2);
  EXPECT_EQ(g.Enemies[1].FighterSlot, 3);
  EXPECT_EQ(g.Enemies[1].Char.MaxHP, 10);
  EXPECT_EQ(g.Enemies[1].Char.HP, 10);
  EXPECT_EQ(g.Characters[1].HP, 40);  // the copies, not the character
}

// Party member 1 and enemy 1 both exist, so only the flag decides who is hit; the party's HP
// staying at 40 proves it. NAME exists for party members but not for enemies, hence 13 for the
// target and success for the user.
TEST(ChangeExecute, TargetAndUserResolveToTheirSide) {
  ChangeGame g;
  g.TargetIsParty = false;
  g.TargetIndex = 1;
  ASSERT_EQ(g.ExecuteLine("CHANGE TARGET\\HP\\3"), 0);
  EXPECT_EQ(g.Enemies[1].Char.HP, 3);
  EXPECT_EQ(g.Party[1].Char.HP, 40);
  EXPECT_EQ(g.ExecuteLine("CHANGE TARGET\\NAME\\\"x\""), 13);
  g.UserIsParty = true;
  g.UserIndex = 1;
  ASSERT_EQ(g.ExecuteLine("CHANGE user\\NAME\\\"Anna\""), 0);
  EXPECT_EQ(g.Party[1].Name, "Anna");
}

// The meaning of the parts shifts with the kind. MAP takes two coordinates, then field and value,
// while ITEM takes one number, so its field and value move up one place and the fifth part goes
// unused. The last argument is 0 to execute; with -1 the call still returns 0 but the name is not
// written.
TEST(ChangeApply, DirectCallsReturnTheCodes) {
  ChangeGame g;
  EXPECT_EQ(ApplyChange(g, "map", "2", "2", "tile", "5", 0), 0);
  EXPECT_EQ(g.MapCells(2, 2).Tile, 5);
  EXPECT_EQ(ApplyChange(g, "ITEM", "1", "NAME", "\"a\"", "0", -1), 0);
  EXPECT_EQ(g.Items[1].Name, "");
  EXPECT_EQ(ApplyChange(g, "", "1", "NAME", "\"a\"", "0", 0), 13);
}

}  // namespace
