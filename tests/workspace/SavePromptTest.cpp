// AskSaveChanges: the question of each mode, when it is asked, the savers, their failure
// messages, and "Speichern", "Beenden" and closing a window.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "support/WorkspaceFixture.h"
#include "gamedata/AssetFiles.h"
#include "workspace/ModeSwitch.h"
#include "session/SavePrompt.h"

namespace {

// Queues answers in the fake dialogs, lets AskSaveChanges or a menu entry run, then checks the
// recorded calls, the Modified flag and the files on disk. A ModeCase holds what differs between
// the modes; LoadAsset turns it into a loaded asset, and Expected encodes the same game state
// again for comparison with the saved file. AskSaveChanges returns true when the caller may go on,
// which includes the answer No, and false when a save failed. The later tests reach the same
// question through the save entries, a mode switch and quitting, where a false result must hold
// back the switch or the end.
struct ModeCase {
  int mode;
  const char* file;  // the file the saver writes
  const char* question;
  const char* failure;
};

// Makes the asset of the mode the loaded one, named c.file.
void LoadAsset(Session& s, const ModeCase& c) {
  Game& g = s.game;
  s.editor.EditMode = static_cast<Byte>(c.mode);
  switch (c.mode) {
    case 0:
      g.MapName = c.file;
      g.MapWidth = g.MapHeight = 1;
      // The grids count from 1, so the only cell of a 1 by 1 grid is (1, 1).
      g.MapCells.Reset(1, 1);
      g.MapCells(1, 1).Tile = 1;
      break;
    case 1:
      g.TilesetName = c.file;
      g.TileWidth = g.TileHeight = 16;
      g.Tiles.Add({0, 0, 1});
      break;
    case 2:
      g.DoodadSetName = c.file;
      g.Doodads.Add({0, 0, 0, 16, 16, 16, 1});
      break;
    case 3:
      g.EventMapName = c.file;
      g.MapWidth = g.MapHeight = 1;
      g.EventCells.Reset(1, 1);
      g.EventCells(1, 1).Walkable = true;
      break;
    case 4:
      // The text differs from the BEGIN and END that the tests write to disk, so an edited script
      // can be told from its file.
      g.Scripts.Add({"BEGIN\r\nGEÄNDERT\r\nEND", c.file});
      // Being in the list is not enough: a script is asked for only once it is chosen, and index 1
      // is the first entry.
      s.editor.SelIndex = 1;
      break;
    // Nothing to load and no name to hand over: the savers pick chars.dat and items.dat
    // themselves, and both modes ask even with no entries.
    case 5:
    case 6:
      break;
  }
}

// Works from the game in memory, so a saved file is compared with what the encoder makes of the
// same state and not with fixed bytes. A script has no encoder and is compared as plain text.
std::string Expected(Session& s, int mode) {
  Game& g = s.game;
  switch (mode) {
    case 0: return EncodeMap(g);
    case 1: return EncodeTileset(g);
    case 2: return EncodeDoodadSet(g);
    case 3: return EncodeEventMap(g);
    case 4: return g.Scripts[1].Text;
    case 5: return EncodeCharacters(g);
    case 6: return EncodeItems(g);
  }
  return {};
}

class SavePrompt : public ::testing::TestWithParam<ModeCase> {};

TEST_P(SavePrompt, YesSavesAndClearsModified) {
  const ModeCase& c = GetParam();
  Session s;
  s.OpenTestGame();
  // Matters in mode 4 only: the file then exists before the save, so it is the comparison with the
  // edited text at the end that proves it was replaced.
  s.Write("s.skr", "BEGIN\r\nEND");
  LoadAsset(s, c);
  s.editor.Modified = true;
  s.dialogs.yesNoAnswers = {true};
  // The second argument is the force flag; with false the question depends on Modified.
  EXPECT_TRUE(AskSaveChanges(s.editor, false));
  ASSERT_EQ(s.dialogs.calls.size(), 1u);
  EXPECT_EQ(s.dialogs.calls[0].kind, "question");
  EXPECT_EQ(s.dialogs.calls[0].text, QString::fromUtf8(c.question));
  EXPECT_EQ(s.dialogs.calls[0].title, "Speichern?");
  EXPECT_EQ(s.dialogs.calls[0].icon, Dialogs::Icon::Question);
  EXPECT_FALSE(s.editor.Modified);
  ASSERT_TRUE(s.Exists(c.file));
  EXPECT_EQ(s.Read(c.file), Expected(s, c.mode));
}

TEST_P(SavePrompt, NoSavesNothingAndKeepsModified) {
  const ModeCase& c = GetParam();
  Session s;
  s.OpenTestGame();
  LoadAsset(s, c);
  // After No the script in memory is expected to match its file again, so the file has to hold the
  // text from before the edit.
  if (c.mode == 4) s.Write(c.file, "BEGIN\r\nEND");
  s.editor.Modified = true;
  s.dialogs.yesNoAnswers = {false};
  EXPECT_TRUE(AskSaveChanges(s.editor, false));
  EXPECT_EQ(s.dialogs.Count("question"), 1);
  // No lets the caller go on but does not reset the flag; only a save that worked does.
  EXPECT_TRUE(s.editor.Modified);
  if (c.mode == 4) {
    EXPECT_EQ(s.Read(c.file), "BEGIN\r\nEND");
    EXPECT_EQ(s.game.Scripts[1].Text, "BEGIN\r\nEND") << "the script's edits are dropped";
  } else {
    EXPECT_FALSE(s.Exists(c.file));
  }
}

TEST_P(SavePrompt, FailedSaveShowsItsMessageAndKeepsModified) {
  const ModeCase& c = GetParam();
  Session s;
  s.OpenTestGame();
  LoadAsset(s, c);
  // A folder in the way of the file makes every write fail.
  s.Write(std::string(c.file) + "/inside", "x");
  s.editor.Modified = true;
  s.dialogs.yesNoAnswers = {true};
  EXPECT_FALSE(AskSaveChanges(s.editor, false));
  ASSERT_EQ(s.dialogs.Count("message"), 1);
  // The question was recorded first, so the message is the last call. Its text is the mode's
  // failure text, a blank line and the system's words for EISDIR, the error a folder in place of
  // the file gives.
  const auto& m = s.dialogs.calls.back();
  // The system's reason follows the message.
  EXPECT_EQ(m.text, QString::fromUtf8(c.failure) + "\n\n" + QString::fromLocal8Bit(std::strerror(EISDIR)));
  EXPECT_EQ(m.title, "Fehler");
  EXPECT_EQ(m.icon, Dialogs::Icon::Exclamation);
  EXPECT_TRUE(s.editor.Modified) << "the unsaved work still counts as changed";
}

TEST_P(SavePrompt, UnmodifiedAssetIsOnlyAskedForWhenForced) {
  const ModeCase& c = GetParam();
  Session s;
  s.OpenTestGame();
  LoadAsset(s, c);
  EXPECT_TRUE(AskSaveChanges(s.editor, false));
  EXPECT_EQ(s.dialogs.calls.size(), 0u);
  // No answer is queued here, so the test checks only that the question comes and not what follows
  // it.
  SaveMenu(s.editor);  // "Speichern" with nothing changed still asks
  EXPECT_EQ(s.dialogs.Count("question"), 1);
}

// The texts are compared whole, so their small differences count: the failure texts of modes 5 and
// 6 say "abspeichern" and end without an exclamation mark. The number is put into the test name,
// giving Mode0 to Mode6.
INSTANTIATE_TEST_SUITE_P(
    Modes, SavePrompt,
    ::testing::Values(
        ModeCase{0, "m.map", "Wollen sie die Map abspeichern?", "Fehler beim speichern der Map!"},
        ModeCase{1, "t.tle", "Wollen sie das Tileset abspeichern?",
                 "Fehler beim speichern des TileSet!"},
        ModeCase{2, "d.doo", "Wollen sie das Doodadset abspeichern?",
                 "Fehler beim speichern des Doodad Set!"},
        ModeCase{3, "e.evn", "Wollen sie die Events abspeichern?",
                 "Fehler beim speichern der Events!"},
        ModeCase{4, "s.skr", "Wollen sie das Skript abspeichern?",
                 "Fehler beim speichern des Skripts!"},
        ModeCase{5, "chars.dat", "Wollen sie die Charakter abspeichern?",
                 "Fehler beim abspeichern der Charakter"},
        ModeCase{6, "items.dat", "Wollen sie die Items abspeichern?",
                 "Fehler beim abspeichern der Items"}),
    [](const auto& info) { return "Mode" + std::to_string(info.param.mode); });

struct NothingCase {
  int mode;
};

class NothingToAsk : public ::testing::TestWithParam<int> {};

// Map, tileset, doodad and event mode with nothing loaded, script mode with no script chosen.
TEST_P(NothingToAsk, NoQuestionEvenWhenForced) {
  Session s;
  s.OpenTestGame();
  s.editor.EditMode = static_cast<Byte>(GetParam());
  // Modified is set and the first call below is forced as well. Either would bring up the question
  // if an asset were loaded, so the silence can come only from there being none.
  s.editor.Modified = true;
  // Adds a script but leaves SelIndex alone: a script that is merely listed must not count as
  // chosen.
  if (GetParam() == 4) s.game.Scripts.Add({"BEGIN\r\nEND", "autoexec.skr"});
  EXPECT_TRUE(AskSaveChanges(s.editor, true));
  EXPECT_TRUE(AskSaveChanges(s.editor, false));
  EXPECT_EQ(s.dialogs.calls.size(), 0u);
}

// Modes 5 and 6 are left out because they ask even when their lists are empty, as the next test
// shows for mode 5.
INSTANTIATE_TEST_SUITE_P(Modes, NothingToAsk, ::testing::Values(0, 1, 2, 3, 4));

TEST(SavePrompt, CharactersAreAskedForEvenWithoutEntriesAndYesWritesAnEmptyFile) {
  Session s;
  s.OpenTestGame();
  s.main().modeEntries[5]->trigger();
  ASSERT_EQ(s.game.CharacterCount(), 0);
  s.dialogs.yesNoAnswers = {true};
  SaveMenu(s.editor);
  EXPECT_EQ(s.dialogs.Texts("question"),
            std::vector<QString>{"Wollen sie die Charakter abspeichern?"});
  // The length is given because the expected bytes contain zeros: built from the literal alone,
  // the string would stop at the first zero and hold one byte instead of three.
  EXPECT_EQ(s.Read("chars.dat"), std::string("\x01\x00\x00", 3));
}

TEST(SavePrompt, SaveMenuOfEachWindowAsks) {
  Session s;
  s.OpenTestGame();
  // A name alone makes the map count as loaded, which is enough for the forced question.
  s.game.MapName = "m.map";
  s.main().saveEntry->trigger();
  EXPECT_EQ(s.dialogs.Count("question"), 1);
  s.main().modeEntries[6]->trigger();
  s.bla().findChild<QAction*>("savmnu")->trigger();
  EXPECT_EQ(s.dialogs.Texts("question").back(), "Wollen sie die Items abspeichern?");
  s.bla().modeEntries[4]->trigger();
  // Empties the list first so that the script added next is sure to be at index 1, the one
  // selected below.
  s.game.Scripts.Clear();
  s.game.Scripts.Add({"BEGIN\r\nEND", "autoexec.skr"});
  s.editor.SelIndex = 1;
  s.dialogs.Clear();
  s.script().findChild<QAction*>("savmnu")->trigger();
  EXPECT_EQ(s.dialogs.Texts("question"), std::vector<QString>{"Wollen sie das Skript abspeichern?"});
}

TEST(ModeSwitch, FailedSaveKeepsTheModeAndItsWork) {
  Session s;
  s.OpenTestGame();
  // Writing a file inside m.map makes m.map a folder, so saving the map under that name fails with
  // EISDIR.
  s.Write("m.map/inside", "x");
  s.game.MapName = "m.map";
  s.game.MapWidth = s.game.MapHeight = 1;
  s.editor.Modified = true;
  s.dialogs.yesNoAnswers = {true};
  s.main().modeEntries[4]->trigger();
  EXPECT_EQ(s.dialogs.Texts("message"), std::vector<QString>{"Fehler beim speichern der Map!\n\n" + QString::fromLocal8Bit(std::strerror(EISDIR))});
  // The failed save must stop the switch before anything changes: the mode, the map, the flag and
  // the visible window all stay as they were.
  EXPECT_EQ(s.editor.EditMode, 0);
  EXPECT_EQ(s.game.MapName, "m.map");
  EXPECT_TRUE(s.editor.Modified);
  EXPECT_TRUE(s.main().isVisible());
  EXPECT_FALSE(s.script().isVisible());
  // Triggering a checkable action changes its check mark by itself, so a refused switch has to set
  // the marks back to the mode still in use.
  EXPECT_TRUE(s.main().modeEntries[0]->isChecked());
  EXPECT_FALSE(s.main().modeEntries[4]->isChecked());
  // The next attempt asks again; No drops the work and switches.
  s.dialogs.Clear();
  s.dialogs.yesNoAnswers = {false};
  s.main().modeEntries[4]->trigger();
  EXPECT_EQ(s.dialogs.Count("question"), 1);
  EXPECT_EQ(s.editor.EditMode, 4);
  EXPECT_TRUE(s.script().isVisible());
}

// Ending the program from each editor window.
struct QuitCase {
  const char* name;
  int mode;
  // True triggers the window's own quit entry, false closes the window; both have to take the same
  // path.
  bool viaMenu;
};

class Quit : public ::testing::TestWithParam<QuitCase> {};

TEST_P(Quit, AsksTheForcedQuestionOnceAndEnds) {
  const QuitCase& c = GetParam();
  Session s;
  s.OpenTestGame();
  // The session starts in mode 0, so only the other modes need a switch. It happens before the
  // dialogs are cleared, which keeps its calls out of the count.
  if (c.mode != 0) s.main().modeEntries[c.mode]->trigger();
  if (c.mode == 0) s.game.MapName = "m.map";
  // Modes 5 and 6 share one window. The casts give the branches a common type, since pointers to
  // different window classes do not convert to each other.
  QMainWindow* w = c.mode == 0 ? static_cast<QMainWindow*>(&s.main())
                   : c.mode == 4 ? static_cast<QMainWindow*>(&s.script())
                                 : static_cast<QMainWindow*>(&s.bla());
  s.dialogs.Clear();
  s.dialogs.yesNoAnswers = {false};
  if (c.viaMenu)
    w->findChild<QAction*>("quitmnu")->trigger();
  else
    w->close();
  EXPECT_EQ(s.ended, 1);
  EXPECT_EQ(s.dialogs.Count("question"), c.mode == 4 ? 0 : 1) << "no script is chosen";
  EXPECT_FALSE(s.Exists("m.map"));
  // Whatever else closes afterwards does not ask again.
  s.windows->scriptedit->close();
  EXPECT_EQ(s.ended, 1);
}

INSTANTIATE_TEST_SUITE_P(Windows, Quit,
                         ::testing::Values(QuitCase{"MaineditMenu", 0, true},
                                           QuitCase{"MaineditClose", 0, false},
                                           QuitCase{"ScripteditMenu", 4, true},
                                           QuitCase{"ScripteditClose", 4, false},
                                           QuitCase{"BlaeditMenu", 5, true},
                                           QuitCase{"BlaeditClose", 6, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Quit, FailedSaveKeepsTheProgramOpen) {
  Session s;
  s.OpenTestGame();
  s.Write("m.map/inside", "x");
  s.game.MapName = "m.map";
  // The answers are used in order, one for each question: Yes for the first attempt, whose save
  // fails, and No for the second.
  s.dialogs.yesNoAnswers = {true, false};
  s.main().quitEntry->trigger();
  EXPECT_EQ(s.ended, 0);
  EXPECT_EQ(s.dialogs.Texts("message"), std::vector<QString>{"Fehler beim speichern der Map!\n\n" + QString::fromLocal8Bit(std::strerror(EISDIR))});
  s.main().quitEntry->trigger();  // asked again; No ends it
  EXPECT_EQ(s.ended, 1);
}

}  // namespace
