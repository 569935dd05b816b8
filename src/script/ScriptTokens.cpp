// Script lines by kind of part.
#include "script/ScriptTokens.h"

#include "gamedata/Text.h"
#include "script/Expression.h"
#include "script/Interpreter.h"
#include "script/ScriptText.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Bytes from 0x80 up, such as the Windows-1252 umlauts, count as letters; the cast is needed
// because char may be signed.
bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

TokenKind KeywordKind(std::string_view written) {
  // BEGIN is the one word compared with its case.
  if (written == "BEGIN") return TokenKind::Frame;
  // A "begin" in another case gets this far and is looked up like any other word.
  const std::string k = UpperCase(written);
  if (k == "END" || k == "IF" || k == "ELSE" || k == "ENDIF") return TokenKind::Frame;
  return FindCommand(k) ? TokenKind::Command : TokenKind::Unknown;
}

// The quoted texts, references and numbers of one parameter.
void TokenizeParameter(std::string_view line, LineSpan p, std::vector<ScriptToken>& out) {
  size_t i = p.begin;
  while (i < p.end) {
    const char c = line[i];
    if (c == '"') {
      size_t j = i + 1;
      while (j < p.end && line[j] != '"') ++j;
      // Without a closing quote the token runs to the end of the parameter.
      const size_t end = j < p.end ? j + 1 : p.end;
      out.push_back({i, end, TokenKind::Quoted});
      i = end;
    } else if (c == '[') {
      size_t next = p.end;
      // Cut at the end only, so the scan stays inside the parameter while its positions still
      // count from the start of the line.
      const std::string_view param = line.substr(0, p.end);
      Enclosed(param, i + 1, '[', ']', next);
      out.push_back({i, next, TokenKind::Reference});
      i = next;
    } else if (IsDigit(c) && (i == p.begin || !IsWordChar(line[i - 1]))) {
      // In "10+2x" only 10 becomes a Number; 2x is stepped over whole.
      size_t j = i;
      while (j < p.end && (IsDigit(line[j]) || line[j] == '.')) ++j;
      if (j < p.end && IsWordChar(line[j])) {
        // A word that starts with digits ("2x") is no number.
        while (j < p.end && (IsWordChar(line[j]) || IsDigit(line[j]))) ++j;
      } else {
        out.push_back({i, j, TokenKind::Number});
      }
      i = j;
    } else if (IsWordChar(c)) {
      while (i < p.end && (IsWordChar(line[i]) || IsDigit(line[i]))) ++i;
    } else {
      ++i;
    }
  }
}

}  // namespace

void TokenizeScriptLine(std::string_view line, std::vector<ScriptToken>& out) {
  out.clear();
  if (IsBlankOrCommentLine(line)) {
    size_t i = 0;
    while (i < line.size() && line[i] == ' ') ++i;
    // A blank line leaves out empty; a comment's token starts at the apostrophe, after the spaces.
    if (i < line.size()) out.push_back({i, line.size(), TokenKind::Comment});
    return;
  }
  const CommandLineLayout layout = LayoutCommandLine(line);
  const LineSpan k = layout.keyword;
  if (k.end > k.begin) out.push_back({k.begin, k.end, KeywordKind(line.substr(k.begin, k.end - k.begin))});
  // Separator i follows parameter i, so adding them in turn keeps the tokens in line order; the
  // last parameter has none. TEXT "a\b"\c gives the keyword, Quoted [5,10) and Separator [10,11),
  // and nothing for c.
  size_t s = 0;
  for (size_t i = 0; i < layout.params.size(); ++i) {
    TokenizeParameter(line, layout.params[i], out);
    if (s < layout.separators.size() && i < layout.separators.size()) {
      const size_t at = layout.separators[s++];
      out.push_back({at, at + 1, TokenKind::Separator});
    }
  }
}
