// Script text: command lines and the line splitter.
#include "script/ScriptText.h"

#include "gamedata/Text.h"

// Cuts a script into command lines, lays out a line's keyword and parameters, and finds line
// numbers. NextScriptLine moves through the text and reports how far it got; that position is what
// LineCounter::LineEndingAt turns into a line number. SplitCommandLine copies its texts out of the
// spans LayoutCommandLine finds, so both agree on where a line is cut.
std::string NextScriptLine(std::string_view text, size_t& consumed) {
  std::string buffer;
  size_t i = 0;
  for (;;) {
    bool complete = false;
    if (i >= text.size()) {
      if (buffer.empty()) {
        consumed = text.size();
        return "";
      }
      complete = true;
      consumed = text.size();
    } else {
      char c = text[i++];
      // The CR is already in buffer when its LF arrives, so it is taken off again: "A\r\nB" gives
      // "A" with consumed 3.
      if (c == '\n' && !buffer.empty() && buffer.back() == '\r') {
        buffer.pop_back();
        complete = true;
        consumed = i;
      } else {
        buffer += c;
      }
    }
    if (!complete) continue;
    if (!IsBlankOrCommentLine(buffer)) return TrimSpaces(buffer);
    // A blank or comment line: read on.
    buffer.clear();
  }
}

bool IsBlankOrCommentLine(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && line[i] == ' ') ++i;
  return i == line.size() || line[i] == '\'';
}

namespace {
LineSpan TrimmedSpan(std::string_view line, size_t begin, size_t end) {
  while (begin < end && line[begin] == ' ') ++begin;
  while (end > begin && line[end - 1] == ' ') --end;
  return {begin, end};
}
}  // namespace

CommandLineLayout LayoutCommandLine(std::string_view line) {
  CommandLineLayout out;
  size_t start = 0;
  while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
  size_t end = start;  // one past the keyword's last character
  while (end < line.size() && line[end] != ' ') ++end;
  out.keyword = {start, end};

  // The parameter text: everything after the separating space, trimmed of spaces.
  const LineSpan whole = TrimmedSpan(line, 0, line.size());
  if (!(whole.end - whole.begin > end && end + 1 < line.size())) return out;
  const LineSpan text = TrimmedSpan(line, end + 1, line.size());
  if (text.begin == text.end) return out;

  // For TEXT "a\b"\c the keyword is [0,4), the parameters are [5,10) and [11,12), and the one
  // separator is 10, as the first backslash is inside quotes.
  bool inQuotes = false;
  size_t paramStart = text.begin;
  for (size_t i = text.begin; i < text.end; ++i) {
    const char c = line[i];
    if (c == '"') {
      inQuotes = !inQuotes;
    } else if (c == '\\' && !inQuotes) {
      out.params.push_back(TrimmedSpan(line, paramStart, i));
      out.separators.push_back(i);
      paramStart = i + 1;
    }
  }
  // The last parameter has no separator behind it, so params is one longer than separators
  // whenever it is not empty.
  out.params.push_back(TrimmedSpan(line, paramStart, text.end));
  return out;
}

CommandLine SplitCommandLine(std::string_view line) {
  const CommandLineLayout layout = LayoutCommandLine(line);
  CommandLine cl;
  cl.Keyword = UpperCase(line.substr(layout.keyword.begin, layout.keyword.end - layout.keyword.begin));
  for (const LineSpan& p : layout.params) cl.Params.Add(std::string(line.substr(p.begin, p.end - p.begin)));
  return cl;
}

int LineCounter::LineEndingAt(std::string_view text, size_t end) {
  if (end > text.size()) end = text.size();
  // A text is recognised by its address and length, not its characters, so one edited in place
  // needs Reset before the next count.
  if (text.data() != data_ || text.size() != size_ || end < pos_) {
    data_ = text.data();
    size_ = text.size();
    pos_ = 0;
    breaks_ = 0;
  }
  for (size_t i = pos_; i < end; ++i)
    if (text[i] == '\n' && i > 0 && text[i - 1] == '\r') ++breaks_;
  pos_ = end;
  // A line ended by CR LF is the one that break closes; the last line of a text may have none.
  const bool closed = end >= 2 && text[end - 1] == '\n' && text[end - 2] == '\r';
  return breaks_ + (closed ? 0 : 1);
}

int FirstCommandLineNumber(std::string_view text) {
  size_t used = 0;
  // used lies just past the command line, skipped lines included: for a blank line, a comment and
  // then BEGIN the result is 3.
  if (NextScriptLine(text, used).empty()) return 0;
  LineCounter counter;
  return counter.LineEndingAt(text, used);
}
