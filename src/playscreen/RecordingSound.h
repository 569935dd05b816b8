// A sound seam that plays nothing and records each call, for tests and for silent play.
#pragma once
#include <string>
#include <vector>

#include "playscreen/Sound.h"

class RecordingSound : public Sound {
 public:
  // "effect PATH", "music PATH" or "stop", in order.
  std::vector<std::string> Calls;

  void PlayEffect(const std::filesystem::path& file) override {
    Calls.push_back("effect " + file.generic_string());
  }
  void PlayMusic(const std::filesystem::path& file) override {
    Calls.push_back("music " + file.generic_string());
  }
  void StopMusic() override { Calls.push_back("stop"); }
};
