// The editor's playtest: F12, "Hier spielen" and "Kampf testen" open the play window on the
// game as saved, and nothing of the editor's changes with it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <filesystem>
#include <map>
#include <set>

#include "support/WorkspaceFixture.h"
#include "app/PlayLauncher.h"
#include "mapeditor/MapView.h"
#include "panels/MapPanel.h"
#include "playscreen/PlayView.h"
#include "play/InputScript.h"
#include "playscreen/RecordingSound.h"
#include "playscreen/StatePane.h"
#include <QDockWidget>
#include <QTreeWidget>
#include <cstdlib>

namespace {

namespace fs = std::filesystem;

// Every file below a folder with its bytes.
std::map<std::string, std::string> Files(const fs::path& root) {
  // Names are taken relative to root and with forward slashes, so two snapshots of the same folder
  // can be compared entry by entry. Folders are skipped, so an empty one leaves no trace in the
  // map.
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    // Read in binary, so that line ends are not translated and a change of a single byte shows.
    std::ifstream in(e.path(), std::ios::binary);
    out[fs::relative(e.path(), root).generic_string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return out;
}

// The sample game opened in the editor with its village map shown, the playtest's overlay and
// sound kept in the test.
struct Playtest {
  // The sound and the overlay outlive the windows.
  TempDir overlay;
  RecordingSound sound;
  // Members are destroyed in reverse order, so the session goes first, while the sound pointer and
  // the overlay folder given to its launcher still exist.
  Session s;

  Playtest() {
    // The game is copied below the session's own folder, so what a test writes there never touches
    // the source tree.
    fs::copy(fs::path(ZV_SOURCE_DIR) / "games" / "zarvenia", s.dir.path() / "games" / "zarvenia",
             fs::copy_options::recursive);
    // EXPECT rather than ASSERT, because a fatal assertion returns from the function, which a
    // constructor does not allow.
    EXPECT_TRUE(s.windows->splash->Start());
    s.windows->splash->OnHandOverTick();
    s.windows->form1->gameList->setCurrentRow(0);
    s.windows->form1->OnOpenClicked();
    QComboBox* maps = s.main().mapPanel->mapChoice;
    const int index = maps->findText("karten\\eichenau.map");
    maps->setCurrentIndex(index);
    // Setting the index in code does not emit activated, which Qt sends only for a choice by the
    // user, so the signal is sent by hand.
    emit maps->activated(index);
    // Dialogs recorded while opening are dropped, so the counts in the tests start at zero.
    s.dialogs.Clear();
    // The callback captures this, so a Playtest must stay where it was built and not be copied or
    // moved.
    Launcher().OverlayFor = [this](const Game&) { return overlay.path(); };
    Launcher().sound = &sound;
    Launcher().show = false;
  }
  PlayLauncher& Launcher() { return *s.windows->play; }
  // Becomes null once the window is closed and the events have run, so the tests ask for it again
  // instead of keeping it across a close.
  PlayWindow* Window() { return Launcher().Window(); }
  fs::path GameDir() const { return s.dir.path() / "games" / "zarvenia"; }
  void Key(Qt::Key k) {
    QTest::keyClick(Window()->View(), k);
    Window()->Advance(3);
  }
  // Through the sample's start: the hero's name, and the greeting.
  void ThroughTheStart() {
    // With the clock stopped only Advance moves the play on, so the step counts below don't depend
    // on the speed of the machine.
    Window()->frameClock->stop();
    Window()->SetInstantText(true);
    Window()->Advance(5);
    // A failed ASSERT leaves only this method; the calling test goes on after it.
    ASSERT_TRUE(Window()->Session().TextInputOpen());
    Key(Qt::Key_Return);
    Window()->Advance(100);  // the zoom into the village
    Key(Qt::Key_Return);
    Window()->Advance(5);
  }
};

// The cells and files are recorded before the play, which then walks and saves, and compared again
// after its window is gone. Any write into the editor's data or the game's folder shows up as a
// difference.
TEST(Playtest, F12PlaysACopyAndLeavesTheEditorsDataAndEveryFileAsTheyWere) {
  Playtest t;
  Game& g = t.s.game;
  // An unsaved change in the editor: the save question comes first, and No keeps it unsaved.
  g.MapCells(1, 1).Tile = static_cast<Integer>(g.MapCells(1, 1).Tile == 1 ? 2 : 1);
  t.s.editor.Modified = true;
  // Copied after the edit, so the comparison at the end also proves that the unsaved change
  // survived the play.
  const Grid<MapCell> cells = g.MapCells;
  const auto files = Files(t.GameDir());
  EXPECT_EQ(t.s.main().playEntry->shortcut(), QKeySequence(Qt::Key_F12));
  EXPECT_EQ(t.s.main().gameMenu.menu->menuAction()->text(), QStringLiteral("Spiel"));
  t.s.dialogs.yesNoAnswers = {false};
  t.s.main().playEntry->trigger();
  ASSERT_EQ(t.s.dialogs.Count("question"), 1);
  EXPECT_EQ(t.s.dialogs.Texts("question")[0], QStringLiteral("Wollen sie die Map abspeichern?"));
  ASSERT_NE(t.Window(), nullptr);
  // The play has a world of its own, loaded from the files.
  Game& played = t.Window()->Session().World();
  EXPECT_NE(&played, &g);
  t.ThroughTheStart();
  EXPECT_EQ(played.MapName, "karten\\eichenau.map");
  // The edit above turned tile 1 into 2 and any other tile into 1, so the editor's cell differs
  // from the saved one whatever the file holds. A play that took over the editor's cells would
  // have equal tiles here.
  EXPECT_NE(played.MapCells(1, 1).Tile, g.MapCells(1, 1).Tile) << "the saved map, not the edited one";
  t.Key(Qt::Key_Right);
  t.Window()->Advance(40);
  EXPECT_TRUE(t.Window()->SaveSlot(1));

  // The reference played leads into this window's session and must not be used from here on.
  t.Window()->close();
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_EQ(t.Window(), nullptr) << "closing the window ends the play";
  EXPECT_TRUE(t.s.editor.Modified);
  EXPECT_EQ(g.MapCells, cells);
  EXPECT_EQ(g.MapName, "karten\\eichenau.map");
  const auto after = Files(t.GameDir());
  // Compared in both directions: the first loop finds new and altered files, the second those that
  // are gone. The names are collected so that a failure lists all of them at once.
  std::string changed;
  for (const auto& [name, bytes] : after)
    if (!files.count(name) || files.at(name) != bytes) changed += name + " ";
  for (const auto& [name, bytes] : files)
    if (!after.count(name)) changed += name + " (gone) ";
  EXPECT_EQ(changed, "") << "files of the game changed";
  EXPECT_TRUE(std::filesystem::exists(t.overlay.path() / "spiel1.sav")) << "the save is in the overlay";
}

void Shot(QWidget& w, const char* name);

TEST(Playtest, F12SkipsTheStartMenuAndSpielenMitStartmenueShowsItWithTheNewestSlot) {
  Playtest t;
  // The window is shown only when pictures are wanted; otherwise the test plays without showing
  // it.
  t.Launcher().show = std::getenv("ZV_SHOT_DIR") != nullptr;
  QMenu* spiel = t.s.main().gameMenu.menu;
  ASSERT_GE(spiel->actions().size(), 2);
  EXPECT_EQ(spiel->actions()[0], t.s.main().playEntry);
  QAction* withMenu = spiel->actions()[1];
  EXPECT_EQ(withMenu->objectName(), "playstartmnu");
  EXPECT_EQ(withMenu->text(), QStringLiteral("Spielen mit Startmenü"));
  // Without a save "Fortsetzen" is greyed, and taking it does nothing.
  withMenu->trigger();
  ASSERT_NE(t.Window(), nullptr);
  t.Window()->frameClock->stop();
  t.Window()->Advance(5);
  const Scene* s = &t.Window()->Session().CurrentScene();
  ASSERT_EQ(s->Dialog.Kind, WaitKind::StartMenu);
  EXPECT_FALSE(s->Dialog.Entries.at(1).Enabled);
  t.Key(Qt::Key_Down);
  t.Key(Qt::Key_Return);
  EXPECT_EQ(t.Window()->Session().CurrentScene().Dialog.Kind, WaitKind::StartMenu);
  // F12 goes straight into the game; a save there is the newest slot.
  t.s.main().playEntry->trigger();
  t.ThroughTheStart();
  EXPECT_NE(t.Window()->Session().CurrentScene().Dialog.Kind, WaitKind::StartMenu);
  t.Key(Qt::Key_Right);
  t.Window()->Advance(40);
  // Kept as a value, because the world it is read from belongs to a play that the next menu entry
  // replaces.
  const float x = t.Window()->Session().World().PlayerX;
  // Slot 1 stays empty, so a menu that only looked at the first slot would not pass.
  ASSERT_TRUE(t.Window()->SaveSlot(2));
  withMenu->trigger();
  t.Window()->frameClock->stop();
  t.Window()->Advance(5);
  // Taken again, because the entry has started another play and the old pointer belongs to the
  // scene of the earlier one.
  s = &t.Window()->Session().CurrentScene();
  ASSERT_EQ(s->Dialog.Kind, WaitKind::StartMenu);
  ASSERT_TRUE(s->Dialog.Entries.at(1).Enabled);
  // Ten characters are the eight of "eichenau" and two spaces; what follows them is left
  // unchecked.
  EXPECT_EQ(s->Dialog.Entries.at(1).Detail.substr(0, 10), "eichenau  ");
  Shot(*t.Window(), "play-10-start-menu");
  t.Key(Qt::Key_Down);
  t.Key(Qt::Key_Return);  // "Fortsetzen"
  PlaySession& played = t.Window()->Session();
  EXPECT_NE(played.CurrentScene().Dialog.Kind, WaitKind::StartMenu);
  EXPECT_EQ(played.World().MapName, "karten\\eichenau.map");
  EXPECT_EQ(played.World().PlayerX, x);
}

TEST(Playtest, HierSpielenPutsTheHeroOnTheClickedCellOnceTheStartIsOver) {
  Playtest t;
  MapView* view = t.s.main().mapView;
  // The cell (6, 4) of the view, scrolled to the map's corner.
  const int tw = t.s.game.TileWidth, th = t.s.game.TileHeight;
  // Cells count from 1. Five whole tiles and 3 pixels from the left is column 6, three whole tiles
  // and 3 pixels from the top is row 4.
  QMenu* menu = view->ContextMenuAt(QPoint(5 * tw + 3, 3 * th + 3));
  ASSERT_NE(menu, nullptr);
  QAction* here = menu->findChild<QAction*>("hierSpielenMnu");
  ASSERT_NE(here, nullptr);
  EXPECT_EQ(here->text(), QStringLiteral("Hier spielen"));
  t.s.dialogs.yesNoAnswers = {false};  // the right press marked the map changed
  here->trigger();
  // The menu is the caller's to delete, and only after the trigger, because the action is its
  // child and goes with it.
  delete menu;
  ASSERT_NE(t.Window(), nullptr);
  t.ThroughTheStart();
  const Game& played = t.Window()->Session().World();
  EXPECT_EQ(played.PlayerX, 6);
  EXPECT_EQ(played.PlayerY, 4);
  EXPECT_EQ(played.MapName, "karten\\eichenau.map");
  EXPECT_EQ(view->ContextMenuAt(QPoint(-5, -5)), nullptr) << "off the map, nothing to offer";
}

TEST(Playtest, AnErrorLineOfThePlaytestOpensItsScriptAtTheLine) {
  Playtest t;
  t.s.main().playEntry->trigger();
  ASSERT_NE(t.Window(), nullptr);
  // The name is given in mixed case and found in the library in small letters, so the lookup must
  // ignore case.
  t.Window()->OpenScript("SKRIPTE\\Brunnen.skr", 3);
  EXPECT_EQ(t.s.editor.EditMode, 4);
  ASSERT_GT(t.s.editor.SelIndex, 0);
  EXPECT_EQ(t.s.game.Scripts[t.s.editor.SelIndex].Name, "skripte\\brunnen.skr");
  EXPECT_EQ(t.s.script().scriptText->textCursor().block().blockNumber() + 1, 3);
}

TEST(Playtest, KampfTestenFightsOnTheChosenMapAgainstTheChosenCharacters) {
  Playtest t;
  t.s.main().modeEntries[5]->trigger();
  ASSERT_EQ(t.s.editor.EditMode, 5);
  QStringList maps;
  // MapList counts from 1 and the QStringList from 0. The dialog's answer is a position in the
  // latter, so the list is built in the order of MapList.
  for (int i = 1; i <= t.s.game.MapList.Count(); ++i) maps << QString::fromStdString(t.s.game.MapList[i]);
  t.s.dialogs.chooseAnswers = {static_cast<int>(maps.indexOf(QStringLiteral("karten\\lichtung.map")))};
  // Character 7 named twice gives two enemies, which the count and the name below check.
  t.s.dialogs.inputAnswers = {QStringLiteral("7, 7")};
  t.s.bla().fightEntry->trigger();
  ASSERT_NE(t.Window(), nullptr);
  t.ThroughTheStart();
  t.Window()->Advance(50);
  const Game& played = t.Window()->Session().World();
  EXPECT_TRUE(played.FightMode);
  EXPECT_EQ(played.MapName, "karten\\lichtung.map");
  EXPECT_EQ(played.EnemyCount(), 2);
  EXPECT_EQ(played.Enemies[1].Char.Name, t.s.game.Characters[7].Name);
}

// With ZV_SHOT_DIR set, the window as the player sees it is saved there (run under Xvfb).
void Shot(QWidget& w, const char* name) {
  const char* dir = std::getenv("ZV_SHOT_DIR");
  if (!dir) return;
  // Waiting layout and paint work is done first, so the picture shows the current state.
  QApplication::processEvents();
  w.grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
}

// PlayKey::None has no key on the keyboard and ends as Key_unknown.
Qt::Key QtKey(PlayKey k) {
  switch (k) {
    case PlayKey::Up: return Qt::Key_Up;
    case PlayKey::Down: return Qt::Key_Down;
    case PlayKey::Left: return Qt::Key_Left;
    case PlayKey::Right: return Qt::Key_Right;
    case PlayKey::Enter: return Qt::Key_Return;
    case PlayKey::Space: return Qt::Key_Space;
    case PlayKey::Esc: return Qt::Key_Escape;
    case PlayKey::None: break;
  }
  return Qt::Key_unknown;
}

TEST(Playtest, TheSampleGameIsPlayedToItsEndWithTheKeyboardFromF12) {
  Playtest t;
  t.Launcher().show = std::getenv("ZV_SHOT_DIR") != nullptr;
  t.s.main().playEntry->trigger();
  ASSERT_NE(t.Window(), nullptr);
  PlayWindow& w = *t.Window();
  w.frameClock->stop();
  w.SetInstantText(true);  // the walkthrough goes on as soon as a message is there
  PlayView* view = w.View();
  std::ifstream in(fs::path(ZV_SOURCE_DIR) / "tests" / "play" / "zarvenia_walkthrough.txt", std::ios::binary);
  InputScript input;
  std::string error;
  ASSERT_TRUE(input.Parse(std::string(std::istreambuf_iterator<char>(in), {}), error)) << error;

  // Every event of the walkthrough as the keys a player presses, at its step.
  std::set<WaitKind> seen;
  bool sawEffect = false, sawFight = false;
  std::set<std::string> shots;
  const auto shoot = [&](const char* name) {
    // insert tells whether the name is new, so a condition that holds for many steps still gives
    // one picture, the first.
    if (shots.insert(name).second) Shot(w, name);
  };
  // Steps by which the play lags behind the script. It shifts all events still to come and the end
  // step alike.
  int64_t delay = 0;
  size_t next = 0;
  const auto& events = input.Events();
  PlaySession& session = w.Session();
  // The limit of 60000 steps ends a play that is stuck waiting, so the checks below fail instead
  // of the test hanging.
  while ((next < events.size() || session.StepCount() < input.EndStep() + delay) &&
         session.StepCount() < 60000) {
    seen.insert(session.CurrentScene().Dialog.Kind);
    if (session.TextInputOpen()) shoot("play-0-name");
    while (next < events.size() && events[next].Step + delay <= session.StepCount()) {
      const InputScript::Timed& e = events[next];
      if (e.WaitsForDialog) {
        const bool open = e.Event.What == InputEvent::Kind::Type ? session.TextInputOpen() : session.ChoiceOpen();
        if (!open) {
          // Puts the event off by one step. For an event at step 100 with the play at 100, delay
          // becomes 1 and it is due at 101; if the dialog is still closed then, delay becomes 2.
          // The break leaves next alone, so the same event is tried again after the Advance.
          delay = session.StepCount() + 1 - e.Step;
          break;
        }
      }
      switch (e.Event.What) {
        // Press and release are separate events, so a key stays down over the steps between them.
        case InputEvent::Kind::Press: QTest::keyPress(view, QtKey(e.Event.Key)); break;
        case InputEvent::Kind::Release: QTest::keyRelease(view, QtKey(e.Event.Key)); break;
        case InputEvent::Kind::Type:
          // Clears the suggested text first. The length is read once, before the first Backspace,
          // since the text shrinks as the loop runs.
          for (size_t i = session.CurrentScene().Dialog.Edit.size(); i > 0; --i) QTest::keyClick(view, Qt::Key_Backspace);
          QTest::keyClicks(view, QString::fromStdString(e.Event.Text));
          QTest::keyClick(view, Qt::Key_Return);
          break;
        case InputEvent::Kind::Choose:
          // The dialog counts its choice from 0, the script from 1. From choice 0 to the wanted 3,
          // i runs over 1 and 2: two presses of Down, then Return on the third entry.
          for (int i = session.CurrentScene().Dialog.Choice + 1; i < e.Event.Choice; ++i) QTest::keyClick(view, Qt::Key_Down);
          QTest::keyClick(view, Qt::Key_Return);
          break;
      }
      ++next;
    }
    w.Advance(1);
    const Scene& sc = session.CurrentScene();
    seen.insert(sc.Dialog.Kind);
    // Effects and fights come and go within the play, so each step is added to what was seen
    // before.
    sawEffect |= sc.Effect.Kind != SceneEffectKind::None;
    sawFight |= sc.Fight.Running;
    if (sc.Dialog.Kind == WaitKind::Message) shoot("play-2-message");
    if (sc.Dialog.Kind == WaitKind::FightMenu) shoot("play-3-fight");
    if (sc.Dialog.Kind == WaitKind::UserList) shoot("play-6-list");
    if (sc.Fight.Running && !sc.Popups.empty() && sc.Dialog.Kind == WaitKind::None)
      shoot("play-8-fight-action");
    if (sc.Effect.Kind != SceneEffectKind::None && sc.Effect.Progress > 0.4) shoot("play-7-effect");
    if (sc.Dialog.Kind == WaitKind::None && !sc.Fight.Mode && session.StepCount() > 600 &&
        session.StepCount() < 2000 && sc.Figures.size() > 2)
      shoot("play-1-village");
  }
  const Game& g = session.World();
  EXPECT_EQ(g.ScriptVars[1].Value.AsInteger(), 3) << "the mayor has paid";
  EXPECT_EQ(g.ScriptVars[3].Value.AsInteger(), 2) << "both chests opened";
  EXPECT_EQ(g.Items[16].Number, 80);
  // Each recorded script run must have ended without an error, not just the ones that set the
  // variables above.
  for (const RunRecord& r : session.Runs()) EXPECT_FALSE(r.Error) << r.Script << ": " << r.Message;
  EXPECT_TRUE(sawFight);
  EXPECT_TRUE(sawEffect);
  for (WaitKind k : {WaitKind::Message, WaitKind::TextInput, WaitKind::FightMenu,
                            WaitKind::EnemyChoice})
    EXPECT_TRUE(seen.count(k)) << "dialog kind " << static_cast<int>(k);

  // The menu, and the aids: the markers of the events and the state pane.
  QTest::keyClick(view, Qt::Key_Escape);
  w.Advance(3);
  EXPECT_EQ(session.CurrentScene().Dialog.Kind, WaitKind::Menu);
  shoot("play-4-menu");
  // The party page: a row for each member.
  QTest::keyClick(view, Qt::Key_Return);
  w.Advance(3);
  EXPECT_EQ(session.CurrentScene().Dialog.Title, "Party");
  shoot("play-9-party");
  QTest::keyClick(view, Qt::Key_Escape);
  QTest::keyClick(view, Qt::Key_Escape);
  w.Advance(3);
  w.SetShowEvents(true);
  w.SetSpeed(2);
  w.State()->Refresh();
  w.Advance(3);
  shoot("play-5-playtest-aids");
}

}  // namespace
