// The "Datei" menu's conveniences: Ctrl+S as "Speichern" in every editor window, and
// "Zuletzt geöffnet" with the games opened last.
#include <QMenu>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

#include "mapeditor/StampForm.h"
#include "support/WorkspaceFixture.h"
#include "session/RecentGames.h"

namespace {

// Flattens the recorded dialogs into lines such as "question: Wollen sie die Map abspeichern?", in
// the order they were shown. The Ctrl+S tests compare such lists, so kind, wording, number and
// order all have to agree. The tests of the games opened last work on a settings store instead:
// opening a game writes to it, and the menu is filled from it just before it shows.
std::vector<std::string> Asked(const FakeDialogs& d) {
  std::vector<std::string> r;
  for (const auto& c : d.calls) r.push_back((c.kind + ": " + c.text).toStdString());
  return r;
}

TEST(FileMenu, CtrlSSavesAsSpeichernDoesInEveryWindow) {
  Session s;
  s.Write("a.skr", "BEGIN\r\nEND");
  s.OpenTestGame();
  struct Case {
    int mode;
    std::function<QWidget*()> window;
    std::function<QAction*()> save;
  };
  const Case cases[] = {
      {0, [&] { return static_cast<QWidget*>(&s.main()); }, [&] { return s.main().saveEntry; }},
      {4, [&] { return static_cast<QWidget*>(&s.script()); }, [&] { return s.script().fileMenu.saveEntry; }},
      {5, [&] { return static_cast<QWidget*>(&s.bla()); }, [&] { return s.bla().fileMenu.saveEntry; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // Mode 0 is not chosen again when it is already set, because choosing the current mode starts
    // it afresh and clears its assets.
    if (s.editor.EditMode != c.mode) s.main().modeEntries[c.mode]->trigger();
    if (c.mode == 0) s.game.MapName = "karte.map";  // an asset the question is about
    if (c.mode == 4) s.script().scriptList->setCurrentRow(0);
    QWidget* w = c.window();
    ASSERT_TRUE(w->isVisible());
    // Qt matches a window's shortcuts against the active window, so the key press below needs this
    // one to be active.
    QApplication::setActiveWindow(w);
    s.dialogs.Clear();
    c.save()->trigger();
    const auto byMenu = Asked(s.dialogs);
    // Two empty lists would compare equal below, so the menu entry must have asked something
    // first.
    ASSERT_FALSE(byMenu.empty());
    s.dialogs.Clear();
    QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Asked(s.dialogs), byMenu);
    if (c.mode == 0) s.game.MapName.clear();
    // Each window hands back to mode 0 through its own menu, so the next case starts from the map
    // window again.
    if (c.mode == 5) s.bla().modeEntries[0]->trigger();
    if (c.mode == 4) s.script().modeEntries[0]->trigger();
  }
}

// The stamp locks "Datei" (and does after every Ctrl+V); saving while stamping is harmless, so
// Ctrl+S still saves, from the map window and from the stamp's own window.
TEST(FileMenu, CtrlSSavesWhileTheStampLocksTheMenu) {
  Session s;
  s.OpenTestGame();
  s.game.MapName = "karte.map";
  s.game.Tiles.Add(Tile{0, 0, 1});
  s.editor.SelIndex = 1;  // the tile to stamp
  s.main().stampEntry->trigger();
  ASSERT_TRUE(s.main().stampForm->isVisible());
  EXPECT_FALSE(s.main().fileMenu.menu->isEnabled()) << "the menu stays locked as designed";
  // The entry in the menu bar is an action of its own, so its state is checked besides the menu's.
  EXPECT_FALSE(s.main().fileMenu.menu->menuAction()->isEnabled());
  for (QWidget* w : {static_cast<QWidget*>(&s.main()), static_cast<QWidget*>(s.main().stampForm)}) {
    SCOPED_TRACE(w->objectName().toStdString());
    QApplication::setActiveWindow(w);
    s.dialogs.Clear();
    QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier);
    // The list with a single element fails both when the key does nothing and when two shortcuts
    // answer it.
    EXPECT_EQ(Asked(s.dialogs), std::vector<std::string>{"question: Wollen sie die Map abspeichern?"});
  }
  // Unlocked again, the key is the menu's alone: one question, not two.
  s.main().stampForm->OnOkClicked();  // OK closes the stamp
  ASSERT_TRUE(s.main().fileMenu.menu->isEnabled());
  QApplication::setActiveWindow(&s.main());
  s.dialogs.Clear();
  QTest::keyClick(&s.main(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(Asked(s.dialogs), std::vector<std::string>{"question: Wollen sie die Map abspeichern?"});
}

// The list is newest first and compares names ignoring case. "A" replaces "a" and moves to the
// front, giving A, c, b; after d, e, f and g the oldest two, b and then c, have dropped out, which
// leaves g, f, e, d, A.
TEST(RecentGames, KeepsTheNewestFiveOnceEach) {
  TempDir dir;
  QSettings store(QString::fromStdString((dir.path() / "s.ini").string()), QSettings::IniFormat);
  EXPECT_TRUE(RecentGames(&store).isEmpty());
  for (const char* n : {"a", "b", "c", "A", "d", "e", "f", "g"}) RememberRecentGame(&store, n);
  EXPECT_EQ(RecentGames(&store), QStringList({"g", "f", "e", "d", "A"}));
  // Forgetting ignores case too, so "D" takes out "d".
  ForgetRecentGame(&store, "D");
  EXPECT_EQ(RecentGames(&store), QStringList({"g", "f", "e", "A"}));
  EXPECT_TRUE(RecentGames(nullptr).isEmpty());
  RememberRecentGame(nullptr, "x");  // no store: nothing kept, nothing breaks
}

// A session with a settings store and a second game, "zweites", whose single map tells its file
// lists from those of the test game.
struct RecentSession : Session, TempSettings {
  RecentSession() {
    editor.settings = &store;
    AddGame("zweites");
    dir.Write("games/zweites/wiese.map", "x");
  }
  QMenu* Recent() {
    QMenu* m = main().fileMenu.recentMenu;
    // Qt emits this signal before a menu pops up. The test sends it by hand, so the entries are
    // filled without showing the menu.
    emit m->aboutToShow();
    return m;
  }
  // Counts from 0 for the newest game, while the entry's text counts from 1. Each call refills the
  // menu, so fetch an entry again after the list has changed.
  QAction* Entry(int i) { return Recent()->findChild<QAction*>(QStringLiteral("RecentGame(%1)").arg(i)); }
};

TEST(RecentGames, OpeningAGameEntersItAndTheMenuOpensAnother) {
  RecentSession s;
  // Remembered before the test game opens, so it ends up second, as entry 1.
  RememberRecentGame(&s.store, "zweites");
  s.OpenTestGame();
  EXPECT_EQ(RecentGames(&s.store), QStringList({"testgame", "zweites"}));
  ASSERT_TRUE(s.Entry(0) && s.Entry(1));
  EXPECT_EQ(s.Entry(0)->text(), "&1 testgame");
  EXPECT_TRUE(s.Entry(0)->isChecked()) << "the game open now";
  EXPECT_FALSE(s.Entry(1)->isChecked());

  // From the script editor, with the work of the mode to be asked about.
  s.main().modeEntries[4]->trigger();
  s.editor.Modified = true;
  s.dialogs.Clear();
  QMenu* m = s.script().fileMenu.recentMenu;
  emit m->aboutToShow();
  // Entry 1 is "zweites", since the test game was opened last. The script window has a menu of its
  // own, which is why it was filled separately.
  m->findChild<QAction*>("RecentGame(1)")->trigger();
  EXPECT_EQ(s.game.GameName, "zweites");
  EXPECT_EQ(s.game.GameRoot.filename(), "zweites");
  EXPECT_EQ(s.editor.EditMode, 0);
  EXPECT_TRUE(s.main().isVisible());
  EXPECT_FALSE(s.script().isVisible());
  EXPECT_EQ(s.game.MapList.Count(), 1) << "the file lists are the new game's";
  EXPECT_EQ(s.game.MapList[1], "wiese.map");
  EXPECT_EQ(s.game.GameCount(), 2) << "the chooser's games stay known";
  EXPECT_EQ(s.dialogs.Count("question"), 0) << "no script was selected: nothing to save";
  EXPECT_EQ(RecentGames(&s.store), QStringList({"zweites", "testgame"}));
}

TEST(RecentGames, AGameThatIsGoneIsReportedAndForgotten) {
  RecentSession s;
  // A name without a folder behind it. Opening the test game pushes it to entry 1.
  RememberRecentGame(&s.store, "verschwunden");
  s.OpenTestGame();
  s.Entry(1)->trigger();
  EXPECT_EQ(s.game.GameName, "testgame");
  ASSERT_EQ(s.dialogs.Count("message"), 1);
  EXPECT_EQ(s.dialogs.calls.back().text, "Das Spiel \"verschwunden\" gibt es nicht mehr.");
  EXPECT_EQ(RecentGames(&s.store), QStringList({"testgame"}));
}

TEST(RecentGames, WithoutAStoreTheMenuSaysSo) {
  Session s;
  s.OpenTestGame();
  QMenu* m = s.main().fileMenu.recentMenu;
  emit m->aboutToShow();
  // The single entry is a disabled placeholder. The size is asserted first because the next line
  // reads element 0.
  ASSERT_EQ(m->actions().size(), 1);
  EXPECT_FALSE(m->actions()[0]->isEnabled());
}

}  // namespace
