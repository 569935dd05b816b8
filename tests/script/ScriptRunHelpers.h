// Helpers of the interpreter tests: running a script and collecting the debug lines.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "script/Game.h"
#include "script/Interpreter.h"

namespace scripttest {

// The test sources are UTF-8; the system's texts are Windows-1252. Converts the Latin-1 range.
inline std::string W(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c >= 0xC2 && c <= 0xC3 && i + 1 < utf8.size()) {
      unsigned char d = static_cast<unsigned char>(utf8[++i]);
      out += static_cast<char>(((c & 0x03) << 6) | (d & 0x3F));
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Joins lines with CR LF, the script line end.
inline std::string Script(std::initializer_list<std::string_view> lines) {
  std::string s;
  bool first = true;
  for (std::string_view l : lines) {
    if (!first) s += "\r\n";
    s += l;
    first = false;
  }
  return s;
}

// A game whose debug lines are collected, with the run state prepared as the test run does.
struct ScriptGame : Game {
  std::vector<std::string> Lines;
  ScriptGame() {
    AddItem = [this](const std::string& s) { Lines.push_back(s); };
    Prepare();
  }
  void Prepare() {
    ScriptLevel = 1;
    ScriptTexts.Clear();
    ScriptTexts.Add("");
    ScriptStarted.Clear();
    ScriptStarted.Add(false);
  }
  // Runs the text from the start in the given mode.
  int Run(std::string_view text, int mode) {
    Prepare();
    Lines.clear();
    return RunScript(*this, text, mode);
  }
  int Describe(std::string_view text) { return Run(text, -1); }
  int Execute(std::string_view text) { return Run(text, 0); }
  // Describes "BEGIN", the one line, "END" and returns the line's sentences (without the frame).
  std::vector<std::string> DescribeLine(std::string_view line, int* code = nullptr) {
    int r = Describe(Script({"BEGIN", line, "END"}));
    if (code) *code = r;
    std::vector<std::string> mid;
    for (size_t i = 1; i < Lines.size(); ++i) {
      if (Lines[i] == "Script wird beendet." && i + 1 == Lines.size()) break;
      mid.push_back(Lines[i]);
    }
    return mid;
  }
  // Executes "BEGIN", the line, "END"; returns the result code.
  int ExecuteLine(std::string_view line) { return Execute(Script({"BEGIN", line, "END"})); }
  std::string Rest() { return ScriptTexts[ScriptLevel].str(); }
  bool Started() { return ScriptStarted[ScriptLevel]; }
};

}  // namespace scripttest
