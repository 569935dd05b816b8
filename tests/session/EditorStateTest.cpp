// Where the editor's own state lives: in the session beside the game, never in the game itself.
#include <gtest/gtest.h>

#include "script/Game.h"
#include "session/Editor.h"
#include "session/EditorState.h"
#include "support/FakeDialogs.h"

namespace {

// One detector per field of the editor's state: true when T has a member of that name.
#define ZV_HAS_MEMBER(name) [](auto* t) { return requires { t->name; }; }

// Checks where the editor's state is kept. Holds applies a detector to Game, GameData or Editor
// and answers whether the type has a member of that name, without making an object. Two tests
// compare such answers with tables of field names. The others build real editors and guards to
// show that two editors on one game do not share state and that nested guards leave Refreshing as
// they should.
template <typename T, typename Has>
bool Holds(Has has) {
  // Only the pointer's type matters. The requires expression is checked by the compiler and not
  // evaluated, so the null pointer is not followed. Because the detector takes auto*, a missing
  // member gives false instead of a compile error.
  return has(static_cast<T*>(nullptr));
}

TEST(EditorState, TheGameAndItsDataHoldNoneOfTheEditorsState) {
  const struct {
    const char* field;
    bool inGame, inGameData, inEditor;
  } cases[] = {
      {"EditMode", Holds<Game>(ZV_HAS_MEMBER(EditMode)), Holds<GameData>(ZV_HAS_MEMBER(EditMode)),
       Holds<Editor>(ZV_HAS_MEMBER(EditMode))},
      {"SelIndex", Holds<Game>(ZV_HAS_MEMBER(SelIndex)), Holds<GameData>(ZV_HAS_MEMBER(SelIndex)),
       Holds<Editor>(ZV_HAS_MEMBER(SelIndex))},
      {"Refreshing", Holds<Game>(ZV_HAS_MEMBER(Refreshing)),
       Holds<GameData>(ZV_HAS_MEMBER(Refreshing)), Holds<Editor>(ZV_HAS_MEMBER(Refreshing))},
      {"Modified", Holds<Game>(ZV_HAS_MEMBER(Modified)), Holds<GameData>(ZV_HAS_MEMBER(Modified)),
       Holds<Editor>(ZV_HAS_MEMBER(Modified))},
      {"Zoom", Holds<Game>(ZV_HAS_MEMBER(Zoom)), Holds<GameData>(ZV_HAS_MEMBER(Zoom)),
       Holds<Editor>(ZV_HAS_MEMBER(Zoom))},
      {"CharEditState", Holds<Game>(ZV_HAS_MEMBER(CharEditState)),
       Holds<GameData>(ZV_HAS_MEMBER(CharEditState)), Holds<Editor>(ZV_HAS_MEMBER(CharEditState))},
      {"CharEditSlot", Holds<Game>(ZV_HAS_MEMBER(CharEditSlot)),
       Holds<GameData>(ZV_HAS_MEMBER(CharEditSlot)), Holds<Editor>(ZV_HAS_MEMBER(CharEditSlot))},
  };
  // A detector that always answered false would pass the checks on Game and GameData below, so it
  // is first tried on a field that exists.
  ASSERT_TRUE(Holds<Game>(ZV_HAS_MEMBER(MapName))) << "the detector sees the game's own fields";
  for (const auto& c : cases) {
    EXPECT_FALSE(c.inGame) << c.field;
    EXPECT_FALSE(c.inGameData) << c.field;
    EXPECT_TRUE(c.inEditor) << c.field;
  }
}

TEST(EditorState, TheEditorStoresNoWindowsAndNoBackCalls) {
  const struct {
    const char* field;
    bool inEditor;
  } cases[] = {
      {"historyWatchers", Holds<Editor>(ZV_HAS_MEMBER(historyWatchers))},
      {"form1", Holds<Editor>(ZV_HAS_MEMBER(form1))},
      {"mainedit", Holds<Editor>(ZV_HAS_MEMBER(mainedit))},
      {"scriptedit", Holds<Editor>(ZV_HAS_MEMBER(scriptedit))},
      {"blaedit", Holds<Editor>(ZV_HAS_MEMBER(blaedit))},
      {"EndProgram", Holds<Editor>(ZV_HAS_MEMBER(EndProgram))},
      {"playGame", Holds<Editor>(ZV_HAS_MEMBER(playGame))},
      {"playHere", Holds<Editor>(ZV_HAS_MEMBER(playHere))},
      {"testFight", Holds<Editor>(ZV_HAS_MEMBER(testFight))},
  };
  // The table below expects false throughout, so this is the one line here that shows the detector
  // can find a member of Editor.
  ASSERT_TRUE(Holds<Editor>(ZV_HAS_MEMBER(events))) << "the detector sees the editor's fields";
  for (const auto& c : cases) EXPECT_FALSE(c.inEditor) << c.field;
}

TEST(EditorState, TwoEditorsOnOneGameKeepTheirOwnState) {
  Game game;
  FakeDialogs dialogs;
  // Both editors share the game and the dialogs, so a value that differs between them must be
  // stored in the editor itself.
  Editor a{game, dialogs}, b{game, dialogs};
  a.EditMode = kEventMode;
  a.SelIndex = 7;
  a.Modified = true;
  a.Zoom = 2;
  // b must still have its starting values after a was changed: map mode, no choice, no edit and
  // zoom 1.
  EXPECT_EQ(b.EditMode, kMapMode);
  EXPECT_EQ(b.SelIndex, 0);
  EXPECT_FALSE(b.Modified);
  EXPECT_EQ(b.Zoom, 1.0f);
}

TEST(EditorState, TheRefreshGuardRestoresOrClearsWhatItFound) {
  EditorState s;
  {
    RefreshingGuard outer(s);
    {
      // This guard finds Refreshing already true and puts true back when it ends, so the outer
      // guard's work is not cut short.
      RefreshingGuard inner(s);
      EXPECT_TRUE(s.Refreshing);
    }
    EXPECT_TRUE(s.Refreshing) << "an inner guard leaves the outer one standing";
    {
      // With Clear the guard sets false at its end whatever it found, even while the outer guard
      // is still standing.
      RefreshingGuard clearing(s, RefreshingGuard::Afterwards::Clear);
    }
    EXPECT_FALSE(s.Refreshing) << "the panels' own refresh clears it";
  }
  // The outer guard found false at the start and puts that back.
  EXPECT_FALSE(s.Refreshing);
}

}  // namespace
