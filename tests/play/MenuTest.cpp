// The game menu: saving into and loading from the three slots, the party and inventory pages,
// and the game folder left as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "play/PlaySession.h"
#include "PlayFixture.h"
#include "script/GameState.h"

using namespace playtest;

namespace {

// Plays a small built game through its menu with input text and checks what the player would see
// and what reaches the disk. FixtureGame writes the assets and starts a session whose autoexec
// script sets up the party and, where needed, SAVING; Play then feeds keys and choices, and the
// checks read the world, the open dialog and the files in the overlay folder. Play with false as
// its last argument stops as soon as the input is spent, so that a menu page is still open to be
// looked at. Entries are chosen by number from 1 but held in a list from 0.
std::map<std::string, std::string> Files(const TempDir& d) {
  std::map<std::string, std::string> r;
  for (const auto& e : std::filesystem::recursive_directory_iterator(d.path()))
    if (e.is_regular_file())
      r[std::filesystem::relative(e.path(), d.path()).string()] =
          d.Read(std::filesystem::relative(e.path(), d.path()).string());
  return r;
}

}  // namespace

TEST(Menu, SaveIntoASlotAndLoadItBack) {
  FixtureGame f(6, 6);
  f.AddCharacter("Alrik", 20);
  f.Autoexec(2, 2, {"SAVING ON", "A 4"});
  auto s = f.Start();
  // On the main page 3 is Speichern, and the 2 after it picks the slot, which gives the file name
  // spiel2.sav.
  Play(*s, "wait 20\nkey Esc\nchoose 3\nchoose 2");
  ASSERT_TRUE(f.overlay.Exists("spiel2.sav"));
  // The file holds exactly the game state the world had when it was saved.
  const std::string saved = f.overlay.Read("spiel2.sav");
  EXPECT_EQ(saved, EncodeGameState(s->World(), "Spielstand 2"));
  // The name is stored behind a byte with its length: 1 version byte, 1 length byte (0x0c is 12)
  // and the 12 characters of the name make the 14 bytes compared.
  EXPECT_EQ(saved.substr(0, 14), "\x02\x0c" "Spielstand 2");  // version 2, the slot's name
  EXPECT_EQ(s->CurrentScene().Notice, "Das Spiel wurde gespeichert.");

  Play(*s, "key Right\nwait 300\nkey Down\nwait 300");
  // Position and HP now both differ from the saved 2 and 20, so the checks after loading cannot
  // pass on values that were simply left alone.
  s->World().Party[1].Char.HP = 3;
  ASSERT_EQ(s->World().PlayerX, 3);
  Play(*s, "key Esc\nwait 20", 100, false);
  Play(*s, "choose 4\nwait 20", 100, false);
  const SceneDialog& d = s->CurrentScene().Dialog;
  ASSERT_EQ(d.Kind, WaitKind::Menu);
  EXPECT_EQ(d.Title, "Laden");
  ASSERT_EQ(d.Entries.size(), 3u);
  EXPECT_FALSE(d.Entries[0].Enabled);  // empty slots cannot be loaded
  EXPECT_TRUE(d.Entries[1].Enabled);
  Play(*s, "choose 2\nwait 20");
  const Game& g = s->World();
  EXPECT_EQ(g.PlayerX, 2);
  EXPECT_EQ(g.PlayerY, 2);
  EXPECT_EQ(g.Party[1].Char.HP, 20);
  EXPECT_EQ(g.EngineMode, 0);  // the screen has taken the loaded party
  EXPECT_FALSE(s->CurrentScene().Dialog.Kind == WaitKind::Menu);
}

