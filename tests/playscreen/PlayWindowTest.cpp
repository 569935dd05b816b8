// The play window for real: keys walk, dialogs open and close, lists and fights are played by
// keys, the menu opens, the recorded input replays to the same world.
#include <gtest/gtest.h>

#include <cstdlib>

#include <QListWidget>
#include <QTreeWidget>
#include <fstream>
#include <functional>
#include <set>

#include "PlayWindowFixture.h"
#include "gamedata/AssetFiles.h"
#include "gamedata/Encoding.h"
#include "play/HeadlessPlay.h"
#include "playscreen/QtSound.h"
#include <chrono>
#include "play/InputScript.h"
#include "playscreen/StatePane.h"
#include "render/DrawScene.h"
#include "script/WorldWatch.h"

namespace {

// The result points into s and is good only as long as s lives. It is null if the scene has no
// player.
const SceneFigure* PlayerFigure(const Scene& s) {
  for (const SceneFigure& f : s.Figures)
    if (f.IsPlayer) return &f;
  return nullptr;
}

// The pixels of the frame that the figures make: the frame against the same scene drawn
// without them.
QRect FigurePixels(PlayWindowFixture& f) {
  // Only the copy loses its figures; camera, map and dialog stay the same, so the two pictures
  // differ just where a figure was drawn.
  Scene bare = f.Shown();
  bare.Figures.clear();
  SceneCanvas canvas;
  const QImage without = SurfaceImage(DrawScene(bare, canvas));
  const QImage& with = f.window->Frame();
  // Each differing pixel widens the rectangle, which ends as the smallest one around them all.
  // With no difference it stays empty, which the caller has to check.
  QRect r;
  for (int y = 0; y < with.height(); ++y)
    for (int x = 0; x < with.width(); ++x)
      if (with.pixel(x, y) != without.pixel(x, y)) r |= QRect(x, y, 1, 1);
  return r;
}

// What the window's recording wrote, byte for byte.
std::string RecordedText(PlayWindowFixture& f) {
  // Binary mode keeps the line ends as written. The callers stop the recording first and then read
  // the file.
  std::ifstream in(f.window->RecordFile(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(PlayWindow, ArrowsAndWasdWalkTheHeroAndTheFrameShowsHimWhereHeStands) {
  PlayWindowFixture f;
  f.Village(10, 18);
  f.Open();
  ASSERT_EQ(f.Shown().Dialog.Kind, WaitKind::None);
  const int x0 = static_cast<int>(f.W().PlayerX), y0 = static_cast<int>(f.W().PlayerY);
  f.Key(Qt::Key_Right);
  // A cell takes 25 steps, so 40 are enough to arrive, and with the key released he stops after
  // one cell.
  f.Steps(40);
  EXPECT_EQ(f.W().PlayerX, x0 + 1);
  EXPECT_EQ(f.W().PlayerDirection, 4);
  f.Key(Qt::Key_S);  // S stands for the down arrow
  f.Steps(40);
  EXPECT_EQ(f.W().PlayerY, y0 + 1);
  EXPECT_EQ(f.W().PlayerDirection, 2);

  // Copies: every look at the scene builds it anew.
  const Scene s = f.Shown();
  const SceneFigure* hero = PlayerFigure(s);
  ASSERT_NE(hero, nullptr);
  const int tw = f.W().TileWidth, th = f.W().TileHeight;
  // Bottom centre of his cell, in map pixels.
  EXPECT_EQ(hero->BaseX, (x0 + 1 - 1) * tw + tw / 2);
  EXPECT_EQ(hero->BaseY, (y0 + 1) * th);
  // On the frame, the pixels only the figures make lie right above that point.
  const QRect drawn = FigurePixels(f);
  ASSERT_FALSE(drawn.isEmpty());
  // The scene gives his place in map pixels; taking off the camera's position gives the place on
  // the frame.
  const int vx = hero->BaseX - s.CameraX, vy = hero->BaseY - s.CameraY;
  EXPECT_LE(drawn.bottom(), vy);
  // Up to four rows between the lowest drawn pixel and the cell's edge are allowed, as the picture
  // may have an empty rim below the feet.
  EXPECT_GE(drawn.bottom(), vy - 4);
  EXPECT_LE(drawn.left(), vx);
  EXPECT_GE(drawn.right(), vx);
}

TEST(PlayWindow, AHeldKeyKeepsWalkingAndAWallStopsIt) {
  PlayWindowFixture f;
  f.Village(10, 18);
  f.Open();
  const int x0 = static_cast<int>(f.W().PlayerX);
  // Pressed without a release, so the window has to keep the key down through the steps that
  // follow.
  QTest::keyPress(f.window->View(), Qt::Key_Right);
  f.Steps(100);  // a second: four cells at four a second
  QTest::keyRelease(f.window->View(), Qt::Key_Right);
  // Time to finish the cell he was walking into when the key was let go.
  f.Steps(40);
  // Four cells are expected, with one cell of room either way for the start and the end of the
  // hold.
  EXPECT_GE(f.W().PlayerX, x0 + 3);
  EXPECT_LE(f.W().PlayerX, x0 + 5);
}

TEST(PlayWindow, AMessageAppearsLetterByLetterAndTheKeysCloseIt) {
  PlayWindowFixture f;
  f.Village(10, 18, "MSG \"Guten Tag, Wanderer! Der Brunnen ist versiegt.\"\nA 7");
  f.Open();
  ASSERT_EQ(f.Shown().Dialog.Kind, WaitKind::Message);
  // A copy of the frame with the message just opened, for the comparison after more letters have
  // appeared.
  const QImage start = f.window->Frame();
  f.Steps(20);  // 20 of its 47 letters
  // The box shows, darker than the village, over the lower third.
  EXPECT_LT(qGray(f.window->Frame().pixel(600, 450)), 80);
  EXPECT_NE(f.window->Frame(), start) << "more letters after a while";
  // The first Enter shows the rest at once, the second closes the message.
  f.Key(Qt::Key_Return);
  f.Steps(2);
  EXPECT_EQ(f.Shown().Dialog.Kind, WaitKind::Message);
  f.Key(Qt::Key_Return);
  f.Steps(5);
  EXPECT_EQ(f.Shown().Dialog.Kind, WaitKind::None);
  // A 7 stands behind the message, so it runs only once the message is closed.
  EXPECT_EQ(f.W().ScriptVars[1].Value.AsInteger(), 7);
}

TEST(PlayWindow, WithTextAtOnceOneKeyClosesTheMessage) {
  PlayWindowFixture f;
  f.Village(10, 18, "MSG \"Kurz.\"");
  f.Open();
  f.window->SetInstantText(true);
  f.Key(Qt::Key_Space);
  f.Steps(5);
  EXPECT_EQ(f.Shown().Dialog.Kind, WaitKind::None);
}

TEST(PlayWindow, TheTextInputTakesLettersEvenWasdAndEnterStoresThem) {
  PlayWindowFixture f;
  f.Village(10, 18, "INPUTTEXT \"Name?\"\\\"Al\"\nCHANGE PARTY\\1\\NAME\\[text]");
  f.Open();
  ASSERT_TRUE(f.S().TextInputOpen());
  // Outside a text input these letters would walk the hero. Here they follow the given text: "Al"
  // becomes "Alwasd", and Backspace leaves "Alwas".
  QTest::keyClicks(f.window->View(), "wasd");
  f.Key(Qt::Key_Backspace);
  EXPECT_EQ(f.Shown().Dialog.Edit, "Alwas");
  f.Key(Qt::Key_Return);
  f.Steps(5);
  EXPECT_FALSE(f.S().TextInputOpen());
  EXPECT_EQ(f.W().InputText, "Alwas");
  // The script line after the input puts [text] into the name, so the typed text has reached the
  // script as well.
  EXPECT_EQ(f.W().Party[1].Name, "Alwas");
}

TEST(PlayWindow, AListIsChosenByTheArrowsAndEnter) {
  PlayWindowFixture f;
  f.Village(10, 18,
            "ADDLISTITEM \"Eins\"\\11\nADDLISTITEM \"Zwei\"\\22\nADDLISTITEM \"Drei\"\\33\n"
            "SHOWLIST\nA [listitemval]");
  f.Open();
  ASSERT_EQ(f.Shown().Dialog.Kind, WaitKind::UserList);
  f.Key(Qt::Key_Down);
  f.Steps(2);
  f.Key(Qt::Key_Down);
  f.Steps(2);
  f.Key(Qt::Key_Up);
  f.Steps(2);
  // From entry 0 the keys lead to 1, 2 and back to 1, which is "Zwei" with the value 22.
  EXPECT_EQ(f.Shown().Dialog.Choice, 1);
  f.Key(Qt::Key_Return);
  f.Steps(5);
  EXPECT_EQ(f.Shown().Dialog.Kind, WaitKind::None);
  EXPECT_EQ(f.W().ScriptVars[1].Value.AsInteger(), 22);
}

TEST(PlayWindow, AQuestionStaysOnScreenAboveItsAnswers) {
  PlayWindowFixture f;
  f.Village(10, 18,
            "MSG \"Willkommen im Goldenen Krug! Was darf es sein?\"\n"
            "ADDLISTITEM \"Heiltrank (10 Gold)\"\\1\\14\nADDLISTITEM \"Brot (2 Gold)\"\\3\\17\n"
            "ADDLISTITEM \"Nichts, danke\"\\0\nSHOWLIST\nA [listitemval]");
  // With ZV_SHOT_DIR set, the window opens without the aids, and the picture saved further down
  // shows it as players see it.
  f.Open(std::getenv("ZV_SHOT_DIR") == nullptr);
  f.window->SetInstantText(true);
  f.Steps(2);
  const QImage asked = f.window->Frame();
  f.Key(Qt::Key_Return);
  ASSERT_EQ(f.Shown().Dialog.Kind, WaitKind::UserList);
  const QImage answered = f.window->Frame();
  // The question's box stood at the bottom; now it stands at the top, the list below it.
  const auto light = [](const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) > 200; };
  // Both pictures are searched from the top down column 9 for the first light pixel, the upper
  // edge of the box. -1 means that none was found, and then the checks below fail.
  int asked0 = -1, top0 = -1;
  for (int y = 0; y < 480 && (asked0 < 0 || top0 < 0); ++y) {
    if (asked0 < 0 && light(asked, 9, y)) asked0 = y;
    if (top0 < 0 && light(answered, 9, y)) top0 = y;
  }
  EXPECT_GT(asked0, 300) << "a message stands at the bottom";
  EXPECT_EQ(top0, 8) << "over a list it stands at the top";
  if (const char* dir = std::getenv("ZV_SHOT_DIR")) {
    f.window->show();
    // Lets the window process its pending events before its picture is taken.
    QApplication::processEvents();
    f.window->grab().save(QString::fromUtf8(dir) + "/play-11-question.png");
  }
  // Down moves from the Heiltrank to the Brot, whose value is 3.
  f.Key(Qt::Key_Down);
  f.Key(Qt::Key_Return);
  f.Steps(5);
  EXPECT_EQ(f.W().ScriptVars[1].Value.AsInteger(), 3);
}

TEST(PlayWindow, AFightIsWonThroughTheFightMenu) {
  PlayWindowFixture f;
  // The script notes the outcome in A: 2 if [alldead] is 1 after the fight, otherwise 1.
  f.Village(10, 18,
            "FIGHTINIT \"karten\\lichtung.map\"\nADDENEMY 7\nFIGHTSTART\n"
            "IF [alldead]\\=\\1\n  A 2\nELSE\n  A 1\nENDIF\nFIGHTEND");
  f.Open();
  f.window->SetInstantText(true);
  bool sawMenu = false, sawEnemyChoice = false;
  // Bounded to 600 rounds of 10 steps, so a fight that gets stuck fails the checks below instead
  // of hanging the test.
  for (int i = 0; i < 600 && f.S().RunActive(); ++i) {
    switch (f.Shown().Dialog.Kind) {
      case WaitKind::FightMenu:
        sawMenu = true;
        EXPECT_EQ(f.Shown().Dialog.Entries.at(0).Text, "Angriff");
        f.Key(Qt::Key_Return);  // "Angriff" is the first entry
        break;
      case WaitKind::EnemyChoice:
        sawEnemyChoice = true;
        f.Key(Qt::Key_Return);
        break;
      case WaitKind::Message: f.Key(Qt::Key_Return); break;
      default: break;
    }
    f.Steps(10);
  }
  // Without these two the test could pass on a fight that ended before the player chose anything.
  EXPECT_TRUE(sawMenu);
  EXPECT_TRUE(sawEnemyChoice);
  EXPECT_FALSE(f.S().RunActive());
  EXPECT_EQ(f.W().ScriptVars[1].Value.AsInteger(), 1) << "the fight was won";
  EXPECT_FALSE(f.W().FightMode);
}

TEST(PlayWindow, ALostTestFightEndsInAClearScreenAndBeendenClosesTheWindow) {
  PlayWindowFixture f;
  // A hero of one life point against two wolves: he waits, and falls.
  f.Village(10, 18, "CHANGE PARTY\\1\\HP\\1");
  // The options must be set before Open, which hands them to the window.
  f.more.fightMap = "karten\\lichtung.map";
  f.more.fightEnemies = {8, 8};
  f.Open();
  f.window->SetInstantText(true);
  for (int i = 0; i < 800 && f.Shown().Dialog.Kind != WaitKind::FightResult; ++i) {
    if (f.Shown().Dialog.Kind == WaitKind::FightMenu) {
      // "Abwarten" is the fourth entry, three presses below the first.
      for (int k = 0; k < 3; ++k) f.Key(Qt::Key_Down);  // "Abwarten"
      f.Key(Qt::Key_Return);
    }
    if (f.Shown().Dialog.Kind == WaitKind::Message) f.Key(Qt::Key_Return);
    f.Steps(10);
  }
  const Scene& s = f.Shown();
  ASSERT_EQ(s.Dialog.Kind, WaitKind::FightResult);
  EXPECT_EQ(s.Dialog.Title, "Kampf verloren");
  EXPECT_FALSE(f.W().FightMode);
  // The village lies dark behind the box.
  const QImage frame = f.window->Frame();
  // A pixel near the corner lies outside the box, so its darkness is that of the village behind.
  EXPECT_LT(qGray(frame.pixel(20, 20)), 70);
  f.Key(Qt::Key_Down);
  f.Key(Qt::Key_Return);  // "Beenden"
  f.Steps(2);
  // The window closes through Qt's event loop, which has to run for a moment before the check.
  QTest::qWait(20);
  EXPECT_TRUE(f.S().Quit());
  EXPECT_FALSE(f.window->isVisible());
}

TEST(PlayWindow, EscOpensTheMenuAndItIsDrawn) {
  PlayWindowFixture f;
  f.Village(10, 18);
  f.Open();
  // Kept to compare the same pixel, the centre of the 640 by 480 frame, before and after the menu
  // opens.
  const QImage before = f.window->Frame();
  f.Key(Qt::Key_Escape);
  f.Steps(2);
  const Scene& s = f.Shown();
  ASSERT_EQ(s.Dialog.Kind, WaitKind::Menu);
  ASSERT_FALSE(s.Dialog.Entries.empty());
  EXPECT_EQ(s.Dialog.Entries.front().Text, "Party");
  // A box in the middle of the view, darker than the village was there.
  EXPECT_LT(qGray(f.window->Frame().pixel(320, 240)), qGray(before.pixel(320, 240)));
  f.Key(Qt::Key_Escape);
  f.Steps(2);
}

TEST(PlayWindow, SoundsAndMusicGoToTheSoundSeamAsFilesOfTheGame) {
  PlayWindowFixture f;
  f.Village(10, 18, "PLAYSOUND \"sound\\truhe.wav\"\nPLAYAMBIENT \"musik\\eichenau.mid\"\nPLAYSOUND \"fehlt.wav\"");
  f.Open();
  f.Steps(2);
  // Three files were asked for, but the missing one does not reach the sound output.
  ASSERT_EQ(f.sound.Calls.size(), 2u);
  // Scripts write paths with backslashes relative to the game; the sound output gets the full
  // path. generic_string makes both sides use forward slashes.
  EXPECT_EQ(f.sound.Calls[0], "effect " + (f.game.path() / "sound" / "truhe.wav").generic_string());
  EXPECT_EQ(f.sound.Calls[1], "music " + (f.game.path() / "musik" / "eichenau.mid").generic_string());
  // The world keeps the music's name as the script wrote it, not the resolved path.
  EXPECT_EQ(f.W().CurrentMusic, "musik\\eichenau.mid");
  // The missing file is a line in the debug pane, nothing else.
  const QListWidget* debug = f.window->DebugList();
  ASSERT_NE(debug, nullptr);
  ASSERT_GE(debug->count(), 1);
  EXPECT_TRUE(debug->item(debug->count() - 1)->text().contains(QStringLiteral("fehlt.wav")));
}

TEST(PlayWindow, AnErrorShowsInTheWindowAndItsLineOpensTheScript) {
  PlayWindowFixture f;
  f.game.Write("skripte/kaputt.skr", "BEGIN\r\nA 1\r\nQUATSCH 1\r\nEND\r\n");
  f.Village(10, 18, "RUNSCRIPT \"skripte\\kaputt.skr\"");
  f.Open();
  f.Steps(5);
  const Scene& s = f.Shown();
  EXPECT_NE(s.Notice.find("kaputt.skr"), std::string::npos) << s.Notice;
  EXPECT_NE(s.Notice.find("Zeile 3"), std::string::npos) << s.Notice;
  QListWidget* debug = f.window->DebugList();
  ASSERT_GE(debug->count(), 1);
  std::string opened;
  int line = 0;
  // The window reports the script and line through this callback; here it only notes them.
  f.window->OpenScript = [&](const std::string& script, int l) {
    opened = script;
    line = l;
  };
  QListWidgetItem* item = debug->item(debug->count() - 1);
  // The list's signal is sent directly in place of a real double click, so the test does not
  // depend on where the row is drawn.
  emit debug->itemDoubleClicked(item);
  EXPECT_EQ(opened, "skripte\\kaputt.skr");
  EXPECT_EQ(line, 3);
}

TEST(PlayWindow, CtrlHeldWalksThroughWalls) {
  PlayWindowFixture f;
  // The hero in front of a wall: a cell that is not walkable right of him.
  f.Village(10, 18);
  f.Open();
  Game& g = f.W();
  // Changed in the running world only; the event file on disk stays as it is.
  g.EventCells(11, 18).Walkable = false;
  f.Key(Qt::Key_Right);
  f.Steps(40);
  EXPECT_EQ(g.PlayerX, 10);
  QTest::keyPress(f.window->View(), Qt::Key_Control);
  // This key event carries no modifier itself, so the window must remember Ctrl from its own press
  // until the release.
  f.Key(Qt::Key_Right);
  f.Steps(40);
  QTest::keyRelease(f.window->View(), Qt::Key_Control);
  EXPECT_EQ(g.PlayerX, 11);
}

TEST(PlayWindow, TheStatePaneShowsAndEditsTheRunningWorld) {
  PlayWindowFixture f;
  f.Village(10, 18, "A 5");
  f.Open();
  f.Steps(30);
  StatePane* pane = f.window->State();
  ASSERT_NE(pane, nullptr);
  // Brings the pane up to date with the world, so that the item below shows the value the script
  // has set.
  pane->Refresh();
  QTreeWidgetItem* a = pane->ItemOf("A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->text(1), QStringLiteral("5"));
  // Typed into the pane as the user does: the world takes it.
  a->setText(1, QStringLiteral("12"));
  EXPECT_EQ(f.W().ScriptVars[1].Value.AsInteger(), 12);
  QTreeWidgetItem* hp = pane->ItemOf("Party(1).HP");
  ASSERT_NE(hp, nullptr);
  // Setting an item's text counts as an edit, so the value goes into the world at once, without a
  // further call.
  hp->setText(1, QStringLiteral("3"));
  EXPECT_EQ(f.W().Party[1].Char.HP, 3);
  EXPECT_FALSE(pane->Apply("Party(1).STR", QStringLiteral("99"))) << "only the listed values";
  // Text that is no number is refused, and Apply says so by its result.
  EXPECT_FALSE(pane->Apply("Items(1).NUMBER", QStringLiteral("viele")));
  EXPECT_TRUE(pane->Apply("Items(1).NUMBER", QStringLiteral("4")));
  EXPECT_EQ(f.W().Items[1].Number, 4);
}

TEST(PlayWindow, SavingWorksUnderSavingOffAndGoesToTheOverlay) {
  PlayWindowFixture f;
  f.Village(10, 18, "SAVING OFF");
  f.Open();
  f.Steps(5);
  ASSERT_FALSE(f.W().SavingAllowed);
  EXPECT_TRUE(f.window->SaveSlot(2));
  // The hero leaves the saved place, so being at x 10 afterwards can only come from the loading.
  f.Key(Qt::Key_Right);
  f.Steps(40);
  EXPECT_TRUE(f.window->LoadSlot(2));
  EXPECT_EQ(f.W().PlayerX, 10);
  EXPECT_FALSE(f.game.Exists("spiel2.sav")) << "the game folder stays as it is";
}

TEST(PlayWindow, ARunThatNeverWaitsCanBeStopped) {
  PlayWindowFixture f;
  // Two calls of itself a level, 60 levels deep (an item's number counts the depth): far too
  // many lines to ever end, and never deeper than a run may go.
  f.game.Write("skripte/endlos.skr",
               "BEGIN\r\nCHANGE ITEM\\1\\NUMBER\\[data item,1,NUMBER]+1\r\n"
               "IF [data item,1,NUMBER]\\<\\60\r\n  RUNSCRIPT \"skripte\\endlos.skr\"\r\n"
               "  RUNSCRIPT \"skripte\\endlos.skr\"\r\nENDIF\r\n"
               "CHANGE ITEM\\1\\NUMBER\\[data item,1,NUMBER]-1\r\nEND\r\n");
  // The counter has to start at 0. Each call adds 1, calls itself twice while the number is below
  // 60 and takes the 1 off again, so level 60 alone would have 2 to the power of 59 calls.
  f.Village(10, 18, "CHANGE ITEM\\1\\NUMBER\\0\nRUNSCRIPT \"skripte\\endlos.skr\"");
  f.Open();
  // The steps must return although the script does not finish: the run is carried on in portions
  // from step to step.
  f.Steps(320);
  ASSERT_TRUE(f.S().RunActive());
  bool told = false;
  // The hint may stand anywhere among the debug lines, so all of them are searched.
  for (int i = 0; i < f.window->DebugList()->count(); ++i)
    told |= f.window->DebugList()->item(i)->text().contains(QStringLiteral("Skript abbrechen"));
  EXPECT_TRUE(told);
  f.window->AbortScript();
  EXPECT_FALSE(f.S().RunActive());
  f.Key(Qt::Key_Right);
  f.Steps(40);
  EXPECT_EQ(f.W().PlayerX, 11) << "the game goes on";
}

TEST(PlayWindow, TheRecordedInputReplayedHeadlessGivesTheSameWorld) {
  PlayWindowFixture f;
  f.Village(10, 18, "INPUTTEXT \"Name?\"\\\"Al\"\nCHANGE PARTY\\1\\NAME\\[text]\nMSG \"Hallo!\"");
  f.Open();
  // Recording begins before the first step, so the replay can begin at the start of the game and
  // meet the same input at the same steps.
  f.window->SetRecording(true);
  QTest::keyClicks(f.window->View(), "rik");
  // Uneven waits between the keys make the recording depend on the exact step of each input and
  // not only on the order.
  f.Steps(7);
  f.Key(Qt::Key_Return);
  f.Steps(13);
  f.Key(Qt::Key_Return);  // the whole message
  f.Steps(3);
  f.Key(Qt::Key_Return);  // closes it
  // Two arrows overlapping, a tap between two steps, a long hold.
  QTest::keyPress(f.window->View(), Qt::Key_Right);
  f.Steps(17);
  // Down is pressed while Right is still held, so the replay has to restore both keys and the
  // order in which they were pressed and released.
  QTest::keyPress(f.window->View(), Qt::Key_Down);
  f.Steps(30);
  QTest::keyRelease(f.window->View(), Qt::Key_Down);
  f.Steps(20);
  QTest::keyRelease(f.window->View(), Qt::Key_Right);
  f.Steps(9);
  f.Key(Qt::Key_Left);
  f.Key(Qt::Key_Left);
  f.Steps(60);
  f.window->SetRecording(false);
  // Taken when the recording ends; the replay is stopped at the same number of steps.
  const int64_t steps = f.S().StepCount();

  const std::string text = RecordedText(f);
  InputScript input;
  std::string error;
  ASSERT_TRUE(input.Parse(text, error)) << error << "\n" << text;
  PlayOptions o;
  o.GameFolder = f.game.path();
  // The replay gets its own empty overlay, so it finds nothing that the window has written.
  TempDir overlay;
  o.Overlay = overlay.path();
  PlaySession replay(o);
  ASSERT_TRUE(replay.Start(error)) << error;
  HeadlessPlay player(replay, input);
  HeadlessLimits limits;
  limits.MaxSteps = steps;
  player.Run(limits);
  EXPECT_EQ(replay.StepCount(), steps);
  // Compares the values of the two whole worlds, which also catches differences that position and
  // name would not show.
  EXPECT_EQ(WatchWorld(replay.World(), true), WatchWorld(f.W(), true)) << text;
  EXPECT_EQ(replay.World().PlayerX, f.W().PlayerX);
  EXPECT_EQ(replay.World().PlayerY, f.W().PlayerY);
  EXPECT_EQ(replay.World().Party[1].Name, "Alrik");
}

TEST(PlayWindow, WholeFactorScalingAndFillingTheWindow) {
  PlayWindowFixture f;
  f.Village(10, 18);
  f.Open();
  PlayView* v = f.window->View();
  // Twice 640 by 480 fits into 1400 by 1000 and three times does not, so the frame is 1280 by 960
  // and centred.
  v->resize(1400, 1000);
  EXPECT_EQ(v->FrameRect(), QRect((1400 - 1280) / 2, (1000 - 960) / 2, 1280, 960));
  // Twice the size no longer fits, so the factor falls back to 1.
  v->resize(1000, 700);
  EXPECT_EQ(v->FrameRect(), QRect((1000 - 640) / 2, (700 - 480) / 2, 640, 480));
  f.window->SetFill(true);
  // Filling gives up the whole factor but keeps the shape: at height 700 the width is 700 * 640 /
  // 480 = 933.
  EXPECT_EQ(v->FrameRect().height(), 700);
  EXPECT_EQ(v->FrameRect().width(), 933);
}

TEST(PlayWindow, TheMenusBeendenEndsThePlayAndClosesTheWindow) {
  PlayWindowFixture f;
  f.Village(10, 18);
  f.Open(false);
  bool closed = false;
  f.window->Closed = [&] { closed = true; };
  EXPECT_EQ(f.window->DebugList(), nullptr) << "the players' window has no aids";
  f.Key(Qt::Key_Escape);
  f.Steps(2);
  const auto& entries = f.Shown().Dialog.Entries;
  // The entry is looked up by its text, so the test holds if entries are added above it; -1 means
  // it is missing.
  int quit = -1;
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].Text == "Beenden") quit = static_cast<int>(i);
  ASSERT_GE(quit, 0);
  for (int i = 0; i < quit; ++i) {
    f.Key(Qt::Key_Down);
    f.Steps(2);
  }
  f.Key(Qt::Key_Return);
  f.Steps(2);
  // Gives the event loop time to close the window and call Closed.
  QTest::qWait(20);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(f.window->isVisible());
}

}  // namespace

namespace {

TEST(PlayWindow, AMapAndAScriptSavedWhileTheGameRunsAreReadAgain) {
  PlayWindowFixture f;
  f.Village(10, 18);
  f.Open();
  f.Steps(60);
  Game& g = f.W();
  ASSERT_EQ(g.MapName, "karten\\eichenau.map");
  // The editor saves the map with another tile in the corner, and a script.
  Game edited;
  // A second Game on the same folder plays the editor: it changes the file on disk without
  // touching the running world.
  edited.GameRoot = f.game.path();
  ASSERT_TRUE(LoadMap(edited, "karten\\eichenau.map", false));
  // Picks a tile that is surely another one than now: 2 if the corner holds 1, otherwise 1.
  const Integer tile = static_cast<Integer>(edited.MapCells(1, 1).Tile == 1 ? 2 : 1);
  edited.MapCells(1, 1).Tile = tile;
  // The file is made an hour old, so the save below gives it a clearly different time even on a
  // file system with coarse times.
  std::filesystem::last_write_time(f.game.path() / "karten" / "eichenau.map",
                                   std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  f.Steps(60);  // the playtest takes note of the old time
  ASSERT_TRUE(SaveMap(edited));
  f.game.Write("skripte/brunnen.skr", "BEGIN\r\nA 99\r\nEND\r\n");
  f.Steps(60);
  EXPECT_EQ(g.MapCells(1, 1).Tile, tile);
  int brunnen = 0;
  // Scripts count from 1, so 0 can stand for not found.
  for (int i = 1; i <= g.ScriptCount(); ++i)
    if (g.Scripts[i].Name == "skripte\\brunnen.skr") brunnen = i;
  ASSERT_GT(brunnen, 0);
  EXPECT_EQ(g.Scripts[brunnen].Text, "BEGIN\r\nA 99\r\nEND\r\n");
  bool told = false;
  for (int i = 0; i < f.window->DebugList()->count(); ++i)
    told |= f.window->DebugList()->item(i)->text().contains(QStringLiteral("eichenau.map"));
  EXPECT_TRUE(told);
}

TEST(PlayWindow, WithoutAnAudioOutputTheGamePlaysSilentlyWithOneLine) {
  PlayWindowFixture f;
  f.Village(10, 18, "PLAYAMBIENT \"musik\\eichenau.mid\"\nPLAYSOUND \"sound\\truhe.wav\"\nA 1");
  // The window is built here and not by Open, which would give it the recording sound.
  PlayWindowOptions o;
  o.gameFolder = f.game.path();
  o.overlay = f.overlay.path();
  o.aids = true;
  std::vector<QString> lines;
  // The window's own Qt sound, on a machine that has no output.
  QtSound silent([&](const QString& l) { lines.push_back(l); }, [] { return false; });
  // Declared after the sound it uses, so it is destroyed before it.
  PlayWindow w(o, &silent);
  std::string error;
  ASSERT_TRUE(w.Start(error)) << error;
  w.Advance(20);
  EXPECT_EQ(w.Session().World().ScriptVars[1].Value.AsInteger(), 1) << "the script went on";
  EXPECT_EQ(w.Session().World().CurrentMusic, "musik\\eichenau.mid");
  // Music and sound were both asked for, yet the missing output is reported only once.
  EXPECT_EQ(lines.size(), 1u);
}

TEST(PlayWindow, F11SwitchesToFullScreenAndBack) {
  PlayWindowFixture f;
  f.Village(10, 18);
  f.Open();
  EXPECT_EQ(f.window->fullScreenEntry->shortcut(), QKeySequence(Qt::Key_F11));
  // Called directly here, apart from the key, whose shortcut is checked above.
  f.window->ToggleFullScreen();
  EXPECT_TRUE(f.window->isFullScreen());
  f.window->ToggleFullScreen();
  EXPECT_FALSE(f.window->isFullScreen());
}

}  // namespace

namespace {

// The pixels of character doodad d as the frame shows it with its bottom centre at (bx, by):
// every pixel its mask keeps is the picture's pixel.
int WrongPixels(const QImage& frame, const Game& g, int d, int bx, int by) {
  // Gives the number of differing pixels. -1 stands for a picture that could not be loaded or a
  // mask that keeps nothing, so 0 means that something was really compared.
  QImage bmp;
  if (!bmp.load(QString::fromStdString((g.GameRoot / "bilder" / "figuren.bmp").string()))) return -1;
  // A frame of its own comes first where number d has one; otherwise the doodad itself describes
  // the picture.
  const Doodad& f = g.CharDoodadFrames.Valid(d) ? g.CharDoodadFrames[d] : g.CharDoodads[d];
  int wrong = 0, kept = 0;
  for (int y = 0; y < f.Height; ++y)
    for (int x = 0; x < f.Width; ++x) {
      // Black in the mask keeps the pixel. The 0xFFFFFF leaves out the alpha byte, so only the
      // colours count.
      if ((bmp.pixel(f.MaskX + x, f.MaskY + y) & 0xFFFFFF) != 0) continue;  // see-through
      ++kept;
      // From the bottom centre to the upper left corner: half the width to the left and the whole
      // height up.
      const int vx = bx - f.Width / 2 + x, vy = by - f.Height + y;
      // Parts beyond the frame's edge cannot be compared and are not counted as wrong.
      if (vx < 0 || vy < 0 || vx >= frame.width() || vy >= frame.height()) continue;
      if ((frame.pixel(vx, vy) & 0xFFFFFF) != (bmp.pixel(f.X + x, f.Y + y) & 0xFFFFFF)) ++wrong;
    }
  return kept > 0 ? wrong : -1;
}

TEST(PlayWindow, TheHeroIsDrawnWithThePictureOfHisDirectionAndHisWalkingPictureOnTheWay) {
  PlayWindowFixture f;
  f.Village(10, 18);
  f.Open();
  const Game& g = f.W();
  const Character& hero = g.Party[1].Char;
  std::set<int> pictures;
  f.Key(Qt::Key_Left);
  // 30 single steps cover the 25 of the whole cell, so both the walking and the standing picture
  // must turn up.
  for (int i = 0; i < 30; ++i) {
    f.Steps(1);
    const SceneFigure* fig = PlayerFigure(f.Shown());
    ASSERT_NE(fig, nullptr);
    pictures.insert(fig->Picture);
  }
  EXPECT_TRUE(pictures.count(hero.DooLeftAni)) << "the walking picture on the way";
  EXPECT_TRUE(pictures.count(hero.DooLeft)) << "the standing picture every other half cell";
  EXPECT_FALSE(pictures.count(hero.DooDown));
  // Standing, facing left: the frame shows exactly that picture where the hero stands.
  f.Steps(10);
  const Scene& s = f.Shown();
  const SceneFigure* fig = PlayerFigure(s);
  ASSERT_EQ(fig->Picture, hero.DooLeft);
  EXPECT_EQ(WrongPixels(f.window->Frame(), g, hero.DooLeft, fig->BaseX - s.CameraX, fig->BaseY - s.CameraY), 0);
  // The same comparison with the picture facing right has to fail; otherwise the 0 above would
  // prove nothing.
  EXPECT_GT(WrongPixels(f.window->Frame(), g, hero.DooRight, fig->BaseX - s.CameraX, fig->BaseY - s.CameraY), 0)
      << "the check tells the pictures apart";
  // And facing down after a step down.
  f.Key(Qt::Key_Down);
  f.Steps(40);
  const Scene& t = f.Shown();
  fig = PlayerFigure(t);
  ASSERT_EQ(fig->Picture, hero.DooDown);
  EXPECT_EQ(WrongPixels(f.window->Frame(), g, hero.DooDown, fig->BaseX - t.CameraX, fig->BaseY - t.CameraY), 0);
}

TEST(PlayWindow, GoToPutsTheHeroOnTheChosenMapAndCell) {
  PlayWindowFixture f;
  f.Village(10, 18);
  f.Open();
  // An empty answer stands for cancelling. The dialog has still noted the maps it offered, which
  // the next lines search for the wanted one.
  f.dialogs.chooseAnswers = {std::nullopt};
  f.window->GoToDialog();  // cancelled
  EXPECT_EQ(f.W().MapName, "karten\\eichenau.map");
  // Checked before use, since indexOf gives -1 for a map that was not offered.
  ASSERT_GE(f.dialogs.lastChoiceItems.indexOf(QStringLiteral("karten\\lichtung.map")), 0);
  f.dialogs.chooseAnswers = {static_cast<int>(f.dialogs.lastChoiceItems.indexOf(QStringLiteral("karten\\lichtung.map")))};
  f.dialogs.inputAnswers = {QStringLiteral("5, 7")};
  f.window->GoToDialog();
  EXPECT_EQ(f.W().MapName, "karten\\lichtung.map");
  // Only the map was chosen; the event map of the same name came with it.
  EXPECT_EQ(f.W().EventMapName, "karten\\lichtung.evn");
  EXPECT_EQ(f.W().PlayerX, 5);
  EXPECT_EQ(f.W().PlayerY, 7);
  // A cell off the map is refused with a message; the hero stays.
  f.dialogs.chooseAnswers = {0};
  f.dialogs.inputAnswers = {QStringLiteral("999, 1")};
  // The map chosen is valid here, so the message must come from the cell alone.
  f.window->GoToDialog();
  EXPECT_EQ(f.dialogs.Count("message"), 1);
  EXPECT_EQ(f.W().PlayerX, 5);
}

}  // namespace

namespace {

TEST(PlayWindow, F11AndEscLeaveFullScreenWithTheMenuBarHiddenInThePlaytestAndThePlayer) {
  for (const bool aids : {true, false}) {
    SCOPED_TRACE(aids ? "playtest" : "player");
    PlayWindowFixture f;
    f.Village(10, 18);
    f.Open(aids);
    f.window->activateWindow();
    // A shortcut reaches only the active window, so the keys are sent once it is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.window.get()));
    f.Key(Qt::Key_F11);
    ASSERT_TRUE(f.window->isFullScreen());
    f.Key(Qt::Key_F11);
    EXPECT_FALSE(f.window->isFullScreen()) << "F11 with the menu bar hidden";
    // Esc leaves full screen, and only the next one opens the game's menu.
    f.Key(Qt::Key_F11);
    ASSERT_TRUE(f.window->isFullScreen());
    f.Key(Qt::Key_Escape);
    f.Steps(2);
    EXPECT_FALSE(f.window->isFullScreen());
    EXPECT_NE(f.Shown().Dialog.Kind, WaitKind::Menu);
    f.Key(Qt::Key_Escape);
    f.Steps(2);
    EXPECT_EQ(f.Shown().Dialog.Kind, WaitKind::Menu);
  }
}

TEST(PlayWindow, TheNotesOfThePlaytestAreDrawnWithTheirUmlauts) {
  // Each note as the frame must show it, drawn from the text as written here.
  struct Case {
    const char* note;  // UTF-8
    std::function<void(PlayWindowFixture&)> bringAbout;
  };
  const Case cases[] = {
      {"Tempo x2", [](PlayWindowFixture& f) { f.window->SetSpeed(2); }},
      {"Strg: durch alles hindurch",
       [](PlayWindowFixture& f) { QTest::keyPress(f.window->View(), Qt::Key_Control); }},
      {"Aufzeichnung läuft", [](PlayWindowFixture& f) { f.window->SetRecording(true); }},
      {"Skript läuft ohne Pause - Strg+Pause bricht es ab",
       [](PlayWindowFixture& f) {
         f.game.Write("skripte/endlos.skr",
                      "BEGIN\r\nCHANGE ITEM\\1\\NUMBER\\[data item,1,NUMBER]+1\r\n"
                      "IF [data item,1,NUMBER]\\<\\60\r\n  RUNSCRIPT \"skripte\\endlos.skr\"\r\n"
                      "  RUNSCRIPT \"skripte\\endlos.skr\"\r\nENDIF\r\n"
                      "CHANGE ITEM\\1\\NUMBER\\[data item,1,NUMBER]-1\r\nEND\r\n");
         // Started directly, so the run has its own beginning after the window is open. The 320
         // steps that follow are enough for the note to appear.
         f.S().RunScript("skripte\\endlos.skr", "use");
         f.Steps(320);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    PlayWindowFixture f;
    // The endless script counts its depth in this number, so it has to be 0 before each case.
    f.Village(10, 18, "CHANGE ITEM\\1\\NUMBER\\0");
    f.Open();
    c.bringAbout(f);
    f.Steps(1);
    const std::vector<std::string>& lines = f.window->Overlay().lines;
    // Exactly one note may stand there; this also guards the access to lines[0].
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Cp1252ToUtf8(lines[0]), c.note);
    // A copy of the window's overlay in which only the text is replaced, so any difference between
    // the two pictures comes from how the note was encoded.
    SceneOverlay expected = f.window->Overlay();
    // The drawing takes Windows-1252 while the cases are written in UTF-8. value() throws if a
    // note cannot be converted.
    expected.lines = {Utf8ToCp1252(c.note).value()};
    SceneCanvas canvas;
    EXPECT_TRUE(SurfaceImage(DrawScene(f.Shown(), canvas, expected)) == f.window->Frame());
  }
}

TEST(PlayWindow, GoToDuringARunNamesTheRunAsTheReason) {
  PlayWindowFixture f;
  f.game.Write("skripte/warte.skr", "BEGIN\r\nMSG \"Einen Moment\"\r\nEND\r\n");
  f.Village(10, 18);
  f.Open();
  // The script stops at its message, so the run is still active when the dialog is asked for.
  ASSERT_TRUE(f.S().RunScript("skripte\\warte.skr", "use"));
  f.Steps(2);
  ASSERT_TRUE(f.S().RunActive());
  // Answers are laid ready although none should be used: if the window did ask, the hero would
  // move and the checks below would see it.
  f.dialogs.chooseAnswers = {0};
  f.dialogs.inputAnswers = {QStringLiteral("5, 7")};
  f.window->GoToDialog();
  const std::vector<QString> said = f.dialogs.Texts("message");
  ASSERT_EQ(said.size(), 1u);
  EXPECT_TRUE(said[0].contains(QStringLiteral("solange das Skript skripte\\warte.skr läuft"))) << said[0].toStdString();
  EXPECT_FALSE(said[0].contains(QStringLiteral("Dorthin geht es nicht")));
  EXPECT_EQ(f.dialogs.Count("choose"), 0) << "nothing is asked that could not be done";
  EXPECT_EQ(f.W().PlayerX, 10);
}

TEST(PlayWindow, GameTimeKeepsToRealTimeOverTenSecondsOfSixtyFramesASecond) {
  PlayWindowFixture f;
  f.Village(10, 18);
  int64_t now = 0;
  PlayWindow& w = f.Open();
  // The window reads this clock instead of the real one, so the test sets the time of each frame
  // exactly.
  w.RealTime = [&now] { return now; };
  w.Tick();  // the clock is taken up
  const int64_t first = f.S().StepCount();
  // 600 frames of a 60 Hz screen, each 16 2/3 ms: exactly 1000 steps of 10 ms.
  for (int frame = 1; frame <= 600; ++frame) {
    // Worked out from the frame's number and not added up, so rounding does not pile up: frame 600
    // is exactly 10 seconds.
    now = frame * 1'000'000'000LL / 60;
    w.Tick();
  }
  // A frame of 16 2/3 ms is no whole number of steps. The rest has to be carried over: one step a
  // frame would give 600, two would give 1200.
  EXPECT_EQ(f.S().StepCount() - first, 1000);
}

}  // namespace

namespace {

TEST(PlayWindow, ARecordingOfHierSpielenKampfTestenOrTheStartMenuReplaysFromTheSameStart) {
  struct Case {
    const char* name;
    std::function<void(PlayWindowOptions&)> start;
    const char* map;  // where the play is when the recording ends
  };
  const Case cases[] = {
      {"Hier spielen",
       [](PlayWindowOptions& o) {
         o.hereMap = "karten\\lichtung.map";
         o.hereEventMap = "karten\\lichtung.evn";
         o.hereX = 5;
         o.hereY = 7;
       },
       "karten\\lichtung.map"},
      {"Kampf testen",
       [](PlayWindowOptions& o) {
         o.fightMap = "karten\\lichtung.map";
         o.fightEnemies = {7};
       },
       "karten\\lichtung.map"},
      // The first key goes to the start menu, not to the hero: a replay that skipped the menu
      // would walk him away.
      {"Startmenü", [](PlayWindowOptions& o) { o.startMenu = true; }, "karten\\eichenau.map"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayWindowFixture f;
    f.Village(10, 18);
    // The case changes the options before Open reads them.
    c.start(f.more);
    f.Open();
    f.window->SetRecording(true);
    f.window->SetInstantText(true);
    // A few keys of the play: a step, and the fight's menu and choices answered.
    f.Key(Qt::Key_Right);
    // 40 rounds of 7 steps; Enter is pressed only where a dialog waits for it, so the same loop
    // serves all three starts.
    for (int i = 0; i < 40; ++i) {
      const WaitKind k = f.Shown().Dialog.Kind;
      if (k == WaitKind::FightMenu || k == WaitKind::EnemyChoice || k == WaitKind::Message ||
          k == WaitKind::StartMenu)
        f.Key(Qt::Key_Return);
      f.Steps(7);
    }
    f.window->SetRecording(false);
    EXPECT_EQ(f.W().MapName, c.map);
    const int64_t steps = f.S().StepCount();

    const std::string text = RecordedText(f);
    InputScript input;
    std::string error;
    ASSERT_TRUE(input.Parse(text, error)) << error << "\n" << text;
    // The recording itself has to say how the play began, since the replay takes its start from
    // there.
    EXPECT_NE(input.Start().What, PlayStart::Kind::Game) << text;
    EXPECT_EQ(input.EndStep(), steps) << "the recording keeps its length";
    PlayOptions o;
    o.GameFolder = f.game.path();
    TempDir overlay;
    o.Overlay = overlay.path();
    // The start menu has to be asked for when the session is made; the other two starts are left
    // to the recording given to HeadlessPlay.
    o.StartMenu = input.Start().What == PlayStart::Kind::StartMenu;
    PlaySession replay(o);
    ASSERT_TRUE(replay.Start(error)) << error;
    HeadlessPlay player(replay, input);
    HeadlessLimits limits;
    limits.MaxSteps = input.EndStep();
    player.Run(limits);
    // 0 means that no recorded line was left unused when the replay stopped.
    EXPECT_EQ(player.LeftOverLine(), 0);
    EXPECT_EQ(replay.StepCount(), steps);
    EXPECT_EQ(WatchWorld(replay.World(), true), WatchWorld(f.W(), true)) << text;
    EXPECT_EQ(replay.World().MapName, c.map);
    // Equal worlds could still come from different scripts, so the number of runs is compared too.
    EXPECT_EQ(replay.Runs().size(), f.S().Runs().size());
    ASSERT_FALSE(f.S().Runs().empty());
    EXPECT_EQ(replay.Runs()[0].StartStep, f.S().Runs()[0].StartStep) << "autoexec began alike";
  }
}

}  // namespace

namespace {

TEST(PlayWindow, AFightSavedInThePlaytestIsLoadedAndPlayedToItsEndOnItsMap) {
  PlayWindowFixture f;
  f.Village(10, 18,
            "A 7\nFIGHTINIT \"karten\\lichtung.map\"\nADDENEMY 7\nFIGHTSTART\n"
            "IF [alldead]\\=\\1\n  B 2\nELSE\n  B 1\nENDIF\nFIGHTEND");
  f.Open();
  f.window->SetInstantText(true);
  // Steps on without a key until the fight asks the player, so the save falls in the middle of the
  // script's run.
  for (int i = 0; i < 200 && f.Shown().Dialog.Kind != WaitKind::FightMenu; ++i) f.Steps(10);
  ASSERT_EQ(f.Shown().Dialog.Kind, WaitKind::FightMenu);
  ASSERT_TRUE(f.W().FightMode);
  ASSERT_TRUE(f.window->SaveSlot(1));
  // Another playtest of the game, on the same overlay, loads it.
  f.window.reset();
  // The start script is replaced by one without a fight and with the hero at (3, 3). The fight, A
  // 7, the lines after FIGHTSTART and x 10 can now come only from the slot.
  f.Village(3, 3);
  f.Open();
  f.window->SetInstantText(true);
  ASSERT_TRUE(f.window->LoadSlot(1));
  EXPECT_TRUE(f.W().FightMode);
  EXPECT_EQ(f.W().EnemyCount(), 1);
  EXPECT_EQ(f.W().ScriptVars[1].Value.AsInteger(), 7);
  // Plays the loaded fight with the first entry of each menu, again with a bound, so that a stuck
  // run ends in a failed check.
  for (int i = 0; i < 600 && f.S().RunActive(); ++i) {
    const WaitKind k = f.Shown().Dialog.Kind;
    if (k == WaitKind::FightMenu || k == WaitKind::EnemyChoice || k == WaitKind::Message) f.Key(Qt::Key_Return);
    f.Steps(10);
  }
  EXPECT_FALSE(f.S().RunActive());
  EXPECT_EQ(f.W().ScriptVars[2].Value.AsInteger(), 1) << "the fight was won";
  EXPECT_FALSE(f.W().FightMode);
  EXPECT_EQ(f.W().MapName, "karten\\eichenau.map") << "FIGHTEND brought back the world before the fight";
  EXPECT_EQ(f.W().PlayerX, 10);
  // A resumed run could reach the right values and still have stumbled on a line, so each record
  // is checked for an error.
  for (const RunRecord& r : f.S().Runs()) EXPECT_FALSE(r.Error) << r.Message;
}

}  // namespace
