// Games kept anywhere: "Spielordner öffnen…", the folders among the games opened last, the
// chooser's folder and the title bars.
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <gtest/gtest.h>

#include "session/RecentGames.h"
#include "support/FakeFileDialogs.h"
#include "support/WorkspaceFixture.h"
#include "workspace/GameChooser.h"

namespace fs = std::filesystem;

namespace {

// Opens games through queued folder choices and keeps the list of games opened last in a temporary
// store. Under its home folder, "spiele/wald" counts as a game because it holds an autoexec.skr,
// while "spiele/notizen" has none and is refused. The tests choose a folder, then compare the open
// game, the messages, the remembered list and the window titles. The chooser tests point GamesDir
// at another folder before the splash starts.
struct FolderSession : Session, TempSettings {
  FakeFileDialogs files;
  TempDir home;  // the user's own folders, away from the games folder
  FolderSession() {
    editor.settings = &store;
    editor.fileDialogs = &files;
    home.Write("spiele/wald/autoexec.skr", "BEGIN\r\nEND");
    home.Write("spiele/wald/karten/lichtung.map", "x");
    home.Write("spiele/notizen/readme.txt", "kein Spiel");
  }
  QString Home(const std::string& rel) const { return QString::fromStdString((home.path() / rel).string()); }
  // Queues the answer before triggering, because the folder dialog takes it during the trigger.
  // Without an entry it uses the main window's menu.
  void Choose(const QString& folder, QAction* entry = nullptr) {
    files.answers.push_back(folder);
    (entry ? entry : main().fileMenu.openFolderEntry)->trigger();
  }
  QMenu* Recent() {
    // Sends the signal Qt emits before a menu pops up, so the entries match the store and the disk
    // at this moment.
    QMenu* m = main().fileMenu.recentMenu;
    emit m->aboutToShow();
    return m;
  }
};

TEST(OpenGameFolder, AGameKeptAnywhereOpensInPlaceOfTheOpenOne) {
  FolderSession s;
  s.OpenTestGame();
  s.main().modeEntries[5]->trigger();  // from the character editor, with work to ask about
  s.editor.Modified = true;
  s.dialogs.Clear();
  // Answers the save question with "No", which lets the opening go on.
  s.dialogs.yesNoAnswers = {false};
  s.Choose(s.Home("spiele/wald"), s.bla().fileMenu.openFolderEntry);
  ASSERT_EQ(s.files.calls.size(), 1u);
  EXPECT_EQ(s.files.calls[0].kind, "folder");
  EXPECT_EQ(s.files.calls[0].caption, QString::fromUtf8("Spielordner öffnen"));
  EXPECT_EQ(s.dialogs.Count("question"), 1) << "the work of the mode is asked about first";
  EXPECT_EQ(s.game.GameName, "wald");
  // Compared in canonical form, since the temporary folder may be reached through a symbolic link.
  EXPECT_EQ(s.game.GameRoot, fs::weakly_canonical(s.home.path() / "spiele" / "wald"));
  ASSERT_EQ(s.game.MapList.Count(), 1);
  EXPECT_EQ(s.game.MapList[1], "karten\\lichtung.map");
  EXPECT_EQ(s.editor.EditMode, 0);
  EXPECT_TRUE(s.main().isVisible());
  EXPECT_FALSE(s.bla().isVisible());
  // A game from elsewhere is remembered by its full path, one from the games folder by its bare
  // name.
  EXPECT_EQ(RecentGames(&s.store), (QStringList{QString::fromStdString(s.game.GameRoot.string()), "testgame"}));
  EXPECT_EQ(s.main().windowTitle(), QString::fromUtf8("Zarvenia Editor – wald"));
}

TEST(OpenGameFolder, AFolderThatIsNoGameIsRefusedWithTheReason) {
  struct Case {
    const char* folder;
    const char* reason;
  };
  // The three ways to fail: a folder without the script, a path that does not exist, and a path to
  // a file.
  const Case cases[] = {
      {"spiele/notizen", "Im Ordner liegt keine \"autoexec.skr\", er ist kein Spiel."},
      {"spiele/fehlt", "Den Ordner gibt es nicht."},
      {"spiele/notizen/readme.txt", "Das ist kein Ordner."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    FolderSession s;
    s.OpenTestGame();
    s.Choose(s.Home(c.folder));
    ASSERT_EQ(s.dialogs.Count("message"), 1);
    EXPECT_EQ(s.dialogs.calls.back().text,
              QString::fromUtf8("\"%1\" kann nicht als Spiel geöffnet werden:\n%2").arg(s.Home(c.folder), c.reason));
    EXPECT_EQ(s.game.GameName, "testgame") << "the open game stays";
    // The refused folder must not enter the list either.
    EXPECT_EQ(RecentGames(&s.store), QStringList{"testgame"});
  }
}

TEST(OpenGameFolder, CancellingTheChooserChangesNothing) {
  FolderSession s;
  s.OpenTestGame();
  s.main().fileMenu.openFolderEntry->trigger();  // no answer queued: cancelled
  EXPECT_EQ(s.game.GameName, "testgame");
  EXPECT_TRUE(s.dialogs.calls.empty());
}

TEST(OpenGameFolder, ARememberedFolderThatIsGoneIsShownSoAndForgottenOnAClick) {
  FolderSession s;
  s.OpenTestGame();
  s.Choose(s.Home("spiele/wald"));
  // Taken from the open game rather than from Home(), because the list holds the canonical path.
  const QString wald = QString::fromStdString(s.game.GameRoot.string());
  // Entry 1 is the test game here. Opening it swaps the two, so from now on entry 1 is "wald",
  // shown with the number 2.
  s.Recent()->findChild<QAction*>("RecentGame(1)")->trigger();  // back to testgame
  ASSERT_EQ(s.game.GameName, "testgame");
  EXPECT_EQ(s.Recent()->findChild<QAction*>("RecentGame(1)")->text(), "&2 " + wald);

  fs::remove_all(s.home.path() / "spiele" / "wald");
  // Fetched again after the deletion, because the missing folder is noticed when the menu is
  // filled. Being marked does not remove it; only the click does.
  QAction* gone = s.Recent()->findChild<QAction*>("RecentGame(1)");
  EXPECT_EQ(gone->text(), "&2 " + wald + " (nicht mehr vorhanden)");
  s.dialogs.Clear();
  gone->trigger();
  ASSERT_EQ(s.dialogs.Count("message"), 1);
  EXPECT_EQ(s.dialogs.calls.back().text, "Den Spielordner \"" + wald + "\" gibt es nicht mehr.");
  EXPECT_EQ(s.game.GameName, "testgame");
  EXPECT_EQ(RecentGames(&s.store), QStringList{"testgame"});
}

TEST(GameChooser, ShowsWhichFolderItLists) {
  FolderSession s;
  s.home.Write("eigene/games/meins/autoexec.skr", "BEGIN\r\nEND");
  // Has to be set before Start(), which leads to the chooser listing this folder.
  s.game.GamesDir = s.home.path() / "eigene" / "games";
  ASSERT_TRUE(s.windows->splash->Start());
  GameChooser& chooser = *s.windows->form1;
  EXPECT_EQ(chooser.gameList->count(), 1);
  EXPECT_EQ(chooser.gameList->item(0)->text(), "meins");
  auto* label = chooser.findChild<QLabel*>("GamesFolderLabel");
  ASSERT_TRUE(label);
  // The tooltip carries the full path; of the label's own text only its presence is checked.
  EXPECT_EQ(label->toolTip(), QString::fromStdString(s.game.GamesDir.string()));
  EXPECT_FALSE(label->text().isEmpty());
  chooser.gameList->setCurrentRow(0);
  // Opens the selected row, so the row has to be set first.
  chooser.OnOpenClicked();
  EXPECT_EQ(s.game.GameRoot, s.game.GamesDir / "meins");
}

TEST(OpenGameFolder, OpeningAGameRemovesWhatSavesKilledHalfWayLeftInIt) {
  // As a save killed between naming its file and renaming it leaves it, beside and below.
  const char* const dead[] = {".zv-save-4242-1-0", "karten/.zv-save-4242-1-1"};
  FolderSession s;
  s.OpenTestGame();
  // Written before the game is opened, because the opening is what removes them.
  for (const char* name : dead) s.home.Write(std::string("spiele/wald/") + name, "x");
  s.Choose(s.Home("spiele/wald"));
  ASSERT_EQ(s.game.GameName, "wald");
  for (const char* name : dead) EXPECT_FALSE(s.home.Exists(std::string("spiele/wald/") + name)) << name;
  // And a game of the chooser's folder.
  s.home.Write("eigene/games/meins/autoexec.skr", "BEGIN\r\nEND");
  for (const char* name : dead) s.home.Write(std::string("eigene/games/meins/") + name, "x");
  // The second half takes the other way in, through the chooser, which has to clean up just the
  // same.
  s.game.GamesDir = s.home.path() / "eigene" / "games";
  ASSERT_TRUE(s.windows->splash->Start());
  GameChooser& chooser = *s.windows->form1;
  chooser.gameList->setCurrentRow(0);
  chooser.OnOpenClicked();
  ASSERT_EQ(s.game.GameName, "meins");
  for (const char* name : dead) EXPECT_FALSE(s.home.Exists(std::string("eigene/games/meins/") + name)) << name;
  // The game's own files must survive the clean-up.
  EXPECT_TRUE(s.home.Exists("eigene/games/meins/autoexec.skr"));
}

TEST(EditorWindows, TheTitleBarsNameTheOpenGame) {
  Session s;
  s.OpenTestGame();
  // Includes the two windows that are hidden now, so the title is not left until a window is first
  // shown.
  for (QWidget* w : {static_cast<QWidget*>(&s.main()), static_cast<QWidget*>(&s.script()),
                     static_cast<QWidget*>(&s.bla())})
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Zarvenia Editor – testgame")) << w->objectName().toStdString();
}

}  // namespace
