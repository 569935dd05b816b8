// The input of a session written down as an input file that plays it back step for step.
#pragma once
#include <cstdint>
#include <string>

#include "play/InputEvent.h"
#include "play/PlayStart.h"

class InputRecording {
 public:
  // An event applied at step (the session's step count when it came).
  void Add(int64_t step, const InputEvent& e);
  // How the play started; its line comes first.
  void SetStart(const PlayStart& start) { start_ = start.InputLine(); }
  // The input file up to step now: how the play started, "wait" lines between the steps,
  // "press", "release", "type" and "choose" lines for the events, and a last "wait" up to
  // now, so that the file keeps the play's whole length. Texts are game text (Windows-1252).
  std::string Text(int64_t now) const;

 private:
  std::string start_, text_;
  int64_t last_ = 0;
};
