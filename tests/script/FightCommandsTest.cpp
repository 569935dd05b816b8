// Fight commands and rules in executing mode: the temporary game state around a fight, the
// fighters' layout, choosing users and targets, damage, experience and level-ups.
#include "script/CommandTestSupport.h"
#include "script/FightRules.h"

using namespace cmdtest;

namespace {

// Plays fight and reward commands against a prepared game state and checks the returned code, the
// state left in g and the recorded screen calls. NextLine goes on, 0 suspends the script, and
// other numbers are errors. A fight runs from FIGHTINIT through ADDENEMY and FIGHTSTART to
// FIGHTEND, and many tests set FightMode by hand to enter in the middle. FighterSlot ties a party
// member or enemy to its figure in Npcs, with 0 meaning off the field; target choice and popups
// depend on it. Random draws are scripted through randoms or randomDefault so that amounts can be
// worked out exactly.
class Fight : public CommandTest {
 protected:
  // A view of 320 by 240 pixels with 32-pixel tiles: rows CInt(7.5) = 8, three places a side.
  void View() {
    g.TileWidth = 32;
    g.TileHeight = 32;
    g.ViewWidth = 320;
    g.ViewHeight = 240;
    g.ViewColumns = 10;
  }
};

// ---------------------------------------------------------------------------------------------
// FIGHTINIT, ADDENEMY, FIGHTEND

TEST_F(Fight, InitSavesTheWorldLoadsTheFightMapAndEndRestoresIt) {
  dir.Write("gras.tle", TilesetBytes(32, 32, 2));
  dir.Write("baum.doo", DoodadSetBytes(1));
  dir.Write("dorf.map", MapBytes("gras.tle", "baum.doo", 5, 5));
  dir.Write("arena.map", MapBytes("gras.tle", "baum.doo", 9, 7));
  AddCharacters({MakeCharacter("Ulf", 20, 20), MakeCharacter("Ork", 9, 9)});
  ASSERT_EQ(Exec("LOADMAP \"dorf.map\"\\ALLES"), NextLine);
  Exec("ADDCHARACTER 1");
  Exec("ADDNPC 2");
  // These two positions differ from what loading a map alone would have to supply, so finding them
  // again after FIGHTEND shows that they came from the saved state.
  g.Npcs[1].X = 3;
  g.PlayerX = 2;

  EXPECT_EQ(Exec("FIGHTINIT \"arena.map\""), NextLine);
  EXPECT_TRUE(dir.Exists("temp.tmp"));
  EXPECT_EQ(g.MapName, "arena.map");
  EXPECT_EQ(g.MapWidth, 9);
  EXPECT_EQ(g.NpcCount(), 0);
  EXPECT_TRUE(g.FightMode);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"StartSequence(1)", "SetTileMetrics(32, 32, 32, 32)",
                                               "SwitchScreen(0, True)", "RedrawScreen()"}));

  // The standard weapon and armour are set before ADDENEMY because the enemy takes them over as
  // its equipped Wep and Arm at the moment it joins.
  g.Characters[2].StdWep = 4;
  g.Characters[2].StdArm = 5;
  EXPECT_EQ(Exec("ADDENEMY 2"), NextLine);
  ASSERT_EQ(g.EnemyCount(), 1);
  EXPECT_EQ(g.Enemies[1].State, 1);
  EXPECT_EQ(g.Enemies[1].Char.Wep, 4);
  EXPECT_EQ(g.Enemies[1].Char.Arm, 5);
  // There are two characters, so number 3 does not exist and gives 12; a missing argument gives 15
  // instead.
  EXPECT_EQ(Exec("ADDENEMY 3"), 12);
  EXPECT_EQ(Exec("ADDENEMY"), 15);

  g.Party[1].Char.HP = 3;  // hurt in the fight
  // Set by hand, since no fighters were arranged here; FIGHTEND has to bring it back to 0, or the
  // member would point at a figure of the restored map.
  g.Party[1].FighterSlot = 1;
  EXPECT_EQ(Exec("FIGHTEND"), NextLine);
  EXPECT_FALSE(g.FightMode);
  EXPECT_EQ(g.EnemyCount(), 0);
  EXPECT_EQ(g.MapName, "dorf.map");
  EXPECT_EQ(g.MapWidth, 5);
  ASSERT_EQ(g.NpcCount(), 1);
  EXPECT_EQ(g.Npcs[1].X, 3);
  EXPECT_EQ(g.PlayerX, 2);
  ASSERT_EQ(g.PartyCount(), 1);
  // Party values survive the restore: the saved state holds 20 life points, yet the 3 left from
  // the fight must remain while map, figures and player position go back.
  EXPECT_EQ(g.Party[1].Char.HP, 3);
  EXPECT_EQ(g.Party[1].FighterSlot, 0);
}

TEST_F(Fight, InitErrors) {
  EXPECT_EQ(Exec("FIGHTINIT"), 15);
  EXPECT_EQ(Exec("FIGHTINIT \"fehlt.map\""), 3);
  EXPECT_TRUE(dir.Exists("temp.tmp"));  // the save before the failing load stays
  EXPECT_FALSE(g.FightMode);
  dir.Write("kaputt.map", std::string("\x05", 1));
  EXPECT_EQ(Exec("FIGHTINIT \"kaputt.map\""), 4);
  g.GameRoot = dir.path() / "fehlt" / "auch";  // nowhere to write
  // The same map gave 4 a moment ago; now the failure to save is reported as 17, because saving
  // comes before loading.
  EXPECT_EQ(Exec("FIGHTINIT \"kaputt.map\""), 17);
}

