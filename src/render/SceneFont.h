// The one font of the game screen: DejaVu Sans, read from the file that travels with the
// programs (the folder "fonts" beside the executable), so that every machine and the browser
// draw the same letters.
#pragma once
#include <filesystem>
#include <string>

struct stbtt_fontinfo;

// The font's file name within its folder, and the licence that goes with it.
inline constexpr const char* kSceneFontFile = "DejaVuSans.ttf";
inline constexpr const char* kSceneFontLicence = "DejaVuSans-LICENSE.txt";

// Where the font is looked for: the folder "fonts" beside the running program unless another
// folder was set (before the font is first used; the web engine sets its own).
void SetSceneFontFolder(const std::filesystem::path& folder);
std::filesystem::path SceneFontPath();

// The font, read once; null when its file is missing or unreadable, with the reason in error
// (when given). Thread-safe.
const stbtt_fontinfo* SceneFont(std::string* error = nullptr);
