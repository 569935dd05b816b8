// The session's notices reach the window of their mode, the newest of its kind, and nothing
// breaks when nobody takes them.
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "script/Game.h"
#include "session/Editor.h"
#include "session/EditorState.h"
#include "session/ModeWindow.h"
#include "session/ModeWindowLink.h"
#include "session/Repaint.h"
#include "support/FakeDialogs.h"

namespace {

// A window of the modes that writes down what it was asked to do.
class RecordingWindow : public QWidget, public ModeWindow {
 public:
  RecordingWindow(Editor& e, EditorWindow kind, std::string name, std::vector<std::string>& log)
      : name_(std::move(name)), log_(log) {
    // The link gets this window twice, as the ModeWindow to call and as the last argument. The
    // pointer is not kept, so nothing in this class deletes the link.
    new ModeWindowLink(e, kind, *this, this);
  }
  QWidget* Window() override { return this; }
  void Refresh(bool keepLists) override { Note(keepLists ? "refresh keep" : "refresh"); }
  void DrawPalettes(bool relayout) override { Note(relayout ? "palettes relayout" : "palettes"); }
  void EnterMode(int m) override { Note("enter " + std::to_string(m)); }
  void AfterEdit(unsigned effect) override { Note("edited " + std::to_string(effect)); }

 private:
  void Note(const std::string& what) { log_.push_back(name_ + ": " + what); }
  std::string name_;
  // Shared by the windows of one test, so it holds their calls in the order they came. It must
  // outlive each window that refers to it.
  std::vector<std::string>& log_;
};

// Members are built in the order they are declared and destroyed in reverse. The editor takes game
// and dialogs, and the windows take the editor and the log, so a window moved above these would be
// given something not yet built.
struct Bench {
  Game game;
  FakeDialogs dialogs;
  Editor editor{game, dialogs};
  std::vector<std::string> log;
  RecordingWindow main{editor, EditorWindow::Mainedit, "main", log};
  RecordingWindow script{editor, EditorWindow::Scriptedit, "script", log};
  RecordingWindow chars{editor, EditorWindow::Blaedit, "chars", log};
};

TEST(ModeWindowLink, EachModeReachesOnlyItsOwnWindow) {
  const struct {
    int mode;
    const char* window;
  } cases[] = {
      {kMapMode, "main"},      {kTilesetMode, "main"},   {kDoodadMode, "main"},
      {kEventMode, "main"},    {kScriptMode, "script"},  {kCharacterMode, "chars"},
      {kItemMode, "chars"},
  };
  for (const auto& c : cases) {
    // A new bench for each mode, so the log holds the notices of that mode alone.
    Bench b;
    emit b.editor.events.refreshRequested(c.mode, true);
    emit b.editor.events.palettesRequested(c.mode, false);
    emit b.editor.events.modeOpened(c.mode);
    emit b.editor.events.modeEdited(c.mode, kEditCharacters);
    const std::string w = c.window;
    // The whole log is compared, not searched: an extra line from another window, a missing line
    // or a different order fails the check.
    EXPECT_EQ(b.log, (std::vector<std::string>{w + ": refresh keep", w + ": palettes",
                                               w + ": enter " + std::to_string(c.mode),
                                               w + ": edited " + std::to_string(kEditCharacters)}))
        << "mode " << c.mode;
  }
}

TEST(ModeWindowLink, AnUndoInCharacterModeReachesTheCharacterWindow) {
  Bench b;
  // FollowEdit is given no mode, so EditMode has to be set before the call for the edit to count
  // as one of character mode.
  b.editor.EditMode = kCharacterMode;
  FollowEdit(b.editor, kEditCharacters);
  EXPECT_EQ(b.log, (std::vector<std::string>{"chars: edited " + std::to_string(kEditCharacters)}));
}

TEST(ModeWindowLink, OnlyTheWindowNamedIsShownOrHidden) {
  Bench b;
  // Shown first so that windowHidden has something to hide; the other two windows start hidden.
  b.main.show();
  emit b.editor.events.windowShown(EditorWindow::Blaedit);
  emit b.editor.events.windowHidden(EditorWindow::Mainedit);
  EXPECT_TRUE(b.chars.isVisible());
  EXPECT_FALSE(b.main.isVisible());
  EXPECT_FALSE(b.script.isVisible());
  emit b.editor.events.windowShown(EditorWindow::Blaedit);
  EXPECT_TRUE(b.chars.isVisible()) << "a window shown already stays";
  // Showing and hiding go to the widget itself and call none of the recorded methods.
  EXPECT_TRUE(b.log.empty());
}

TEST(ModeWindowLink, TheNewestWindowOfAKindTakesItsNoticesAndNoneWhenItGoes) {
  Game game;
  FakeDialogs dialogs;
  Editor e(game, dialogs);
  std::vector<std::string> log;
  RecordingWindow first(e, EditorWindow::Scriptedit, "first", log);
  // Held by a pointer so that it can be destroyed while the first window still lives.
  auto second = std::make_unique<RecordingWindow>(e, EditorWindow::Scriptedit, "second", log);
  emit e.events.refreshRequested(kScriptMode, true);
  EXPECT_EQ(log, (std::vector<std::string>{"second: refresh keep"}));
  second.reset();
  log.clear();
  emit e.events.refreshRequested(kScriptMode, true);
  EXPECT_TRUE(log.empty()) << "the older window stays out, as it was replaced";
}

}  // namespace