TEST_F(Fight, AddEnemyOutsideAFight) {
  AddCharacters({MakeCharacter("Ork", 9, 9)});
  EXPECT_EQ(Exec("ADDENEMY 1"), 18);
  EXPECT_EQ(Exec("ADDENEMY"), 18);  // tested before the count
  // Describing does not ask whether a fight is on, so the line that fails with 18 when executed
  // yields its sentence here and adds no enemy.
  EXPECT_EQ(Describe("ADDENEMY 1"), NextLine);
  EXPECT_EQ(said, std::vector<std::string>{"Charakter 1 tritt im Kampf gegen den Spieler ein."});
  EXPECT_EQ(g.EnemyCount(), 0);
}

TEST_F(Fight, EndWithoutTheTemporaryFileFails) {
  g.FightMode = true;
  // The second argument is the fighter slot, given a value other than 0 so that the clearing below
  // can be seen.
  AddMember(MakeCharacter("Ulf", 5, 5), 2);
  // Fight mode and slots are cleared even though the command reports 19, so a failed restore does
  // not leave the game half inside a fight.
  EXPECT_EQ(Exec("FIGHTEND"), 19);
  EXPECT_FALSE(g.FightMode);
  EXPECT_EQ(g.Party[1].FighterSlot, 0);  // the figures are gone either way
}

// ---------------------------------------------------------------------------------------------
// ArrangeFighters and FIGHTSTART

TEST_F(Fight, ArrangeFightersLaysOutBothColumns) {
  View();
  AddCharacters({MakeCharacter("Ulf", 1, 1), MakeCharacter("Bea", 1, 1), MakeCharacter("Ork", 1, 1)});
  // Members find their picture by comparing names with the characters, ignoring case and outer
  // blanks: " ULF " matches "Ulf", which is why CharNo becomes 1 below.
  AddMember(MakeCharacter(" ULF ", 10, 10));
  AddMember(MakeCharacter("Tot", 0, 10));   // dead: stays outside
  AddMember(MakeCharacter("Niemand", 5, 5));  // no character pictures it
  AddMember(MakeCharacter("bea", 5, 5));
  AddFoe(MakeCharacter("Ork", 4, 4));
  ASSERT_TRUE(ArrangeFighters(g));

  // Three places a side make six figures, whether or not a fighter fills them; unfilled places get
  // a figure too, so a slot number can serve directly as an index into Npcs.
  ASSERT_EQ(g.NpcCount(), 6);
  // Party column: slots 1..3 at the right, enemies 4..6 at the left; k = 1 lowest (Y 8).
  const float ys[] = {8, 6, 4, 8, 6, 4};
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(g.Npcs[i].Y, ys[i - 1]) << i;
    EXPECT_EQ(g.Npcs[i].Direction, i <= 3 ? 3 : 4) << i;
  }
  EXPECT_EQ(g.Party[1].FighterSlot, 1);
  EXPECT_EQ(g.Party[2].FighterSlot, 0);
  EXPECT_EQ(g.Party[3].FighterSlot, 0);
  // The dead and the unmatched member use up no place, so the fourth member moves up to slot 2.
  EXPECT_EQ(g.Party[4].FighterSlot, 2);
  EXPECT_EQ(g.Enemies[1].FighterSlot, 4);
  // Entering figures wait outside the view and jump in.
  const Npc& u = g.Npcs[1];
  EXPECT_EQ(u.X, 11);
  EXPECT_EQ(u.CharNo, 1);
  EXPECT_TRUE(u.Move.Active);
  EXPECT_EQ(u.Move.Action, 6);
  EXPECT_FLOAT_EQ(u.Move.Speed, 4.0f);
  EXPECT_EQ(u.Move.Direction, 3);
  // Direction 3 leads towards smaller X here, and the order covers the way from the waiting
  // column, ViewColumns + 1 = 11, to the place on the field.
  EXPECT_EQ(u.Move.Distance, 2);  // from 11 to Int(320 / 32) - 1 = 9
  EXPECT_EQ(u.Move.Remaining, 4);
  EXPECT_EQ(g.Npcs[2].CharNo, 2);
  EXPECT_FALSE(g.Npcs[3].Move.Active);
  EXPECT_EQ(g.Npcs[3].X, 11);
  const Npc& o = g.Npcs[4];
  EXPECT_EQ(o.X, 0);
  EXPECT_EQ(o.CharNo, 3);
  // Mirror image of the party side: the enemy waits at X 0 and direction 4 takes it two tiles to
  // the right, to X 2.
  EXPECT_EQ(o.Move.Direction, 4);
  EXPECT_EQ(o.Move.Distance, 2);
  EXPECT_EQ(o.Move.Remaining, 4);
  EXPECT_EQ(g.Npcs[5].X, 0);
  EXPECT_FALSE(g.Npcs[5].Move.Active);

  // The next round: those on the field stand at their places, the dead leave.
  g.Npcs[1].Extra1 = 7;
  g.Party[4].Char.HP = 0;
  ASSERT_TRUE(ArrangeFighters(g));
  EXPECT_EQ(g.Npcs[1].X, 9);
  EXPECT_TRUE(g.Npcs[1].Move.Active);  // an order under way is kept
  EXPECT_EQ(g.Npcs[1].Extra1, 0);
  EXPECT_EQ(g.Npcs[4].X, 2);
  EXPECT_EQ(g.Party[4].FighterSlot, 0);
  // Bea's figure goes back to the waiting column and its jump is cancelled, as nobody owns slot 2
  // any more.
  EXPECT_EQ(g.Npcs[2].X, 11);
  EXPECT_FALSE(g.Npcs[2].Move.Active);
  EXPECT_EQ(g.Npcs[2].Move.Distance, 0);
}

