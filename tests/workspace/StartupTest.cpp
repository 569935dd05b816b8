// Start-up: the splash window, the search for games, the game chooser and opening a game.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "support/WorkspaceFixture.h"
#include "session/PictureBox.h"

namespace {

// Follows start-up from the splash window to an opened game, in a games folder made for the test.
// Splash::Start searches that folder and fills the chooser's list, a tick or a click on the
// picture swaps the splash for the chooser, and opening a row sets the Game and shows the main
// window. Tests that need the list therefore call Start first, and they call OnHandOverTick by
// hand instead of waiting for the clock. ListTexts reads the rows from top to bottom, so a
// comparison checks their order too.
QStringList ListTexts(QListWidget* l) {
  QStringList r;
  for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
  return r;
}

TEST(Startup, SplashShowsTheVersionAndListsTheGames) {
  Session s;
  s.AddGame("beta");
  s.AddGame("Alpha");
  // Neither this folder, which holds only a readme, nor the script lying directly in games may
  // appear in the list.
  s.dir.Write("games/nogame/readme.txt", "x");
  s.dir.Write("games/autoexec.skr", "BEGIN\r\nEND");
  Splash* splash = s.windows->splash.get();
  ASSERT_TRUE(splash->Start());
  EXPECT_EQ(splash->objectName(), "splash");
  EXPECT_EQ(splash->versionLabel->text(), "Version 1.0.5");
  EXPECT_TRUE(splash->isVisible());
  EXPECT_EQ(s.editor.Zoom, 1.0f);
  EXPECT_EQ(s.game.CoordScale, 1.0f);
  // The names are expected in alphabetical order, although beta was added first.
  EXPECT_EQ(ListTexts(s.windows->form1->gameList), (QStringList{"Alpha", "beta"}));
  // The clock is only started here, with its interval in milliseconds; the chooser stays hidden
  // until the tick.
  EXPECT_TRUE(splash->handOverClock->isActive());
  EXPECT_EQ(splash->handOverClock->interval(), 3000);
  EXPECT_FALSE(s.windows->form1->isVisible());
  EXPECT_EQ(s.dialogs.calls.size(), 0u);
}

TEST(Startup, TimerShowsTheChooserOnce) {
  Session s;
  s.AddGame("g");
  ASSERT_TRUE(s.windows->splash->Start());
  s.windows->splash->OnHandOverTick();
  EXPECT_FALSE(s.windows->splash->handOverClock->isActive());
  EXPECT_TRUE(s.windows->form1->isVisible());
  EXPECT_FALSE(s.windows->splash->isVisible());
}

TEST(Startup, ClickOnThePictureShowsTheChooserAtOnceAndStopsTheTimer) {
  Session s;
  s.AddGame("g");
  ASSERT_TRUE(s.windows->splash->Start());
  QTest::mouseClick(s.windows->splash->picture, Qt::LeftButton);
  EXPECT_TRUE(s.windows->form1->isVisible());
  EXPECT_FALSE(s.windows->splash->isVisible());
  EXPECT_FALSE(s.windows->splash->handOverClock->isActive()) << "the timer must not show it again";
}

TEST(Startup, MissingGamesFolderShowsTheCriticalErrorAndEnds) {
  Session s(/*withGamesFolder=*/false);
  // Without the folder Start reports failure after a single message, and neither the clock nor the
  // chooser comes up.
  EXPECT_FALSE(s.windows->splash->Start());
  ASSERT_EQ(s.dialogs.calls.size(), 1u);
  const auto& c = s.dialogs.calls[0];
  EXPECT_EQ(c.kind, "message");
  EXPECT_EQ(c.text,
            "Unterverzeichniss '\\games' nicht gefunden. Stellen sie sicher daß sie den Editor im "
            "Zarvenia Verzeichniss ausführen!");
  EXPECT_EQ(c.title, "Zarvenia Editor Version 1.0.5");
  EXPECT_EQ(c.icon, Dialogs::Icon::Critical);
  EXPECT_FALSE(s.windows->splash->handOverClock->isActive());
  EXPECT_FALSE(s.windows->form1->isVisible());
}

TEST(GameChooser, HasItsCaptionsAndButtons) {
  Session s;
  GameChooser& f = *s.windows->form1;
  EXPECT_EQ(f.objectName(), "Form1");
  EXPECT_EQ(f.windowTitle(), "Zarvenia Editor");
  EXPECT_EQ(f.findChild<QGroupBox*>("Frame1")->title(), "Spiel wählen");
  EXPECT_EQ(f.findChild<QPushButton*>("Command1")->text(), "Öffnen");
  EXPECT_EQ(f.findChild<QPushButton*>("Command2")->text(), "Abbrechen");
  EXPECT_TRUE(f.openButton->isDefault());
  ASSERT_NE(f.findChild<QListWidget*>("List1"), nullptr);
}

TEST(GameChooser, OpenWithoutSelectionBeepsAndStays) {
  Session s;
  s.AddGame("g");
  ASSERT_TRUE(s.windows->splash->Start());
  s.windows->splash->OnHandOverTick();
  QTest::mouseClick(s.windows->form1->openButton, Qt::LeftButton);
  EXPECT_EQ(s.dialogs.Count("beep"), 1);
  // Sent to the window and not to the button, so the beep shows that the default button took the
  // key.
  QTest::keyClick(s.windows->form1.get(), Qt::Key_Return);
  EXPECT_EQ(s.dialogs.Count("beep"), 2) << "Enter answers the default button";
  EXPECT_TRUE(s.windows->form1->isVisible());
  EXPECT_FALSE(s.main().isVisible());
  EXPECT_EQ(s.ended, 0);
}

TEST(GameChooser, EmptyGamesFolderGivesAnEmptyListAndOpenOnlyBeeps) {
  Session s;
  // A games folder with nothing in it is no error: Start succeeds, and only a missing folder makes
  // it fail.
  ASSERT_TRUE(s.windows->splash->Start());
  s.windows->splash->OnHandOverTick();
  EXPECT_EQ(s.windows->form1->gameList->count(), 0);
  s.windows->form1->OnOpenClicked();
  EXPECT_EQ(s.dialogs.Count("beep"), 1);
}

struct EndCase {
  const char* name;
  // A plain function pointer is enough, since the lambdas below capture nothing and so convert to
  // it.
  void (*act)(GameChooser&);
};

class ChooserEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(ChooserEnds, EndsAtOnceWithoutQuestion) {
  Session s;
  s.AddGame("g");
  ASSERT_TRUE(s.windows->splash->Start());
  s.windows->splash->OnHandOverTick();
  GetParam().act(*s.windows->form1);
  // Exactly one end is expected, whichever way the chooser is left.
  EXPECT_EQ(s.ended, 1);
  EXPECT_EQ(s.dialogs.calls.size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ChooserEnds,
    ::testing::Values(
        EndCase{"Abbrechen", [](GameChooser& f) { QTest::mouseClick(f.cancelButton, Qt::LeftButton); }},
        EndCase{"Escape", [](GameChooser& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
        EndCase{"Close", [](GameChooser& f) { f.close(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameChooser, OpeningAGameSetsTheGameAndShowsMainedit) {
  Session s;
  // Sorts ahead of testgame, which puts testgame in row 1, as Qt counts rows from 0. Opening must
  // therefore use the selected row and not simply the first.
  s.AddGame("first");
  s.AddGame("testgame");
  s.Write("Maps/Wald.MAP", "x");
  s.Write("tiles.tle", "x");
  s.Write("chars.dat", "x");
  // Taken before start-up, so a change of directory during the search or the opening would show in
  // the comparison below.
  const auto cwd = std::filesystem::current_path();
  ASSERT_TRUE(s.windows->splash->Start());
  s.windows->splash->OnHandOverTick();
  QListWidget* list = s.windows->form1->gameList;
  ASSERT_EQ(list->count(), 2);
  list->setCurrentRow(1);
  QTest::mouseClick(s.windows->form1->openButton, Qt::LeftButton);

  EXPECT_EQ(s.game.GameName, "testgame");
  EXPECT_EQ(s.game.GameRoot, s.GameDir());
  EXPECT_EQ(s.game.GamePath, s.GameDir().string());
  EXPECT_TRUE(s.game.GameRoot.is_absolute());
  EXPECT_EQ(std::filesystem::current_path(), cwd) << "the current directory is not changed";
  EXPECT_TRUE(s.main().isVisible());
  EXPECT_FALSE(s.windows->form1->isVisible());
  ASSERT_EQ(s.game.MapList.Count(), 1);
  // The entry is relative to the game's folder and uses a backslash, though the file was written
  // as Maps/Wald.MAP; the case of the extension is kept.
  EXPECT_EQ(s.game.MapList[1], "Maps\\Wald.MAP");
  ASSERT_EQ(s.game.TilesetList.Count(), 1);
  EXPECT_EQ(s.game.ScriptList.Count(), 1);
  EXPECT_EQ(s.editor.EditMode, 0);
  EXPECT_TRUE(s.main().modeEntries[0]->isChecked());
  EXPECT_TRUE(s.main().panels[0]->isVisible());
  for (int i = 1; i < 4; ++i) EXPECT_FALSE(s.main().panels[i]->isVisible());
  EXPECT_EQ(s.dialogs.calls.size(), 0u);
}

TEST(GameChooser, AGameFolderWithAnUmlautIsShownAndOpened) {
  Session s;
  s.AddGame("Höhle");  // UTF-8 on disk, as a copied game arrives here
  s.dir.Write("games/Höhle/karte.map", "x");
  ASSERT_TRUE(s.windows->splash->Start());
  s.windows->splash->OnHandOverTick();
  ASSERT_EQ(s.windows->form1->gameList->count(), 1);
  EXPECT_EQ(s.windows->form1->gameList->item(0)->text(), QString::fromUtf8("Höhle"));
  s.windows->form1->gameList->setCurrentRow(0);
  s.windows->form1->OnOpenClicked();
  // The name is kept with one byte for each letter: ö is F6 here but the two bytes C3 B6 in the
  // UTF-8 name on disk, so the name has 5 bytes where the folder's has 6.
  EXPECT_EQ(s.game.GameName, "H\xF6hle");
  // The path is text as the name is: it ends in the same bytes.
  ASSERT_GT(s.game.GamePath.size(), s.game.GameName.size());
  EXPECT_EQ(s.game.GamePath.substr(s.game.GamePath.size() - s.game.GameName.size()),
            s.game.GameName);
  // The root keeps the folder's name as it is on disk, so files can still be opened through it.
  EXPECT_EQ(s.game.GameRoot, s.dir.path() / "games" / "Höhle");
  EXPECT_EQ(s.game.MapList.Count(), 1);
}

TEST(GameChooser, DoubleClickOpensTheGame) {
  Session s;
  s.AddGame("testgame");
  ASSERT_TRUE(s.windows->splash->Start());
  s.windows->splash->OnHandOverTick();
  QListWidget* list = s.windows->form1->gameList;
  list->setCurrentRow(0);
  QApplication::processEvents();  // lets the list lay out its items
  // The rectangle is in the viewport's coordinates, which is why the clicks go to the viewport and
  // not to the list.
  QRect r = list->visualItemRect(list->item(0));
  // An empty rectangle would mean that the row was not laid out, and the clicks at its centre
  // would miss it.
  ASSERT_FALSE(r.isEmpty());
  // A double click begins with a click.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
  EXPECT_EQ(s.game.GameName, "") << "a single click only selects";
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
  EXPECT_EQ(s.game.GameName, "testgame");
  EXPECT_TRUE(s.main().isVisible());
}

}  // namespace
