// Conversion between the games' Windows-1252 text and UTF-8 (file-system names, tool output).
#pragma once
#include <optional>
#include <string>
#include <string_view>

// Every byte maps to one code point (the five bytes Windows-1252 leaves unassigned map to the
// C1 controls of the same number), so the conversion is lossless and reversible.
std::string Cp1252ToUtf8(std::string_view text);
// The code point of one Windows-1252 byte.
char32_t Cp1252ToCodePoint(unsigned char byte);
// nullopt when the bytes are not valid UTF-8 or hold a character Windows-1252 cannot show.
std::optional<std::string> Utf8ToCp1252(std::string_view utf8);

// A name as a folder listing returns it, turned into game text: names stored as UTF-8 (how a
// copied game usually arrives on this platform) become Windows-1252, anything else stays as is.
std::string FsNameToText(std::string_view fsName);
// The spelling on disk of a name the game's text creates: UTF-8.
std::string TextToFsName(std::string_view text);
