// The game screen operations as the game loop receives them: sounds, music, redraws.
#pragma once
#include <functional>
#include <string>

#include "script/ScreenOps.h"

// The dialogs a script asks for reach the game loop as the run's wait; what is left here is
// what goes on beside the run.
class PlayScreenOps : public ScreenOps {
 public:
  // The map view was switched to or redrawn (the new picture of an "OUT" effect shows).
  bool Redrawn = false;
  std::function<void(const std::string&)> Sound, Music;

  void SwitchScreen(Integer screen, bool show) override {
    if (screen == 0 && show) Redrawn = true;
  }
  void RedrawScreen() override { Redrawn = true; }
  void PlaySoundEffect(const std::string& file) override {
    if (Sound) Sound(file);
  }
  void PlayMusic(const std::string& file) override {
    if (Music) Music(file);
  }
};
