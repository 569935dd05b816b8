// Where the General MIDI sound font is that MIDI music plays with, in the play window and when
// a web export renders the music to audio: both find the same one.
#pragma once
#include <filesystem>
#include <optional>

// $ZARVENIA_SOUNDFONT when it names a file, else the first of the distribution's small and
// large General MIDI fonts there is; none when there is no such file.
std::optional<std::filesystem::path> FindSoundFont();
