// The seam for everything a game makes heard: effects played once and music looped.
#pragma once
#include <filesystem>

// The play window hands every sound of a game to one of these. A file that cannot be played,
// or a machine without audio output, gives silence (and a line for the debug pane), never an
// error the game sees.
class Sound {
 public:
  virtual ~Sound() = default;
  // Plays the file once, beside whatever already plays.
  virtual void PlayEffect(const std::filesystem::path& file) = 0;
  // Loops the file as the music, in place of the music playing now.
  virtual void PlayMusic(const std::filesystem::path& file) = 0;
  // Ends the music (the effects play out).
  virtual void StopMusic() = 0;
};
