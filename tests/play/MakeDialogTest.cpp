// The dialog made for each kind of wait: the box it fills is of the kind the run waits for, the
// waits that are no dialog make none, and a save slot's stored number reads back as its kind.
#include <gtest/gtest.h>

#include "play/MakeDialog.h"
#include "script/Game.h"

namespace {

TEST(MakeDialog, EachDialogFillsTheBoxOfItsWait) {
  Game g;
  for (WaitKind k : {WaitKind::Message, WaitKind::TextInput, WaitKind::UserList, WaitKind::MemberChoice,
                     WaitKind::EnemyChoice, WaitKind::Sequence}) {
    RunWait w;
    w.What = k;
    w.Text = "Hallo";
    const std::unique_ptr<Dialog> d = MakeDialog(w);
    ASSERT_NE(d, nullptr) << k.Name();
    SceneDialog box;
    d->Fill(box, g);
    EXPECT_EQ(box.Kind, k) << k.Name();
  }
  for (WaitKind k : {WaitKind::None, WaitKind::Effect, WaitKind::Fight, WaitKind::Named("Nirgends")}) {
    RunWait w;
    w.What = k;
    EXPECT_EQ(MakeDialog(w), nullptr) << k.Name() << " is no dialog";
  }
}

TEST(MakeDialog, AStoredWaitReadsBackAsItsKind) {
  for (int n = 0; n <= WaitKind::GameOver; ++n) {
    ASSERT_TRUE(StoredWaitKind(n).has_value()) << n;
    EXPECT_EQ(*StoredWaitKind(n), WaitKind::OfNumber(n));
  }
  // The screen's own boxes are never a run's wait; a kind no dialog has is not read.
  for (int n : {-1, static_cast<int>(WaitKind::FightResult), static_cast<int>(WaitKind::StartMenu),
                static_cast<int>(WaitKind::Named("Nirgends"))})
    EXPECT_FALSE(StoredWaitKind(n).has_value()) << n;
}

}  // namespace