TEST(Menu, SavingOffGreysOutSpeichernAndWritesNothing) {
  FixtureGame f(6, 6);
  f.AddCharacter("Alrik", 20);
  f.Autoexec(2, 2, {"SAVING OFF"});
  auto s = f.Start();
  Play(*s, "wait 20\nkey Esc\nwait 20", 100, false);
  const SceneDialog& d = s->CurrentScene().Dialog;
  ASSERT_EQ(d.Kind, WaitKind::Menu);
  EXPECT_EQ(d.Entries[2].Text, "Speichern");
  EXPECT_FALSE(d.Entries[2].Enabled);
  // Choosing the greyed entry must do nothing: neither a file nor the page of slots may come of
  // it.
  Play(*s, "choose 3\nwait 20", 200, false);
  EXPECT_FALSE(f.overlay.Exists("spiel1.sav"));
  EXPECT_EQ(s->CurrentScene().Dialog.Title, "Men\xFC");  // still on the main page
  // The playtest may save anyway.
  EXPECT_TRUE(s->SaveSlot(1, true));
  EXPECT_TRUE(f.overlay.Exists("spiel1.sav"));
}

TEST(Menu, PartyAndInventoryPagesAndUsingAnItem) {
  FixtureGame f(6, 6);
  f.AddItem("Brot", 0, 2, "brot.skr");
  // Geheim is in stock but not visible, and Leer is visible with a number of 0, so each is kept
  // off the inventory page by a different rule.
  f.AddItem("Geheim", 0, 1, "", "", false);
  f.AddItem("Leer", 0, 0);
  f.AddItem("Schwert", 1, 1);
  f.Script("brot.skr", {"B 1"});
  f.AddCharacter("Alrik", 20);
  f.Autoexec(2, 2, {"CHANGE PARTY\\1\\EP\\31"});
  auto s = f.Start();
  Play(*s, "wait 20\nkey Esc\nchoose 1\nwait 20", 100, false);
  // A copy, so the page read here stays as it was while later input changes the scene.
  SceneDialog d = s->CurrentScene().Dialog;
  EXPECT_EQ(d.Title, "Party");
  ASSERT_EQ(d.Entries.size(), 1u);
  EXPECT_EQ(d.Entries[0].Text, "Alrik");
  EXPECT_EQ(d.Entries[0].Detail, "Stufe 3  LP 20/20  MP 0/0");
  // The member's details on a page of their own; Esc goes back to the party.
  Play(*s, "choose 1\nwait 20", 100, false);
  d = s->CurrentScene().Dialog;
  EXPECT_EQ(d.Title, "Alrik");
  ASSERT_EQ(d.Entries.size(), 6u);
  const std::pair<const char*, const char*> details[] = {
      {"Stufe", "3"}, {"LP", "20/20"}, {"MP", "0/0"}, {"EP", "31"}, {"Waffe", "-"}, {"R\xFCstung", "-"}};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(d.Entries[i].Text, details[i].first);
    EXPECT_EQ(d.Entries[i].Detail, details[i].second);
  }
  Play(*s, "key Esc\nwait 20", 100, false);
  EXPECT_EQ(s->CurrentScene().Dialog.Title, "Party");
  // One Esc leaves the party page for the main page, where 2 opens the inventory.
  Play(*s, "key Esc\nwait 20\nchoose 2\nwait 20", 100, false);
  d = s->CurrentScene().Dialog;
  EXPECT_EQ(d.Title, "Inventar");
  ASSERT_EQ(d.Entries.size(), 2u);  // visible items with a number above 0
  EXPECT_EQ(d.Entries[0].Text, "Brot");
  EXPECT_EQ(d.Entries[0].Detail, "2");
  EXPECT_EQ(d.Entries[1].Text, "Schwert");
  // Using Brot runs brot.skr, so Play goes on until idle here and the run has ended before B and
  // the trigger are read.
  Play(*s, "choose 1\nwait 50");
  EXPECT_EQ(Var(*s, 'B'), 1);
  EXPECT_EQ(Triggers(*s), std::vector<std::string>{"item"});
}

