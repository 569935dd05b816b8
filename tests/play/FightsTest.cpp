// Fights in the game loop: won, lost, a round limit, the turn order by Ini, the fight menu.
#include <gtest/gtest.h>

#include "play/FightTurns.h"
#include "play/PlaySession.h"
#include "PlayFixture.h"

using namespace playtest;

namespace {

// The fight on the same map (20 by 15 cells) against enemies; A is 1 after a win, 2 after a
// defeat.
std::vector<std::string> FightLines(const std::vector<int>& enemies, const std::string& start) {
  std::vector<std::string> l = {"FIGHTINIT \"karte.map\""};
  for (int e : enemies) l.push_back("ADDENEMY " + std::to_string(e));
  // The start line is passed in so that a test can add a round limit. FIGHTEND stands in the
  // branch for a party still alive, so after a defeat the script leaves the fight mode on.
  l.insert(l.end(), {start, "IF [alldead]\\=\\1", "  A 2", "ELSE", "  A 1",
                     "  AWARD ALL\\7\\7", "  FIGHTEND", "ENDIF"});
  return l;
}

// The order matters: characters name their weapon by item number, so Schwert must be added first
// to be 1 and Biss second to be 2. A hit with the first takes 10 points and with the second 3, and
// the tests work out their expected HP from these.
void Weapons(FixtureGame& f) {
  f.AddItem("Schwert", 1, 1, "", "angriff.skr");  // 1
  f.AddItem("Biss", 1, 1, "", "biss.skr");        // 2
  f.Script("angriff.skr", {"SELECTTARGET FOE", "DAMAGE TARGET\\10\\10\\POPUP"});
  f.Script("biss.skr", {"SELECTTARGET FOE", "DAMAGE TARGET\\3\\3\\POPUP"});
}

// The hero (Alrik, with the sword) against a wolf (with its bite) on the map, started.
std::unique_ptr<PlaySession> HeroAgainstWolf(FixtureGame& f, int wolfHp,
                                             const std::string& start = "FIGHTSTART") {
  f.AddCharacter("Alrik", 20, 5, 1);
  f.AddCharacter("Wolf", wolfHp, 3, 2);
  f.Autoexec(4, 4, FightLines({2}, start));
  return f.Start();
}

// The figure of an NPC in the scene.
SceneFigure FigureOf(const Scene& sc, int npc) {
  for (const SceneFigure& fig : sc.Figures)
    if (fig.NpcIndex == npc) return fig;
  ADD_FAILURE() << "no figure of NPC " << npc;
  return SceneFigure{};
}

}  // namespace

TEST(Fights, WonThroughTheFightMenuAndTheWorldComesBack) {
  FixtureGame f(20, 15);
  Weapons(f);
  auto s = HeroAgainstWolf(f, 15);
  Play(*s, "wait 1000", 2000, false);
  // The fighters jumped in; the member's turn shows the menu.
  const Scene& sc = s->CurrentScene();
  ASSERT_EQ(sc.Dialog.Kind, WaitKind::FightMenu);
  EXPECT_EQ(sc.Dialog.Title, "Alrik");
  ASSERT_EQ(sc.Dialog.Entries.size(), 4u);
  EXPECT_EQ(sc.Dialog.Entries[0].Text, "Angriff");
  EXPECT_FALSE(sc.Dialog.Entries[1].Enabled);  // no spells
  EXPECT_TRUE(sc.Fight.Mode && sc.Fight.Running);
  EXPECT_EQ(sc.Fight.Round, 1);
  EXPECT_TRUE(sc.Fight.TurnIsParty);
  Play(*s, "choose 1\nwait 20", 2000, false);
  ASSERT_EQ(s->CurrentScene().Dialog.Kind, WaitKind::EnemyChoice);
  Play(*s, "choose 1\nwait 20", 2000, false);
  EXPECT_EQ(s->World().Enemies[1].Char.HP, 5);
  ASSERT_EQ(s->CurrentScene().Popups.size(), 1u);
  EXPECT_EQ(s->CurrentScene().Popups[0].Text, "-10");
  EXPECT_FALSE(s->CurrentScene().Popups[0].Gain);
  Play(*s, "choose 1\nchoose 1\nwait 500");
  const Game& g = s->World();
  EXPECT_EQ(Var(*s, 'A'), 1);
  EXPECT_FALSE(g.FightMode);
  EXPECT_FALSE(g.FightRunning);
  EXPECT_EQ(g.Party[1].Char.HP, 17);  // bitten once; the party stays as the fight left it
  EXPECT_EQ(g.Party[1].Char.EP, 7);
  EXPECT_EQ(g.Party[1].FighterSlot, 0);
  EXPECT_EQ(g.PlayerX, 4);  // the world before the fight is back
  EXPECT_EQ(g.NpcCount(), 0);
  EXPECT_FALSE(s->Runs()[0].Error) << s->Runs()[0].Message;
  EXPECT_TRUE(f.overlay.Exists("temp.tmp"));
  EXPECT_FALSE(f.dir.Exists("temp.tmp"));
}

