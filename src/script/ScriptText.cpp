// Script text: command lines and the line splitter.
#include "script/ScriptText.h"

#include <cstring>

#include "gamedata/Text.h"

std::string_view NextScriptLineView(std::string_view text, size_t& consumed) {
  size_t start = 0;
  for (;;) {
    if (start >= text.size()) {
      consumed = text.size();
      return {};
    }
    // A line ends at the first LF that follows a CR of the same line, so a LF at the line's
    // very start is an ordinary character.
    size_t lf = start + 1;
    const void* hit = nullptr;
    while (lf < text.size() &&
           (hit = std::memchr(text.data() + lf, '\n', text.size() - lf)) != nullptr) {
      lf = static_cast<size_t>(static_cast<const char*>(hit) - text.data());
      if (text[lf - 1] == '\r') break;
      ++lf;
      hit = nullptr;
    }
    std::string_view line;
    if (hit) {
      line = text.substr(start, lf - 1 - start);
      consumed = lf + 1;
    } else {
      line = text.substr(start);
      consumed = text.size();
    }
    if (!IsBlankOrCommentLine(line)) return TrimmedSpaces(line);
    // A blank or comment line: read on.
    start = consumed;
  }
}

std::string NextScriptLine(std::string_view text, size_t& consumed) {
  return std::string(NextScriptLineView(text, consumed));
}

bool IsBlankOrCommentLine(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && line[i] == ' ') ++i;
  return i == line.size() || line[i] == '\'';
}

namespace {
LineSpan KeywordSpan(std::string_view line) {
  size_t start = 0;
  while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
  size_t end = start;  // one past the keyword's last character
  while (end < line.size() && line[end] != ' ') ++end;
  return {start, end};
}

LineSpan TrimmedSpan(std::string_view line, size_t begin, size_t end) {
  while (begin < end && line[begin] == ' ') ++begin;
  while (end > begin && line[end - 1] == ' ') --end;
  return {begin, end};
}

// Cuts a line into its keyword and its parameters, handing each span to the callers' functions in
// order: onKeyword(span) once, then onParam(span, separator) for each parameter, separator being
// the backslash that ends it or npos for the last one. The one cutter behind the layout (what the
// highlighter shows) and the interpreter's split, so that both always agree.
template <typename OnKeyword, typename OnParam>
void CutCommandLine(std::string_view line, OnKeyword&& onKeyword, OnParam&& onParam) {
  const LineSpan keyword = KeywordSpan(line);
  const size_t end = keyword.end;
  onKeyword(keyword);

  // The parameter text: everything after the separating space, trimmed of spaces.
  const LineSpan whole = TrimmedSpan(line, 0, line.size());
  if (!(whole.end - whole.begin > end && end + 1 < line.size())) return;
  const LineSpan text = TrimmedSpan(line, end + 1, line.size());
  if (text.begin == text.end) return;

  size_t paramStart = text.begin;
  for (size_t i = text.begin; i < text.end; ++i) {
    const char c = line[i];
    if (c == '"') {
      // A quoted text holds no separator: go straight to its closing quote.
      const void* close = std::memchr(line.data() + i + 1, '"', text.end - (i + 1));
      if (!close) break;
      i = static_cast<size_t>(static_cast<const char*>(close) - line.data());
    } else if (c == '\\') {
      onParam(TrimmedSpan(line, paramStart, i), i);
      paramStart = i + 1;
    }
  }
  onParam(TrimmedSpan(line, paramStart, text.end), std::string_view::npos);
}

}  // namespace

std::string_view WrittenKeyword(std::string_view line) {
  const LineSpan k = KeywordSpan(line);
  return line.substr(k.begin, k.end - k.begin);
}

CommandLineLayout LayoutCommandLine(std::string_view line) {
  CommandLineLayout out;
  CutCommandLine(
      line, [&](LineSpan keyword) { out.keyword = keyword; },
      [&](LineSpan param, size_t separator) {
        out.params.push_back(param);
        if (separator != std::string_view::npos) out.separators.push_back(separator);
      });
  return out;
}

void SplitCommandLineInto(std::string_view line, CommandLine& cl) {
  cl.text_.assign(line);
  cl.spans_.clear();
  CutCommandLine(
      line,
      [&](LineSpan k) {
        // The parameters start after the keyword: upper-casing it in the copy leaves them alone.
        cl.keyword_ = {k.begin, k.end - k.begin};
        // Read from the line, not the fresh copy: the copy's bytes are still being written.
        char* const text = cl.text_.data();
        for (size_t i = k.begin; i < k.end; ++i) text[i] = UpperByte(line[i]);
      },
      [&](LineSpan p, size_t) { cl.spans_.push_back({p.begin, p.end - p.begin}); });
}

CommandLine SplitCommandLine(std::string_view line) {
  CommandLine cl;
  SplitCommandLineInto(line, cl);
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
