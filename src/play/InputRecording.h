// The input of a session written down as an input file that plays it back step for step.
#pragma once
#include <cstdint>
#include <string>

#include "play/InputEvent.h"

class InputRecording {
 public:
  // An event applied at step (the session's step count when it came).
  void Add(int64_t step, const InputEvent& e);
  // The input file so far: "wait" lines between the steps, "press", "release", "type" and
  // "choose" lines for the events. Texts are game text (Windows-1252).
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
  int64_t last_ = 0;
};
