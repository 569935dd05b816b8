// ScriptRest: the rest of a running script, the text after the last line read.
#pragma once
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

// A script that suspends on many lines is resumed as often; cutting the read part off the
// front each time would make a run quadratic in its length. ScriptRest keeps the script's whole
// text and where the rest starts, so dropping what has been read costs nothing. It reads as the
// text it stands for.
class ScriptRest {
 public:
  ScriptRest() = default;
  ScriptRest(std::string text) : text_(std::move(text)) {}
  ScriptRest(std::string_view text) : text_(text) {}
  ScriptRest(const char* text) : text_(text) {}

  std::string_view view() const { return std::string_view(text_).substr(start_); }
  operator std::string_view() const { return view(); }
  std::string str() const { return std::string(view()); }
  bool empty() const { return start_ >= text_.size(); }
  size_t size() const { return text_.size() - start_; }
  void clear() {
    text_.clear();
    start_ = 0;
  }

  // The whole text, with the rest starting at start; the rest is empty afterwards.
  std::string Release(size_t& start) {
    start = start_;
    start_ = 0;
    return std::exchange(text_, std::string());
  }
  // The rest is text from start on.
  void Keep(std::string text, size_t start) {
    text_ = std::move(text);
    start_ = start < text_.size() ? start : text_.size();
  }

  bool operator==(const ScriptRest& o) const { return view() == o.view(); }
  friend bool operator==(const ScriptRest& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const ScriptRest& a, const std::string& b) { return a.view() == b; }
  friend bool operator==(const ScriptRest& a, const char* b) { return a.view() == b; }
  friend std::ostream& operator<<(std::ostream& os, const ScriptRest& r) { return os << r.view(); }

 private:
  std::string text_;
  size_t start_ = 0;
};
