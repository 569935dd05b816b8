// Looping MIDI through FluidSynth without its audio drivers: the samples go to whoever asks.
#include "playscreen/MidiSynth.h"

#include <fluidsynth.h>

#include <cstring>

#include "gamedata/SoundFont.h"

namespace {

// FluidSynth reports to stderr by default; a game's sound problems go to the debug pane as
// one line each, from the callers, so its own chatter is dropped.
void Quiet(int, const char*, void*) {}

void SilenceLibraryLog() {
  static const bool done = [] {
    for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level)
      fluid_set_log_function(level, Quiet, nullptr);
    return true;
  }();
  (void)done;
}

}  // namespace

MidiSynth::MidiSynth() {
  SilenceLibraryLog();
  settings_ = new_fluid_settings();
  fluid_settings_setnum(settings_, "synth.sample-rate", kSampleRate);
  // The player follows the samples rendered, so the music keeps time with the output and a
  // test can render it without any clock.
  fluid_settings_setstr(settings_, "player.timing-source", "sample");
  synth_ = new_fluid_synth(settings_);
}

MidiSynth::~MidiSynth() {
  StopPlayer();
  if (synth_) delete_fluid_synth(synth_);
  if (settings_) delete_fluid_settings(settings_);
}

void MidiSynth::StopPlayer() {
  if (!player_) return;
  fluid_player_stop(player_);
  delete_fluid_player(player_);
  player_ = nullptr;
  // Notes still sounding from the old piece end at once.
  if (synth_) fluid_synth_system_reset(synth_);
}

bool MidiSynth::Start(std::string_view midiFile, std::string& error) {
  StopPlayer();
  if (!synth_) {
    error = "Der Synthesizer konnte nicht gestartet werden.";
    return false;
  }
  if (!LooksLikeMidi(midiFile)) {
    error = "Keine MIDI-Datei.";
    return false;
  }
  // The font is loaded with the first piece, so a game without MIDI music never pays for it.
  if (!LoadFont(error)) return false;
  player_ = new_fluid_player(synth_);
  if (!player_ || fluid_player_add_mem(player_, midiFile.data(), midiFile.size()) != FLUID_OK) {
    StopPlayer();
    error = "Die MIDI-Datei kann nicht gelesen werden.";
    return false;
  }
  fluid_player_set_loop(player_, -1);
  fluid_player_play(player_);
  return true;
}

void MidiSynth::Render(int16_t* out, int frames) {
  if (frames <= 0) return;
  // Without a piece the output is true silence (the synthesizer dithers its 16-bit samples).
  if (!synth_ || !player_) {
    std::memset(out, 0, static_cast<size_t>(frames) * 4);
    return;
  }
  fluid_synth_write_s16(synth_, frames, out, 0, 2, out, 1, 2);
}

bool MidiSynth::LooksLikeMidi(std::string_view bytes) {
  return bytes.size() >= 22 && std::memcmp(bytes.data(), "MThd\0\0\0\6", 8) == 0 &&
         std::memcmp(bytes.data() + 14, "MTrk", 4) == 0;
}

bool MidiSynth::LoadFont(std::string& error) {
  if (!fontLoaded_ && fontError_.empty()) {
    const auto font = FindSoundFont();
    if (!synth_)
      fontError_ = "Der Synthesizer konnte nicht gestartet werden.";
    else if (!font)
      fontError_ = "Keine General-MIDI-Klangbibliothek (SoundFont) gefunden.";
    else if (fluid_synth_sfload(synth_, font->c_str(), 1) == FLUID_FAILED)
      fontError_ = "Die Klangbibliothek " + font->string() + " kann nicht geladen werden.";
    else
      fontLoaded_ = true;
  }
  if (!fontLoaded_) error = fontError_;
  return fontLoaded_;
}
