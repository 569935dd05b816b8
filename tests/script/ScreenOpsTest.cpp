// The game screen operations: empty in the editor, recorded with their argument texts.
#include <gtest/gtest.h>

#include "script/ScreenOps.h"

// The base class can be used directly, and its calls have no result to compare, so the test passes
// if each of them returns.
TEST(ScreenOps, DefaultOperationsDoNothing) {
  ScreenOps ops;
  ops.SwitchScreen(0, true);
  ops.RedrawScreen();
  ops.SetTileMetrics(32, 32, 32, 32);
  ops.PlaySoundEffect("a.wav");
  ops.PlayMusic("b.mid");
  ops.RunScriptByName("c.skr");
  ops.ShowMessage("hi", 8);
  ops.ShowTextInput("t", "d");
  ops.StartSequence(1);
  ops.CopyScreenToEffect(1, 2, 3, 4);
  SUCCEED();
}

TEST(ScreenOps, RecorderKeepsNamesAndArgumentTexts) {
  RecordingScreenOps rec;
  // Calling through the base reference proves that the recorder overrides each operation; one that
  // it missed would leave no entry in Calls.
  ScreenOps& ops = rec;
  ops.SwitchScreen(19, true);
  ops.SwitchScreen(0, false);
  ops.RedrawScreen();
  // A whole float must be written without decimals, and 2.5 with a point.
  ops.SetTileMetrics(32, 16, 2.5f, -1);
  ops.PlaySoundEffect("sfx\\hit.wav");
  ops.PlayMusic("");
  ops.RunScriptByName("next.skr");
  ops.ShowMessage("Hallo\r\nWelt", 8);
  ops.ShowTextInput("Name?", "Ulf");
  ops.StartSequence(-300);
  ops.CopyScreenToEffect(7, 8, 640, 480);
  std::vector<std::string> got;
  for (const ScreenCall& c : rec.Calls) got.push_back(RecordingScreenOps::Format(c));
  std::vector<std::string> want = {
      "SwitchScreen(19, True)",   "SwitchScreen(0, False)",
      "RedrawScreen()",           "SetTileMetrics(32, 16, 2.5, -1)",
      "PlaySoundEffect(sfx\\hit.wav)", "PlayMusic()",
      "RunScriptByName(next.skr)", "ShowMessage(Hallo\r\nWelt, 8)",
      "ShowTextInput(Name?, Ulf)", "StartSequence(-300)",
      "CopyScreenToEffect(7, 8, 640, 480)"};
  EXPECT_EQ(got, want);
  // Stops before index 1 is used below if an entry is missing.
  ASSERT_EQ(rec.Named("SwitchScreen").size(), 2u);
  EXPECT_EQ(rec.Named("SwitchScreen")[1].Args, (std::vector<std::string>{"0", "False"}));
  // PlayMusic was the sixth call, and its empty text must still be recorded as one argument, not
  // as none.
  EXPECT_EQ(rec.Calls[5].Args, std::vector<std::string>{""});
}
