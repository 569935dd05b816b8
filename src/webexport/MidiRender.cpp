// Rendering a MIDI file through FluidSynth's file renderer into Ogg Vorbis.
#include "webexport/MidiRender.h"

#include <fluidsynth.h>

#include <cstring>
#include <filesystem>

#include "gamedata/Overlay.h"
#include "gamedata/SafeFile.h"
#include "gamedata/SoundFont.h"

namespace {

// Turns the bytes of a MIDI file into Ogg Vorbis by letting FluidSynth play the piece into a
// temporary file and reading that file back. One settings object configures the synth, the player
// feeds notes into it, and the file renderer pulls the sound out block by block. Quiet is the
// empty log callback that swallows FluidSynth's own messages, so failures reach the caller only
// through error.
void Quiet(int, const char*, void*) {}

}  // namespace

bool RenderMidiToOgg(std::string_view midi, std::string& ogg, std::string& error) {
  // 22 bytes are the 14-byte header chunk plus one 8-byte track header. The size test comes first
  // so that memcmp stays inside the data.
  if (midi.size() < 22 || std::memcmp(midi.data(), "MThd\0\0\0\6", 8) != 0) {
    error = "keine MIDI-Datei";
    return false;
  }
  const auto font = FindSoundFont();  // the play window's own
  if (!font) {
    error = "keine General-MIDI-Klangbibliothek (SoundFont) gefunden";
    return false;
  }
  for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level) fluid_set_log_function(level, Quiet, nullptr);
  TempOverlay temp;
  const std::filesystem::path file = temp.path() / "musik.ogg";
  fluid_settings_t* settings = new_fluid_settings();
  fluid_settings_setnum(settings, "synth.sample-rate", 44100);
  // The player's clock counts rendered samples instead of real time, so the piece renders as fast
  // as the machine allows.
  fluid_settings_setstr(settings, "player.timing-source", "sample");
  fluid_settings_setint(settings, "synth.lock-memory", 0);
  fluid_settings_setstr(settings, "audio.file.name", file.c_str());
  fluid_settings_setstr(settings, "audio.file.type", "oga");
  fluid_synth_t* synth = new_fluid_synth(settings);
  fluid_player_t* player = synth ? new_fluid_player(synth) : nullptr;
  bool ok = player && fluid_synth_sfload(synth, font->c_str(), 1) != FLUID_FAILED &&
            fluid_player_add_mem(player, midi.data(), midi.size()) == FLUID_OK;
  if (!ok) error = "die MIDI-Datei oder die Klangbibliothek kann nicht gelesen werden";
  if (ok) {
    fluid_file_renderer_t* renderer = new_fluid_file_renderer(synth);
    ok = renderer != nullptr;
    if (!ok) error = "FluidSynth kann keine Ogg-Datei schreiben";
    if (ok) {
      fluid_player_play(player);
      while (fluid_player_get_status(player) == FLUID_PLAYER_PLAYING)
        if (fluid_file_renderer_process_block(renderer) != FLUID_OK) break;
      // A second for the last notes to fade.
      int period = 64;
      fluid_settings_getint(settings, "audio.period-size", &period);
      // With a period of 64 this is 44100 / 64 = 689 blocks, 44096 samples. The fallback keeps the
      // division from meeting zero.
      for (int i = 0; i < 44100 / (period > 0 ? period : 64); ++i) fluid_file_renderer_process_block(renderer);
      delete_fluid_file_renderer(renderer);
    }
  }
  // The player uses the synth and the synth uses the settings, so they go in this order.
  if (player) delete_fluid_player(player);
  if (synth) delete_fluid_synth(synth);
  delete_fluid_settings(settings);
  if (ok && !ReadWholeFile(file, ogg)) {
    error = "die gerenderte Musik kann nicht gelesen werden";
    ok = false;
  }
  return ok;
}
