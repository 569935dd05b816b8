// A word upper-cased (Windows-1252) into a buffer of its own, for comparing with fixed words
// without allocating: the words a script names (commands' keywords, fields) are short.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "gamedata/Text.h"

class UpperWord {
 public:
  explicit UpperWord(std::string_view s) : size_(s.size()) {
    char* out = small_;
    if (s.size() > sizeof small_) {
      big_.resize(s.size());
      out = big_.data();
    }
    for (size_t i = 0; i < s.size(); ++i) out[i] = UpperByte(s[i]);
  }
  UpperWord(const UpperWord&) = delete;
  UpperWord& operator=(const UpperWord&) = delete;

  std::string_view view() const {
    return size_ > sizeof small_ ? std::string_view(big_) : std::string_view(small_, size_);
  }
  operator std::string_view() const { return view(); }

 private:
  char small_[24];
  size_t size_;
  std::string big_;
};
