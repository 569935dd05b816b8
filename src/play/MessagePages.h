// Breaking a message into the lines and pages of the message box.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// Characters per line and lines per page of the message box (the lower third of the view).
constexpr int kMessageColumns = 66;
constexpr int kMessageLines = 5;

// The text word-wrapped at columns characters (CR LF, a lone CR or LF breaks a line; a word
// longer than a line is cut), grouped into pages of lines lines. Never empty: a text without
// words is one empty page.
std::vector<std::vector<std::string>> MessagePages(std::string_view text,
                                                   int columns = kMessageColumns,
                                                   int lines = kMessageLines);