TEST(Menu, ADamagedSlotIsRefusedWholeAndTheGameGoesOnAsItWas) {
  FixtureGame f(6, 6);
  f.AddCharacter("Alrik", 20);
  f.Autoexec(2, 2, {"SAVING ON"});
  auto s = f.Start();
  Play(*s, "wait 20\nkey Esc\nchoose 3\nchoose 1");
  const std::string saved = f.overlay.Read("spiel1.sav");
  // With more than 100 bytes the three cuts below have different lengths, and the middle one lies
  // well inside the data.
  ASSERT_GT(saved.size(), 100u);
  Play(*s, "key Right\nwait 300");
  s->World().Party[1].Char.HP = 3;
  // The same name "x" goes into both encodings, so comparing them later shows differences of the
  // world and not of a slot's name.
  const std::string played = EncodeGameState(s->World(), "x");
  // Cut after the version byte, in the middle, and before the closing byte of the NPC list.
  for (const size_t cut : {size_t{1}, saved.size() / 2, saved.size() - 1}) {
    SCOPED_TRACE(cut);
    f.overlay.Write("spiel1.sav", saved.substr(0, cut));
    Play(*s, "key Esc\nchoose 4\nchoose 1\nwait 20");
    EXPECT_EQ(s->CurrentScene().Notice, "Der Spielstand konnte nicht geladen werden.");
    // The whole encoded state is compared, so a load that took over part of the file before
    // finding the damage would show up here.
    EXPECT_TRUE(EncodeGameState(s->World(), "x") == played);
    EXPECT_EQ(s->World().PlayerX, 3);
    EXPECT_EQ(s->World().TileWidth, 32);
  }
  // The whole file still loads.
  f.overlay.Write("spiel1.sav", saved);
  EXPECT_TRUE(s->LoadSlot(1));
  EXPECT_EQ(s->World().PlayerX, 2);
  EXPECT_EQ(s->World().Party[1].Char.HP, 20);
}

TEST(Menu, BeendenEndsThePlay) {
  FixtureGame f(6, 6);
  f.AddCharacter("Alrik", 20);
  f.Autoexec(2, 2, {});
  auto s = f.Start();
  Play(*s, "wait 20\nkey Esc\nchoose 6\nwait 5000");
  EXPECT_TRUE(s->Quit());
  // The low count shows that the play ended at the choice instead of sitting out the long wait
  // behind it.
  EXPECT_LT(s->StepCount(), 100);
}

TEST(PlayOverlay, APlayWithAFightAndASaveLeavesTheGameFolderAsItWas) {
  FixtureGame f(20, 15);
  f.AddItem("Schwert", 1, 1, "", "angriff.skr");
  f.Script("angriff.skr", {"SELECTTARGET FOE", "DAMAGE TARGET\\50\\50"});
  // Weapon 1 is the Schwert added above, whose fight script deals 50 to a wolf of 15 HP, so a
  // single blow decides the fight.
  f.AddCharacter("Alrik", 20, 5, 1);
  f.AddCharacter("Wolf", 15, 3, 0);
  f.Autoexec(4, 4, {"SAVING ON", "FIGHTINIT \"karte.map\"", "ADDENEMY 2", "FIGHTSTART",
                    "FIGHTEND"});
  // Start writes the assets as well, but the snapshot is taken before it: without this call the
  // folder would still lack them and the comparison at the end would fail.
  f.Save();
  const auto before = Files(f.dir);
  auto s = f.Start();
  // The first two choices strike the blow; the menu then saves into slot 3, so both the fight and
  // the save have written a file.
  Play(*s, "choose 1\nchoose 1\nwait 1000\nkey Esc\nchoose 3\nchoose 3");
  EXPECT_FALSE(s->World().FightMode);
  EXPECT_EQ(Files(f.dir), before);
  EXPECT_TRUE(f.overlay.Exists("temp.tmp"));
  EXPECT_TRUE(f.overlay.Exists("spiel3.sav"));
}