TEST_F(Fight, ArrangeFightersClearsSlotsOnTheWrongSide) {
  View();
  AddCharacters({MakeCharacter("Ulf", 1, 1), MakeCharacter("Ork", 1, 1)});
  // With three places a side, slots 1 to 3 belong to the party and 4 to 6 to the enemies. A slot
  // outside its own column counts as not on the field, so both fighters enter afresh; otherwise
  // two fighters could share one figure.
  AddMember(MakeCharacter("Ulf", 10, 10), 5);  // points into the enemy column
  AddFoe(MakeCharacter("Ork", 4, 4), 2);       // points into the party column
  ASSERT_TRUE(ArrangeFighters(g));
  EXPECT_EQ(g.Party[1].FighterSlot, 1);  // re-entered on its own side
  EXPECT_EQ(g.Enemies[1].FighterSlot, 4);
}

TEST_F(Fight, ArrangeFightersWhenTheColumnIsFull) {
  g.TileWidth = g.TileHeight = 32;
  g.ViewWidth = 320;
  g.ViewHeight = 128;  // four rows: one place a side
  g.ViewColumns = 10;
  AddCharacters({MakeCharacter("Ulf", 1, 1)});
  AddMember(MakeCharacter("Ulf", 10, 10));
  AddMember(MakeCharacter("Ulf", 10, 10));
  // A full column is no failure: the first member takes the single place and the second keeps slot
  // 0, ready to enter once a place is free.
  ASSERT_TRUE(ArrangeFighters(g));
  EXPECT_EQ(g.NpcCount(), 2);
  EXPECT_EQ(g.Party[1].FighterSlot, 1);
  EXPECT_EQ(g.Party[2].FighterSlot, 0);
  EXPECT_EQ(g.Npcs[1].Y, 4);
}

TEST_F(Fight, ArrangeFightersRefusesAViewWithoutRoom) {
  struct Case { int tw, th, vh; };
  // Zero tile sizes would divide by zero. For the heights, 96 / 32 = 3 and 111 / 32 = 3.47 both
  // give three rows, which leave no place for a fighter.
  const Case cases[] = {{0, 32, 240}, {32, 0, 240}, {32, 32, 96}, {32, 32, 111}, {32, 32, 0}, {-32, 32, 240}};
  for (const Case& c : cases) {
    g.TileWidth = static_cast<Integer>(c.tw);
    g.TileHeight = static_cast<Integer>(c.th);
    g.ViewWidth = 320;
    g.ViewHeight = static_cast<Integer>(c.vh);
    g.Npcs.Clear();
    // One figure is put in beforehand so that the count after a refusal shows the list was left as
    // it was.
    g.Npcs.Add(Npc{});
    EXPECT_FALSE(ArrangeFighters(g)) << c.tw << " " << c.th << " " << c.vh;
    EXPECT_EQ(g.NpcCount(), 1);
  }
  g.TileWidth = g.TileHeight = 32;
  g.ViewHeight = 112;  // 3.5 rows round to 4
  EXPECT_TRUE(ArrangeFighters(g));
  EXPECT_EQ(g.NpcCount(), 2);
}

TEST_F(Fight, FightStartArrangesAndSuspends) {
  View();
  g.FightMode = true;
  AddCharacters({MakeCharacter("Ulf", 1, 1)});
  AddMember(MakeCharacter("Ulf", 10, 10));
  // Both sides start with Acted set, because FIGHTSTART must clear it for a new round; a leftover
  // 1 would otherwise carry over from the round before.
  g.Party[1].Acted = 1;
  AddFoe(MakeCharacter("Ulf", 3, 3));
  g.Enemies[1].Acted = 1;
  EXPECT_EQ(Exec("FIGHTSTART 2+1"), 0);
  EXPECT_TRUE(g.FightRunning);
  EXPECT_EQ(g.FightRounds, 3);
  EXPECT_EQ(g.Party[1].Acted, 0);
  EXPECT_EQ(g.Enemies[1].Acted, 0);
  EXPECT_EQ(g.NpcCount(), 6);
  EXPECT_EQ(Calls(), std::vector<std::string>{"StartSequence(0)"});
  // Without an argument the round count becomes 0, replacing the 3 from the previous call, and the
  // command still suspends.
  EXPECT_EQ(Exec("FIGHTSTART"), 0);
  EXPECT_EQ(g.FightRounds, 0);
}