TEST(Fights, LostWhenNoMemberLives) {
  FixtureGame f(20, 15);
  Weapons(f);
  // Replaces the bite from Weapons with one of 30 points, more than Alrik's 20 HP. The wolf's Ini
  // of 9 lets it act first, so the fight is over before a menu opens and the input needs no
  // choice. HP stops at 0 and does not go to -10.
  f.Script("biss.skr", {"SELECTTARGET FOE", "DAMAGE TARGET\\30\\30"});
  f.AddCharacter("Alrik", 20, 5, 1);
  f.AddCharacter("Wolf", 15, 9, 2);  // faster than the hero
  f.Autoexec(4, 4, FightLines({2}, "FIGHTSTART"));
  auto s = f.Start();
  Play(*s, "wait 3000");
  EXPECT_EQ(Var(*s, 'A'), 2);
  EXPECT_EQ(s->World().Party[1].Char.HP, 0);
  EXPECT_EQ(s->World().Enemies[1].Char.HP, 15);
  EXPECT_FALSE(s->World().FightRunning);
  EXPECT_TRUE(s->World().FightMode);  // the script did not end it
}

TEST(Fights, ARoundLimitEndsTheFightWithBothSidesStanding) {
  FixtureGame f(20, 15);
  Weapons(f);
  auto s = HeroAgainstWolf(f, 15, "FIGHTSTART 2");
  Play(*s, "choose 4\nchoose 4\nwait 2000");
  EXPECT_EQ(Var(*s, 'A'), 1);
  EXPECT_EQ(s->World().Party[1].Char.HP, 20 - 2 * 3);  // bitten in each of the two rounds
  EXPECT_EQ(s->World().Enemies.Count(), 0);          // FIGHTEND emptied the list
}

TEST(Fights, TurnsGoByIniPartyFirstOnTies) {
  FixtureGame f(20, 15);
  for (int k = 1; k <= 4; ++k) {
    const std::string script = "zug" + std::to_string(k) + ".skr";
    f.AddItem("Waffe" + std::to_string(k), 1, 1, "", script);
    // Each turn appends the fighter's digit to J: 0 becomes 2, then 23, 231 and 2314. The number
    // therefore records the order of the turns, and the limit of one round gives each fighter a
    // single digit.
    f.Script(script, {"I [j]", "J [i]*10+" + std::to_string(k)});
  }
  f.AddCharacter("Alrik", 20, 5, 1);
  f.AddCharacter("Brunhild", 20, 8, 2);
  f.AddCharacter("Wolf", 15, 6, 3);
  f.AddCharacter("Fuchs", 15, 5, 4);
  std::vector<std::string> lines = {"ADDCHARACTER 2"};
  // The ADDCHARACTER line must come before the fight so that Brunhild is in the party and gets a
  // turn. Alrik and Fuchs share Ini 5, and the party's member goes first.
  for (const std::string& l : FightLines({3, 4}, "FIGHTSTART 1")) lines.push_back(l);
  f.Autoexec(4, 4, lines);
  auto s = f.Start();
  Play(*s, "choose 1\nchoose 1\nwait 2000");
  EXPECT_EQ(Var(*s, 'J'), 2314);  // Brunhild 8, Wolf 6, Alrik 5, Fuchs 5
}

