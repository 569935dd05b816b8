// What the text of a number box makes while the user is still typing into it.
#pragma once
#include <string_view>

enum class TypedState {
  Unfinished,  // no number yet ("", "-", "abc"): the user has only begun
  TooSmall,    // a number below the least value the box takes
  TooLarge,    // a number above the most it takes
  Fits,
};

struct TypedValue {
  TypedState state = TypedState::Unfinished;
  // The leading number of the text rounded half to even, saturated far outside any box's
  // range (0 while unfinished).
  long long value = 0;
};

// Reads the text of a box that takes whole numbers from least to most.
TypedValue ReadTypedValue(std::string_view text, long long least, long long most);
