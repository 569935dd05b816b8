// The sound font looked up by its usual places.
#include "gamedata/SoundFont.h"

#include <cstdlib>
#include <system_error>

// Probes the disk afresh on each call and stops at the first path that leads to a regular file;
// the content is not looked at.
std::optional<std::filesystem::path> FindSoundFont() {
  std::error_code ec;
  if (const char* env = std::getenv("ZARVENIA_SOUNDFONT"); env && *env) {
    // Passing ec makes a failed lookup count as false instead of throwing, so a bad setting falls
    // through to the list.
    if (std::filesystem::is_regular_file(env, ec)) return std::filesystem::path(env);
  }
  for (const char* candidate :
       {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
        "/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/soundfonts/default.sf2"}) {
    if (std::filesystem::is_regular_file(candidate, ec)) return std::filesystem::path(candidate);
  }
  return std::nullopt;
}
