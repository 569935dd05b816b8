// Atomic whole-file writes (write beside the target, then rename over it), exclusive creation
// and whole-file reads.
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

enum class CreateResult { Created, Exists, Failed };
// Creates path with bytes as one step: the content is written beside it first and then put in
// place under the name only if no file of that name exists, so an existing file is never
// replaced and no half-written file is ever seen under the name.
CreateResult CreateFileExclusive(const std::filesystem::path& path, std::string_view bytes);