TEST(FightTurns, NextFighterSkipsTheFallenTheActedAndThoseOffTheField) {
  Game g;
  auto member = [&](int ini, int hp, int slot, int acted) {
    PartyMember m;
    m.State = 1;
    m.Char.Ini = static_cast<Integer>(ini);
    m.Char.HP = static_cast<Integer>(hp);
    m.FighterSlot = static_cast<Integer>(slot);
    m.Acted = static_cast<Integer>(acted);
    g.Party.Add(m);
  };
  auto enemy = [&](int ini, int hp, int slot) {
    Enemy e;
    e.State = 1;
    e.Char.Ini = static_cast<Integer>(ini);
    e.Char.HP = static_cast<Integer>(hp);
    e.FighterSlot = static_cast<Integer>(slot);
    g.Enemies.Add(e);
  };
  // Four places make slots 1 to 4 the field, so the enemy with slot 9 is passed over despite its
  // higher Ini.
  g.Npcs.Resize(4);
  member(9, 0, 1, 0);   // fallen
  member(8, 10, 2, 1);  // acted
  member(7, 10, 0, 0);  // not on the field
  member(3, 10, 3, 0);
  enemy(3, 10, 4);
  enemy(5, 10, 9);      // slot beyond the field
  // Member 4 and enemy 1 are left, both with Ini 3, and the tie goes to the party. Indexes count
  // from 1, so the later result of 0 means that nobody is left to act. That alone does not decide
  // the fight, as both sides still have someone alive.
  Fighter f = NextFighter(g);
  EXPECT_TRUE(f.Party);
  EXPECT_EQ(f.Index, 4);
  MarkActed(g, f);
  f = NextFighter(g);
  EXPECT_FALSE(f.Party);
  EXPECT_EQ(f.Index, 1);
  MarkActed(g, f);
  EXPECT_EQ(NextFighter(g).Index, 0);
  EXPECT_FALSE(FightDecided(g));
  g.Enemies[1].Char.HP = 0;
  // An enemy with State 0 no longer counts, even with 10 HP left, so with the first one dead the
  // fight is decided.
  g.Enemies[2].State = 0;
  EXPECT_TRUE(FightDecided(g));
}

TEST(Fights, AnErrorInAFightersScriptEndsTheFightAndBringsTheWorldBack) {
  FixtureGame f(20, 15);
  f.AddItem("Schwert", 1, 1, "", "angriff.skr");
  f.Script("angriff.skr", {"SELECTTARGET FOE", "ZAUBERN"});
  f.AddCharacter("Alrik", 20, 5, 1);
  f.AddCharacter("Wolf", 15, 3, 0);
  f.Autoexec(4, 4, FightLines({2}, "FIGHTSTART"));
  auto s = f.Start();
  Play(*s, "choose 1\nchoose 1\nwait 500");
  // The weapon's script belongs to the run that started the fight: there is one run, and its error
  // names the inner script. The script never gets to its FIGHTEND, yet fight mode is off and the
  // player is back at column 4.
  ASSERT_EQ(s->Runs().size(), 1u);
  EXPECT_TRUE(s->Runs()[0].Error);
  EXPECT_EQ(s->Runs()[0].ErrorScript, "angriff.skr");
  EXPECT_EQ(s->Runs()[0].ErrorLine, 3);
  const Game& g = s->World();
  EXPECT_FALSE(g.FightMode);
  EXPECT_EQ(g.EnemyCount(), 0);
  EXPECT_EQ(g.PlayerX, 4);
  EXPECT_EQ(g.Party[1].FighterSlot, 0);
  // The hero walks again.
  Play(*s, "key Right\nwait 300");
  EXPECT_EQ(s->World().PlayerX, 5);
}

