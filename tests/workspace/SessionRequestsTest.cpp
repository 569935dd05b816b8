// The editor's requests to end and to play: harmless with nobody to take them, and taken by
// whoever connects.
#include <gtest/gtest.h>

#include <QAction>

#include "script/Game.h"
#include "session/Editor.h"
#include "session/EditorState.h"
#include "support/FakeDialogs.h"
#include "workspace/Mainedit.h"
#include "workspace/ModeSwitch.h"

namespace {

// Runs an Editor with just a Game and fake dialogs, so that switching mode and quitting have to
// succeed with no receiver connected. Once a receiver is connected, QuitProgram sends endRequested
// a single time and leaves Ending set, which holds back further requests. The play entry works
// likewise through playRequested, and Heard tells whether a receiver exists.
TEST(SessionRequests, EndingAndSwitchingWorkWithNobodyListening) {
  Game game;
  FakeDialogs dialogs;
  Editor e(game, dialogs);
  EXPECT_TRUE(SwitchMode(e, kCharacterMode, EditorWindow::Mainedit)) << "no windows to show";
  EXPECT_EQ(e.EditMode, kCharacterMode);
  EXPECT_TRUE(QuitProgram(e)) << "the program ends even with nobody to end it";
  EXPECT_TRUE(e.Ending);

  int ends = 0;
  QObject::connect(&e.events, &EditorEvents::endRequested, [&ends] { ++ends; });
  // Set by the quit above; left set, it would keep the next call from sending the request.
  e.Ending = false;
  EXPECT_TRUE(QuitProgram(e));
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(QuitProgram(e)) << "a program already ending is not ended twice";
  EXPECT_EQ(ends, 1);
}

TEST(SessionRequests, F12AsksToPlayAndReachesWhoeverTakesIt) {
  Game game;
  FakeDialogs dialogs;
  Editor e(game, dialogs);
  Mainedit w(e);
  EXPECT_FALSE(e.events.Heard(&EditorEvents::playRequested));
  w.playEntry->trigger();  // nobody plays: nothing happens
  EXPECT_TRUE(dialogs.calls.empty());

  int plays = 0;
  QObject::connect(&e.events, &EditorEvents::playRequested, [&plays] { ++plays; });
  EXPECT_TRUE(e.events.Heard(&EditorEvents::playRequested));
  w.playEntry->trigger();
  EXPECT_EQ(plays, 1);
}

}  // namespace
