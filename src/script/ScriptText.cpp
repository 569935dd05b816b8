// Script text: command lines and the line splitter.
#include "script/ScriptText.h"

#include "gamedata/Text.h"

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
      if (c == '\n' && !buffer.empty() && buffer.back() == '\r') {
        buffer.pop_back();
        complete = true;
        consumed = i;
      } else {
        buffer += c;
      }
    }
    if (!complete) continue;
    std::string line = TrimSpaces(buffer);
    if (!line.empty() && line[0] != '\'') return line;
    // A blank or comment line: read on.
    buffer.clear();
  }
}

CommandLine SplitCommandLine(std::string_view line) {
  CommandLine cl;
  size_t start = 0;
  while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
  size_t end = start;  // one past the keyword's last character
  while (end < line.size() && line[end] != ' ') ++end;
  cl.Keyword = UpperCase(line.substr(start, end - start));

  std::string paramText;
  if (TrimSpaces(line).size() > end && end + 1 < line.size())
    paramText = TrimSpaces(line.substr(end + 1));
  if (paramText.empty()) return cl;

  bool inQuotes = false;
  std::string current;
  for (char c : paramText) {
    if (c == '"') {
      inQuotes = !inQuotes;
      current += c;
    } else if (c == '\\' && !inQuotes) {
      cl.Params.Add(TrimSpaces(current));
      current.clear();
    } else {
      current += c;
    }
  }
  cl.Params.Add(TrimSpaces(current));
  return cl;
}