TEST(Fights, ATestFightFromAScriptTextOfTheScreensOwn) {
  FixtureGame f(20, 15);
  Weapons(f);
  f.AddCharacter("Alrik", 20, 5, 1);
  // With 5 HP one blow of 10 is enough, so a single pair of choices wins.
  f.AddCharacter("Wolf", 5, 3, 2);
  f.Autoexec(4, 4, {});
  auto s = f.Start();
  Play(*s, "wait 20");
  std::string text = "BEGIN\r\n";
  for (const std::string& l : FightLines({2}, "FIGHTSTART")) text += l + "\r\n";
  ASSERT_TRUE(s->RunText("Kampf testen", text + "END\r\n"));
  // A second text is refused while the first is still under way, and it leaves no run behind: the
  // triggers at the end list "screen" once.
  EXPECT_FALSE(s->RunText("noch einer", "BEGIN\r\nEND\r\n"));
  Play(*s, "choose 1\nchoose 1\nwait 500");
  EXPECT_EQ(Var(*s, 'A'), 1);
  EXPECT_FALSE(s->World().FightMode);
  EXPECT_EQ(Triggers(*s), std::vector<std::string>{"screen"});
}

TEST(Fights, AFlyingBlowsNumberAppearsOnTheTargetWhenItArrivesAndTheNextTurnWaitsForIt) {
  FixtureGame f(20, 15);
  Weapons(f);
  // The hero's blow flies from him to the wolf in 600 ms.
  f.Script("angriff.skr",
           {"SELECTTARGET FOE",
            "ADDVOODOO [data npc,[data user,NPC],POS_X]\\[data npc,[data user,NPC],POS_Y]\\"
            "[data npc,[data target,NPC],POS_X]\\[data npc,[data target,NPC],POS_Y]\\600\\1",
            "DAMAGE TARGET\\4\\4\\POPUP"});
  f.AddCharacter("Alrik", 20, 5, 1);
  f.AddCharacter("Wolf", 30, 3, 0);  // a wolf that only waits
  f.Autoexec(4, 4, FightLines({2}, "FIGHTSTART"));
  auto s = f.Start();
  Play(*s, "wait 1000", 2000, false);
  ASSERT_EQ(s->CurrentScene().Dialog.Kind, WaitKind::FightMenu);
  Play(*s, "choose 1\nwait 20\nchoose 1\nwait 10", 200, false);
  const Game& g = s->World();
  const int wolfSlot = g.Enemies[1].FighterSlot;
  const auto figureOf = [](const Scene& sc, int npc) {
    for (const SceneFigure& f : sc.Figures)
      if (f.NpcIndex == npc) return f;
    ADD_FAILURE() << "no figure of NPC " << npc;
    return SceneFigure{};
  };
  {
    // The blow starts at the hero's figure (standing forward), within a step's flight of it.
    const Scene& sc = s->CurrentScene();
    ASSERT_EQ(sc.Sprites.size(), 1u);
    const SceneFigure hero = figureOf(sc, g.Party[1].FighterSlot);
    EXPECT_NEAR(sc.Sprites[0].X, hero.BaseX - 16, 8);
    EXPECT_NEAR(sc.Sprites[0].Y, hero.BaseY - 32, 8);
  }
  int appeared = -1;
  for (int i = 0; i < 200 && appeared < 0; ++i) {
    const Scene& sc = s->CurrentScene();
    if (!sc.Popups.empty()) {
      appeared = i;
      // The sprite stands on the cell of the target's figure: it has arrived.
      const SceneFigure wolf = figureOf(sc, wolfSlot);
      ASSERT_EQ(sc.Sprites.size(), 1u);
      EXPECT_EQ(sc.Sprites[0].X, wolf.BaseX - 16);
      EXPECT_EQ(sc.Sprites[0].Y, wolf.BaseY - 32);
      EXPECT_EQ(sc.Popups[0].Text, "-4");
      EXPECT_EQ(sc.Popups[0].CenterX, wolf.BaseX);
      EXPECT_LT(sc.Popups[0].CenterY, wolf.BaseY);
      EXPECT_GT(sc.Popups[0].CenterY, wolf.BaseY - 32 - 10) << "on the target itself";
    }
    EXPECT_NE(sc.Dialog.Kind, WaitKind::FightMenu) << "the next turn waits for the blow, step " << i;
    s->Step();
  }
  // The sprite flies 60 steps; the number shows in the step the sprite has arrived.
  EXPECT_EQ(appeared, 60);
  Play(*s, "wait 2000", 300, false);
  EXPECT_EQ(s->CurrentScene().Dialog.Kind, WaitKind::FightMenu) << "the next round's turn";
}