TEST_F(Fight, FightStartWithoutRoomFails) {
  g.FightMode = true;  // no tileset, no view
  // Tile sizes and view are unset, so ArrangeFighters refuses. FightRunning and the screen must
  // stay untouched, since a fight without figures could not be carried on.
  EXPECT_EQ(Exec("FIGHTSTART 3"), 27);
  EXPECT_FALSE(g.FightRunning);
  EXPECT_TRUE(screen.Calls.empty());
}

// ---------------------------------------------------------------------------------------------
// SELECTUSER and SELECTTARGET

TEST_F(Fight, SelectUserOutsideAndInsideAFight) {
  EXPECT_EQ(Exec("SELECTUSER"), 0);
  EXPECT_TRUE(g.ChoosingUser);
  EXPECT_EQ(g.EngineMode, 7);
  EXPECT_EQ(Calls(), std::vector<std::string>{"SwitchScreen(19, True)"});
  screen.Calls.clear();
  // Put back to 0 because the first call left 7 there; otherwise the check after the second call
  // could not tell whether the command had changed it.
  g.EngineMode = 0;
  // In a fight the command does nothing and lets the script go on, without opening the choice
  // screen.
  g.FightMode = true;
  EXPECT_EQ(Exec("SELECTUSER"), NextLine);
  EXPECT_EQ(g.EngineMode, 0);
  EXPECT_TRUE(screen.Calls.empty());
}

TEST_F(Fight, SelectTargetOutsideAFight) {
  g.ChoosingUser = true;
  // Outside a fight there are no foes to choose from, so FOE gives 18 while FRIEND works. The
  // failed line makes no screen call, hence the single SwitchScreen below.
  EXPECT_EQ(Exec("SELECTTARGET foe"), 18);
  EXPECT_EQ(Exec("SELECTTARGET FRIEND"), 0);
  EXPECT_FALSE(g.ChoosingUser);
  EXPECT_EQ(g.EngineMode, 7);
  EXPECT_EQ(Calls(), std::vector<std::string>{"SwitchScreen(19, True)"});
  EXPECT_EQ(Exec("SELECTTARGET BOTH"), 13);
  EXPECT_EQ(Describe("SELECTTARGET BOTH"), 13);
  EXPECT_EQ(Exec("SELECTTARGET"), 15);
}

TEST_F(Fight, SelectTargetForAPartyMember) {
  g.FightMode = true;
  // Four empty figures are enough here: a slot counts as on the field when it lies between 1 and
  // the number of figures.
  g.Npcs.Resize(4);
  AddMember(MakeCharacter("Ulf", 5, 5), 1);
  AddFoe(MakeCharacter("Ork", 5, 5), 0);  // not on the field
  g.UserIsParty = true;
  g.UserIndex = 1;
  // The enemy exists but stands in slot 0, so there is nobody to aim at and 21 comes back before a
  // screen opens. Giving it slot 3 is all that is needed for the next call to succeed.
  EXPECT_EQ(Exec("SELECTTARGET FOE"), 21);
  g.Enemies[1].FighterSlot = 3;
  EXPECT_EQ(Exec("SELECTTARGET FOE"), 0);
  EXPECT_EQ(g.EngineMode, 13);
  EXPECT_EQ(Exec("SELECTTARGET FRIEND"), 0);
  EXPECT_EQ(g.EngineMode, 7);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"SwitchScreen(18, True)", "SwitchScreen(19, True)"}));
  // The party has one member, so neither 2 nor -1 names a user. Both give 20, and the index must
  // be checked in both directions before it is used on the list.
  g.UserIndex = 2;
  EXPECT_EQ(Exec("SELECTTARGET FOE"), 20);
  EXPECT_EQ(Exec("SELECTTARGET BOTH"), 20);  // the user is tested before the word
  g.UserIndex = -1;
  EXPECT_EQ(Exec("SELECTTARGET FOE"), 20);
}

TEST_F(Fight, AnEnemyChoosesItsTargetAtRandomAmongThoseOnTheField) {
  g.FightMode = true;
  g.Npcs.Resize(6);
  AddMember(MakeCharacter("A", 5, 5), 1);
  AddMember(MakeCharacter("B", 5, 5), 0);  // not on the field
  AddMember(MakeCharacter("C", 0, 5), 2);  // dead, but on the field
  AddMember(MakeCharacter("D", 5, 5), 9);  // beyond the figures
  AddFoe(MakeCharacter("X", 5, 5), 4);
  AddFoe(MakeCharacter("Y", 5, 5), 5);
  g.UserIsParty = false;
  // From here on the words are read from the enemy's side: FOE means the party and FRIEND the
  // enemies.
  g.UserIndex = 1;
  // Members 1 and 3 are eligible, so 0.0 picks the first and 0.75 gives Int(0.75 * 2) = 1, the
  // second, stored as its party number 3. Among the two enemies 0.6 gives Int(1.2) = 1, again the
  // second.
  randoms = {0.0, 0.75, 0.6};
  EXPECT_EQ(Exec("SELECTTARGET FOE"), NextLine);
  EXPECT_EQ(g.TargetIndex, 1);
  EXPECT_TRUE(g.TargetIsParty);
  EXPECT_EQ(Exec("SELECTTARGET FOE"), NextLine);
  EXPECT_EQ(g.TargetIndex, 3);
  EXPECT_EQ(Exec("SELECTTARGET FRIEND"), NextLine);
  EXPECT_EQ(g.TargetIndex, 2);
  EXPECT_FALSE(g.TargetIsParty);
  EXPECT_TRUE(screen.Calls.empty());
  // With the whole party off the field the result is 21, not a target left over from earlier.
  for (int i = 1; i <= 4; ++i) g.Party[i].FighterSlot = 0;
  EXPECT_EQ(Exec("SELECTTARGET FOE"), 21);
  g.UserIndex = 3;
  EXPECT_EQ(Exec("SELECTTARGET FOE"), 20);
}

