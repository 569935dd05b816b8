// The input a play session took, written as an input file that zarvenia-tool play replays.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "play/InputEvent.h"

class InputRecorder {
 public:
  // One event as the session took it, at the steps it had taken then. Steps never go back.
  void Add(int64_t step, const InputEvent& e);
  // A comment line at that step ("# Zustand: A = 5"), for what a replay cannot repeat.
  void Note(int64_t step, const std::string& text);
  // The file up to endStep: "wait", "key", "hold" and "type" lines, one event a line, so that
  // replaying it gives the session the same events at the same steps.
  std::string Text(int64_t endStep) const;
  bool Empty() const { return items_.empty(); }

 private:
  struct Item {
    int64_t step;
    InputEvent event;
    std::string note;
  };
  std::vector<Item> items_;
};
