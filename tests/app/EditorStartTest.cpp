// The start of the editor with a game folder given on the command line.
#include <gtest/gtest.h>

#include "app/EditorStart.h"
#include "support/WorkspaceFixture.h"

namespace {

struct StartSession : Session {
  TempDir home;  // the user's own folders, away from the games folder
  StartSession() {
    home.Write("spiele/wald/autoexec.skr", "BEGIN\r\nEND");
    home.Write("spiele/notizen/readme.txt", "kein Spiel");
  }
};

TEST(EditorStart, AGameOnTheCommandLineOpensAtOnceAndABadOneFallsBackToTheChooser) {
  {
    StartSession s;
    s.AddGame("testgame");
    ASSERT_TRUE(StartEditor(s.editor, *s.windows, s.home.path() / "spiele" / "wald"));
    EXPECT_EQ(s.game.GameName, "wald");
    EXPECT_TRUE(s.main().isVisible());
    EXPECT_FALSE(s.windows->splash->isVisible());
    EXPECT_FALSE(s.windows->form1->isVisible());
    EXPECT_EQ(s.game.GameCount(), 1) << "the chooser's games are known for the recent list";
    EXPECT_TRUE(s.dialogs.calls.empty());
  }
  {
    StartSession s;
    s.AddGame("testgame");
    ASSERT_TRUE(StartEditor(s.editor, *s.windows, s.home.path() / "spiele" / "notizen"));
    ASSERT_EQ(s.dialogs.Count("message"), 1);
    EXPECT_TRUE(s.game.GameName.empty());
    EXPECT_TRUE(s.windows->splash->isVisible()) << "the usual start follows";
    EXPECT_EQ(s.windows->form1->gameList->count(), 1);
  }
}

}  // namespace