// ---------------------------------------------------------------------------------------------
// DAMAGE

TEST_F(Fight, DamageDrawsAnAmountPerFighterAndLimitsLifePoints) {
  AddMember(MakeCharacter("Ulf", 20, 30));
  AddMember(MakeCharacter("Bea", 5, 30));
  AddMember(MakeCharacter("Tot", 0, 30));
  AddFoe(MakeCharacter("Ork", 9, 9));
  randomDefault = 0.5;
  EXPECT_EQ(Exec("DAMAGE PARTY\\1\\5\\10"), NextLine);  // Int(6 * 0.5 + 5) = 8
  EXPECT_EQ(g.Party[1].Char.HP, 12);
  g.UserIsParty = true;
  // Minimum and maximum are equal, so the amount is 1 whatever is drawn. The dead member is hit as
  // well but stays at 0, the lower limit.
  EXPECT_EQ(Exec("DAMAGE ALLFRIEND\\1\\1"), NextLine);  // the dead are not passed over
  EXPECT_EQ(g.Party[1].Char.HP, 11);
  EXPECT_EQ(g.Party[2].Char.HP, 4);
  EXPECT_EQ(g.Party[3].Char.HP, 0);
  EXPECT_EQ(g.Enemies[1].Char.HP, 9);
  EXPECT_EQ(Exec("DAMAGE ALLFOE\\2\\2"), NextLine);
  EXPECT_EQ(g.Enemies[1].Char.HP, 7);
  EXPECT_EQ(Exec("DAMAGE party\\2\\100\\100"), NextLine);
  EXPECT_EQ(g.Party[2].Char.HP, 0);
  // A negative amount raises life points: 11 + 50 = 61 is cut to the MaxHP of 30.
  EXPECT_EQ(Exec("DAMAGE PARTY\\1\\0-50\\0-50"), NextLine);  // heals, never above MaxHP
  EXPECT_EQ(g.Party[1].Char.HP, 30);
  g.TargetIsParty = false;
  // TARGET and USER read an index together with a side flag. The same index 1 would mean Ulf if
  // TargetIsParty were true.
  g.TargetIndex = 1;
  EXPECT_EQ(Exec("DAMAGE TARGET\\3\\3"), NextLine);
  EXPECT_EQ(g.Enemies[1].Char.HP, 4);
  g.UserIndex = 2;
  g.Party[2].Char.HP = 10;
  EXPECT_EQ(Exec("DAMAGE USER\\1\\1"), NextLine);
  EXPECT_EQ(g.Party[2].Char.HP, 9);
  // None of these lines ends in POPUP, so no entry may have been added along the way.
  EXPECT_EQ(g.PointsPopupCount(), 0);
}

TEST_F(Fight, DamageAmountsCoverTheWholeRange) {
  AddMember(MakeCharacter("Ulf", 1000, 1000));
  // The range 1 to 6 has six values and the amount is Int(6 * r + 1): 0.2 gives 2, 0.5 gives 4 and
  // 0.999999 still gives 6, not 7. Leaving out the + 1 for the width would make 6 unreachable.
  for (double r : {0.0, 0.2, 0.5, 0.999999}) {
    randoms = {r};
    g.Party[1].Char.HP = 1000;
    Exec("DAMAGE PARTY\\1\\1\\6");
    int amount = 1000 - g.Party[1].Char.HP;
    EXPECT_GE(amount, 1) << r;
    EXPECT_LE(amount, 6) << r;
  }
  randoms = {0.999999};
  g.Party[1].Char.HP = 1000;
  Exec("DAMAGE PARTY\\1\\1\\6");
  EXPECT_EQ(g.Party[1].Char.HP, 994);
}

