// MIDI music rendered once to compressed audio with FluidSynth and the General MIDI sound font
// the play window uses, so that the browser needs no synthesizer.
#pragma once
#include <string>
#include <string_view>

// The piece played once through (with a short tail for the last notes) as Ogg Vorbis bytes.
// False with the reason when there is no sound font or the bytes are no MIDI file.
bool RenderMidiToOgg(std::string_view midi, std::string& ogg, std::string& error);
