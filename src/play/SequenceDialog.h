// A sequence: the screen holds for its time; a key skips it.
#pragma once
#include "play/Dialog.h"

class SequenceDialog : public Dialog {
 public:
  explicit SequenceDialog(int milliseconds) : duration_(milliseconds) {}
  bool Open(Game& g, int64_t step) override;
  bool Key(PlayKey, Game&) override { return true; }
  bool Tick(int64_t step) override { return step >= end_; }
  void Fill(SceneDialog& d, const Game&) const override { d.Kind = WaitKind::Sequence; }

 private:
  int duration_ = 0;
  int64_t end_ = 0;
};
