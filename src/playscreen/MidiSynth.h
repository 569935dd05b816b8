// A MIDI file looped through the FluidSynth software synthesizer into 16-bit stereo samples.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_player_t;

class MidiSynth {
 public:
  static constexpr int kSampleRate = 44100;

  // Bytes that have the shape of a standard MIDI file: a header chunk, then a track chunk.
  static bool LooksLikeMidi(std::string_view bytes);

  MidiSynth();
  ~MidiSynth();
  MidiSynth(const MidiSynth&) = delete;
  MidiSynth& operator=(const MidiSynth&) = delete;

  // Starts looping the MIDI file given by its bytes, in place of what played. False, with the
  // reason in error, when there is no sound font or the bytes are no standard MIDI file; the
  // synthesizer is then silent.
  bool Start(std::string_view midiFile, std::string& error);
  // Loads the sound font now (Start does it with the first piece otherwise); it takes a tenth
  // of a second, so callers that must not wait do it on a thread of their own before the
  // synthesizer is used. False, with the reason, when there is none to load.
  bool LoadFont(std::string& error);
  // Writes frames stereo frames (left, right interleaved) of what plays; silence when nothing
  // does.
  void Render(int16_t* out, int frames);
  bool Playing() const { return player_ != nullptr; }

 private:
  void StopPlayer();

  _fluid_hashtable_t* settings_ = nullptr;
  _fluid_synth_t* synth_ = nullptr;
  _fluid_player_t* player_ = nullptr;
  bool fontLoaded_ = false;
  std::string fontError_;
};