TEST_F(Fight, DamagePopupsOutsideAFightFloatOverThePlayer) {
  // The list counts from 1, so DooDown 2 and 3 lead straight to these two entries and their
  // heights.
  g.CharDoodadFrames.Resize(3);
  g.CharDoodadFrames[2].Height = 24;
  g.CharDoodadFrames[3].Height = 40;
  g.PopupRise = 10;
  g.PlayerX = 3;
  g.PlayerY = 4;
  Character a = MakeCharacter("Ulf", 7, 30);
  a.DooDown = 2;
  Character b = MakeCharacter("Bea", 20, 30);
  b.DooDown = 3;
  AddMember(a);
  AddMember(b);
  AddFoe(MakeCharacter("Ork", 9, 9));
  randomDefault = 0;
  EXPECT_EQ(Exec("DAMAGE PARTY\\1\\100\\100\\ popup"), NextLine);
  ASSERT_EQ(g.PointsPopupCount(), 1);
  const PointsPopup& p = g.PointsPopups[1];
  // 100 points are dealt but 7 are lost; the popup shows the change in life points after limiting,
  // not the drawn amount.
  EXPECT_EQ(p.Amount, -7);  // minus the old life points
  EXPECT_EQ(p.X, 3);
  EXPECT_EQ(p.Y, 4);
  // The height comes from the picture of the first member alive after the damage, not from the one
  // hit. To it comes a fifth of PopupRise, 10 / 5 = 2.
  EXPECT_EQ(p.Lift, 40 + 2);  // the first living member is now Bea
  EXPECT_EQ(p.StartTime, 5000);
  EXPECT_EQ(p.EndTime, 9000);
  EXPECT_EQ(Exec("DAMAGE ENEMY\\1\\1\\1\\POPUP"), NextLine);  // enemies get none outside a fight
  EXPECT_EQ(g.PointsPopupCount(), 1);
  g.Party[2].Char.HP = 0;
  EXPECT_EQ(Exec("DAMAGE PARTY\\2\\1\\1\\POPUP"), NextLine);  // nobody alive to float over
  EXPECT_EQ(g.PointsPopupCount(), 1);
  // Life points are changed before a living member is looked for, so the healed one can carry its
  // own popup: 0 + 3 gives an amount of +3 over a picture 24 high.
  EXPECT_EQ(Exec("DAMAGE PARTY\\1\\0-3\\0-3\\POPUP"), NextLine);  // healed: alive again
  EXPECT_EQ(g.Party[1].Char.HP, 3);
  ASSERT_EQ(g.PointsPopupCount(), 2);
  EXPECT_EQ(g.PointsPopups[2].Amount, 3);
  EXPECT_EQ(g.PointsPopups[2].Lift, 24 + 2);
}

TEST_F(Fight, DamagePopupsInAFightFloatOverTheFigure) {
  g.FightMode = true;
  g.CharDoodadFrames.Resize(1);
  g.CharDoodadFrames[1].Height = 24;
  g.PopupRise = 12;
  g.Npcs.Resize(4);
  // In a fight the position is taken from the figure in the fighter's slot, so the two figures get
  // different Y values to tell their popups apart.
  g.Npcs[4].X = 2;
  g.Npcs[4].Y = 6;
  Character o = MakeCharacter("Ork", 20, 20);
  o.DooDown = 1;
  AddFoe(o, 4);
  Character p = MakeCharacter("Pix", 20, 20);
  p.DooDown = 9;  // no such picture: lift from height 0
  AddFoe(p, 3);
  AddFoe(MakeCharacter("Weg", 20, 20), 0);  // not on the field
  g.UserIsParty = true;
  g.Npcs[3].X = 2;
  g.Npcs[3].Y = 4;
  randomDefault = 0;
  EXPECT_EQ(Exec("DAMAGE ALLFOE\\5\\5\\POPUP"), NextLine);
  ASSERT_EQ(g.PointsPopupCount(), 2);
  EXPECT_EQ(g.PointsPopups[1].Amount, -5);
  EXPECT_EQ(g.PointsPopups[1].X, 2);
  EXPECT_EQ(g.PointsPopups[1].Y, 6);
  EXPECT_EQ(g.PointsPopups[1].Lift, 26);  // CInt(24 + 12 / 5)
  EXPECT_EQ(g.PointsPopups[2].Y, 4);
  EXPECT_EQ(g.PointsPopups[2].Lift, 2);
  // The enemy off the field loses its 5 points like the others; having no figure costs it just the
  // popup.
  EXPECT_EQ(g.Enemies[3].Char.HP, 15);
}

TEST_F(Fight, DamageErrors) {
  AddMember(MakeCharacter("Ulf", 20, 30));
  AddFoe(MakeCharacter("Ork", 9, 9));
  struct Case { const char* line; int code; };
  // 15 stands for a wrong number of arguments, 13 for an unknown word, 12 for a party member that
  // does not exist and 23 for such an enemy. PARTY and ENEMY need a number in front of the two
  // amounts, so three parts are too few for them though enough for ALLFOE.
  const Case cases[] = {
      {"DAMAGE TARGET\\1", 15},
      {"DAMAGE PARTY\\1\\2", 15},
      {"DAMAGE ENEMY\\1\\2", 15},
      {"DAMAGE FRIEND\\1\\2", 13},
      {"DAMAGE PARTY\\1\\2\\3\\BOOM", 13},
      {"DAMAGE PARTY\\2\\1\\1", 12},
      {"DAMAGE PARTY\\0\\1\\1", 12},
      {"DAMAGE ENEMY\\2\\1\\1", 23},
  };
  for (const Case& c : cases) EXPECT_EQ(Exec(c.line), c.code) << c.line;
  // TargetIndex is still 0, which no list holds. The side flag alone decides between 12 and 23.
  g.TargetIsParty = true;  // no target chosen: member 0
  EXPECT_EQ(Exec("DAMAGE TARGET\\1\\1"), 12);
  g.TargetIsParty = false;
  EXPECT_EQ(Exec("DAMAGE TARGET\\1\\1"), 23);
  g.UserIsParty = false;
  g.UserIndex = 5;
  EXPECT_EQ(Exec("DAMAGE USER\\1\\1"), 23);
  // Both fighters keep their life points through all the failing lines, so the checks come before
  // the first change.
  EXPECT_EQ(g.Party[1].Char.HP, 20);
  EXPECT_EQ(g.Enemies[1].Char.HP, 9);
  EXPECT_EQ(Describe("DAMAGE PARTY\\1\\2"), 15);
  EXPECT_EQ(Describe("DAMAGE FRIEND\\1\\2"), 13);
}

