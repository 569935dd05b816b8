// Writing input events as the lines of an input file.
#include "play/InputRecording.h"

// Writes events as text lines, with the steps between them as waits of 10 ms a step: an event at
// step 5 after one at step 2 follows "wait 30".
void InputRecording::Add(int64_t step, const InputEvent& e) {
  if (step > last_) {
    text_ += "wait " + std::to_string((step - last_) * 10) + "\n";
    last_ = step;
  }
  switch (e.What) {
    case InputEvent::Kind::Press: text_ += std::string("press ") + PlayKeyName(e.Key) + "\n"; break;
    case InputEvent::Kind::Release:
      text_ += std::string("release ") + PlayKeyName(e.Key) + "\n";
      break;
    case InputEvent::Kind::Type: text_ += "type " + e.Text + "\n"; break;
    case InputEvent::Kind::Choose: text_ += "choose " + std::to_string(e.Choice) + "\n"; break;
  }
}

std::string InputRecording::Text(int64_t now) const {
  // The closing wait goes into a copy, so recording can continue afterwards.
  std::string all = start_ + text_;
  if (now > last_) all += "wait " + std::to_string((now - last_) * 10) + "\n";
  return all;
}
