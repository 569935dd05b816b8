// Conversions between the core's Windows-1252 byte strings and the QStrings widgets show.
#pragma once
#include <QString>
#include <string>
#include <string_view>

// Every byte maps to one character; the five bytes Windows-1252 leaves undefined map to the
// control characters of the same value, so that ToBytes(ToQString(s)) == s for every s.
QString ToQString(std::string_view bytes);
// Characters Windows-1252 cannot hold become '?'.
std::string ToBytes(const QString& text);