TEST_F(Fight, DamageValuesBeyondTheIntegerRangeAreClamped) {
  AddMember(MakeCharacter("Ulf", 30000, 32767));
  randomDefault = 0;
  EXPECT_EQ(Exec("DAMAGE PARTY\\1\\0-40000\\0-40000"), NextLine);  // min clamps to -32768
  EXPECT_EQ(g.Party[1].Char.HP, 32767);
  // From the lowest Integer up to the limit 0 is a change of 32768, one more than an Integer
  // holds; the difference has to be formed in a wider type.
  g.Party[1].Char.HP = -32768;
  EXPECT_EQ(Exec("DAMAGE PARTY\\1\\0-1\\0-1\\POPUP"), NextLine);
  EXPECT_EQ(g.Party[1].Char.HP, 0);
  randomDefault = 0.9999;
  g.Party[1].Char.HP = 100;
  // This range has 65536 values, again too many for an Integer. The draw gives Int(65536 * 0.9999
  // - 32768) = 32761, far above the 100 life points, so the result stops at 0.
  EXPECT_EQ(Exec("DAMAGE PARTY\\1\\0-32768\\32767"), NextLine);
  EXPECT_EQ(g.Party[1].Char.HP, 0);
}

// ---------------------------------------------------------------------------------------------
// AWARD

class Award : public CommandTest {
 protected:
  // The five attributes start at different values, so a gain written to the wrong one would show
  // up in the expected results.
  Character Hero(const std::string& name) {
    Character c = MakeCharacter(name, 10, 10);
    c.MaxMP = 4;
    c.MP = 3;
    c.Wis = 5;
    c.Str = 6;
    c.Dex = 7;
    c.Ini = 8;
    c.Con = 9;
    return c;
  }
};

TEST_F(Award, TwoLevelStepsWithEveryProbeFailing) {
  AddMember(Hero("Ulf"));
  // A stat rises when its probe fails, so a high draw brings the largest gain and a draw of 0
  // brings none.
  randomDefault = 0.99;  // every probe fails, every gain is Int(0.99 * 5 + 1) = 5
  EXPECT_EQ(Exec("AWARD PARTY\\1\\31\\31\\msg"), 0);
  const Character& c = g.Party[1].Char;
  EXPECT_EQ(c.EP, 31);
  // Each step multiplies by new level over old level, 2 / 1 and then 3 / 2. MP follows the same
  // way from 3 to 6 to 9, and MaxMP from 4 to 8 to 12.
  EXPECT_EQ(c.HP, 30);  // 10 * 2 * 1.5
  EXPECT_EQ(c.MaxHP, 30);
  EXPECT_EQ(c.MP, 9);
  EXPECT_EQ(c.MaxMP, 12);
  EXPECT_EQ(c.Wis, 15);
  EXPECT_EQ(c.Con, 19);
  const std::string step =
      "MaxHP: +10\r\nMaxMP: +4\r\nWisdom: +5\r\nStrenght: +5\r\nDexterity: +5\r\n"
      "Initiative: +5\r\nConstitution: +5\r\n\r\n";
  ASSERT_EQ(screen.Calls.size(), 1u);
  EXPECT_EQ(screen.Calls[0].Name, "ShowMessage");
  // Two steps print two blocks, yet the level line appears once and names the level finally
  // reached.
  EXPECT_EQ(screen.Calls[0].Args[0], "Ulf: + 31EP\r\nUlf reaches Level 3!\r\n" + step + step);
  EXPECT_EQ(screen.Calls[0].Args[1], "8");
}

TEST_F(Award, ProbesThatSucceedAddNoStatLines) {
  Character c = Hero("Ulf");
  // Without magic the MaxMP line is left out of the message and MP is not scaled, although the
  // level rises.
  c.MaxMP = 0;
  AddMember(c);
  randomDefault = 0;
  EXPECT_EQ(Exec("AWARD ALL\\11\\11\\MSG"), 0);
  EXPECT_EQ(screen.Calls[0].Args[0], "Ulf: + 11EP\r\nUlf reaches Level 2!\r\nMaxHP: +10\r\n\r\n");
  EXPECT_EQ(g.Party[1].Char.Wis, 5);
  EXPECT_EQ(g.Party[1].Char.MP, 3);  // no magic: MP untouched
}

TEST_F(Award, TheWholePartyWithADeadLastMemberStillShowsTheMessage) {
  AddMember(Hero("Ulf"));
  AddMember(Hero("Bea"));
  Character dead = Hero("Tot");
  dead.HP = 0;
  AddMember(dead);
  randomDefault = 0;
  // The message is collected over the whole party and shown once at the end. If showing it hung on
  // the last member being rewarded, the dead one would swallow it; he gets neither points nor a
  // line.
  EXPECT_EQ(Exec("AWARD ALL\\3\\3\\MSG"), 0);
  ASSERT_EQ(screen.Calls.size(), 1u);
  EXPECT_EQ(screen.Calls[0].Args[0], "Ulf: + 3EP\r\nBea: + 3EP\r\n");
  EXPECT_EQ(g.Party[3].Char.EP, 0);
}