TEST(Fights, ATestFightEndsInAScreenSayingHowItWentThenAnotherRoundOrTheEnd) {
  struct Case {
    const char* name;
    int wolfHP, wolfIni, bite;
    const char* play;  // the fight's input
    const char* title;
  } cases[] = {
      {"won", 5, 3, 3, "choose 1\nchoose 1\nwait 500", "Kampf gewonnen"},
      {"lost", 15, 9, 30, "wait 2000", "Kampf verloren"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FixtureGame f(20, 15);
    Weapons(f);
    f.Script("biss.skr", {"SELECTTARGET FOE", "DAMAGE TARGET\\" + std::to_string(c.bite) + "\\" +
                                                  std::to_string(c.bite)});
    f.AddCharacter("Alrik", 20, 5, 1);
    f.AddCharacter("Wolf", c.wolfHP, c.wolfIni, 2);
    f.Autoexec(4, 4, {});
    auto s = f.Start();
    Play(*s, "wait 20");
    ASSERT_TRUE(s->TestFight("karte.map", {2}));
    Play(*s, c.play);
    EXPECT_FALSE(s->RunActive());
    EXPECT_FALSE(s->World().FightMode);
    const Scene& sc = s->CurrentScene();
    ASSERT_EQ(sc.Dialog.Kind, WaitKind::FightResult);
    EXPECT_EQ(sc.Dialog.Title, c.title);
    ASSERT_EQ(sc.Dialog.Entries.size(), 2u);
    EXPECT_EQ(sc.Dialog.Entries[0].Text, "Noch einmal");
    EXPECT_EQ(sc.Dialog.Entries[1].Text, "Beenden");
    // Keys do not walk the hero away from the screen.
    Play(*s, "key Left\nwait 300");
    EXPECT_EQ(s->World().PlayerX, 4);
    // Another round starts on the party as it was before the first.
    Play(*s, "choose 1\nwait 20", 200, false);
    EXPECT_TRUE(s->RunActive());
    EXPECT_TRUE(s->World().FightMode);
    EXPECT_EQ(s->World().Party[1].Char.HP, 20);
    Play(*s, c.play);
    ASSERT_EQ(s->CurrentScene().Dialog.Kind, WaitKind::FightResult);
    EXPECT_EQ(s->CurrentScene().Dialog.Title, c.title);
    EXPECT_FALSE(s->Quit());
    Play(*s, "choose 2");
    EXPECT_TRUE(s->Quit());
    for (const RunRecord& r : s->Runs()) EXPECT_FALSE(r.Error) << r.Message;
  }
}

TEST(Fights, TheActingFighterStepsHalfACellForwardAndBackBeforeTheNextTurn) {
  FixtureGame f(20, 15);
  Weapons(f);
  auto s = HeroAgainstWolf(f, 30);
  Play(*s, "wait 1000", 2000, false);
  const Game& g = s->World();
  const int hero = g.Party[1].FighterSlot, wolf = g.Enemies[1].FighterSlot;
  const auto baseX = [&s](int npc) { return FigureOf(s->CurrentScene(), npc).BaseX; };
  ASSERT_EQ(s->CurrentScene().Dialog.Kind, WaitKind::FightMenu);
  // The hero's turn: he stands half a cell forward, towards the wolf on the left.
  const int heroForward = baseX(hero), wolfHome = baseX(wolf);
  Play(*s, "choose 1", 200, false);
  ASSERT_EQ(s->CurrentScene().Dialog.Kind, WaitKind::EnemyChoice);
  EXPECT_EQ(s->CurrentScene().Dialog.ArrowX, wolfHome) << "the arrow points at the wolf's figure";
  Play(*s, "choose 1", 200, false);
  // Step by step until the hero's next turn: the hero steps back, then the wolf steps forward,
  // bites when it stands there, and steps back before the menu opens.
  int heroBack = heroForward, wolfMost = wolfHome, biteAt = -1, steps = 0;
  for (; steps < 1000 && s->CurrentScene().Dialog.Kind != WaitKind::FightMenu; ++steps) {
    s->Step();
    const Scene& sc = s->CurrentScene();
    const int h = baseX(hero), w = baseX(wolf);
    heroBack = std::max(heroBack, h);
    wolfMost = std::max(wolfMost, w);
    EXPECT_TRUE(h == heroBack || w == wolfHome) << "both forward at once, step " << steps;
    for (const ScenePopup& p : sc.Popups)
      if (p.Text == "-3" && biteAt < 0) {
        biteAt = steps;
        EXPECT_EQ(w, wolfHome + 16) << "the bite lands when the wolf stands forward";
      }
    if (sc.Dialog.Kind == WaitKind::FightMenu) {
      EXPECT_EQ(w, wolfHome) << "the wolf stands back";
    }
  }
  EXPECT_EQ(heroBack - heroForward, 16);
  EXPECT_EQ(wolfMost - wolfHome, 16);
  EXPECT_GT(biteAt, 0);
  ASSERT_EQ(s->CurrentScene().Dialog.Kind, WaitKind::FightMenu) << "the next round";
  EXPECT_EQ(g.Party[1].Char.HP, 17);
  // The fight rules' cells are the world's, unmoved by the steps.
  EXPECT_EQ(g.Npcs[hero].X, 19);
  EXPECT_EQ(g.Npcs[wolf].X, 2);
}

// A script that walks a fighter walks its figure from where the screen shows it: the order's
// cells are counted from the fighter's laid-out cell, so the walk shows on the field and no figure
// leaps to the fight rules' column when its order starts or ends.
TEST(Fights, AFighterWalkedByItsScriptWalksFromItsLaidOutCell) {
  FixtureGame f(20, 15);
  Weapons(f);
  // The wolf (slot 7, the first enemy place) walks two cells towards the party before it bites.
  f.Script("biss.skr", {"SETACTOR 7\\[right]\\2\\4\\walk", "SELECTTARGET FOE", "DAMAGE TARGET\\3\\3\\POPUP"});
  auto s = HeroAgainstWolf(f, 30);
  Play(*s, "wait 1000", 2000, false);
  const Game& g = s->World();
  const int wolf = g.Enemies[1].FighterSlot;
  ASSERT_EQ(wolf, 7);
  const auto figure = [&s](int npc) { return FigureOf(s->CurrentScene(), npc); };
  ASSERT_EQ(s->CurrentScene().Dialog.Kind, WaitKind::FightMenu);
  const SceneFigure home = figure(wolf);
  ASSERT_NE(home.BaseX, (2 - 1) * 32 + 16) << "the layout places the wolf off the rules' column";
  Play(*s, "choose 1", 200, false);
  Play(*s, "choose 1", 200, false);
  // Until the order has ended: the figure walks, in its row, without a leap.
  int last = figure(wolf).BaseX, most = last, steps = 0;
  bool walked = false, ordered = false;
  for (; steps < 1000 && !(ordered && !g.Npcs[wolf].Move.Active); ++steps) {
    s->Step();
    ordered = ordered || g.Npcs[wolf].Move.Active;
    const SceneFigure now = figure(wolf);
    EXPECT_LE(std::abs(now.BaseX - last), 4) << "a leap at step " << steps;
    EXPECT_EQ(now.BaseY, home.BaseY) << "step " << steps;
    walked = walked || now.Walking;
    most = std::max(most, now.BaseX);
    last = now.BaseX;
  }
  ASSERT_TRUE(ordered && !g.Npcs[wolf].Move.Active);
  EXPECT_TRUE(walked) << "the walking pictures show";
  EXPECT_EQ(g.Npcs[wolf].X, 4) << "the world has the wolf two cells on";
  // Two cells on, and half a cell forward while it acts.
  EXPECT_EQ(most - home.BaseX, 2 * 32 + 16);
}
