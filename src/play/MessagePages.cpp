// Word wrap and paging of message texts.
#include "play/MessagePages.h"

namespace {

// Wraps one paragraph (no line breaks inside) into lines of at most columns characters.
void WrapParagraph(std::string_view p, int columns, std::vector<std::string>& out) {
  // A width of 0 would keep the cutting loop below from ever shortening the word.
  const size_t width = static_cast<size_t>(columns < 1 ? 1 : columns);
  // Remembered so that a paragraph without words still yields one empty line, which keeps blank
  // lines in the message.
  const size_t before = out.size();
  std::string line;
  size_t i = 0;
  while (i < p.size()) {
    while (i < p.size() && p[i] == ' ') ++i;
    size_t j = i;
    while (j < p.size() && p[j] != ' ') ++j;
    std::string_view word = p.substr(i, j - i);
    i = j;
    // At width 4 "abcdefghij" puts out "abcd" and "efgh" and leaves "ij" to begin the next line.
    // The line under way is put out first to keep the order.
    while (word.size() > width) {
      if (!line.empty()) out.push_back(line), line.clear();
      out.emplace_back(word.substr(0, width));
      word.remove_prefix(width);
    }
    if (word.empty()) continue;
    if (line.empty()) {
      line.assign(word);
    } else if (line.size() + 1 + word.size() <= width) {
      line += ' ';
      line += word;
    } else {
      out.push_back(line);
      line.assign(word);
    }
  }
  if (!line.empty() || out.size() == before) out.push_back(line);
}

}  // namespace

std::vector<std::vector<std::string>> MessagePages(std::string_view text, int columns,
                                                   int lines) {
  std::vector<std::string> all;
  size_t start = 0;
  // Runs one past the last character so that the end of the text closes the final paragraph like a
  // line break.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\r' || text[i] == '\n') {
      WrapParagraph(text.substr(start, i - start), columns, all);
      // Skips the LF of a CR LF pair, which would otherwise count as a second, empty line.
      if (i < text.size() && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  // Trailing empty lines (a text ending in CR LF) make no page of their own.
  while (all.size() > 1 && all.back().empty()) all.pop_back();
  std::vector<std::vector<std::string>> pages;
  // At least 1, or the loop would not advance. Twelve lines at 5 per page give pages of 5, 5 and
  // 2.
  const size_t per = static_cast<size_t>(lines < 1 ? 1 : lines);
  for (size_t i = 0; i < all.size(); i += per)
    pages.emplace_back(all.begin() + static_cast<long>(i),
                       all.begin() + static_cast<long>(i + per < all.size() ? i + per : all.size()));
  if (pages.empty()) pages.push_back({""});
  return pages;
}