TEST_F(Award, WithoutAMessageTheScriptGoesOn) {
  AddMember(Hero("Ulf"));
  g.Party[1].Char.EP = 20;
  g.UserIsParty = true;
  g.UserIndex = 1;
  // Losing a level takes nothing back: EP falls from 20 to 5, but MaxHP stays at 10.
  EXPECT_EQ(Exec("AWARD USER\\0-15\\0-15"), NextLine);  // level 2 falls to 1: no steps
  EXPECT_EQ(g.Party[1].Char.EP, 5);
  EXPECT_EQ(g.Party[1].Char.MaxHP, 10);
  EXPECT_TRUE(screen.Calls.empty());
  g.TargetIsParty = true;
  g.TargetIndex = 1;
  EXPECT_EQ(Exec("AWARD TARGET\\0-2\\0-2\\MSG"), 0);
  // A positive number is written with a blank in the place of its sign, as in "+ 3EP"; a negative
  // one fills that place with the minus, hence "+-2EP".
  EXPECT_EQ(screen.Calls[0].Args[0], "Ulf: +-2EP\r\n");
}

TEST_F(Award, Errors) {
  AddMember(Hero("Ulf"));
  AddFoe(Hero("Ork"));
  struct Case { const char* line; int code; };
  // Rewards go to the party alone, so ENEMY is an unknown word and gives 13. TARGET and USER give
  // 25 while their side flag points to the enemies, and this is tested before the last word: with
  // BOOM the result is still 25.
  const Case cases[] = {
      {"AWARD ALL\\1", 15},         {"AWARD PARTY\\1\\2", 15},   {"AWARD ENEMY\\1\\2\\3", 13},
      {"AWARD ALL\\1\\2\\BOOM", 13}, {"AWARD PARTY\\2\\1\\1", 12}, {"AWARD TARGET\\1\\1", 25},
      {"AWARD USER\\1\\1", 25},      {"AWARD TARGET\\1\\1\\BOOM", 25},
  };
  for (const Case& c : cases) EXPECT_EQ(Exec(c.line), c.code) << c.line;
  // With the side now right, the check moves on to the index, and 0 is no member: 12 instead of
  // 25.
  g.TargetIsParty = true;
  EXPECT_EQ(Exec("AWARD TARGET\\1\\1"), 12);  // no member 0
  EXPECT_EQ(g.Party[1].Char.EP, 0);
  EXPECT_TRUE(screen.Calls.empty());
  EXPECT_EQ(Describe("AWARD PARTY\\1\\2"), 15);
  EXPECT_EQ(Describe("AWARD ENEMY\\1\\2\\3"), 13);
}

TEST_F(Award, ValuesBeyondTheIntegerRangeAreClamped) {
  Character c = Hero("Ulf");
  c.EP = 32000;  // level 80
  c.HP = c.MaxHP = 32500;
  c.Wis = 32766;
  AddMember(c);
  randomDefault = 0.99;
  EXPECT_EQ(Exec("AWARD PARTY\\1\\5000\\5000\\MSG"), 0);
  const Character& r = g.Party[1].Char;
  // 32000 + 5000 = 37000 is limited first and the level is taken from the limited value. The
  // factor is then 81 / 80.
  EXPECT_EQ(r.EP, 32767);  // level 81: one step, f = 1.0125
  EXPECT_EQ(r.MaxHP, 32767);
  EXPECT_EQ(r.HP, 32767);
  EXPECT_EQ(r.Wis, 32767);
  // The message reports what was really gained: 32500 * 1.0125 = 32906 is cut to 32767, which
  // leaves +267, and Wisdom can rise by 1 instead of the drawn 5.
  EXPECT_NE(screen.Calls[0].Args[0].find("Ulf reaches Level 81!\r\nMaxHP: +267\r\n"), std::string::npos);
  EXPECT_NE(screen.Calls[0].Args[0].find("Wisdom: +1\r\n"), std::string::npos);
}

TEST(FightRules, AwardExperienceStepFactorsUseSingleArithmetic) {
  Game g;
  // AwardExperience is called directly, without the fixture, so the game needs its own random
  // source; 0 makes the probes succeed and keeps stat lines out of the text.
  g.Random = [] { return 0.0; };
  Character c;
  c.HP = c.MaxHP = 30;
  Integer oldLevel = 0, newLevel = 0;
  // 0 EP to 100 EP: levels 1 to 4, factors 2, 1.5 and 4/3.
  std::string lines = AwardExperience(g, c, 100, oldLevel, newLevel);
  EXPECT_EQ(oldLevel, 1);
  EXPECT_EQ(newLevel, 4);
  // Growth is applied step by step: 30 * 2 = 60, 60 * 1.5 = 90, 90 * 4/3 = 120. The factor 4/3 has
  // no exact Single value, so the last product must still come out at 120 and not 119.
  EXPECT_EQ(c.MaxHP, 120);
  EXPECT_EQ(lines, "MaxHP: +30\r\n\r\nMaxHP: +30\r\n\r\nMaxHP: +30\r\n\r\n");
}

}  // namespace
