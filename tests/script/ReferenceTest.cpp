// Value references: every kind word and "data" sub-kind, Empty and the kind rules.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "gamedata/Text.h"
#include "script/Expression.h"
#include "script/Game.h"
#include "script/World.h"

namespace {

using T = ScriptValue::Type;

// The fixed stats carry different numbers, apart from MP and Wep, which are both 3, so a reference
// that reads the wrong field returns a visibly wrong value. HP and EP are left to the caller to
// tell characters, party members and enemies apart.
Character MakeChar(const std::string& name, Integer hp, Integer ep) {
  Character c;
  c.Name = name;
  c.HP = hp;
  c.MaxHP = 50;
  c.MP = 3;
  c.MaxMP = 9;
  c.Str = 11;
  c.Con = 12;
  c.Ini = 13;
  c.Wis = 14;
  c.Dex = 15;
  c.EP = ep;
  c.StdWep = 1;
  c.StdArm = 2;
  c.Wep = 3;
  c.Arm = 4;
  c.DooLeft = 21;
  c.DooUp = 22;
  c.DooRight = 23;
  c.DooDown = 24;
  c.DooLeftAni = 25;
  c.DooUpAni = 26;
  c.DooRightAni = 27;
  c.DooDownAni = 28;
  return c;
}

// A small world: a 3 by 2 map, two characters, two items, a party of two, one enemy, two NPCs.
struct Refs : ::testing::Test {
  Game g;
  Refs() {
    // Map size, map grid and event grid are separate and set to agree here. Cells count from 1, so
    // (2, 1) is the middle column of the first row.
    g.MapWidth = 3;
    g.MapHeight = 2;
    g.MapCells.Reset(3, 2);
    g.EventCells.Reset(3, 2);
    g.MapCells(2, 1) = MapCell{7, 9};
    EventCell& e = g.EventCells(2, 1);
    // OBSTACLE reads the opposite of Walkable: this cell gives 1, and (1, 1), made walkable below,
    // gives 0.
    e.Walkable = false;
    e.Box = true;
    e.UseScript = "use.skr";
    e.EnterScript = "enter.skr";
    e.LeaveScript = "leave.skr";
    e.PushScript = "push.skr";
    g.EventCells(1, 1).Walkable = true;

    g.Characters.Add(MakeChar("Hero", 30, 0));
    // The blanks around the name are deliberate test data. Name lookups ignore outer blanks and
    // case, so this entry matches the party's "orc" and the enemy's "ORC", while reading the NAME
    // field still returns the blanks.
    g.Characters.Add(MakeChar(" Orc ", 20, 40));

    Item sword;
    sword.Name = "Sword";
    sword.ItemType = 1;
    sword.Visible = true;
    sword.Script = "s.skr";
    sword.FightScript = "f.skr";
    sword.Doodad = 5;
    sword.Number = 2;
    sword.Value = 8;
    g.Items.Add(sword);
    Item potion;
    potion.Name = " Heiltrank ";
    g.Items.Add(potion);

    PartyMember m;
    // The member's own name differs from that of its character, "Hero". NAME and playerbyname use
    // "Anna", while CHAR and playerbychar go by the character's name.
    m.Name = "Anna";
    m.State = 1;
    m.Char = MakeChar("Hero", 30, 11);
    // This slot number is what the party field NPC returns, so it differs from the member's index,
    // 1.
    m.FighterSlot = 2;
    g.Party.Add(m);
    PartyMember m2;
    m2.Name = "Bert";
    m2.State = 0;
    m2.Char = MakeChar("orc", 5, 0);
    g.Party.Add(m2);

    Enemy en;
    // More than 16 bits can hold, so STATE is seen to come back whole.
    en.State = 70000;
    en.Char = MakeChar("ORC", 9, 100);
    en.FighterSlot = 1;
    g.Enemies.Add(en);

    Npc a;
    a.X = 2;
    a.Y = 1;
    a.Direction = 3;
    // NPC 1 has character 2 and NPC 2 has character 1, so a lookup that mixes up the NPC's index
    // and its character number gives the wrong answer.
    a.CharNo = 2;
    a.Script = "npc.skr";
    a.Speed = 4;
    g.Npcs.Add(a);
    Npc b;
    // Halfway between two cells. POS_X must return 2.5 unrounded, and the cell lookup must not
    // find this NPC in column 3.
    b.X = 2.5f;
    b.Y = 1;
    b.CharNo = 1;
    g.Npcs.Add(b);

    g.PlayerX = 1.5f;
    g.PlayerY = 2;
    g.PlayerDirection = 4;
    g.ListItemValue = 17;
    g.InputText = "Eingabe";
    // "data target" therefore reads enemy 1, and "data user", through the two lines below, reads
    // party member 1.
    g.TargetIsParty = false;
    g.TargetIndex = 1;
    g.UserIsParty = true;
    g.UserIndex = 1;
  }
};

struct Case {
  std::string text;  // evaluated as an expression, usually one reference
  // Kinds are 0 for number, 1 for text and 2 for undecided. An undecided expression takes the kind
  // of the first reference that yields a value, which kindOut records.
  int kindIn;
  T type;
  // Compared only when the type is Number, as str is only for Text; the field that doesn't apply
  // is a filler.
  double num;
  std::string str;
  int kindOut;
};

void Check(Game& g, const Case& c) {
  // The kind is both input and output: EvalExpression reads the wanted kind from it and writes
  // back the one it settled on.
  int kind = c.kindIn;
  ScriptValue v = EvalExpression(g, c.text, kind);
  SCOPED_TRACE(c.text + " kind " + std::to_string(c.kindIn));
  EXPECT_EQ(v.type, c.type);
  EXPECT_EQ(kind, c.kindOut);
  if (c.type == T::Number) {
    // The result is held as a float, so the expected double is narrowed first and compared with a
    // small tolerance.
    EXPECT_FLOAT_EQ(v.num, static_cast<float>(c.num));
  }
  if (c.type == T::Text) {
    EXPECT_EQ(v.text, c.str);
  }
}

// ReadReference itself, so that Empty and the kind it leaves are seen unmixed.
void CheckRef(Game& g, const std::string& word, const std::string& args, const Case& c) {
  int kind = c.kindIn;
  ScriptValue v = ReadReference(g, word, args, kind);
  SCOPED_TRACE("[" + word + args + "] kind " + std::to_string(c.kindIn));
  EXPECT_EQ(v.type, c.type);
  EXPECT_EQ(kind, c.kindOut);
  if (c.type == T::Number) {
    EXPECT_FLOAT_EQ(v.num, static_cast<float>(c.num));
  }
  if (c.type == T::Text) {
    EXPECT_EQ(v.text, c.str);
  }
}

TEST_F(Refs, SimpleKindWords) {
  // Plain round takes a half to the even neighbour: 10/4 = 2.5 gives 2 and 14/4 = 3.5 gives 4. UP
  // and DOWN go towards larger and smaller numbers, so -2.1 rounded DOWN is -3, and an unknown
  // direction gives 0. Name and character lookups return a position counted from 1, or 0 when
  // nothing matches. The val function reads the number at the start of a text and gives 0 if there
  // is none.
  const Case cases[] = {
      {"[no]", 2, T::Number, 0, "", 0},
      {"[yes 1,2,3]", 0, T::Number, 1, "", 0},
      {"[up]", 0, T::Number, 1, "", 0},
      {"[down]", 0, T::Number, 2, "", 0},
      {"[left]", 0, T::Number, 3, "", 0},
      {"[right]", 0, T::Number, 4, "", 0},
      {"[listitemval]", 2, T::Number, 17, "", 0},
      {"[text]", 2, T::Text, 0, "Eingabe", 1},
      {"[text]", 0, T::Number, 0, "", 0},   // a text reference in a number expression is 0
      {"[val \"12.5abc\"]", 0, T::Number, 12.5, "", 0},
      {"[val \"  -3\"]", 2, T::Number, -3, "", 0},
      {"[val \"abc\"]", 0, T::Number, 0, "", 0},
      {"[val [text]]", 0, T::Number, 0, "", 0},
      {"[str 7*3]", 2, T::Text, 0, "21", 1},
      {"[str 10/4]", 1, T::Text, 0, "2.5", 1},
      {"[str 0-4]", 1, T::Text, 0, "-4", 1},
      {"[round 2.5]", 0, T::Number, 7, "", 0},   // "2.5" reads as 2 and 5: a point is skipped
      {"[round 10/4]", 0, T::Number, 2, "", 0},
      {"[round 14/4]", 0, T::Number, 4, "", 0},
      {"[round 21/10,UP]", 0, T::Number, 3, "", 0},
      {"[round 21/10, up ]", 0, T::Number, 3, "", 0},
      {"[round 0-21/10,DOWN]", 0, T::Number, -3, "", 0},
      {"[round 21/10,SIDEWAYS]", 0, T::Number, 0, "", 0},
      {"[alldead]", 0, T::Number, 0, "", 0},
      {"[count players]", 0, T::Number, 2, "", 0},
      {"[count ITEMS]", 0, T::Number, 2, "", 0},
      {"[count characters]", 0, T::Number, 2, "", 0},
      {"[count npc]", 0, T::Number, 2, "", 0},
      {"[count enemys]", 0, T::Number, 1, "", 0},
      {"[count others]", 0, T::Number, 0, "", 0},
      {"[itembyname \"heiltrank\"]", 0, T::Number, 2, "", 0},
      {"[itembyname \"  SWORD \"]", 0, T::Number, 1, "", 0},
      {"[itembyname \"Axe\"]", 0, T::Number, 0, "", 0},
      {"[charbyname \"orc\"]", 0, T::Number, 2, "", 0},
      {"[playerbyname \"bert\"]", 2, T::Number, 2, "", 0},
      {"[playerbychar 2]", 0, T::Number, 2, "", 0},   // " Orc " matches member Bert's "orc"
      {"[playerbychar 1]", 0, T::Number, 1, "", 0},
      {"[playerbychar 3]", 0, T::Number, 0, "", 0},
      {"[enemybychar 2]", 0, T::Number, 1, "", 0},
      {"[enemybychar 1]", 0, T::Number, 0, "", 0},
      {"[npcbychar 1]", 0, T::Number, 2, "", 0},
      {"[npcbychar 2]", 0, T::Number, 1, "", 0},
      {"[npcbychar 0]", 0, T::Number, 0, "", 0},
  };
  for (const Case& c : cases) Check(g, c);
}

// Kind words are read in any case and with spaces around them; a word longer than any kind
// word names nothing and leaves the kind alone, however it begins.
TEST_F(Refs, KindWordsInAnyCaseAndLength) {
  CheckRef(g, "STR", " 5", Case{"", 2, T::Text, 0, "5", 1});
  CheckRef(g, "  sTr ", " 0-5", Case{"", 2, T::Text, 0, "-5", 1});
  CheckRef(g, "AllDead", "", Case{"", 2, T::Number, 0, "", 0});
  CheckRef(g, "PLAYERBYNAME", " \"bert\"", Case{"", 2, T::Number, 2, "", 0});
  // The word must match as a whole: its first 12 letters are a real kind word, but the extra ones
  // make it unknown. The kind stays undecided, whereas the real word would have set it to number.
  CheckRef(g, "playerbynamexxxx", " \"bert\"", Case{"", 2, T::Empty, 0, "", 2});
  CheckRef(g, "playerbynamexxxxx", " \"bert\"", Case{"", 2, T::Empty, 0, "", 2});
  CheckRef(g, std::string(40, 'x'), " 1", Case{"", 1, T::Empty, 0, "", 1});
  // Length counts only after the outer blanks are gone, so these 23 characters are still the word
  // "str".
  CheckRef(g, "str" + std::string(20, ' '), " 5", Case{"", 2, T::Text, 0, "5", 1});
  Check(g, Case{"[data character,1,maxhp]", 2, T::Number, 50, "", 0});
  Check(g, Case{"[data character,1, MaxHp ]", 2, T::Number, 50, "", 0});
  Check(g, Case{"[data character,1,a field name far too long to be one]", 2, T::Empty, 0, "", 2});
}

TEST_F(Refs, ArgumentCountsAndKinds) {
  // The digit is the kind going in, and "to" gives the kind left behind; without it the kind is
  // unchanged. All of these expect Empty.
  const Case e0{"", 0, T::Empty, 0, "", 0};
  const Case e1{"", 1, T::Empty, 0, "", 1};
  const Case e2{"", 2, T::Empty, 0, "", 2};
  const Case e2to0{"", 2, T::Empty, 0, "", 0};
  const Case e2to1{"", 2, T::Empty, 0, "", 1};
  // A number reference asked for a text, and the reverse, is Empty.
  CheckRef(g, "listitemval", "", e1);
  CheckRef(g, "text", "", e0);
  CheckRef(g, "itembyname", " \"Sword\"", e1);
  CheckRef(g, "str", " 5", e0);
  // Wrong counts: val, str, random, round and probe decide the kind first.
  CheckRef(g, "val", " \"1\",\"2\"", e2to0);
  CheckRef(g, "str", " 1,2", e2to1);
  CheckRef(g, "random", " 1", e2to0);
  CheckRef(g, "round", " 1,UP,3", e2to0);
  CheckRef(g, "probe", " 1", e2to0);
  // ... the name and count lookups leave it alone.
  for (const char* w : {"itembyname", "charbyname", "playerbyname", "playerbychar",
                        "enemybychar", "npcbychar", "count"}) {
    CheckRef(g, w, " 1,2", e2);
  }
  // An unknown kind word leaves the kind alone as well.
  CheckRef(g, "nosuchword", " 1", e2);
  // A comma inside parentheses still separates arguments; brackets and quotes protect it.
  CheckRef(g, "str", " (1,5)", e2to1);
  // The quoted comma doesn't separate arguments, so val gets the text 1,5 and stops reading at the
  // comma, which gives 1.
  CheckRef(g, "val", " (\"1,5\")", Case{"", 2, T::Number, 1, "", 0});
  CheckRef(g, "val", " \"1,5\"", Case{"", 2, T::Number, 1, "", 0});
  // The comma belongs to the inner reference, so str has one argument and the result is "1".
  CheckRef(g, "str", " [round 1,UP]", Case{"", 2, T::Text, 0, "1", 1});
}

TEST_F(Refs, Variables) {
  // Slots follow the alphabet: 1 is A, 2 is B and 10 is J.
  g.ScriptVars[1].Value = ScriptValue::Number(5);
  g.ScriptVars[1].Kind = KindNumber;
  g.ScriptVars[2].Value = ScriptValue::Text("hallo");
  g.ScriptVars[2].Kind = KindText;
  g.ScriptVars[10].Value = ScriptValue();
  g.ScriptVars[10].Kind = KindUndecided;
  const Case cases[] = {
      {"[a]", 0, T::Number, 5, "", 0},
      {"[A]", 2, T::Number, 5, "", 0},
      {"[a]", 1, T::Text, 0, "", 1},    // a number variable in a text expression adds nothing
      {"[b]", 2, T::Text, 0, "hallo", 1},
      {"[b]", 0, T::Number, 0, "", 0},  // a text variable in a number expression is 0
      {"[b]+1", 0, T::Number, 1, "", 0},
      {"[j]", 2, T::Empty, 0, "", 2},
      {"[a]*[a]", 0, T::Number, 25, "", 0},
  };
  for (const Case& c : cases) Check(g, c);
  // The same mismatches as in the table, but seen directly: the reference itself is Empty, and the
  // 0 and the "" above come from the expression around it. K lies past the last variable, J, and
  // is treated as an unknown word.
  CheckRef(g, "b", "", Case{"", 0, T::Empty, 0, "", 0});
  CheckRef(g, "a", "", Case{"", 1, T::Empty, 0, "", 1});
  CheckRef(g, "k", "", Case{"", 2, T::Empty, 0, "", 2});
}

TEST_F(Refs, DataMap) {
  // Column 0 exists in the grid and reads as 0, whereas going past the upper bounds of 3 and 2
  // gives Empty and leaves the kind alone. The NPC field returns the index of the NPC standing on
  // the cell, or 0 if there is none.
  const Case cases[] = {
      {"[data map,2,1,TILE]", 2, T::Number, 7, "", 0},
      {"[data map,2,1,doodad]", 0, T::Number, 9, "", 0},
      {"[data MAP,2,1,OBSTACLE]", 0, T::Number, 1, "", 0},
      {"[data map,1,1,OBSTACLE]", 0, T::Number, 0, "", 0},
      {"[data map,2,1,BOX]", 0, T::Number, 1, "", 0},
      {"[data map,1,1,BOX]", 0, T::Number, 0, "", 0},
      {"[data map,2,1,USESCRIPT]", 2, T::Text, 0, "use.skr", 1},
      {"[data map,2,1,ENTERSCRIPT]", 1, T::Text, 0, "enter.skr", 1},
      {"[data map,2,1,LEAVESCRIPT]", 1, T::Text, 0, "leave.skr", 1},
      {"[data map,2,1,PUSHSCRIPT]", 1, T::Text, 0, "push.skr", 1},
      {"[data map,2,1,NPC]", 0, T::Number, 1, "", 0},
      {"[data map,3,1,NPC]", 0, T::Number, 0, "", 0},   // NPC 2 stands at 2.5
      {"[data map,5/2,1,TILE]", 0, T::Number, 7, "", 0}, // 2.5 rounds to 2
      {"[data map,7/2,1,TILE]", 2, T::Empty, 0, "", 2},  // 3.5 rounds to 4: outside
      {"[data map,0,1,TILE]", 0, T::Number, 0, "", 0},
      {"[data map,4,1,TILE]", 2, T::Empty, 0, "", 2},
      {"[data map,1,3,TILE]", 2, T::Empty, 0, "", 2},
      {"[data map,1,1]", 2, T::Empty, 0, "", 2},
      {"[data map,1,1,TILE,5]", 2, T::Empty, 0, "", 2},
      {"[data map,1,1,COLOUR]", 2, T::Empty, 0, "", 2},
      {"[data map,2,1,USESCRIPT]", 0, T::Number, 0, "", 0},
  };
  for (const Case& c : cases) Check(g, c);
}

// Each grid is checked against its own bounds. Cell (2, 1) is still inside the map, so TILE works,
// but it lies outside the shrunken event grid, so the fields stored there are Empty.
TEST_F(Refs, EventFieldsWithoutEventGridAreEmpty) {
  g.EventCells.Reset(1, 1);
  Check(g, {"[data map,2,1,TILE]", 2, T::Number, 7, "", 0});
  Check(g, {"[data map,2,1,OBSTACLE]", 2, T::Empty, 0, "", 2});
  Check(g, {"[data map,2,1,USESCRIPT]", 2, T::Empty, 0, "", 2});
}

TEST_F(Refs, DataCharacterPartyEnemy) {
  // Expected values for entry 1 of each list. HP and EP are the columns that tell the three
  // sources apart.
  struct F { const char* field; double character, party, enemy; };
  const F fields[] = {
      {"HP", 30, 30, 9},       {"MAXHP", 50, 50, 50},   {"MP", 3, 3, 3},
      {"MAXMP", 9, 9, 9},      {"EP", 0, 11, 100},      {"DEX", 15, 15, 15},
      {"INI", 13, 13, 13},     {"WIS", 14, 14, 14},     {"STR", 11, 11, 11},
      {"CON", 12, 12, 12},     {"WEP", 3, 3, 3},        {"ARM", 4, 4, 4},
      {"STDWEP", 1, 1, 1},     {"STDARM", 2, 2, 2},     {"DOODOWN", 24, 24, 24},
      {"DOOUP", 22, 22, 22},   {"DOOLEFT", 21, 21, 21}, {"DOORIGHT", 23, 23, 23},
      {"DOODOWNANI", 28, 28, 28}, {"DOOUPANI", 26, 26, 26},
      {"DOOLEFTANI", 25, 25, 25}, {"DOORIGHTANI", 27, 27, 27},
  };
  // Each field is read along five routes. Target must agree with enemy 1 and user with party
  // member 1, as the fixture points them there. The mix of kinds 0 and 2 and of upper and lower
  // case adds no new expected values.
  for (const F& f : fields) {
    const std::string name = f.field;
    Check(g, {"[data character,1," + name + "]", 2, T::Number, f.character, "", 0});
    Check(g, {"[data party,1," + LowerCase(name) + "]", 0, T::Number, f.party, "", 0});
    Check(g, {"[data ENEMY,1," + name + "]", 0, T::Number, f.enemy, "", 0});
    Check(g, {"[data target," + name + "]", 0, T::Number, f.enemy, "", 0});
    Check(g, {"[data user," + name + "]", 0, T::Number, f.party, "", 0});
  }
  // CHAR finds the character by name: "Hero" gives 1, and "orc" gives 2 through " Orc ". Only
  // party members have a LEVEL, worked out from EP, so enemies and plain characters return Empty
  // for it. Target and user already name their entry, so an index between them and the field is
  // one argument too many.
  const Case cases[] = {
      {"[data character,2,NAME]", 2, T::Text, 0, " Orc ", 1},
      {"[data party,1,NAME]", 2, T::Text, 0, "Anna", 1},   // the member's own name
      {"[data enemy,1,NAME]", 2, T::Text, 0, "ORC", 1},    // the enemy's character name
      {"[data party,1,CHAR]", 0, T::Number, 1, "", 0},
      {"[data party,2,CHAR]", 0, T::Number, 2, "", 0},
      {"[data enemy,1,CHAR]", 0, T::Number, 2, "", 0},
      {"[data party,1,STATE]", 0, T::Number, 1, "", 0},
      {"[data enemy,1,STATE]", 0, T::Number, 70000, "", 0},
      {"[data party,1,NPC]", 0, T::Number, 2, "", 0},
      {"[data enemy,1,NPC]", 0, T::Number, 1, "", 0},
      {"[data party,1,LEVEL]", 0, T::Number, 2, "", 0},   // 11 EP
      {"[data party,2,LEVEL]", 0, T::Number, 1, "", 0},   // 0 EP
      {"[data enemy,1,LEVEL]", 2, T::Empty, 0, "", 2},
      {"[data character,1,LEVEL]", 2, T::Empty, 0, "", 2},
      {"[data character,1,CHAR]", 2, T::Empty, 0, "", 2},
      {"[data character,1,STATE]", 2, T::Empty, 0, "", 2},
      {"[data character,3,HP]", 2, T::Empty, 0, "", 2},
      {"[data character,0,HP]", 2, T::Empty, 0, "", 2},
      {"[data party,3,HP]", 2, T::Empty, 0, "", 2},
      {"[data enemy,2,HP]", 2, T::Empty, 0, "", 2},
      {"[data party,1]", 2, T::Empty, 0, "", 2},
      {"[data party,1,HP,2]", 2, T::Empty, 0, "", 2},
      {"[data party,1,GOLD]", 2, T::Empty, 0, "", 2},
      {"[data target,NAME]", 1, T::Text, 0, "ORC", 1},
      {"[data user,NAME]", 1, T::Text, 0, "Anna", 1},
      {"[data target,1,HP]", 2, T::Empty, 0, "", 2},
      {"[data party,1,NAME]", 0, T::Number, 0, "", 0},
      {"[data party,[count players]-1,HP]", 0, T::Number, 30, "", 0},
  };
  for (const Case& c : cases) Check(g, c);
  // These changes come after the table, which relies on the fixture's target and user. There is
  // only one enemy, so index 5 is out of range and gives Empty.
  g.TargetIndex = 5;
  Check(g, {"[data target,HP]", 2, T::Empty, 0, "", 2});
  // The user is now enemy 1, and LEVEL becomes Empty just as for "data enemy": the fields on offer
  // follow the list that is pointed to.
  g.UserIsParty = false;
  g.UserIndex = 1;
  Check(g, {"[data user,LEVEL]", 2, T::Empty, 0, "", 2});
}

TEST_F(Refs, DataItemNpcPlayer) {
  // Flags such as VISIBLE are returned as 1 or 0, and positions keep their fraction. There is only
  // one player, so "data player" takes the field at once, and an index before it gives Empty.
  // Blanks around the sub-kind and the field are ignored.
  const Case cases[] = {
      {"[data item,1,NUMBER]", 2, T::Number, 2, "", 0},
      {"[data item,1,DOODAD]", 0, T::Number, 5, "", 0},
      {"[data item,1,VALUE]", 0, T::Number, 8, "", 0},
      {"[data item,1,TYPE]", 0, T::Number, 1, "", 0},
      {"[data item,1,VISIBLE]", 0, T::Number, 1, "", 0},
      {"[data item,2,VISIBLE]", 0, T::Number, 0, "", 0},
      {"[data item,1,NAME]", 2, T::Text, 0, "Sword", 1},
      {"[data item,1,SCRIPT]", 1, T::Text, 0, "s.skr", 1},
      {"[data item,1,FIGHTSCRIPT]", 1, T::Text, 0, "f.skr", 1},
      {"[data item,3,NAME]", 2, T::Empty, 0, "", 2},
      {"[data item,1,HP]", 2, T::Empty, 0, "", 2},
      {"[data npc,1,DIRECTION]", 2, T::Number, 3, "", 0},
      {"[data npc,2,POS_X]", 0, T::Number, 2.5, "", 0},
      {"[data npc,1,POS_Y]", 0, T::Number, 1, "", 0},
      {"[data npc,1,SPEED]", 0, T::Number, 4, "", 0},
      {"[data npc,1,CHAR]", 0, T::Number, 2, "", 0},
      {"[data npc,1,SCRIPT]", 2, T::Text, 0, "npc.skr", 1},
      {"[data npc,3,SPEED]", 2, T::Empty, 0, "", 2},
      {"[data npc,1,NAME]", 2, T::Empty, 0, "", 2},
      {"[data player,DIRECTION]", 2, T::Number, 4, "", 0},
      {"[data player,POS_X]", 0, T::Number, 1.5, "", 0},
      {"[data player,pos_y]", 0, T::Number, 2, "", 0},
      {"[data player,POS_Z]", 2, T::Empty, 0, "", 2},
      {"[data player,1,POS_X]", 2, T::Empty, 0, "", 2},
      {"[data]", 2, T::Empty, 0, "", 2},
      {"[data monster,1,HP]", 2, T::Empty, 0, "", 2},
      {"[data  Party ,1, hp ]", 0, T::Number, 30, "", 0},
  };
  for (const Case& c : cases) Check(g, c);
}

TEST_F(Refs, AllDeadAndProbe) {
  Check(g, {"[alldead]", 0, T::Number, 0, "", 0});
  // The list counts from 1, so this is Anna. Bert's 5 HP don't matter because his State is 0, so
  // no member is left who counts as alive. An empty party gives 1 as well.
  g.Party[1].Char.HP = 0;  // Bert has State 0 already
  Check(g, {"[alldead]", 0, T::Number, 1, "", 0});
  g.Party.Clear();
  Check(g, {"[alldead]", 0, T::Number, 1, "", 0});

  double r = 0.5;
  // The lambda refers to r itself, so each later assignment changes the next draw without a new
  // generator being set.
  g.Random = [&r] { return r; };
  // Equal values give a chance of 0.5, and a draw exactly equal to the chance still succeeds; 0.6
  // no longer does.
  Check(g, {"[probe 10,10]", 2, T::Number, 1, "", 0});
  r = 0.6;
  Check(g, {"[probe 10,10]", 2, T::Number, 0, "", 0});
  // With the draw still at 0.6, a first value counted in full would push the chance above the draw
  // and give 1, so the 0 shows the limit at work.
  Check(g, {"[probe 300,100]", 0, T::Number, 0, "", 0});   // 300 counts as 100: p = 0.5
  r = 0.0;
  // Because equality succeeds, even a chance of 0 gives 1 when the draw is exactly 0.
  Check(g, {"[probe 0,10]", 0, T::Number, 1, "", 0});
}

TEST_F(Refs, RandomStaysInRange) {
  std::set<int> seen;
  // A fixed seed makes the 600 draws the same in each run, so the check that all six numbers turn
  // up can't fail by chance.
  g.SeedRandom(7);
  for (int i = 0; i < 600; ++i) {
    int kind = KindNumber;
    ScriptValue v = EvalExpression(g, "[random 1,6]", kind);
    ASSERT_EQ(v.type, T::Number);
    // The cast drops any fraction, so the comparison holds only for whole numbers.
    ASSERT_EQ(v.num, static_cast<float>(static_cast<int>(v.num)));
    ASSERT_GE(v.num, 1);
    ASSERT_LE(v.num, 6);
    seen.insert(static_cast<int>(v.num));
  }
  EXPECT_EQ(seen.size(), 6u);

  // Edges of the random number, a range written backwards and the full 16-bit span.
  struct R { std::string args; double r; double result; };
  // The draw is spread over all the whole numbers of the range, both ends included: -5 to 5 has 11
  // of them, and 0.5 * 11 = 5.5 leads 5 steps up from -5, to 0. Reversed bounds are swapped.
  // 100000 is limited to 32767, which then becomes the upper bound. A third argument doesn't make
  // the result Empty, although a single one does.
  const R cases[] = {
      {"1,6", 0.0, 1},       {"1,6", 0.9999999, 6},    {"6,1", 0.0, 1},
      {"6,1", 0.9999999, 6}, {"3,3", 0.7, 3},          {"0-5,5", 0.5, 0},
      {"0-32768,32767", 0.9999999, 32767}, {"0-32768,32767", 0.0, -32768},
      {"1,6,9", 0.0, 1},     {"100000,1", 0.9999999, 32767},
  };
  for (const R& c : cases) {
    g.Random = [&c] { return c.r; };
    Check(g, {"[random " + c.args + "]", 2, T::Number, c.result, "", 0});
  }
}

}  // namespace
