// The assignment command's core: validates one field assignment and writes or describes it.
#pragma once
#include <string_view>

struct Game;

// For kind "MAP" the texts are kind, x, y, field and value; for every other kind they are kind,
// number, field, value and an ignored fifth text. mode 0 executes, any other value describes.
// Returns 0, 12, 13, 14, 23 or 24. Values beyond the range of their field are clamped into it.
int ApplyChange(Game& g, std::string_view kind, std::string_view a, std::string_view b,
                std::string_view c, std::string_view d, int mode);
