// The start menu before the game: a new game, the newest slot, the slots, the end; and what a
// slot shows of itself.
#include <gtest/gtest.h>

#include "play/PlaySession.h"
#include "play/SlotFile.h"
#include "play/SlotSummary.h"
#include "PlayFixture.h"

using namespace playtest;

namespace {

// Starts a session that stops at the start menu. It reads the game by its path, so the caller has
// to have written the files before, by Save or by an earlier Start.
std::unique_ptr<PlaySession> WithStartMenu(FixtureGame& f) {
  PlayOptions o;
  o.GameFolder = f.dir.path();
  // The overlay is the fixture's own, so slots saved by an earlier session on it are offered in
  // the menu.
  o.Overlay = f.overlay.path();
  o.StartMenu = true;
  auto s = std::make_unique<PlaySession>(o);
  std::string error;
  EXPECT_TRUE(s->Start(error)) << error;
  return s;
}

}  // namespace

TEST(StartMenu, ANewGameRunsTheStartScriptAndWithoutSavesThereIsNothingToContinue) {
  FixtureGame f(8, 8);
  f.AddCharacter("Alrik", 20);
  f.Autoexec(2, 2, {"A 7"});
  f.Save();
  auto s = WithStartMenu(f);
  // A copy, because the checks below need the menu as it was at the start.
  SceneDialog d = s->CurrentScene().Dialog;
  ASSERT_EQ(d.Kind, WaitKind::StartMenu);
  ASSERT_EQ(d.Entries.size(), 4u);
  const char* const names[] = {"Neues Spiel", "Fortsetzen", "Laden", "Beenden"};
  // Fortsetzen and Laden need a saved slot, and the overlay is still empty.
  const bool enabled[] = {true, false, false, true};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(d.Entries[i].Text, names[i]);
    EXPECT_EQ(d.Entries[i].Enabled, enabled[i]) << names[i];
  }
  EXPECT_FALSE(s->RunActive());
  EXPECT_TRUE(s->Runs().empty()) << "autoexec waits for the choice";
  // Neither keys nor the greyed entries do anything; the hero does not walk.
  Play(*s, "key Down\nwait 20\nkey Enter\nwait 20\nchoose 3\nwait 20", 200, false);
  EXPECT_EQ(s->CurrentScene().Dialog.Kind, WaitKind::StartMenu);
  Play(*s, "choose 1");
  // The 7 comes from the start script, which therefore ran only after the choice.
  EXPECT_EQ(Var(*s, 'A'), 7);
  EXPECT_EQ(s->World().PlayerX, 2);
  EXPECT_NE(s->CurrentScene().Dialog.Kind, WaitKind::StartMenu);
}

