// The slot's own file: its lines read back to the same values, damaged or later files are
// refused, and a slot saved in the playtest brings back A to J, the fight's world and a run.
#include <gtest/gtest.h>

#include "play/SlotFile.h"
#include "PlayFixture.h"
#include "script/GameState.h"

using namespace playtest;

namespace {

// Nearly every field gets a value other than its default, so that a field which the encoder or the
// decoder drops shows up as a difference in ExpectSame.
SlotFile Filled() {
  SlotFile f;
  f.MapName = "karten\\eichenau.map";
  f.PlayedMs = 1234560;
  f.PartyLevels = {3, 1};
  // The top bit is set, so the sum reads back right only as an unsigned 64-bit number.
  f.StateSum = 0xFEDCBA9876543210ull;
  f.Vars[0].Value = ScriptValue::Number(2.5f);
  f.Vars[0].Kind = KindNumber;
  // Quotes, a line break, a backslash, a control byte and a byte above 127: written raw, some of
  // these would end the quoted text or its line, so the encoder has to escape them and the decoder
  // has to undo it.
  f.Vars[1].Value = ScriptValue::Text("Sag \"Hallo\"\r\nund \\ geh\x01\xE4");
  f.Vars[1].Kind = KindText;
  // A float holds this fraction exactly, so the comparison after reading back can be exact as
  // well.
  f.Vars[9].Value = ScriptValue::Number(-32768.125f);
  f.PartyFight = {{3, 1}, {0, 0}};
  Enemy e;
  e.State = 1;
  e.FighterSlot = 4;
  e.Acted = 1;
  e.Char.Name = "Wolf";
  e.Char.HP = 7;
  e.Char.MaxHP = 12;
  e.Char.Wep = 5;
  e.Char.DooLeft = 9;
  // The same enemy twice: equal entries must stay two entries.
  f.Enemies = {e, e};
  f.PlayerMove = {true, 3, 2.5f, 4, 2, 6};
  // The empty move comes first, so the second one keeps its place only if the empty one is written
  // too.
  f.NpcMoves = {{}, {true, 1, 0.75f, 1, 1, 2}};
  f.TargetIndex = 2;
  f.TargetIsParty = true;
  f.UserIndex = 1;
  f.ChoosingUser = true;
  f.UserList = {{3, "Brot \"frisch\"", 7}, {0, "", -2}};
  f.UserListEscAllowed = true;
  f.ListItemValue = 7;
  f.InputText = "Alrik";
  f.FightMode = f.FightRunning = true;
  f.FightRounds = 5;
  // The frames run from the outer script to the inner one. Only the inner frame, b, gets a wait,
  // since it is the one standing at a message.
  RunFrameState a{"autoexec.skr", "BEGIN\r\nMSG \"x\"\r\nEND\r\n", 2, {}, 14, true};
  RunFrameState b{"skripte\\laden.skr", "BEGIN\r\nMSG \"Hallo\"\r\n", 2, {}, 7, true};
  b.Wait.What = WaitKind::Message;
  b.Wait.Text = "Hallo";
  b.Wait.Style = 1;
  f.Run = {a, b};
  f.Question = {"Was darf es sein, \"Wanderer\"?", "Zweite Zeile \xE4"};
  // The length is given because the second byte is zero, where a plain C string would end.
  f.FightTemp = std::string("\x02\x00\xFF tmp", 6);
  return f;
}

// Compares field by field and goes on after a difference, so one failing run names each field that
// did not survive.
void ExpectSame(const SlotFile& a, const SlotFile& b) {
  EXPECT_EQ(a.MapName, b.MapName);
  EXPECT_EQ(a.PlayedMs, b.PlayedMs);
  EXPECT_EQ(a.PartyLevels, b.PartyLevels);
  EXPECT_EQ(a.StateSum, b.StateSum);
  for (size_t i = 0; i < a.Vars.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(a.Vars[i].Kind, b.Vars[i].Kind);
    EXPECT_EQ(a.Vars[i].Value.type, b.Vars[i].Value.type);
    EXPECT_EQ(a.Vars[i].Value.num, b.Vars[i].Value.num);
    EXPECT_EQ(a.Vars[i].Value.text, b.Vars[i].Value.text);
  }
  EXPECT_EQ(a.PartyFight, b.PartyFight);
  EXPECT_EQ(a.Enemies, b.Enemies);
  EXPECT_EQ(a.PlayerMove, b.PlayerMove);
  EXPECT_EQ(a.NpcMoves, b.NpcMoves);
  EXPECT_EQ(a.TargetIndex, b.TargetIndex);
  EXPECT_EQ(a.TargetIsParty, b.TargetIsParty);
  EXPECT_EQ(a.UserIndex, b.UserIndex);
  EXPECT_EQ(a.UserIsParty, b.UserIsParty);
  EXPECT_EQ(a.ChoosingUser, b.ChoosingUser);
  EXPECT_EQ(a.UserList, b.UserList);
  EXPECT_EQ(a.UserListEscAllowed, b.UserListEscAllowed);
  EXPECT_EQ(a.ListItemValue, b.ListItemValue);
  EXPECT_EQ(a.InputText, b.InputText);
  EXPECT_EQ(a.FightMode, b.FightMode);
  EXPECT_EQ(a.FightRunning, b.FightRunning);
  EXPECT_EQ(a.FightRounds, b.FightRounds);
  EXPECT_EQ(a.Run, b.Run);
  EXPECT_EQ(a.Question, b.Question);
  EXPECT_EQ(a.FightTemp, b.FightTemp);
}

TEST(SlotFile, EveryValueReadsBackFromItsLines) {
  const SlotFile f = Filled();
  const std::string text = EncodeSlotFile(f);
  // rfind with position 0 looks only at the start of the text: it gives 0 if the text begins with
  // these lines and npos otherwise.
  EXPECT_EQ(text.rfind("zarvenia-slot 1\nmap \"karten\\\\eichenau.map\"\nplayed 1234560\nlevels 3 1\n", 0), 0u) << text;
  SlotFile back;
  std::string error;
  ASSERT_TRUE(DecodeSlotFile(text, back, error)) << error << "\n" << text;
  ExpectSame(back, f);
  // A later version's extra lines are passed over.
  ASSERT_TRUE(DecodeSlotFile(text + "weather \"Regen\" 3\n", back, error)) << error;
  // back was already filled by the first decoding, so lists must be replaced and not added to:
  // Enemies still has 2 entries, not 4.
  ExpectSame(back, f);
  EXPECT_EQ(SlotFileName("spiel1.sav"), "spiel1.zvslot");
  // The dot belongs to the folder and the name itself has no ending, so the new ending is appended
  // instead of replacing anything.
  EXPECT_EQ(SlotFileName("saves.d\\spiel"), "saves.d\\spiel.zvslot");
}

TEST(SlotFile, OtherFilesLaterVersionsAndDamagedLinesAreRefused) {
  const std::string good = EncodeSlotFile(Filled());
  const std::pair<std::string, const char*> cases[] = {
      {"", "no slot file"},
      {"\x02" "FightTemp", "no slot file"},
      {"zarvenia-slot 2\nmap \"a\"\n", "a slot file of a later version"},
      {"zarvenia-slot 1\nvar K 0 number 1\n", "line 2: no variable"},
      {"zarvenia-slot 1\nvar A 0 number x\n", "line 2: damaged var"},
      {"zarvenia-slot 1\nmap \"offen\n", "line 2: damaged map"},
      {"zarvenia-slot 1\nplayed 12 13\n", "line 2: damaged played"},
      {"zarvenia-slot 1\nenemy 1 0 0 \"Wolf\" 0A0\n", "line 2: damaged enemy"},
      {"zarvenia-slot 1\nframe \"a\" 99 1 2 0 \"\" \"\" 0 0 \"kurz\"\n", "line 2: damaged frame"},
      {"zarvenia-slot 1\ntarget 40000 0\n", "line 2: damaged target"},
  };
  for (const auto& [text, why] : cases) {
    SCOPED_TRACE(text);
    // The target already holds a slot, so a decoder that changed it before refusing the file would
    // be noticed.
    SlotFile f = Filled();
    std::string error;
    EXPECT_FALSE(DecodeSlotFile(text, f, error));
    EXPECT_EQ(error, why);
    EXPECT_EQ(f.MapName, "karten\\eichenau.map") << "nothing taken from a refused file";
  }
}

// A small game whose autoexec sets A to J, waits at a message in the middle of a run, then sets
// B and plays on.
struct SavedGame {
  FixtureGame f{6, 6};
  SavedGame() {
    f.AddCharacter("Alrik", 20);
    // The run waits at the message before B 2, so B shows how far it got: 1 while the message is
    // open, 2 once it was closed.
    f.Script("weiter.skr", {"MSG \"Halt\"", "B 2", "C \"fertig\""});
    // D 4 stands after RUNSCRIPT, so D becomes 4 only when the run has come back from weiter.skr
    // into autoexec.
    f.Autoexec(2, 2, {"SAVING ON", "A 5", "B 1", "J \"Quest: Wolf\"", "RUNSCRIPT \"weiter.skr\"", "D 4"});
  }
};

TEST(SlotFile, LoadingASlotBringsBackTheVariablesAToJ) {
  SavedGame game;
  auto s = game.f.Start();
  Play(*s, "wait 20\nkey Enter\nwait 20");  // the message closed: the run is over
  ASSERT_FALSE(s->RunActive());
  ASSERT_EQ(Var(*s, 'D'), 4);
  // The player's own menu saves it.
  Play(*s, "key Esc\nchoose 3\nchoose 1\nwait 20");
  // One save writes two files of the same name: the state file and the slot's own file, which
  // carries what the state file does not, such as A to J.
  ASSERT_TRUE(game.f.overlay.Exists("spiel1.sav"));
  ASSERT_TRUE(game.f.overlay.Exists("spiel1.zvslot"));
  EXPECT_EQ(GameStateIsWhole(game.f.overlay.Read("spiel1.sav")), true) << "the state file as specified";
  // Both values are spoiled after saving, so only the loading can bring back 5 and the quest text.
  // Index 1 is A, index 10 is J.
  s->World().ScriptVars[1].Value = ScriptValue::Number(99);
  s->World().ScriptVars[10].Value = ScriptValue::Text("anders");
  Play(*s, "key Esc\nchoose 4\nchoose 1\nwait 20");
  EXPECT_EQ(Var(*s, 'A'), 5);
  EXPECT_EQ(Var(*s, 'D'), 4);
  EXPECT_EQ(s->World().ScriptVars[10].Value.text, "Quest: Wolf");
  // A state file put there without its own file (or another one's) loads as the file alone.
  s->World().ScriptVars[1].Value = ScriptValue::Number(99);
  std::string state = game.f.overlay.Read("spiel1.sav");
  game.f.overlay.Write("spiel2.sav", state);
  // Without the slot's own file the loading still succeeds, but nothing brings A back, so it keeps
  // the 99 set above.
  EXPECT_TRUE(s->LoadSlot(2));
  EXPECT_EQ(Var(*s, 'A'), 99);
  game.f.overlay.Write("spiel2.zvslot", game.f.overlay.Read("spiel1.zvslot"));
  state[state.size() - 1] = '\0';  // the NPC list's end, as before, but another save
  // Another HP makes slot 3's state file differ from slot 1's.
  s->World().Party[1].Char.HP = 1;
  ASSERT_TRUE(s->SaveSlot(3, true));
  // Slot 3 now has the own file of slot 1. Taking it would set A to 5; A staying 99 shows that the
  // two files were found not to belong together.
  game.f.overlay.Write("spiel3.zvslot", game.f.overlay.Read("spiel1.zvslot"));
  EXPECT_TRUE(s->LoadSlot(3));
  EXPECT_EQ(Var(*s, 'A'), 99) << "a slot file of another state file is not taken";
}

TEST(SlotFile, ASaveDuringARunInThePlaytestGoesOnWhereTheRunStoodAfterLoading) {
  SavedGame game;
  auto s = game.f.Start();
  Play(*s, "wait 20", 100, false);
  ASSERT_TRUE(s->RunActive());
  ASSERT_EQ(s->CurrentScene().Dialog.Kind, WaitKind::Message);
  EXPECT_FALSE(s->SaveSlot(1, false)) << "the game's own rules: no save during a run";
  // The second argument permits the save in the middle of a run, which the line above was refused.
  ASSERT_TRUE(s->SaveSlot(1, true));
  EXPECT_TRUE(GameStateIsWhole(game.f.overlay.Read("spiel1.sav")));
  // A fresh play of the game loads it: the message is shown again, and the run goes on from
  // the line after it, back in autoexec after its RUNSCRIPT.
  auto t = game.f.Start();
  Play(*t, "wait 20\nkey Enter\nwait 20");
  ASSERT_EQ(Var(*t, 'D'), 4);
  // B and D are cleared first, so what they hold later comes from the slot or from the resumed run
  // and not from this session's own start script.
  t->World().ScriptVars[2].Value = ScriptValue::Number(0);
  t->World().ScriptVars[4].Value = ScriptValue::Number(0);
  ASSERT_TRUE(t->LoadSlot(1, true));
  EXPECT_TRUE(t->RunActive());
  EXPECT_EQ(t->CurrentScene().Dialog.Kind, WaitKind::Message);
  // B 2 stands behind the message and has not run yet.
  EXPECT_EQ(Var(*t, 'B'), 1);
  Play(*t, "key Enter\nwait 50");
  EXPECT_FALSE(t->RunActive());
  EXPECT_EQ(Var(*t, 'B'), 2);
  EXPECT_EQ(t->World().ScriptVars[3].Value.text, "fertig");
  // D was 0 before the loading, so the 4 shows that the run returned from weiter.skr to autoexec
  // and finished there.
  EXPECT_EQ(Var(*t, 'D'), 4);
  EXPECT_FALSE(t->Runs().back().Error);
  EXPECT_EQ(t->Runs().back().Trigger, "load");
}

}  // namespace
