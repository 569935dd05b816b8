// Atomic whole-file writes: write beside the target, then rename over it.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

// Writes bytes to path through a temporary file in the same folder and renames it over the old
// file. On failure the old file is left as it was and false is returned; error (if given)
// receives the system's reason.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                     std::string* error = nullptr);
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes);