TEST(StartMenu, FortsetzenLoadsTheSlotSavedLastAndLadenAnyOther) {
  FixtureGame f(8, 8);
  f.AddCharacter("Alrik", 20);
  f.Autoexec(2, 2, {"SAVING ON"});
  {
    // The first session ends with this block; what the menus below find comes from the files it
    // left.
    auto s = f.Start();
    // Starting at x 2, the hero is saved at 3 in slot 3 and at 4 in slot 1. The last step to 5 is
    // not saved, so a loaded game must not stand there.
    Play(*s, "key Right\nwait 500");
    ASSERT_TRUE(s->SaveSlot(3));
    Play(*s, "key Right\nwait 500");
    ASSERT_TRUE(s->SaveSlot(1));  // the newest, at x 4
    Play(*s, "key Right\nwait 500");
  }
  const struct {
    const char* name;
    const char* input;
    float x;
  } cases[] = {{"Fortsetzen", "choose 2", 4}, {"Laden, slot 3", "choose 3\nwait 20\nchoose 3", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = WithStartMenu(f);
    const SceneDialog d = s->CurrentScene().Dialog;
    ASSERT_EQ(d.Kind, WaitKind::StartMenu);
    EXPECT_TRUE(d.Entries[1].Enabled);
    // Nine characters cover the map's name and the hours; the minutes are left out of the
    // comparison.
    EXPECT_EQ(d.Entries[1].Detail.substr(0, 9), "karte  0:");
    Play(*s, c.input);
    EXPECT_NE(s->CurrentScene().Dialog.Kind, WaitKind::StartMenu);
    EXPECT_EQ(s->World().PlayerX, c.x);
    EXPECT_EQ(s->World().MapName, "karte.map");
    EXPECT_TRUE(s->Runs().empty()) << "a loaded game goes on without its start script";
  }
}

TEST(StartMenu, BeendenEndsThePlayBeforeTheStartScriptRuns) {
  FixtureGame f(8, 8);
  f.AddCharacter("Alrik", 20);
  f.Autoexec(2, 2, {"A 7"});
  f.Save();
  auto s = WithStartMenu(f);
  // Down also stops on the greyed entries, so it takes three presses from the first entry to the
  // fourth.
  Play(*s, "key Down\nkey Down\nkey Down\nkey Enter\nwait 100", 200, false);
  EXPECT_TRUE(s->Quit());
  EXPECT_TRUE(s->Runs().empty());
  // A would be 7 if autoexec had run before the end.
  EXPECT_NE(Var(*s, 'A'), 7);
}

TEST(StartMenu, AGameFolderWithAnUmlautShowsItsNameAsGameText) {
  FixtureGame f(8, 8);
  f.AddCharacter("Alrik", 20);
  f.Autoexec(2, 2, {});
  f.Save();
  // The folder's name on disk is UTF-8; the screen draws game text, Windows-1252.
  const std::filesystem::path folder = f.overlay.path() / "M\xC3\xA4rchenwald";
  // The whole game is copied under the new name, because the menu's title is taken from the folder
  // that is played.
  std::filesystem::copy(f.dir.path(), folder, std::filesystem::copy_options::recursive);
  PlayOptions o;
  o.GameFolder = folder;
  o.StartMenu = true;
  PlaySession s(o);
  std::string error;
  ASSERT_TRUE(s.Start(error)) << error;
  // The two UTF-8 bytes C3 A4 have become the single byte E4.
  EXPECT_EQ(s.CurrentScene().Dialog.Title, "M\xE4rchenwald");
}

TEST(SlotSummary, TheMapWithoutFolderAndEndingTheTimePlayedAndTheLevels) {
  SlotFile f;
  f.MapName = "karten\\eichenau.map";
  // 3 hours, 7 minutes and 59 seconds: the seconds are cut off, which gives 3:07.
  f.PlayedMs = (3 * 3600 + 7 * 60 + 59) * 1000LL;
  f.PartyLevels = {3, 12};
  EXPECT_EQ(SlotSummary(f), "eichenau  3:07  Stufe 3, 12");
  f.MapName.clear();
  // One millisecond short of a minute still counts as 0:00. Without a map name a dash stands in
  // its place, and without levels the part with Stufe is left out.
  f.PlayedMs = 59999;
  f.PartyLevels.clear();
  EXPECT_EQ(SlotSummary(f), "-  0:00");
}

TEST(SlotSummary, TheMenusSlotsShowWhereTheGameStandsHowLongAndTheLevels) {
  FixtureGame f(8, 8);
  f.AddCharacter("Alrik", 20);
  f.Autoexec(2, 2, {"SAVING ON", "CHANGE PARTY\\1\\EP\\31"});
  auto s = f.Start();
  // 65 seconds played, so the slot must show one full minute.
  Play(*s, "wait 65000", 6600, false);
  ASSERT_TRUE(s->SaveSlot(2));
  Play(*s, "key Esc\nwait 20\nchoose 4\nwait 20", 100, false);
  const SceneDialog d = s->CurrentScene().Dialog;
  ASSERT_EQ(d.Title, "Laden");
  // Slot 1 was not saved. The entries count from 0 and the slots from 1, so slot 2 is the entry
  // after it.
  EXPECT_EQ(d.Entries[0].Detail, "leer");
  EXPECT_EQ(d.Entries[1].Detail, "karte  0:01  Stufe 3");
}
