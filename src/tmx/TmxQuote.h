// A name as the TMX messages show it: in double quotes.
#pragma once
#include <string>
#include <string_view>

inline std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }
